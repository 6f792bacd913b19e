#pragma once
// Minimal module: the battle. The switcher makes it by name once its
// bundle has loaded; the issue of "Battle module and battle panels" fills it.
// While it is open the battle's movies and classes are in the battle's
// loader context, which names the program's own class space.
#include "core/QXModule.h"
#include "core/QXSession.h"

class QXBattle : public QXModule {
 public:
  QXBattle() { QXSession::fightLoaderContext() = QXSession::commonLoaderContext(); }
  void onRemove() override {
    QXModule::onRemove();
    QXSession::fightLoaderContext() = nullptr;
  }
};
