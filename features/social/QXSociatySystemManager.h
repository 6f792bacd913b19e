#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Social and teams" fills it.

class QXSociatySystemManager {
 public:
  QXSociatySystemManager() = default;
};
