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
//
// Next-level stats: at the tier's Max_level the next tier's row (id + 1000)
// at its first level, else this row one level higher; where that level is in
// no list (level 99 of the top tier) there are none. The sell value sums the
// making row's silver of lv<i> down to lv0 (i the level index, one more for
// quality 1), the making row's totalCost and the row's sell_price.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/amf/Value.h"

class QXEquipInfoTemp;
class QXItemSoulInfoTemplate;

class QXEquipmentInfo {
 public:
  static constexpr int MAX_WARRIOR_EQUIP_SOUL_NUM = 6;

  static std::shared_ptr<QXEquipmentInfo> create(const runtime::amf::Value& object);
  void update(const runtime::amf::Value& object);

  static constexpr std::string_view type = "QXEquipmentInfo";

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

  // One level higher: attack, skill, defence, hit points, speed (no range).
  struct NextLevel {
    double attack = 0, skill = 0, defense = 0, hp = 0, speed = 0;
  };
  std::optional<NextLevel> nextLevel;
  std::int32_t totalCost = 0;

  bool hasEquipped() const { return equipWarriorId != 0; }
  // The row's need_level (0 without a row).
  std::int32_t equipPutLvl() const;
  // The row of id + 1000, or baseData when there is none.
  std::shared_ptr<QXEquipInfoTemp> nextLvlBaseData() const;

 private:
  void computeStats();
  void computeNextLevel();
  void computeTotalCost();
  double soulSum(std::int32_t soulType) const;
};
