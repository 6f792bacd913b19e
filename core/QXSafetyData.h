#pragma once
#include <cstdint>
#include <type_traits>

// A battle number kept as a whole count of hundredths: every value is cut to
// two decimals toward zero as v x 100 in double precision (so 0.29 reads back
// as 0.28, as every peer computes it). A shadow copy catches a stored value
// that was changed from outside the holder.
//
// The count is 32-bit for the battle's own counters (QXSafetyData): beyond
// 21,474,836.47 a value stops at the end of the range. Table rows hold their
// numbers in the 64-bit count (QXWideSafetyData), so a shipped value such as
// 150,000,000 reads back whole instead of being cut short or wrapped.
template <class Count>
  requires(std::is_same_v<Count, std::int32_t> || std::is_same_v<Count, std::int64_t>)
class BasicSafetyData {
 public:
  BasicSafetyData() = default;
  explicit BasicSafetyData(double v) { setValue(v); }

  // Not a number stores 0; hundredths beyond the count's range stop at its ends.
  void setValue(double v);
  // Throws (LOGGER assertion) when the stored value was tampered with.
  double getValue() const;

 private:
  using Shadow = std::make_unsigned_t<Count>;
  static constexpr Shadow kShadowMask = static_cast<Shadow>(0x3C96E15A5A3C96E1ull);
  static Shadow shadowOf(Count v) { return static_cast<Shadow>(v) ^ kShadowMask; }

  Count value_ = 0;
  Shadow shadow_ = kShadowMask;
};

using QXSafetyData = BasicSafetyData<std::int32_t>;
using QXWideSafetyData = BasicSafetyData<std::int64_t>;

extern template class BasicSafetyData<std::int32_t>;
extern template class BasicSafetyData<std::int64_t>;
