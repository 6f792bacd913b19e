#pragma once
// One warrior that a player owns, as the screens and the combat-power
// valuation see it: the shared warrior record plus experience, the
// battle-list flag, impression, gift counters, owned skins and the training
// and festival count-downs; it derives the recruit state, the
// full-experience flag and the attack, attack speed and range shown
// everywhere, through named formulas kept until an input changes
// (QXBaseWarriorInfo). The loot, truth-tree and handbook terms are the local
// player's (QXWarriorAccountTerms).
//
// Count-downs run on the shared count-down timer (QXCountDownTimer::init
// must have been called); their completions execute "coolComplete" and
// "festTimerComplete" with the record.
#include <cstdint>
#include <memory>

#include "battle/objects/QXBaseWarriorInfo.h"
#include "core/QXCountDownTimer.h"
#include "runtime/amf/Value.h"

class QXWarriorTalentSkillInfo;

class QXWarriorInfo : public QXBaseWarriorInfo, public std::enable_shared_from_this<QXWarriorInfo> {
 public:
  static constexpr std::int32_t CANNOT_RECRUIT = 0;
  static constexpr std::int32_t CAN_RECRUIT = 1;
  static constexpr std::int32_t RECRUIT = 2;
  static constexpr std::string_view COOL_COMPLETE = "coolComplete";
  static constexpr std::string_view FEST_TIMER_COMPLETE = "festTimerComplete";

  // An own warrior from a login or meeting-push object; starts no count-down.
  static std::shared_ptr<QXWarriorInfo> createWarriorInfo(const runtime::amf::Value& object);
  // An arena warrior (either side): skin number from "current_skin", nothing owned.
  static std::shared_ptr<QXWarriorInfo> createPKWarriorInfo(const runtime::amf::Value& object);

  QX_RECORD_FIELD(std::int32_t, exp, setExp, 0)
  QX_RECORD_FIELD(bool, isReady, setIsReady, false)
  QX_RECORD_FIELD(std::int32_t, impression, setImpression, 0)

 public:
  std::int32_t initTrainTime = 0;
  std::shared_ptr<QXCountDownTimer> countDownTimer;
  std::shared_ptr<QXCountDownTimer> festTimer;
  // The talent racks of an own warrior (none for other players'), replaced by each talent answer.
  std::shared_ptr<QXWarriorTalentSkillInfo> talentSkill;
  bool skin1 = false, skin2 = false, skin3 = false, skin4 = false, skin5 = false;
  std::int32_t silverGiftCount = 0;
  std::int32_t goldGiftCount = 0;

  // Template columns under their own names, for sorting lists of records and rows alike.
  std::int32_t warriorTempId() const;
  std::int32_t recruit_type() const;
  std::int32_t recruit_id() const;
  std::int32_t recruit_value() const;

  std::int32_t state() const;
  bool expFull() const;
  void startTimer(int seconds);
  void startFestTimer();

  std::int32_t growthAttack() const;
  std::int32_t appAttack() const;
  std::int32_t appBaseAttack() const;
  double appAttackSpeed() const;
  double appBaseAttackSpeed() const;
  std::int32_t appAttackRange() const;
  std::int32_t appBaseAttackRange() const;

  static const FormulaKeys<12> ATTACK_TOTAL, ATTACK_ADD;
  static const FormulaKeys<8> SPEED_TOTAL, SPEED_ADD;
  static const FormulaKeys<5> RANGE_ADD;

 private:
  void fillAttack(std::array<double, 12>& v) const;
  void fillSpeed(std::array<double, 8>& v) const;
  void fillRange(std::array<double, 5>& v) const;

  mutable KeptFormula<12> attackTotal_{ATTACK_TOTAL}, attackAdd_{ATTACK_ADD};
  mutable KeptFormula<8> speedTotal_{SPEED_TOTAL}, speedAdd_{SPEED_ADD};
  mutable KeptFormula<5> rangeTotal_{ATTACK_RANGE}, rangeAdd_{RANGE_ADD};
};
