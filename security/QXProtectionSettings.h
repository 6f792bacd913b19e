#pragma once
// The values that this client and the game server must share to protect
// requests and unscramble replies. They live here, and only here, so that the
// configuration and the dev server read the same ones. The defaults are the
// values the server is deployed with.
#include <cstdint>
#include <string>

struct QXProtectionSettings {
  // Key text mixed into every request digest (14 ASCII characters).
  std::string SECRET_KEY = "qxTowerLink*26";
  // Initial mask of a protected body; the sign bit is set so that the moves
  // toward the low-order bits copy it in.
  std::int32_t OBSTRUCT_BIT = -1522755871;  // 0xA53C96E1
  // Bit positions the mask moves after a word.
  int MOVE_BIT_NUM = 3;
  // Moves in one direction before the direction turns.
  int MAX_MOVE_BIT_NUM = 4;
  // Stride of the reply scrambling: K % modulus + addend.
  std::int32_t SCRAMBLE_MODULUS = 5;
  std::int32_t SCRAMBLE_ADDEND = 2;
};
