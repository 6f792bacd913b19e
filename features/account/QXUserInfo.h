#pragma once
// The client's picture of one player's account: profile, currencies, manor
// level, energy, cool-downs, arena counters, task and award states. A plain
// record with public fields; seven properties announce every assignment on
// the bus (also of an unchanged value, also on a friend's record), so screens
// re-read the record instead of keeping copies. Bytes, lists and maps stay
// as the server sent them (amf values). Countdowns exist only once the login
// fill has made them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXCountDownTimer.h"
#include "features/princess/QXDailyTaskInfo.h"
#include "runtime/amf/Value.h"

class QXInnGuestInfo;
class QXLineTasksInfo;

class QXUserInfo {
 public:
  using Value = runtime::amf::Value;
  using Timer = std::shared_ptr<QXCountDownTimer>;

  // Identity and profile
  std::string userId;
  std::int32_t picWarriorId = 0;
  bool sex = false;
  // Seconds since 1970.
  double userGameRegTime = 0;
  std::int32_t achievementTitleId = 0;
  // Progress per achievement (element id - 1, -1 finished); none until the first progress push.
  std::optional<std::vector<std::int32_t>> achievementList;
  bool loginOk = false;
  bool verified = false;
  std::int32_t verified_type = -1;
  std::int32_t identityStatus = 2;

  // Currencies, level and VIP
  std::int32_t exp = 0;
  // Setting it executes LVL_UP_COMPLETE first (while the record still holds
  // the old level) when the level rises by exactly 1 from a level of 2 or
  // more, then USER_LVL_CHANGE.
  std::int32_t manorLvl = 0;
  std::int32_t equipmentFragment = 0;
  std::int32_t warriorPatch = 0;
  std::int32_t wishScore = 0;
  std::int32_t recharge = 0;
  std::int32_t currentRechargeGold = 0;
  Value rechargeOrderMoney = Value::null();
  std::int32_t firstRechargeAwardState = 0;

  // Energy, fights and adventure
  std::int32_t energy = 0;
  std::int32_t maxEnergy = 0;
  std::int32_t buyEnergyPrice = 0;
  std::int32_t buyEnergyNum = 0;
  Timer energyRecoveryCountTimer;
  std::int32_t beginEnergyRecoveryTime = -1;
  bool fightCoolStatus = true;
  std::int32_t fightCoolTime = 0;
  Timer fightCoolTimeCountTimer;
  bool notApplyAward = false;
  std::int32_t randomStateNum = 0;
  std::int32_t buyRandomStateNum = 1;
  std::int32_t tollgateProgressId = 0;
  Value finishChapters = Value::null();
  Value finishTollgates = Value::null();
  Value chapterAwardStateList = Value::null();

  // Manor, levy and inn
  std::int32_t collectCount = 0;
  bool collectStatus = true;
  std::int32_t collectCountDown = 0;
  std::int32_t collectRecoveryCountDown = 0;
  Timer collectionCountDownTimer;
  Timer collectRecoveryCountDownTimer;
  std::int32_t enforceCount = 0;
  std::int32_t lootSlotCount = 0;
  std::int32_t castleDecorationSlotCount = 0;
  std::int32_t citySlotCount = 0;
  Value castleDecoration = Value::null();
  std::vector<std::shared_ptr<QXInnGuestInfo>> innList;
  Value fruitTreeList = Value::null();
  std::int32_t userWorkNum = 0;
  double userWorkLeftTime = 0;

  // Arena
  std::int32_t areanCd = 0;
  Timer coolAreanTimer;
  Timer coolRewardTimer;
  std::int32_t defyCount = 0;
  std::int32_t buyDefyCount = 1;
  std::int32_t winCount = 0;
  std::int32_t areanRewardGiftId = 0;
  std::int32_t myRank = 0;

  // Warriors, training and crystal
  std::int32_t addRecruitNum = 0;
  std::int32_t addTrainSlot = 0;
  std::int32_t speedTrainingCount = 0;
  std::int32_t lastSpeedTrainingTime = 0;
  Timer summonWarriorTimer;
  std::int32_t crystalExp = 0;
  std::int32_t expLimit = 0;
  std::int32_t crystalCeilingUpdateCount = 0;
  std::int32_t crystalMaxExpCount = 0;
  std::int32_t crystalCoefficient = 0;

  // Tasks, awards and events
  std::shared_ptr<QXLineTasksInfo> lineTasksInfo;
  // Today's task progress and award boxes: unset until the first daily-info push.
  std::vector<std::int32_t> dailyTasks;
  std::vector<bool> dailyAward;
  std::int32_t taskActivity = 0;
  bool canDailyAward = false;
  std::vector<QXDailyTaskInfo> dailyInfoList;
  // Seconds until the next online award.
  std::int32_t nextAwardTime = 0;
  Value onlineAward = Value::null();
  std::int32_t currentOnlineId = 0;
  Value allOnlineAwardGiftIdList = Value::null();
  Value growAward = Value::null();
  std::int32_t shareScore = 0;
  Value shareScoreAward = Value::null();
  std::int32_t today = 0;
  bool uniqueLoginAward = true;
  std::int32_t addGold = 0;
  std::int32_t trialsAwardIndex = 0;
  Value olympicEventId = Value::null();
  Value olympicEventCount = Value::null();
  Value flagArray = Value::null();
  Value tripEventIds = Value::array({});
  std::vector<bool> truthTreeLeaves;  // the tree value's flags, 16 a record
  std::int32_t teamCount = 0;
  std::int32_t teamCountBuyNum = 0;
  Value currentTeamTaskInfo = Value::null();
  std::int32_t noReadCount = 0;
  bool hasAmbritVipAward = false;
  std::int32_t ambritVIPNewAwardTime = 0;
  std::int32_t recMalowayVIPNewAwardTime = 0;
  bool ambritVip = false;
  std::int32_t ambritVipLevel = 0;

  // The announcing properties.
  const std::string& userName() const { return userName_; }
  void setUserName(std::string value);
  const Value& figureUrl() const { return figureUrl_; }
  void setFigureUrl(Value value);
  std::int32_t gold() const { return gold_; }
  void setGold(std::int32_t value);
  std::int32_t silver() const { return silver_; }
  void setSilver(std::int32_t value);
  void setManorLvl(std::int32_t value);
  std::int32_t fightCapability() const { return fightCapability_; }
  void setFightCapability(std::int32_t value);
  std::int32_t gameVipLevel() const { return gameVipLevel_; }
  void setGameVipLevel(std::int32_t value);

  std::int32_t truthTreeLvl = 0;

  // The VIP level of currentRechargeGold over the VIP table, on each read.
  std::int32_t vipLvl() const;
  bool isVIP() const { return vipLvl() > 0; }
  // Seconds left on the energy countdown (0 before the login fill made it);
  // setting gives the countdown that many seconds, nothing before it exists.
  std::int32_t energyRecoveryTime() const;
  void setEnergyRecoveryTime(std::int32_t seconds);

 private:
  std::string userName_;
  Value figureUrl_ = Value::null();
  std::int32_t gold_ = 0;
  std::int32_t silver_ = 0;
  std::int32_t fightCapability_ = 0;
  std::int32_t gameVipLevel_ = 0;
};
