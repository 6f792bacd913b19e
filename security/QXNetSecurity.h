#pragma once
// Protection of requests after login: a digest of the id, one draw of the
// login's seeded generator and the shared key travels inside the masked body.
#include <cstdint>
#include <vector>

#include "security/QXProtectionSettings.h"
#include "security/QXRandomSeed.h"

class QXNetSecurity {
 public:
  static constexpr int INT_SIZE = 4;

  explicit QXNetSecurity(double seed, QXProtectionSettings settings = {});

  // Unprotected payload (id, optional AMF3 body) to protected payload (id,
  // {"security": masked bytes}). Consumes exactly one draw, first.
  // Throws std::runtime_error when the payload is too short or its body does
  // not decode; the draw is consumed in any case.
  std::vector<std::uint8_t> encoding(const std::vector<std::uint8_t>& payload);

  // The text whose MD5 is the request's "obstruct" field.
  std::string digestText(std::int16_t protocolId, double r) const;

  // Masks (or unmasks: the same operation) a serialisation word by word.
  std::vector<std::uint8_t> mask(const std::vector<std::uint8_t>& bytes) const;

  QXRandomSeed& randomSeed() { return randomSeed_; }
  const QXProtectionSettings& settings() const { return settings_; }

 private:
  QXRandomSeed randomSeed_;
  QXProtectionSettings settings_;
};
