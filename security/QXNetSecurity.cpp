#include "security/QXNetSecurity.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "runtime/amf/Amf3.h"
#include "runtime/numbers.h"
#include "security/QXMD5.h"

QXNetSecurity::QXNetSecurity(double seed, QXProtectionSettings settings)
    : randomSeed_(seed), settings_(std::move(settings)) {
  // A shift of 32 or more would be undefined; such settings are a configuration error.
  if (settings_.MOVE_BIT_NUM < 0 || settings_.MOVE_BIT_NUM > 31 || settings_.MAX_MOVE_BIT_NUM < 0)
    throw std::invalid_argument("QXNetSecurity: mask moves out of range");
}

std::string QXNetSecurity::digestText(std::int16_t protocolId, double r) const {
  const double id = protocolId;
  return runtime::numberToText(id * r) + settings_.SECRET_KEY + runtime::numberToText(id + r);
}

std::vector<std::uint8_t> QXNetSecurity::mask(const std::vector<std::uint8_t>& bytes) const {
  std::vector<std::uint8_t> out;
  out.reserve(bytes.size());
  std::int32_t m = settings_.OBSTRUCT_BIT;
  bool towardLow = true;
  int moves = 0;
  std::size_t i = 0;
  for (; i + INT_SIZE <= bytes.size(); i += INT_SIZE) {
    std::uint32_t w = (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                      (std::uint32_t{bytes[i + 2]} << 8) | std::uint32_t{bytes[i + 3]};
    w ^= static_cast<std::uint32_t>(m);
    out.push_back(static_cast<std::uint8_t>(w >> 24));
    out.push_back(static_cast<std::uint8_t>(w >> 16));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
    out.push_back(static_cast<std::uint8_t>(w));
    if (moves < settings_.MAX_MOVE_BIT_NUM) {
      // Shifted, not rotated: toward the low bits the sign is copied in.
      m = towardLow ? (m >> settings_.MOVE_BIT_NUM)
                    : static_cast<std::int32_t>(static_cast<std::uint32_t>(m) << settings_.MOVE_BIT_NUM);
      ++moves;
    } else {
      towardLow = !towardLow;
      moves = 0;
    }
  }
  // A tail shorter than a word goes out as it is.
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end());
  return out;
}

std::vector<std::uint8_t> QXNetSecurity::encoding(const std::vector<std::uint8_t>& payload) {
  namespace amf = runtime::amf;
  if (payload.size() < 2) throw std::runtime_error("QXNetSecurity: payload without a protocol id");
  const auto id = static_cast<std::int16_t>(static_cast<std::uint16_t>((payload[0] << 8) | payload[1]));
  amf::Value body = amf::Value::object();
  if (payload.size() > 2) {
    const std::string_view rest(reinterpret_cast<const char*>(payload.data()) + 2, payload.size() - 2);
    body = amf::decodePrefix(rest).value;
    if (!body.isObject() && !body.isArray()) throw std::runtime_error("QXNetSecurity: body is not an object");
  }
  // One draw a packet that goes out, in the order they are finished. A payload
  // refused above is never sent, so it takes none: the server, which draws for
  // each packet it receives, would otherwise check every later digest against
  // the wrong number. For a payload that reads, drawing here is the same as
  // drawing first.
  const double r = randomSeed_.rand();
  body.set("obstruct", QXMD5::getInstance().getMD5(digestText(id, r)));
  const std::string serialised = amf::encode(body);
  const auto masked = mask(std::vector<std::uint8_t>(serialised.begin(), serialised.end()));
  const std::string wrapped = amf::encode(amf::Value::object({{"security", amf::Value::byteArray(masked)}}));
  std::vector<std::uint8_t> out(2 + wrapped.size());
  out[0] = payload[0];
  out[1] = payload[1];
  std::copy(wrapped.begin(), wrapped.end(), out.begin() + 2);
  return out;
}
