// The screen shake of QXGlobalFunction: each shake owns its timer and lives
// in a context slot until it has put its object back.
#include <list>
#include <memory>

#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXDeviceClock.h"
#include "runtime/Loop.h"
#include "runtime/Timer.h"
#include "runtime/display/Node.h"

namespace {

// One running shake. The object is held weakly, so a shake does not keep a removed node alive;
// baseY is the y it had at the start, to which it returns.
struct Shake {
  std::weak_ptr<runtime::display::Node> object;
  double baseY = 0;
  double amplitude = 0;
  double durationMs = 0;
  std::int64_t startMs = 0;
  bool phase = false;
  bool ending = false;
  std::unique_ptr<runtime::Timer> timer;
  runtime::Subscription onTick;
};

struct ShakeSlot {
  std::list<std::shared_ptr<Shake>> running;
};

// Takes the shake out of the slot, its lasting owner, and hands the last hold to the loop, since
// the timer must outlive its own callback.
void finish(const std::shared_ptr<Shake>& shake) {
  shake->timer->stop();
  auto& running = QXContext::current().slot<ShakeSlot>().running;
  running.remove(shake);
  QXCoreServices::loop().deferRelease(shake);  // its timer is calling now
}

}  // namespace

namespace QXGlobalFunction {

void shake(const std::shared_ptr<runtime::display::Node>& object, double durationMs, double amplitude) {
  if (!object) return;
  auto shake = std::make_shared<Shake>();
  shake->object = object;
  shake->baseY = object->y();
  shake->amplitude = amplitude;
  shake->durationMs = durationMs;
  shake->startMs = QXDeviceClock::get().monotonicMs();
  shake->timer = std::make_unique<runtime::Timer>(QXCoreServices::loop(), 80, 0);
  // The shake owns the timer that calls this; a strong capture could make the shake keep itself
  // alive.
  std::weak_ptr<Shake> weak = shake;
  shake->onTick = shake->timer->onTimer([weak] {
    auto self = weak.lock();
    if (!self) return;
    auto node = self->object.lock();
    if (!node) {
      finish(self);
      return;
    }
    // With amplitude 1 the ticks alternate between 8.6 and 5.8 above baseY.
    node->setY(self->baseY - (self->phase ? 5.8 : 8.6) * self->amplitude);
    self->phase = !self->phase;
    // The first tick at or past the duration leaves the object 0.9 times the amplitude above
    // baseY; the tick after it restores baseY and ends the shake.
    if (self->ending) {
      node->setY(self->baseY);
      finish(self);
    } else if (QXDeviceClock::get().monotonicMs() - self->startMs >= self->durationMs) {
      self->ending = true;
      node->setY(self->baseY - 0.9 * self->amplitude);
    }
  });
  QXContext::current().slot<ShakeSlot>().running.push_back(shake);
  shake->timer->start();
}

}  // namespace QXGlobalFunction
