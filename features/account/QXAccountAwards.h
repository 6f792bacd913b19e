#pragma once
// The local player's account record as the battle's panels write it
// (IAccountAwards): the totals of a quick battle or of a lost battle, set
// through the record's own setters so that every change is announced.
#include "core/IAccountAwards.h"

class QXUserInfoManager;

class QXAccountAwards final : public IAccountAwards {
 public:
  explicit QXAccountAwards(QXUserInfoManager& manager) : manager_(&manager) {}

  std::int32_t energy() const override;
  void setEnergy(std::int32_t energy, std::int32_t recoverySeconds) override;
  void applyTotals(const QXAccountTotals& totals) override;

  bool writes(const QXUserInfoManager& manager) const { return manager_ == &manager; }

 private:
  QXUserInfoManager* manager_;
};
