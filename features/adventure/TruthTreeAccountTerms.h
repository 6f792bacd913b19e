#pragma once
// The account terms the warrior records read, with the truth-tree sums of
// the knight-class manager; the other terms stay 0 until their owners fill
// them.
#include "battle/objects/QXWarriorAccountTerms.h"

class QXClassInfoManager;

class TruthTreeAccountTerms final : public QXWarriorAccountTerms {
 public:
  explicit TruthTreeAccountTerms(const QXClassInfoManager& knight) : knight_(knight) {}
  double truthTreeProperty(std::int32_t kind) const override;

 private:
  const QXClassInfoManager& knight_;
};
