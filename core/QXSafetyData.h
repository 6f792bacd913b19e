#pragma once
#include <cstdint>

// A battle number kept as a whole count of hundredths: every value is cut to
// two decimals toward zero as v x 100 in double precision (so 0.29 reads back
// as 0.28, as every peer computes it). A shadow copy catches a stored value
// that was changed from outside the holder.
class QXSafetyData {
 public:
  QXSafetyData() = default;
  explicit QXSafetyData(double v) { setValue(v); }

  // Not a number stores 0; hundredths beyond the 32-bit range stop at its ends.
  void setValue(double v);
  // Throws (LOGGER assertion) when the stored value was tampered with.
  double getValue() const;

 private:
  static constexpr std::uint32_t kShadowMask = 0x5A3C96E1u;
  static std::uint32_t shadowOf(std::int32_t v) { return static_cast<std::uint32_t>(v) ^ kShadowMask; }

  std::int32_t value_ = 0;
  std::uint32_t shadow_ = kShadowMask;
};
