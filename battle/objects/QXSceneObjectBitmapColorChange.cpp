#include "battle/objects/QXSceneObjectBitmapColorChange.h"

#include <algorithm>
#include <vector>

#include "battle/objects/QXSceneObject.h"
#include "battle/scene/BattleContext.h"
#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXTickClocks.h"
#include "runtime/display/ColorAdjust.h"

namespace {
constexpr double TICK_MS = 40;
constexpr double TOGGLE_MS = 1000.0 / 25 * 3;

const std::vector<runtime::display::Filter>& blinkFilters() {
  static const std::vector<runtime::display::Filter> filters{runtime::display::adjustColor(100, 50, 0, 0)};  // a constant
  return filters;
}
// Off the battle clock. A spare made ahead and never used was never on it,
// and may go after the clock.
void leaveClock(QXSceneObjectBitmapColorChange& blink) {
  if (auto& clock = QXContext::current().tickClocks().defaultInstance) clock->removeTask(blink);
}
}  // namespace

void QXSceneObjectBitmapColorChange::colorTrancsform(const std::shared_ptr<QXSceneObject>& object) {
  if (!object || isBlinking(*object)) return;
  BattleContext& battle = BattleContext::current();
  std::shared_ptr<QXSceneObjectBitmapColorChange> blink;
  if (battle.spareBlinks().empty()) {
    blink = std::make_shared<QXSceneObjectBitmapColorChange>(object);
  } else {
    blink = std::move(battle.spareBlinks().back());
    battle.spareBlinks().pop_back();
    blink->restart(object);
  }
  battle.blinks().push_back(blink);
  object->blinking_ = true;
  QXProxyTimerManager::defaultInstance().addTask(*blink);
}

bool QXSceneObjectBitmapColorChange::isBlinking(const QXSceneObject& object) { return object.blinking_; }

QXSceneObjectBitmapColorChange::QXSceneObjectBitmapColorChange(const std::shared_ptr<QXSceneObject>& object)
    : sceneObject_(object), running_(true) {}

void QXSceneObjectBitmapColorChange::restart(const std::shared_ptr<QXSceneObject>& object) {
  maxLastTick = 4;
  lastPlayTick = 0;
  redLock = true;
  sceneObject_ = object;
  running_ = true;
}

QXSceneObjectBitmapColorChange::~QXSceneObjectBitmapColorChange() { leaveClock(*this); }

void QXSceneObjectBitmapColorChange::update(int tick) {
  if (!running_) return;  // ended, waiting for the next hit
  if ((tick - lastPlayTick) * TICK_MS < TOGGLE_MS) return;
  auto object = sceneObject_.lock();
  if (!object || !object->activity()) {
    shop();
    return;
  }
  lastPlayTick = tick;
  if (redLock) {
    object->getPixels()->setFilters(blinkFilters());
    redLock = false;
  } else {
    object->getPixels()->setFilters(object->ownFilters());
    redLock = true;
  }
  if (--maxLastTick <= 0) shop();
}

void QXSceneObjectBitmapColorChange::detach() {
  leaveClock(*this);
  release();
}

void QXSceneObjectBitmapColorChange::release() {
  if (auto object = sceneObject_.lock()) {
    object->getPixels()->setFilters(object->ownFilters());
    object->blinking_ = false;
  }
}

void QXSceneObjectBitmapColorChange::shop() {
  BattleContext* battle = BattleContext::find();
  if (!battle) {
    detach();
    return;
  }
  release();
  auto self = shared_from_this();
  std::erase(battle->blinks(), self);
  // Kept (so not released inside its own tick) for the next hit, idle on the
  // clock: a task that left the clock takes a new entry when it comes back.
  sceneObject_.reset();
  running_ = false;
  battle->spareBlinks().push_back(std::move(self));
}
