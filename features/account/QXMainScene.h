#pragma once
// Minimal module: the main scene. The switcher makes it by name once its
// bundle has loaded; the issue of "Account, manor and main scene" fills it.
#include "core/QXModule.h"

class QXMainScene : public QXModule {
 public:
  QXMainScene() = default;
};
