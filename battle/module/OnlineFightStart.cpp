/*
 * Brings an online fight to its common start: sendReady() reports this client and arms the
 * deadline, and onStartFight() turns the server's tick into a timer that plays the scene.
 */
#include "battle/module/OnlineFightStart.h"

#include "battle/scene/QXScene.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Loop.h"

namespace {
// Its address matters, not its value: with `this` it identifies the bus entry.
const char kStartEntry = 0;
}

OnlineFightStart::OnlineFightStart(std::weak_ptr<QXScene> scene, std::function<void()> started, Failed failed)
    : scene_(std::move(scene)), started_(std::move(started)), failed_(std::move(failed)) {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::START_FIGHT), QXFunctionId{this, &kStartEntry},
                        [this](const QXFunctionArgs& args) { onStartFight(args.get<runtime::amf::Value>(0)); });
}

OnlineFightStart::~OnlineFightStart() = default;

void OnlineFightStart::sendReady() {
  const auto& link = QXSession::nonFightConnectionManager();
  if (!link) return;
  QXSendPackage::send(*link, QXUpwardProtocol::READY_FIGHT,
                      runtime::amf::Value::object({{"tickCount", QXScene::currentTick()}}));
  // A second call sends READY again but keeps the first deadline.
  if (deadline_) return;
  deadline_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), START_TIMEOUT_TICK, 1);
  deadline_->setOnTimer([this](QXProxyTimer&) {
    if (!timer_) fail("no start notice in " + std::to_string(START_TIMEOUT_TICK) + " ticks");
  });
  deadline_->start();
}

void OnlineFightStart::fail(const std::string& why) {
  // One failure is reported at most, and none once the scene is gone.
  if (failedOnce_ || scene_.expired()) return;
  failedOnce_ = true;
  if (!failed_) return;
  // Later, not from inside the tick or bus call: the failure leaves the battle, which owns this.
  if (runtime::Loop* loop = QXCoreServices::findLoop()) {
    // Copies are captured, so the task still works if this object has been destroyed by then.
    loop->post([failed = failed_, why] { failed(why); });
  } else {
    failed_(why);
  }
}

void OnlineFightStart::onStartFight(const runtime::amf::Value& body) {
  if (scene_.expired() || timer_ || failedOnce_) return;
  // In 64 bits: the tick is the server's and may be any int.
  const std::int64_t wait = std::int64_t{body["tickCount"].toInt()} - QXScene::currentTick();
  if (wait > MAX_START_WAIT_TICK) return fail("a start " + std::to_string(wait) + " ticks away");
  if (deadline_) deadline_->stop();
  // A start at tick 40 heard at tick 15 waits 25 ticks; one at tick 10 gives -5 and waits 1.
  timer_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), wait > 1 ? static_cast<int>(wait) : 1, 1);
  timer_->setOnTimer([this](QXProxyTimer&) {
    // The scene may have been disposed during the wait, so it is checked again here.
    if (const auto scene = scene_.lock(); scene && !scene->disposed()) {
      scene->playGame();
      if (started_) started_();
    }
  });
  timer_->start();
}
