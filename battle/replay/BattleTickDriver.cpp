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
    : loop_(loop),
      clock_(QXProxyTimerManager::defaultInstance().getTimerMamager()),
      scene_(scene),
      between_(std::move(between)),
      budgetMs_(budgetMs) {
  clock_.setTickObserver({[this](int lastTick) {
                            if (between_) between_(lastTick);
                            ticking_ = true;
                          },
                          [this](int) { ticking_ = false; }});
}

BattleTickDriver::~BattleTickDriver() { stop(); }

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
  if (!watching_) return;
  watching_ = false;
  clock_.setTickObserver({});
}

bool BattleTickDriver::battleGoesOn() const {
  const auto scene = scene_.lock();
  return scene && !scene->disposed() && !QXSession::battleEnd();
}

int BattleTickDriver::runTicks(int ticks) {
  int ran = 0;
  for (; ran < ticks; ++ran) {
    if (!battleGoesOn()) {
      stop();
      break;
    }
    const int before = clock_.getCurrentTick();
    clock_.setDelayCount(1);
    clock_.enterFrame(loop_.nowMs());
    // Run outside an event (a benchmark, a test), a tick is the event whose
    // end lets go of what it kept alive (ended buffs, bullets).
    loop_.releaseDeferredOutsideEvent();
    if (clock_.getCurrentTick() == before) {
      clock_.setDelayCount(0);  // paused or locked: nothing ran
      break;
    }
  }
  return ran;
}
