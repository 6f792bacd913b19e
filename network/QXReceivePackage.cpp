/*
 * Reads one frame body from front to back through a single read position shared by the read
 * methods. readAMF takes the flag and the protocol id, then inflates the rest if the flag is -1,
 * decodes one AMF3 value and passes it to resolveSecurityData, which undoes the server's
 * scrambling. Decoder and inflater errors in the frame come out as QXPackageError.
 */
#include "network/QXReceivePackage.h"

#include <string_view>

#include "core/LOGGER.h"
#include "runtime/amf/Amf3.h"
#include "runtime/zlib.h"

namespace amf = runtime::amf;

namespace {

// A view, not a copy: it must not outlive the bytes or a change of their size. substr throws when
// from lies past the end.
std::string_view asText(const std::vector<std::uint8_t>& bytes, std::size_t from = 0) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()).substr(from);
}

}  // namespace

bool QXReceivePackage::has(std::size_t width) const {
  // Relies on position_ not being past the end; the unsigned subtraction would otherwise wrap and
  // let a read through.
  if (byteBuffer_.size() - position_ >= width) return true;
  LOGGER_ERROR("Length of data buffer < ", width);
  return false;
}

std::int8_t QXReceivePackage::readByte() {
  if (!has(BYTE_SIZE)) return 0;
  return static_cast<std::int8_t>(byteBuffer_[position_++]);
}

std::int16_t QXReceivePackage::readWord() {
  if (!has(WORD_SIZE)) return 0;
  // High byte first: the bytes 1 and 2 give 1 * 256 + 2 = 258. The cast to signed then turns
  // 0xFFFF into -1.
  const auto raw = static_cast<std::uint16_t>((byteBuffer_[position_] << 8) | byteBuffer_[position_ + 1]);
  position_ += WORD_SIZE;
  return static_cast<std::int16_t>(raw);
}

std::int32_t QXReceivePackage::readDWord() {
  if (!has(DWORD_SIZE)) return 0;
  std::uint32_t raw = 0;
  for (int i = 0; i < DWORD_SIZE; ++i) raw = (raw << 8) | byteBuffer_[position_ + static_cast<std::size_t>(i)];
  position_ += DWORD_SIZE;
  return static_cast<std::int32_t>(raw);
}

std::string QXReceivePackage::readString() {
  std::string out;
  while (position_ < byteBuffer_.size()) {
    const auto b = byteBuffer_[position_++];
    // The terminating zero is consumed but not returned; without one the text runs to the end of
    // the buffer.
    if (b == 0) break;
    out.push_back(static_cast<char>(b));
  }
  return out;
}

void QXReceivePackage::traceBytes() const {
  std::string line;
  // Bytes print as signed numbers, so 255 appears as "-1-".
  for (auto b : byteBuffer_) line += std::to_string(static_cast<int>(static_cast<std::int8_t>(b))) + "-";
  LOGGER_INFO(line);
}

amf::Value QXReceivePackage::readAMF(const QXProtectionSettings& settings) {
  const std::int8_t flag = readByte();
  const std::int16_t protocolId = readWord();
  amf::Value value;
  try {
    if (flag == -1) {
      // The server's bytes after the end of the stream carry nothing: they are not read.
      const std::string inflated = runtime::zlib::inflate(asText(byteBuffer_, position_), MAX_INFLATED_LENGTH,
                                                          runtime::zlib::Trailing::Ignore);
      // The whole rest counts as read, ignored trailing bytes included, so isReadToEnd holds
      // afterwards.
      position_ = byteBuffer_.size();
      value = amf::decodePrefix(inflated).value;
    } else {
      const auto decoded = amf::decodePrefix(asText(byteBuffer_), position_);
      position_ += decoded.consumed;
      value = decoded.value;
    }
  } catch (const runtime::zlib::Error& e) {
    throw QXPackageError("reply " + std::to_string(protocolId) + " does not inflate: " + e.what());
  } catch (const amf::DecodeError& e) {
    throw QXPackageError("reply " + std::to_string(protocolId) + " does not decode: " + e.what());
  }
  // Unscrambling runs outside the try, so its own QXPackageError leaves unchanged.
  return amf::Value::object({{"protocolID", protocolId}, {"gameData", resolveSecurityData(value, settings)}});
}

amf::Value QXReceivePackage::resolveSecurityData(const amf::Value& value, const QXProtectionSettings& settings) {
  if (!value.isObject() || !value.has("HvSecurity")) return value;
  const std::int32_t key = value["HvSecurity"].toInt();
  const amf::Value& content = value["content"];
  // Nothing can be unscrambled from it: the frame is bad, not the outer value a reply.
  if (!content.isByteArray()) throw QXPackageError("scrambled reply whose content is not a byte array");
  // Works on a copy, so the outer value returned after a failed decode still has its content as
  // received.
  std::vector<std::uint8_t> bytes = content.bytes();
  // A modulus of 0 or less is a settings fault; it scrambles nothing rather than divide by it.
  const std::int32_t remainder = settings.SCRAMBLE_MODULUS > 0 ? key % settings.SCRAMBLE_MODULUS : 0;
  // With key 10, modulus 7 and addend 3 the stride is 3 + 3 = 6: bytes 0, 6 and 12 are XORed with
  // the low bytes of 10, 0 and -10, that is 10, 0 and 246.
  const std::int32_t stride = remainder + settings.SCRAMBLE_ADDEND;
  // A stride of 0 would never advance the loop, so the content is then decoded as it stands.
  if (stride != 0) {
    // A negative key gives a negative remainder, so the stride can be negative too; its size is
    // used, widened first so that the lowest int32 can be negated.
    const auto step = static_cast<std::size_t>(stride < 0 ? -static_cast<std::int64_t>(stride) : stride);
    // Unsigned, because the repeated subtraction is meant to wrap, which signed arithmetic does
    // not allow.
    auto running = static_cast<std::uint32_t>(key);
    for (std::size_t i = 0; i < bytes.size(); i += step) {
      bytes[i] ^= static_cast<std::uint8_t>(running & 0xFF);
      running -= static_cast<std::uint32_t>(key);
    }
  }
  try {
    return amf::decodePrefix(asText(bytes)).value;
  } catch (const amf::DecodeError& e) {
    LOGGER_ERROR("[QXReceivePackage.resolveSecurityData]error encountered:error msg:", e.what());
    return value;
  }
}
