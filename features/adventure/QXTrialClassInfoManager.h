#pragma once
// The endless trials: the player's record (QXTrialClassInfo), the start rule
// of a run, and the four trials messages. The start (CLASS_TRIALS_START)
// names the start wave and the trials tollgate and takes the player into the
// battle; the battle itself sends CLASS_TRIALS_NEXT at each wave and
// CLASS_TRIALS_END at its end, whose replies land here: the next-wave reply
// carries gold, runs left and today's purchases (a bought run has no request
// of its own), the end reply the score, honour, silver and best wave, and
// opens the result popup. Every tenth wave reached earns a gift, collected
// by CLASS_TRIALS_BATCH_AWARD. Made once by the manager registry, alive for
// the whole run (current()).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/QXFunctionScope.h"
#include "features/adventure/QXTrialClassInfo.h"
#include "runtime/amf/Value.h"

class QXGiftTemplate;
struct QXUserClassInfo;
class QXUserInfo;

class QXTrialClassInfoManager {
 public:
  // The module switches, from the entry application (unset: logged only).
  struct Roads {
    std::function<void(std::any para)> toBattleModule;
    std::function<void()> toMainUIModule;
  };

  QXTrialClassInfoManager();
  ~QXTrialClassInfoManager();
  QXTrialClassInfoManager(const QXTrialClassInfoManager&) = delete;
  QXTrialClassInfoManager& operator=(const QXTrialClassInfoManager&) = delete;

  static QXTrialClassInfoManager* current();

  void setRoads(Roads roads) { roads_ = std::move(roads); }
  const Roads& roads() const { return roads_; }
  // The account whose gold, silver and gift count the replies set, and the
  // knight-class record whose honour points the end reply sets (either may stay null).
  void setAccount(QXUserInfo* account) { account_ = account; }
  void setClassInfo(QXUserClassInfo* classInfo) { classInfo_ = classInfo; }
  QXUserInfo* account() const { return account_; }

  QXTrialClassInfo& trialClassInfo() { return trialClassInfo_; }
  const QXTrialClassInfo& trialClassInfo() const { return trialClassInfo_; }

  // Its share of the merged login reply.
  void onLoginRecvTrialInfo(const runtime::amf::Value& response);

  void startToTrialFight();
  void nextBatchFight(std::int32_t batch);
  void endTrialFight(std::int32_t batch, std::int32_t lastBatchTick);
  void sendTrialsRewadInfoToService();

  // The start rule: at once with runs left; otherwise a VIP player with
  // purchases left buys one through the gold confirmation; anyone else is
  // warned ("noTrainChance") and nothing is sent. START runs the start.
  void applyStartRule(const std::function<void()>& start) const;
  // Purchases left today for the player's VIP level (0 without VIP).
  std::int32_t purchasesLeft() const;
  // The gold of the next purchase.
  std::int32_t nextPurchasePrice() const;

  bool isCanReceiveTrialsReward() const;
  // The gift row of gift K (wave 10 K), or null; getGiftTemp() is the next one's.
  static std::shared_ptr<QXGiftTemplate> giftOf(std::int32_t k);
  std::shared_ptr<QXGiftTemplate> getGiftTemp() const;
  std::int32_t trialsAwardIndex() const;

  void onStart(const runtime::amf::Value& reply);
  void onNext(const runtime::amf::Value& reply);
  void onEnd(const runtime::amf::Value& reply);
  void onBatchAward(const runtime::amf::Value& reply);

 private:
  QXTrialClassInfo trialClassInfo_;
  Roads roads_;
  QXUserInfo* account_ = nullptr;
  QXUserClassInfo* classInfo_ = nullptr;
  QXFunctionScope bus_;
};
