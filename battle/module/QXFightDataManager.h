#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Battle module and battle panels" fills it.

class QXFightDataManager {
 public:
  QXFightDataManager() = default;
};
