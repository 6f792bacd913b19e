#pragma once
// The account terms with the handbook sets' attack bonus: a complete set
// raises the shown attack of each of its warriors. The other terms come from
// the terms it wraps.
#include <cstdint>
#include <memory>

#include "battle/objects/QXWarriorAccountTerms.h"

class QXHandbookManager;

class HandbookAccountTerms final : public QXWarriorAccountTerms {
 public:
  HandbookAccountTerms(std::shared_ptr<QXWarriorAccountTerms> inner, const QXHandbookManager& handbooks)
      : inner_(std::move(inner)), handbooks_(handbooks) {}

  double truthTreeProperty(std::int32_t kind) const override { return inner_->truthTreeProperty(kind); }
  std::int32_t handbookAttack(std::int32_t warriorId) const override;
  std::int32_t appellationSkill() const override { return inner_->appellationSkill(); }
  QXLootAdd lootAdd() const override { return inner_->lootAdd(); }

 private:
  std::shared_ptr<QXWarriorAccountTerms> inner_;
  const QXHandbookManager& handbooks_;
};
