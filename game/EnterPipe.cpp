#include "game/EnterPipe.h"

#include <string>

#include "battle/module/BattleSession.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "game/GameUtil.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"

EnterPipe::EnterPipe() {
  functions_.registerFunction<&EnterPipe::onConnectSucceeded>(QXConnectionManager::CONNECT_SUCCEEDED, this);
  functions_.registerFunction<&EnterPipe::onConnectFailed>(QXConnectionManager::CONNECT_FAILED, this);
  functions_.registerFunction<&EnterPipe::onReconnect>(QXConnectionManager::RECONNECT_SERVER, this);
  functions_.registerFunction<&EnterPipe::onConnectClose>(QXConnectionManager::CONNECT_CLOSE, this);
}

EnterPipe::~EnterPipe() { stopVersionWait(); }

void EnterPipe::showPreloadingMessage(const std::string& text) {
  // The preloader shows it until the formula version has arrived.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SHOW_PRELOADING_MESSAGE, text);
}

void EnterPipe::onConnectSucceeded(QXConnectionManager* const& manager) {
  // Only the game link asks for the formula version; the test login's link does not.
  if (manager == nullptr || manager != QXSession::nonFightConnectionManager().get()) return;
  showPreloadingMessage(QXCoreServices::localMessage("connectSeversSucceed"));
  QXSendPackage::send(*manager, QXUpwardProtocol::FORMULA_VERSION, runtime::amf::Value::object());
  stopVersionWait();
  versionWait_.registerFunction<&EnterPipe::onFormulaVersion>(std::to_string(QXDownwardProtocol::RECV_FORMULA_VERSION),
                                                              this);
  versionTimerRunning_ = true;
  versionLoop_ = &QXCoreServices::loop();
  versionTimer_ = versionLoop_->addTimer(FORMULA_VERSION_TIMEOUT_MS, [this] {
    versionTimerRunning_ = false;
    onFormulaVersionTimeout();
  });
}

void EnterPipe::onFormulaVersion(const runtime::amf::Value&) { stopVersionWait(); }

void EnterPipe::onFormulaVersionTimeout() {
  versionWait_.close();
  GameUtil::showSystemAlert(QXCoreServices::localMessage("formulaVersionTimeOut"));
}

void EnterPipe::stopVersionWait() {
  versionWait_.close();
  if (versionTimerRunning_) versionLoop_->cancelTimer(versionTimer_);
  versionTimerRunning_ = false;
}

void EnterPipe::onConnectFailed(QXConnectionManager* const& /*manager*/) {
  showPreloadingMessage(QXCoreServices::localMessage("connectSeversLost"));
}

void EnterPipe::onReconnect(QXConnectionManager* const& /*manager*/) {
  showPreloadingMessage(QXCoreServices::localMessage("reunionSevers"));
}

void EnterPipe::onConnectClose(QXConnectionManager* const& manager) {
  if (manager == nullptr) return;
  if (manager == QXSession::nonFightConnectionManager().get()) {
    // There is no reconnection: the run ends here.
    GameUtil::showSystemAlert(QXCoreServices::localMessage("breakSevers"));
  } else if (manager == QXSession::fightConnectionManager().get()) {
    BattleSession::fightKey().clear();
  }
}
