#pragma once
// One equipment piece of a player: its row, level, wearer and inlaid souls,
// and the stats the warrior records sum. Filled from an equipment object of
// the server (the login's equipment list, a fight participant's
// "equipments"); update() may be called again with a newer object, and each
// update counts as a change of the records' inputs.
//
// Stats at the current level: stat k = (field k of the row's growth_value) x
// the level's place in its quality's level list + the row's base column; a
// level outside the list counts as the first. The soul sums add the value of
// the inlaid souls of one soul type each.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/amf/Value.h"

class QXEquipInfoTemp;
class QXItemSoulInfoTemplate;

class QXEquipmentInfo {
 public:
  static constexpr int MAX_WARRIOR_EQUIP_SOUL_NUM = 6;

  static std::shared_ptr<QXEquipmentInfo> create(const runtime::amf::Value& object);
  void update(const runtime::amf::Value& object);

  std::shared_ptr<QXEquipInfoTemp> baseData;
  std::int32_t lvl = 0;
  std::int32_t userEquipmentId = 0;
  std::int32_t equipWarriorId = 0;
  std::int32_t equipmentId = 0;
  std::int32_t equipType = 0;
  // The soul rows inlaid, in socket order.
  std::vector<std::shared_ptr<QXItemSoulInfoTemplate>> soulList;

  double attack = 0;
  double defense = 0;
  std::int32_t speed = 0;
  double range = 0;
  std::int32_t hp = 0;
  double skill = 0;

  double soulAttackAdd = 0;
  double soulSpeedAdd = 0;
  double soulRangeAdd = 0;
  double soulSkillAdd = 0;
  double soulHpAdd = 0;
  double soulDefenseAdd = 0;

 private:
  void computeStats();
  double soulSum(std::int32_t soulType) const;
};
