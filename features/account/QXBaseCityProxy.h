#pragma once
// Minimal proxy: the registry makes it once at start-up; the issue of
// "Account, manor and main scene" fills it.

class QXBaseCityProxy {
 public:
  QXBaseCityProxy() = default;
};
