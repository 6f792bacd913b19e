/*
 * Filters typing character by character: with a limit of 8, "abcdefg" followed by "-12" becomes
 * "abcdefg1".
 */
#include "launcher/QXLoginInput.h"

bool QXLoginInput::allowed(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string QXLoginInput::type(std::string text, std::string_view typed, std::size_t maxChars) {
  for (const char c : typed) {
    if (!allowed(c)) continue;
    if (maxChars != NO_LIMIT && text.size() >= maxChars) continue;
    text += c;
  }
  return text;
}
