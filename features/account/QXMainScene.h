#pragma once
// The main scene module. The switcher makes it by name once its bundle has
// loaded; it shows the bundle's class "MainScene" (the town). What the town
// does is the work of the account and manor screens built on it.
#include "core/QXModule.h"

class QXMainScene : public QXModule {
 public:
  static constexpr const char* SKIN_CLASS = "MainScene";

  // A bundle without the class leaves the module empty after an error
  // naming the skin and the class.
  QXMainScene();
};
