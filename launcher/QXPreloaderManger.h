#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Launcher, updates and start-up" fills it.

class QXPreloaderManger {
 public:
  QXPreloaderManger() = default;
};
