#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Rewards, tasks, shop and VIP" fills it.

class QXAchievementSystemManager {
 public:
  QXAchievementSystemManager() = default;
};
