#include "battle/replay/BattleTickDriver.h"

#include <chrono>

#include "battle/scene/QXScene.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"

namespace {
// Wall time no longer adds ticks (the factor must stay above 0).
constexpr double kNoWallTime = 1e-12;
}  // namespace

BattleTickDriver::BattleTickDriver(runtime::Loop& loop, std::shared_ptr<QXScene> scene,
                                   std::function<void(int)> between, int budgetMs)
    : loop_(loop), scene_(scene), between_(std::move(between)), budgetMs_(budgetMs) {}

void BattleTickDriver::start() {
  if (running_) return;
  running_ = true;
  QXProxyTimerManager::defaultInstance().setTickAddTimes(kNoWallTime);
  frames_ = loop_.onFrame([this] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs_);
    while (running_ && std::chrono::steady_clock::now() < until) {
      if (runTicks(25) == 0) break;
    }
  });
}

void BattleTickDriver::stop() {
  running_ = false;
  frames_ = {};
}

bool BattleTickDriver::battleGoesOn() const {
  const auto scene = scene_.lock();
  return scene && !scene->disposed() && !QXSession::battleEnd();
}

int BattleTickDriver::runTicks(int ticks) {
  QXTimerManager& clock = QXProxyTimerManager::defaultInstance().getTimerMamager();
  int ran = 0;
  for (; ran < ticks; ++ran) {
    if (!battleGoesOn()) {
      stop();
      break;
    }
    const int before = clock.getCurrentTick();
    if (between_) between_(before);
    if (!battleGoesOn()) {
      stop();
      break;
    }
    clock.setDelayCount(1);
    ticking_ = true;
    clock.enterFrame(loop_.nowMs());
    ticking_ = false;
    if (clock.getCurrentTick() == before) {
      clock.setDelayCount(0);  // paused or locked: nothing ran
      break;
    }
  }
  return ran;
}
