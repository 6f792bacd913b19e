#pragma once
// The key codes the game names. Key events carry these codes (the window
// gives Enter as 13); the text-entry screens confirm on ENTER_KEY going down.
// The back key is not among them: it comes through the application status.
#include <cstdint>

class QXKeyboardCode {
 public:
  QXKeyboardCode() = delete;

  static constexpr std::int32_t ENTER_KEY = 13;
};
