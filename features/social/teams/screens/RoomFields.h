#pragma once
// The room popups' text fields: a password takes 8 of "0-9a-z", a fight
// limit 7 digits; a number reads as a whole number, an empty field as 0.
#include <cstdint>
#include <string>

#include "runtime/display/TextBox.h"

namespace RoomFields {

inline void password(runtime::display::TextBox* field) {
  if (field == nullptr) return;
  field->setInput(true);
  field->setRestrict("0-9a-z");
  field->setMaxChars(8);
}

inline void fightLimit(runtime::display::TextBox* field) {
  if (field == nullptr) return;
  field->setInput(true);
  field->setRestrict("0-9");
  field->setMaxChars(7);
}

inline std::string textOf(const runtime::display::TextBox* field) { return field ? field->text() : std::string(); }

std::int32_t wholeNumber(const runtime::display::TextBox* field);

}  // namespace RoomFields
