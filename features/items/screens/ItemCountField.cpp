/*
 * Prepares, reads and limits the number typed into a popup's count field, with a missing field
 * reading as 0.
 */
#include "features/items/screens/ItemCountField.h"

#include <limits>

namespace ItemCountField {

void prepare(runtime::display::TextBox* field, std::int32_t first) {
  if (field == nullptr) return;
  field->setInput(true);
  field->setRestrict("0-9");
  field->setText(std::to_string(first));
  field->selectAll();
}

std::int32_t read(const runtime::display::TextBox* field) {
  std::int64_t value = 0;
  for (const char c : text(field)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text;
    // 2147483648 reads as 2147483647.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t clamp(runtime::display::TextBox* field, std::int32_t most) {
  const std::int32_t typed = read(field);
  if (field == nullptr || typed <= most) return typed;
  // With a most of 5, a typed 12 becomes 5.
  field->setText(std::to_string(most));
  return most;
}

}  // namespace ItemCountField
