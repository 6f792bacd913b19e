#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Sound" fills it.

class QXSoundManager {
 public:
  QXSoundManager() = default;
};
