/*
 * Carries a headless run from connecting the game link to sending LOGIN, driven by functions
 * registered under names. start() connects; the formula version's arrival stores the version and
 * sends the login, and DISPOSE_LOADING_BAR ends the chain by closing both scopes. The message
 * function has a scope of its own so that it can be closed earlier than the others.
 */
#include "game/HeadlessPreloader.h"

#include <utility>

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Log.h"

HeadlessPreloader::HeadlessPreloader(std::string host, std::int32_t port, std::string httpAngentServerURL)
    : host_(std::move(host)), port_(port), agentUrl_(std::move(httpAngentServerURL)) {
  messageKey_.registerFunction<&HeadlessPreloader::showMessage>(QXGlobaldef::SHOW_PRELOADING_MESSAGE, this);
  functions_.registerFunction<&HeadlessPreloader::onFormulaVersion>(
      std::to_string(QXDownwardProtocol::RECV_FORMULA_VERSION), this);
  functions_.registerFunction<&HeadlessPreloader::onDisposeLoadingBar>(QXGlobaldef::DISPOSE_LOADING_BAR, this);
}

void HeadlessPreloader::start() { QXSession::nonFightConnectionManager()->connect(host_, port_, agentUrl_); }

void HeadlessPreloader::showMessage(const std::string& text) {
  loadingMessages_.push_back(text);
  runtime::trace(runtime::LogLevel::Info, "[loading]" + text);
}

void HeadlessPreloader::onFormulaVersion(const runtime::amf::Value& body) {
  // Called directly, not through the registered name, so this last text is kept whatever becomes
  // of messageKey_.
  showMessage(QXCoreServices::localMessage("getGameVersion"));
  // Texts of the link are not shown on the bar from here on.
  messageKey_.close();
  QXSession::formulaVersion() = body["version"].toInt();
  const auto& platform = QXSession::currentPlatform();
  // Without a platform LOGIN still goes out, with an empty object as its parameters.
  const runtime::amf::Value params = platform ? platform->getParams() : runtime::amf::Value::object();
  QXSendPackage::send(*QXSession::nonFightConnectionManager(), QXUpwardProtocol::LOGIN, params);
}

void HeadlessPreloader::onDisposeLoadingBar() {
  runtime::trace(runtime::LogLevel::Info, "[loading]done");
  functions_.close();
  messageKey_.close();
}
