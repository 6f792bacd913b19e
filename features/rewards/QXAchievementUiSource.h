#pragma once
// The interface framework's view of the player's achievements: the
// achievement manager's progress of one achievement and its category names.
#include "features/rewards/QXAchievementSystemManager.h"
#include "ui/IUiAchievements.h"

class QXAchievementUiSource final : public IUiAchievements {
 public:
  explicit QXAchievementUiSource(const QXAchievementSystemManager& manager) : manager_(manager) {}

  std::int32_t getAchievementFinishPercentById(std::int32_t id) const override {
    return manager_.getAchievementFinishPercentById(id);
  }
  std::string getAchievementType(std::int32_t sort) const override {
    return QXAchievementSystemManager::getAchievementType(sort);
  }

 private:
  const QXAchievementSystemManager& manager_;
};
