#pragma once
// The positive kind of buff: refused by nothing, removed together by
// removeObjectAllBuff, its duration bonus read from getBuffLastTimeEffect.
#include "battle/skills/QXBaseBuff.h"

class QXBuff : public QXBaseBuff {
 public:
  using QXBaseBuff::QXBaseBuff;
  bool isDebuff() const override { return false; }
};
