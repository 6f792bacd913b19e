#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Account, manor and main scene" fills it.

class QXGiftInfoManager {
 public:
  QXGiftInfoManager() = default;
};
