#pragma once
// The server's side of the game link's bytes: reading a client's request out
// of a frame body (unmasking a protected one) and building reply frames. The
// dev server and the test peer share it, so both speak exactly as the
// deployed server does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"
#include "security/QXProtectionSettings.h"
#include "security/QXRandomSeed.h"

namespace serverwire {

using Bytes = std::vector<std::uint8_t>;

struct Request {
  std::int16_t protocolId = 0;
  bool hasBody = false;
  runtime::amf::Value body;  // unmasked when the request was protected
  bool wasProtected = false;
  std::string obstruct;      // protected: the digest the client sent
};

// Decodes a client's frame body (flag, id, optional AMF3 body). Throws
// std::runtime_error on a body that is too short or does not decode.
Request decodeRequest(const Bytes& frameBody, const QXProtectionSettings& settings);

// The digest a protected request must carry for the given draw.
std::string expectedObstruct(std::int16_t protocolId, double r, const QXProtectionSettings& settings);

// A frame body of flag, id and the AMF3 value (deflated when compressed).
Bytes replyBody(std::int16_t protocolId, const runtime::amf::Value& body, bool compressed = false);
// The frame of a body: signed 16-bit length, then the body.
Bytes frame(const Bytes& body);
// The scrambling the server applies to AMF3 bytes.
Bytes scramble(Bytes bytes, std::int32_t key, const QXProtectionSettings& settings);

// One line for the log: fields as name=value, secrets as ***.
std::string describe(const runtime::amf::Value& value);

}  // namespace serverwire
