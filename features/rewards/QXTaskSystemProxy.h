#pragma once
// Minimal proxy: the registry makes it once at start-up; the issue of
// "Rewards, tasks, shop and VIP" fills it.

class QXTaskSystemProxy {
 public:
  QXTaskSystemProxy() = default;
};
