#pragma once
// The account terms with the sums of the enshrined loots' strengths added:
// the other terms come from the terms it wraps. The sums are kept until the
// loot store changes (its revision), since each strength is a formula run.
#include <cstdint>
#include <memory>
#include <optional>

#include "battle/objects/QXWarriorAccountTerms.h"

class QXLootInfoManager;

class LootAccountTerms final : public QXWarriorAccountTerms {
 public:
  LootAccountTerms(std::shared_ptr<QXWarriorAccountTerms> inner, QXLootInfoManager& loots)
      : inner_(std::move(inner)), loots_(loots) {}

  double truthTreeProperty(std::int32_t kind) const override { return inner_->truthTreeProperty(kind); }
  std::int32_t handbookAttack(std::int32_t warriorId) const override { return inner_->handbookAttack(warriorId); }
  std::int32_t appellationSkill() const override { return inner_->appellationSkill(); }
  QXLootAdd lootAdd() const override;

 private:
  std::shared_ptr<QXWarriorAccountTerms> inner_;
  QXLootInfoManager& loots_;
  mutable std::optional<std::uint64_t> keptAt_;
  mutable QXLootAdd kept_;
};
