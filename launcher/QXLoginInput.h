#pragma once
// The input rules of the login fields: letters and digits only; the user id
// at most 8 characters. Typed text that breaks a rule has no effect.
#include <cstddef>
#include <string>
#include <string_view>

class QXLoginInput {
 public:
  static constexpr std::size_t USER_ID_MAX_CHARS = 8;
  static constexpr std::size_t NO_LIMIT = 0;
  // The same rule in the text field's own terms.
  static constexpr const char* RESTRICT = "0-9a-zA-Z";

  static bool allowed(char c);
  // The field's text after typing `typed` at its end: each character that is
  // not a letter or digit, or would pass the limit, is dropped.
  static std::string type(std::string text, std::string_view typed, std::size_t maxChars);
  // A whole text set from outside (a stored id, a headless run) under the same rules.
  static std::string restrict(std::string_view text, std::size_t maxChars) { return type({}, text, maxChars); }
};
