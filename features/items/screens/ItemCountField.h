#pragma once
// The count fields of the item popups: input fields that take the digits
// 0 to 9 only. A field opens holding its first count, wholly selected so
// that typing replaces it; a count typed above what the record holds is set
// back to that. An empty field reads 0.
#include <cstdint>
#include <string>

#include "runtime/display/TextBox.h"

namespace ItemCountField {

// Makes FIELD (null: nothing) a digits-only input holding FIRST, all selected.
void prepare(runtime::display::TextBox* field, std::int32_t first);
// The whole number typed (empty 0; past the int range its top).
std::int32_t read(const runtime::display::TextBox* field);
// Sets the field back to MOST when it reads above it; returns the count it then reads.
std::int32_t clamp(runtime::display::TextBox* field, std::int32_t most);
// The text typed, empty without a field.
inline std::string text(const runtime::display::TextBox* field) { return field ? field->text() : std::string(); }

}  // namespace ItemCountField
