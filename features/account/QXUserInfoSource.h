#pragma once
// The local player's account record as the lower layers read it
// (IUserInfoSource): the gold check of spends, the manor level of tips and
// level terms, the registration time. Reads the manager's record live.
#include "core/IUserInfoSource.h"

class QXUserInfoManager;

class QXUserInfoSource final : public IUserInfoSource {
 public:
  explicit QXUserInfoSource(const QXUserInfoManager& manager) : manager_(&manager) {}

  double userGameRegTime() const override;
  std::int32_t manorLvl() const override;
  std::int32_t gold() const override;
  std::int32_t gameVipLevel() const override;
  std::string userName() const override;
  std::int32_t picWarriorId() const override;
  std::int32_t arenaCoolSeconds() const override;

  bool reads(const QXUserInfoManager& manager) const { return manager_ == &manager; }

 private:
  const QXUserInfoManager* manager_;
};
