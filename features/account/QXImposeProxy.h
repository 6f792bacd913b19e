#pragma once
// Minimal proxy: the registry makes it once at start-up; the issue of
// "Account, manor and main scene" fills it.

class QXImposeProxy {
 public:
  QXImposeProxy() = default;
};
