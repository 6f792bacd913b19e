#pragma once
// Minimal module: the new player's opening dialog. The switcher makes it by name once its
// bundle has loaded; the issue of "Launcher, updates and start-up" fills it.
#include "core/QXModule.h"

class QXOptioningDialog : public QXModule {
 public:
  QXOptioningDialog() = default;
};
