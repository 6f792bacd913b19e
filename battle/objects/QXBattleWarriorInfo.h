#pragma once
// One warrior as it takes part in the battle in progress, and the numbers of
// the tower that stands for it: attack at a star level, shot interval, range,
// placing cost and star-up cost. Every number is a named formula over the
// record's own data, the owner's fight data (the participant of the given
// user id, not the local player, unless the tower is the local player's) and
// the battle's princess halos (QXBattleWarriorSources).
//
// Results are kept: reading a number again with the same parameters and no
// change of any input (RecordRevision) calls no formula. The surface bonus of
// the attack and interval reads does not enter the formulas. An owner without
// fight data reads as fight data of zeros. A formula that fails throws
// FormulaError naming it.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/objects/QXBaseWarriorInfo.h"
#include "runtime/amf/Value.h"

class QXFightTerms;

class QXBattleWarriorInfo : public QXBaseWarriorInfo {
 public:
  // A record from a participant's warrior object; its equipment is every
  // object of `equipments` worn by it (equipWarriorId = its userWarriorId).
  static std::shared_ptr<QXBattleWarriorInfo> createBattleWarriorInfo(const runtime::amf::Value& warrior,
                                                                      const runtime::amf::Value& equipments);

  QX_RECORD_FIELD(bool, isNPC, setIsNPC, false)
  QX_RECORD_FIELD(bool, isCopy, setIsCopy, false)
  QX_RECORD_FIELD(std::int32_t, copyTowerAdd, setCopyTowerAdd, 0)
  QX_RECORD_FIELD(bool, addBySkill, setAddBySkill, false)
  QX_RECORD_FIELD(bool, mouseEnabled, setMouseEnabled, true)
  QX_RECORD_FIELD(double, callTowerSkillAdd, setCallTowerSkillAdd, 0)
  QX_RECORD_FIELD(std::int32_t, starLvl, setStarLvl, 1)

 public:
  std::int32_t getTowerStarLevelAttack(std::string_view userId, std::int32_t starLevel, std::int32_t attackBonus,
                                       double surfaceBonus = 0) const;
  std::int32_t getTowerShootSpeed(std::string_view userId, std::int32_t speedBonus, double surfaceBonus = 0) const;
  std::int32_t getTowerShootRange(std::string_view userId, std::int32_t rangeBonus) const;
  std::int32_t getPowerCost(std::int32_t sameWarriorCount, const QXFightTerms& fightData) const;
  std::int32_t getUpToTargetLevelCost(std::int32_t targetStar, const QXFightTerms& fightData) const;

  // A tower never shoots more often than this.
  static constexpr std::int32_t MIN_SHOOT_INTERVAL = 100;

  static const FormulaKeys<22> BATTLE_ATTACK;
  static const FormulaKeys<11> BATTLE_SPEED;
  static const FormulaKeys<8> BATTLE_ENERGY_COST, TRIALS_ENERGY_COST, KISS_COST;

  // The parameters of a cost read: which fight data, and the count or star.
  struct CostRead {
    const QXFightTerms* fightData = nullptr;
    std::int32_t n = 0;
    bool operator==(const CostRead&) const = default;
  };

 private:
  // The terms both cost formulas share.
  struct CostTerms {
    double cost, energyIntensity, soulCost, treeSave, talent;
  };
  CostTerms costTerms(const QXFightTerms& f) const;

  mutable KeptFormula<22, UserRead> attack_{BATTLE_ATTACK};
  mutable KeptFormula<11, UserRead> speed_{BATTLE_SPEED};
  mutable KeptFormula<5, UserRead> range_{ATTACK_RANGE};
  mutable KeptFormula<8, CostRead> battleCost_{BATTLE_ENERGY_COST}, trialsCost_{TRIALS_ENERGY_COST};
  // kiss_cost of the stars 1 to 5.
  mutable std::array<KeptFormula<8, CostRead>, 5> kissCost_{KeptFormula<8, CostRead>{KISS_COST}, KeptFormula<8, CostRead>{KISS_COST},
                                                            KeptFormula<8, CostRead>{KISS_COST}, KeptFormula<8, CostRead>{KISS_COST},
                                                            KeptFormula<8, CostRead>{KISS_COST}};
};
