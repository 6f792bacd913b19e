#pragma once
// Minimal module: the battle. The switcher makes it by name once its
// bundle has loaded; the issue of "Battle module and battle panels" fills it.
#include "core/QXModule.h"

class QXBattle : public QXModule {
 public:
  QXBattle() = default;
};
