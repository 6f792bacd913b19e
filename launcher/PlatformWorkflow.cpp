/*
 * Runs the adapter's login check, polls its load status and finally opens the game connection; a
 * failure or timeout on the way ends in a host alert. The check's callbacks hold shared pointers
 * to the workflow, and self_ takes over that job for the poll. checkSerial_ decides whose answer
 * still counts, so a late answer from an abandoned check is ignored.
 */
#include "launcher/PlatformWorkflow.h"

#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "launcher/IStartupHost.h"
#include "launcher/QXLoadConfig.h"
#include "network/QXConnectionManager.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/Timer.h"

PlatformWorkflow::PlatformWorkflow(runtime::Loop& loop, IStartupHost& host, std::shared_ptr<QXBasePlatform> platform)
    : loop_(loop), host_(host), platform_(std::move(platform)) {}

PlatformWorkflow::~PlatformWorkflow() {
  if (timer_) timer_->stop();
}

void PlatformWorkflow::initialize() { checkLogin(); }

void PlatformWorkflow::checkLogin() {
  // The adapter holds the strong references while its check runs; a check
  // that never answers (a store adapter off a device) ends in the alert of a
  // failed check once CHECK_TIMEOUT_MS have passed.
  auto self = shared_from_this();
  // Each check gets its own serial, starting at 1. Timeout, fail and success compare theirs with
  // the current one, so the first to act shuts out the others.
  const int attempt = ++checkSerial_;
  // The timer is set before the check starts because the adapter may answer at once, and that
  // answer cancels checkTimer_.
  checkTimer_ = loop_.addTimer(CHECK_TIMEOUT_MS, [self, attempt] {
    if (attempt != self->checkSerial_) return;
    self->checkSerial_ = -1;
    self->host_.showSystemAlert(QXCoreServices::localMessage("loginInfoCheckFail"));
  });
  platform_->checkLoginUser(
      [self, attempt] {
        if (attempt == self->checkSerial_) self->checkFail();
      },
      [self, attempt] {
        if (attempt == self->checkSerial_) self->checkSuccess();
      });
}

void PlatformWorkflow::checkFail() {
  loop_.cancelTimer(checkTimer_);
  // Failures one to three raise authCount_ to 3 and check again; the fourth shows the alert.
  if (authCount_ < MaxAuthCount) {
    ++authCount_;
    checkLogin();
    return;
  }
  checkSerial_ = -1;
  host_.showSystemAlert(QXCoreServices::localMessage("loginInfoCheckFail"));
}

void PlatformWorkflow::checkSuccess() {
  loop_.cancelTimer(checkTimer_);
  checkSerial_ = -1;
  platform_->loadFriendIdList([] { runtime::trace(runtime::LogLevel::Info, "[PlatformWorkflow]friend list failed"); },
                              [] { runtime::trace(runtime::LogLevel::Info, "[PlatformWorkflow]friend list loaded"); });
  // The login callbacks may be released after this call, so the workflow must hold itself before
  // the timer, which captures a bare this, starts.
  self_ = shared_from_this();
  pollStartMs_ = loop_.nowMs();
  timer_ = std::make_shared<runtime::Timer>(loop_, static_cast<double>(POLL_MS));
  tick_ = timer_->onTimer([this] { onPoll(); });
  timer_->start();
}

// Ends the poll from inside a tick; the deferred releases keep both timer and workflow usable
// until onPoll returns.
void PlatformWorkflow::stopPoll() {
  tick_.reset();
  if (timer_) {
    timer_->stop();
    loop_.deferRelease(std::move(timer_));
  }
  // Released at the end of this event, not under the timer's own call.
  loop_.deferRelease(std::move(self_));
}

void PlatformWorkflow::onPoll() {
  const std::string status = platform_->getLoadStatus();
  if (status == "0") {
    // "0" means still loading: at 29,800 ms the poll goes on, from 30,000 ms it gives up.
    if (loop_.nowMs() - pollStartMs_ < LOAD_STATUS_TIMEOUT_MS) return;
    stopPoll();
    host_.showSystemAlert(QXCoreServices::localMessage("getPlatfromInfoFail") + status);
    return;
  }
  stopPoll();
  if (status == "1") {
    connect();
  } else {
    host_.showSystemAlert(QXCoreServices::localMessage("getPlatfromInfoFail") + status);
  }
}

void PlatformWorkflow::connect() {
  const auto& config = QXSession::xmlConfig();
  const std::string kind = host_.getConnectServerIPType();
  const std::string address = config->getConfigInfoByUrl("appServer." + kind).text();
  const int port = config->getConfigInfoByUrl("appServer.port").toInt();
  const std::string tunnel = config->getConfigInfoByUrl("httpAngentServerURL").text();
  runtime::trace(runtime::LogLevel::Info, "[PlatformWorkflow]connect " + address + ":" + std::to_string(port));
  // A connectServer set from outside replaces the session's connection entirely.
  if (connectServer) return connectServer(address, port, tunnel);
  QXSession::nonFightConnectionManager()->connect(address, port, tunnel);
}
