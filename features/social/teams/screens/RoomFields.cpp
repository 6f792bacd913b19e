/*
 * Turns the leading decimal digits of a text field into a number, so "12a5" gives 12.
 */
#include "features/social/teams/screens/RoomFields.h"

namespace RoomFields {

std::int32_t wholeNumber(const runtime::display::TextBox* field) {
  std::int64_t value = 0;
  for (const char c : textOf(field)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays far inside int64 however long the text is.
    if (value > INT32_MAX) return INT32_MAX;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace RoomFields
