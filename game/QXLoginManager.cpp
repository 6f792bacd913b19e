#include "game/QXLoginManager.h"

#include <string>

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "game/GameUtil.h"
#include "game/QXSingletionManager.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/Timer.h"
#include "runtime/numbers.h"

namespace {

const std::string kLoginKey = std::to_string(QXDownwardProtocol::LOGIN_SUCCESS);

}  // namespace

QXLoginManager::QXLoginManager() {
  functions_.registerFunction<&QXLoginManager::onLoginResult>(kLoginKey, this);
}

QXLoginManager::~QXLoginManager() {
  partsTimeout_.reset();
  if (partsTimer_) partsTimer_->stop();
}

void QXLoginManager::onLoginResult(const runtime::amf::Value& part) {
  // The program logs in once per run: a later series of replies is not merged.
  if (complete_) return;
  ++infoCount_;
  LOGGER_INFO("[QXLoginManager.onLoginResult]part = ", part["part"].toText());
  for (const auto& [name, value] : part.fields()) response_.set(name, value);
  // Parts are recognised by their count, in any order; "part" is for the log only.
  if (infoCount_ < LOGIN_PROTOCOL_PART_COUNT) {
    if (!partsTimer_) {
      partsTimer_ = std::make_shared<runtime::Timer>(QXCoreServices::loop(), LOGIN_PARTS_TIMEOUT_MS, 1);
      partsTimeout_ = partsTimer_->onTimer([this] { onPartsTimeout(); });
      partsTimer_->start();
    }
    return;
  }
  complete_ = true;
  stopTimeout();
  try {
    fillSession();
    handOver();
  } catch (const runtime::amf::ConversionLimit& e) {
    // A value standing for far more than the reply's bytes (shared references
    // nested deep) is no login the game can read; the timer is gone, so the
    // player hears it here.
    runtime::trace(runtime::LogLevel::Warn, std::string("[QXLoginManager.onLoginResult]") + e.what());
    GameUtil::showSystemAlert(QXCoreServices::localMessage("loginInfoCheckFail"));
  }
}

void QXLoginManager::fillSession() {
  const runtime::amf::Value& r = response_;
  QXSession::localUserID() = r["userId"].isNullish() ? std::string() : r["userId"].toText();
  QXSession::realLocalUserID() = QXSession::localUserID();
  // Per user: the user id above comes first.
  if (const auto& cache = QXSession::localCache()) {
    QXSession::gameQuality() =
        cache->getData(QXGlobaldef::GAME_QUALITY, runtime::amf::Value(QXGlobaldef::GAME_QUALITY_MIDDLE)).toInt();
  }
  runtime::Loop& loop = QXCoreServices::loop();
  QXSession::loginTime() = runtime::cutInt32(static_cast<double>(loop.nowMs()));
  const double serverTime = r["serverTime"].isNullish() ? 0 : r["serverTime"].toNumber();
  QXSession::deltaServerTime() = serverTime * 1000 - static_cast<double>(loop.clock().wallMs());

  const auto number = [&](std::string_view name) { return r[name].isNullish() ? 0.0 : r[name].toNumber(); };
  QXSession::lastSuccessiveTime() = number("lastSuccessiveTime") * 1000;
  QXSession::successiveDays() = r["succesiveDays"].toInt();
  QXSession::isSuccessiveAward() = r["isSuccessiveAward"].toBool();
  QXSession::isVipDailyAward() = r["isVipDailyAward"].toBool();
  QXSession::isAmbritDailyAward() = r["isAmbritDailyAward"].toBool();
  QXSession::isPopChooseWarrior() = r["isPopChooseWarrior"].toBool();
  QXContinueLoginAwardManager::isHasMenu() = r["isHasMenu"].toBool();
  QXContinueLoginAwardManager::isAward() = r["isAward"].toBool();
  QXContinueLoginAwardManager::noviceAwardLastTime() = number("noviceAwardLastTime") * 1000;
  QXContinueLoginAwardManager::noviceAwardCount() = r["noviceAwardCount"].toInt();
  QXContinueLoginAwardManager::isVipNoviceAward() = r["isVipNoviceAward"].toBool();
  QXContinueLoginAwardManager::isAmbritNoviceAward() = r["isAmbritNoviceAward"].toBool();
  QXContinueLoginAwardManager::isMalowayNoviceAward() = r["isMalowayNoviceAward"].toBool();
  QXSession::isMalowayDailyAward() = true;
}

void QXLoginManager::handOver() {
  // The user id is set before the managers that file their lists under it;
  // the account manager, sixth, ends by executing "loginSucceeded".
  QXSingletionManager& m = *QXSingletionManager::instance();
  const runtime::amf::Value& r = response_;
  m.warriorInfoManager->onRecvLoginWarriorInfo(r);
  m.princessInfoManager->onRecvLoginPrincessInfo(r);
  m.lootInfoManager->onRecLoginLootInfo(r);
  m.itemInfoManager->onRecvItemInfo(r);
  m.vowPoolAwardInfoManager->onRecvVowLoginInfo(r);
  m.userInfoManager->onLoginResult(r);
  m.classInfoManager->onRecvLoginInfo(r);
  m.popularStarRankInfoManager->onRecvLoginInfo(r);
  m.trialInfoManager->onLoginRecvTrialInfo(r);
  m.equipmentInfoManager->onLoginRecvEquimentInfo(r);
  m.beatBossInfoManager->onRecvLoginInfo(r);
}

void QXLoginManager::onPartsTimeout() {
  stopTimeout();
  if (complete_) return;
  GameUtil::showSystemAlert(QXCoreServices::localMessage("loginTimeout"));
}

void QXLoginManager::stopTimeout() {
  partsTimeout_.reset();
  if (!partsTimer_) return;
  partsTimer_->stop();
  // This may run inside the timer's own event.
  QXCoreServices::loop().deferRelease(std::move(partsTimer_));
}
