#pragma once
// Sends the warrior screens' requests (gifts, the battle list and its slots,
// training, potentials, crystal experience) and applies their answers to
// the warrior records and the account, then announces each result on the
// bus under its own key, to which the open pages listen. It checks nothing
// before sending: the screens confirm gold and test conditions first.
//
// Answers come back only with result 888 (the network layer shows the
// others). An answer naming a warrior the player does not hold changes
// only the account. The crystal-injection cool-down `cdtimer` runs from the
// proxy's creation to the end of the run, unlocked from the start; the
// login adds its remaining seconds. It is the window of the account's
// crystal coefficient: when it runs out the coefficient becomes 0 and
// CRYSTAL_COEFFICIENT_END is announced, whether a page shows it or not.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "core/QXCountDownTimer.h"
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXItemInfoManager;
class QXUserInfo;
class QXWarriorInfo;
class QXWarriorInfoManager;

class QXWarriorInfoProxy {
 public:
  static constexpr std::string_view SEND_GIFT_COMPLETE = "sendGiftComplete";
  static constexpr std::string_view RECRUIT_WARRIOR_COMPLETE = "recruitWarriorComplete";
  static constexpr std::string_view RECRUIT_WARRIOR = "recruitAWarrior";
  static constexpr std::string_view FIRE_WARRIOR_COMPLETE = "fireWarriorComplete";
  static constexpr std::string_view FIRE_WARRIOR = "fireAWarrior";
  static constexpr std::string_view BUY_WARRIOR_SOLT = "buyWarriorSolt";
  static constexpr std::string_view TRAIN_WARRIOR_COMPLETE = "trainWarriorComplete";
  static constexpr std::string_view TRAIN_CLEAR_COMPLETE = "trainClearComplete";
  static constexpr std::string_view UPDATE_TRAIN_SLOT_COMPLETE = "updateTrainSlotComplete";
  static constexpr std::string_view INJECT_EXP_COMPLETE = "injectExpComplete";
  static constexpr std::string_view ADD_EXP_LIMIT_COMPLETE = "addExpLimitComplete";
  static constexpr std::string_view MAKEUP_EXP_COMPLETE = "makeupExpComplete";
  static constexpr std::string_view CRYSTAL_COEFFICIENT_END = "crystalCoefficientEnd";
  static constexpr int INJECT_COOL_DOWN_SECONDS = 300;

  QXWarriorInfoProxy();
  ~QXWarriorInfoProxy();
  QXWarriorInfoProxy(const QXWarriorInfoProxy&) = delete;
  QXWarriorInfoProxy& operator=(const QXWarriorInfoProxy&) = delete;

  // The records the answers change; all live for the run. The warehouse
  // takes the items a gift answer changes.
  void setRecords(QXWarriorInfoManager* warriors, QXUserInfo* account, QXItemInfoManager* items = nullptr);
  // The proxy of the current context's registry, or null.
  static QXWarriorInfoProxy* current();

  void sendGiftToWarrior(std::int32_t userWarriorId, bool isGold, std::int32_t count);
  void recruitWarrior(std::int32_t userWarriorId);
  void fireWarrior(std::int32_t userWarriorId);
  void buyWarriorSolt();
  void trainWarrior(std::int32_t userWarriorId, std::int32_t trainType);
  void sendAddTrainSlotInfo();
  void refreshWarriorPotential(std::int32_t userWarriorId, std::int32_t type);
  void accelerateTrainWarrior(std::int32_t userWarriorId);
  void injectWarriorExp(std::int32_t userWarriorId);
  void addExpLimit();
  void makeupExpFull();
  // UPDATE_WARRIOR_NAME 20176 with the name as typed. Its answer (gold,
  // warriorName) names no warrior: it goes to the oldest rename not yet
  // answered, executes "updateWarriorName" with the record and closes the
  // rename popup when it is open.
  void sendWarriorRenameInfo(std::int32_t userWarriorId, const std::string& name);

  const std::shared_ptr<QXCountDownTimer>& cdtimer() const { return cdtimer_; }

 private:
  std::shared_ptr<QXWarriorInfo> warriorOf(const runtime::amf::Value& answer) const;
  void onGift(const runtime::amf::Value& answer);
  void onRecruit(const runtime::amf::Value& answer, bool ready);
  void onBuySlot(const runtime::amf::Value& answer);
  void onTrain(const runtime::amf::Value& answer);
  void onAddTrainSlot(const runtime::amf::Value& answer);
  void onTrainClear(const runtime::amf::Value& answer);
  void onInject(const runtime::amf::Value& answer);
  void onExpCeiling(const runtime::amf::Value& answer);
  void onMaxExp(const runtime::amf::Value& answer);
  void onPotential(const runtime::amf::Value& answer);
  void onWarriorName(const runtime::amf::Value& answer);
  void onInjectWindowEnd();

  QXWarriorInfoManager* warriors_ = nullptr;
  QXUserInfo* account_ = nullptr;
  QXItemInfoManager* items_ = nullptr;
  std::shared_ptr<QXCountDownTimer> cdtimer_;
  std::deque<std::int32_t> renames_;
  QXFunctionScope bus_;
};
