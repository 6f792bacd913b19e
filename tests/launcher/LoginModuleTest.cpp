// Input rules and the input test of the login fields.
#include <gtest/gtest.h>

#include <string>

#include "launcher/QXLoginInput.h"

namespace {

// Feeds typed text to QXLoginInput::type on top of what a field already holds, so the character
// filter and the length limit are checked together.
TEST(LoginInput, OnlyLettersAndDigitsAndAtMostEightForTheUserId) {
  struct Case {
    const char* before;
    const char* typed;
    std::size_t limit;
    const char* after;
  };
  // Dropped characters take up no room: "abc" plus "d e-f_g*" keeps d, e, f and g, seven
  // characters under the limit.
  const Case cases[] = {
      {"", "demo01", QXLoginInput::USER_ID_MAX_CHARS, "demo01"},
      {"abcdefgh", "i", QXLoginInput::USER_ID_MAX_CHARS, "abcdefgh"},  // a ninth character
      {"abc", "d e-f_g*", QXLoginInput::USER_ID_MAX_CHARS, "abcdefg"},
      {"", "用户1", QXLoginInput::USER_ID_MAX_CHARS, "1"},
      {"", "0123456789abcdefXYZ", QXLoginInput::NO_LIMIT, "0123456789abcdefXYZ"},
      {"pw", "'; DROP", QXLoginInput::NO_LIMIT, "pwDROP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
    EXPECT_EQ(QXLoginInput::type(c.before, c.typed, c.limit), c.after);
  }
}

}  // namespace
