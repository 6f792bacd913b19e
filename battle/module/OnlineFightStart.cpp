#include "battle/module/OnlineFightStart.h"

#include "battle/scene/QXScene.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"

namespace {
const char kStartEntry = 0;
}

OnlineFightStart::OnlineFightStart(std::weak_ptr<QXScene> scene, std::function<void()> started)
    : scene_(std::move(scene)), started_(std::move(started)) {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::START_FIGHT), QXFunctionId{this, &kStartEntry},
                        [this](const QXFunctionArgs& args) { onStartFight(args.get<runtime::amf::Value>(0)); });
}

OnlineFightStart::~OnlineFightStart() = default;

void OnlineFightStart::sendReady() {
  const auto& link = QXSession::nonFightConnectionManager();
  if (!link) return;
  QXSendPackage::send(*link, QXUpwardProtocol::READY_FIGHT,
                      runtime::amf::Value::object({{"tickCount", QXScene::currentTick()}}));
}

void OnlineFightStart::onStartFight(const runtime::amf::Value& body) {
  if (scene_.expired() || timer_) return;
  const int wait = body["tickCount"].toInt() - QXScene::currentTick();
  timer_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), wait > 1 ? wait : 1, 1);
  timer_->setOnTimer([this](QXProxyTimer&) {
    if (const auto scene = scene_.lock(); scene && !scene->disposed()) {
      scene->playGame();
      if (started_) started_();
    }
  });
  timer_->start();
}
