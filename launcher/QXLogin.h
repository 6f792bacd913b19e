#pragma once
// Minimal module: the test login. The switcher makes it by name once its
// bundle has loaded; the issue of "Launcher, updates and start-up" fills it.
#include "core/QXModule.h"

class QXLogin : public QXModule {
 public:
  QXLogin() = default;
};
