#pragma once
// The negative kind of buff: refused by an invincible object or one that
// takes no debuffs, removed together by removeObjectAllDebuff, its duration
// bonus read from getDeBuffLastTimeEffect.
#include "battle/skills/QXBaseBuff.h"

class QXDebuff : public QXBaseBuff {
 public:
  using QXBaseBuff::QXBaseBuff;
  bool isDebuff() const override { return true; }
};
