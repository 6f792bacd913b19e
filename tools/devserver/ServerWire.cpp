/*
 * Turns frame bodies into Request values, AMF values into reply frames, and values into log text.
 * A body is a flag byte, a big-endian 16-bit id and the encoded value; decodeRequest takes it
 * without the length prefix, while replyBody builds it and frame then puts the length in front.
 * The functions keep no state of their own between calls, and the protection settings come in with
 * each call that needs them.
 */
#include "tools/devserver/ServerWire.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "runtime/amf/Amf3.h"
#include "runtime/utf8.h"
#include "runtime/zlib.h"
#include "security/QXMD5.h"
#include "security/QXNetSecurity.h"

namespace amf = runtime::amf;

namespace serverwire {

namespace {

std::string_view view(const Bytes& bytes, std::size_t from = 0) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()).substr(from);
}

// The listed words match anywhere in a name, so "userToken" is hidden too. The three short names
// must match whole, or "ps" would also hide a field called "steps".
bool isSecret(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 6> kSecrets = {"netseed", "pwd", "password", "token", "security",
                                                        "obstruct"};
  // "sid": a store login's access token; "ps": a room invitation's password;
  // "cdk": a gift code.
  return lower == "sid" || lower == "ps" || lower == "cdk" || std::any_of(kSecrets.begin(), kSecrets.end(),
                                       [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

// A log line stays readable and cheap however much a request shares.
constexpr std::size_t kDescribeLimit = std::size_t{16} << 10;

bool full(const std::string& out) { return out.size() >= kDescribeLimit; }

void put(std::string& out, std::string_view text) { runtime::utf8::appendAtMost(out, text, kDescribeLimit); }

void append(std::string& out, const amf::Value& value, int depth) {
  // The outermost value has depth 0, so seven levels are written before deeper ones become "...".
  if (depth > 6) {
    put(out, "...");
    return;
  }
  // An array that has named fields is written as those fields alone, in object form.
  if (value.isObject() || (value.isArray() && !value.fields().empty())) {
    put(out, "{");
    bool first = true;
    for (const auto& [name, field] : value.fields()) {
      if (full(out)) return;
      if (!first) put(out, ",");
      first = false;
      put(out, name);
      put(out, "=");
      if (isSecret(name)) {
        put(out, "***");
      } else {
        append(out, field, depth + 1);
      }
    }
    put(out, "}");
  } else if (value.isArray()) {
    put(out, "[");
    for (std::size_t i = 0; i < value.elements().size(); ++i) {
      if (full(out)) return;
      if (i) put(out, ",");
      append(out, value.elements()[i], depth + 1);
    }
    put(out, "]");
  } else if (value.isByteArray()) {
    put(out, "<" + std::to_string(value.bytes().size()) + " bytes>");
  } else if (value.isString()) {
    put(out, "\"");
    put(out, value.text());
    put(out, "\"");
  } else {
    put(out, value.toText());
  }
}

}  // namespace

Request decodeRequest(const Bytes& frameBody, const QXProtectionSettings& settings) {
  if (frameBody.size() < 3) throw std::runtime_error("frame without flag and id");
  Request request;
  // The high byte comes first: 0x61 0xAE gives 25006.
  request.protocolId = static_cast<std::int16_t>((frameBody[1] << 8) | frameBody[2]);
  request.hasBody = frameBody.size() > 3;
  if (request.hasBody) request.body = amf::decode(view(frameBody, 3));
  const amf::Value& security = request.body["security"];
  // Only a body whose single field is a byte array named "security" counts as protected; with a
  // second field beside it the body is kept as decoded.
  if (security.isByteArray() && request.body.size() == 1) {
    request.wasProtected = true;
    QXNetSecurity unmasker(0, settings);
    // Unmasked into its own buffer before request.body is replaced, because security may refer
    // into that body.
    const Bytes plain = unmasker.mask(security.bytes());
    request.body = amf::decode(view(plain));
    // The digest is only handed on here, not compared with expectedObstruct.
    request.obstruct = request.body["obstruct"].toText();
  }
  return request;
}

std::string expectedObstruct(std::int16_t protocolId, double r, const QXProtectionSettings& settings) {
  QXNetSecurity unmasker(0, settings);
  return QXMD5::getInstance().getMD5(unmasker.digestText(protocolId, r));
}

Bytes replyBody(std::int16_t protocolId, const amf::Value& body, bool compressed) {
  const std::string encoded = amf::encode(body);
  const auto wire = static_cast<std::uint16_t>(protocolId);
  // Only the encoded value is deflated. The flag and id stay plain, so a reader can tell from the
  // first byte whether to inflate the rest.
  const std::string rest = compressed ? runtime::zlib::deflate(encoded) : encoded;
  Bytes out(3 + rest.size());
  out[0] = compressed ? 0xFF : 0x00;
  out[1] = static_cast<std::uint8_t>(wire >> 8);
  out[2] = static_cast<std::uint8_t>(wire & 0xFF);
  std::copy(rest.begin(), rest.end(), out.begin() + 3);
  return out;
}

Bytes frame(const Bytes& body) {
  // The length field is a signed 16-bit number, hence the limit of 32767. A body of 300 bytes gets
  // the prefix 0x01 0x2C.
  if (body.empty() || body.size() > 32767) throw std::runtime_error("frame body of " + std::to_string(body.size()) + " bytes");
  const auto length = static_cast<std::uint16_t>(body.size());
  Bytes out(2 + body.size());
  out[0] = static_cast<std::uint8_t>(length >> 8);
  out[1] = static_cast<std::uint8_t>(length & 0xFF);
  std::copy(body.begin(), body.end(), out.begin() + 2);
  return out;
}

Bytes scramble(Bytes bytes, std::int32_t key, const QXProtectionSettings& settings) {
  // The remainder takes the key's sign, so the stride can be negative or zero. Its magnitude is
  // used below, and zero must return early or the loop would never advance.
  const std::int32_t stride = key % settings.SCRAMBLE_MODULUS + settings.SCRAMBLE_ADDEND;
  if (stride == 0) return bytes;
  const auto step = static_cast<std::size_t>(stride < 0 ? -stride : stride);
  auto running = static_cast<std::uint32_t>(key);
  for (std::size_t i = 0; i < bytes.size(); i += step) {
    bytes[i] ^= static_cast<std::uint8_t>(running & 0xFF);
    // Unsigned, so that the subtraction wraps. With key 5 the touched bytes are XORed with 0x05,
    // 0x00, 0xFB, 0xF6 and so on; the same key applied again restores the input.
    running -= static_cast<std::uint32_t>(key);
  }
  return bytes;
}

std::string describe(const amf::Value& value) {
  std::string out;
  append(out, value, 0);
  if (full(out)) out += "...(cut)";
  return out;
}

}  // namespace serverwire
