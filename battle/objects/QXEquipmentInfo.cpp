/*
 * Turns a server object into a piece with finished stats. update() reads the ids, level and souls,
 * looks up the template row, and then computeStats() derives everything else from these, so the
 * stats hold only until one of those inputs changes. Readers use the stored results; nothing is
 * worked out on access except the need level and the next tier's row.
 */
#include "battle/objects/QXEquipmentInfo.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/objects/RecordRevision.h"
#include "core/QXByteBlob.h"
#include "runtime/numbers.h"
#include "templates/EquipmentLevels.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXEquipMakeTemp.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/RegistryLookup.h"

namespace {

// Soul types of the six soul sums.
constexpr std::int32_t SOUL_ATTACK = 8, SOUL_SPEED = 7, SOUL_RANGE = 5, SOUL_SKILL = 2, SOUL_HP = 11,
                       SOUL_DEFENSE = 12;

// Fields 0 to 5 of growth_value: attack, skill, defence, hit points, speed, range.
std::array<double, 6> growthSteps(const QXEquipInfoTemp& row) {
  std::array<double, 6> steps{};
  if (!row.growth_value) return steps;
  const auto parts = tables::splitText(*row.growth_value, ',');
  // Fields that are missing stay 0 and fields past the sixth are ignored.
  for (std::size_t k = 0; k < steps.size() && k < parts.size(); ++k) {
    const double step = runtime::textToNumber(parts[k]);
    steps[k] = step == step ? step : 0;  // a cell that is no number adds nothing
  }
  return steps;
}

}  // namespace

std::shared_ptr<QXEquipmentInfo> QXEquipmentInfo::create(const runtime::amf::Value& object) {
  auto piece = std::make_shared<QXEquipmentInfo>();
  piece->update(object);
  return piece;
}

void QXEquipmentInfo::update(const runtime::amf::Value& object) {
  userEquipmentId = object["userEquipmentId"].toInt();
  equipWarriorId = object["equipWarriorId"].toInt();
  equipmentId = object["equipmentId"].toInt();
  lvl = object["lvl"].toInt();
  soulList.clear();
  if (auto blob = QXByteBlob::fromValue(object["souls"])) {
    // Each socket takes four bytes; a shorter rest is not read.
    for (int socket = 0; socket < MAX_WARRIOR_EQUIP_SOUL_NUM && blob->bytesAvailable() >= 4; ++socket) {
      const std::int32_t soulId = blob->readInt();
      // An empty socket uses up its turn but adds no entry, so an index in soulList is not a
      // socket number.
      if (soulId <= 0) continue;
      if (auto row = tables::lookup(&QXTemplateDataManager::itemSoulInfoTemplateLoader, soulId)) {
        soulList.push_back(std::move(row));
      }
    }
  }
  baseData = tables::lookup(&QXTemplateDataManager::equipmentInfoLoader, equipmentId);
  equipType = baseData ? baseData->type : 0;
  // Needs the row, level and souls set above.
  computeStats();
  RecordRevision::touchCurrent();
}

void QXEquipmentInfo::computeStats() {
  // Cleared first, so that a piece whose new id has no row does not keep the stats of its last
  // update.
  attack = defense = range = skill = 0;
  speed = hp = 0;
  if (baseData) {
    const auto steps = growthSteps(*baseData);
    const std::int32_t place = EquipmentLevels::levelIndex(baseData->quality, lvl);
    const double i = place > 0 ? place : 0;
    // With a step of 3, place 4 and a base of 10, attack is 3 * 4 + 10 = 22.
    attack = steps[0] * i + baseData->attack_value;
    skill = steps[1] * i + baseData->skill_value;
    defense = steps[2] * i + baseData->defense_value;
    hp = runtime::cutInt32(steps[3] * i + baseData->hp_value);
    speed = runtime::cutInt32(steps[4] * i + baseData->attack_speed);
    range = steps[5] * i + baseData->attack_range;
  }
  soulAttackAdd = soulSum(SOUL_ATTACK);
  soulSpeedAdd = soulSum(SOUL_SPEED);
  soulRangeAdd = soulSum(SOUL_RANGE);
  soulSkillAdd = soulSum(SOUL_SKILL);
  soulHpAdd = soulSum(SOUL_HP);
  soulDefenseAdd = soulSum(SOUL_DEFENSE);
  computeNextLevel();
  computeTotalCost();
}

std::int32_t QXEquipmentInfo::equipPutLvl() const { return baseData ? baseData->need_level : 0; }

std::shared_ptr<QXEquipInfoTemp> QXEquipmentInfo::nextLvlBaseData() const {
  // On the last tier there is no such row, and the piece's own row stands in.
  auto next = tables::lookup(&QXTemplateDataManager::equipmentInfoLoader, equipmentId + 1000);
  return next ? next : baseData;
}

void QXEquipmentInfo::computeNextLevel() {
  nextLevel.reset();
  if (!baseData) return;
  // Only the exact top level moves on to the next tier; the level looked up is lvl + 1 in both
  // cases, but in the list of the chosen row's quality.
  const auto row = lvl == baseData->Max_level ? nextLvlBaseData() : baseData;
  // At the top tier's top level (or past it) the next level is in no list.
  const std::int32_t j = EquipmentLevels::levelIndex(row->quality, lvl + 1);
  if (j < 0) return;
  const auto steps = growthSteps(*row);
  // Hit points and speed stay doubles here, while the current ones are cut to whole numbers.
  nextLevel = NextLevel{steps[0] * j + row->attack_value, steps[1] * j + row->skill_value,
                        steps[2] * j + row->defense_value, steps[3] * j + row->hp_value,
                        steps[4] * j + row->attack_speed};
}

void QXEquipmentInfo::computeTotalCost() {
  totalCost = 0;
  if (!baseData) return;
  // A level outside the list counts as index 0.
  std::int32_t i = std::max(0, EquipmentLevels::levelIndex(baseData->quality, lvl));
  if (baseData->quality == 1) ++i;
  // Summed in 64 bits and cut to 32 only at the end.
  std::int64_t sum = baseData->sell_price;
  if (const auto make = tables::lookup(&QXTemplateDataManager::equipmentMakeLoader, equipmentId)) {
    // For quality 1 at index 2, i is 3, so the silver of lv3, lv2, lv1 and lv0 is added.
    for (std::int32_t k = i; k >= 0; --k) sum += make->getLvlPieceMoney(k);
    sum += make->totalCost();
  }
  totalCost = runtime::cutInt32(static_cast<double>(sum));
}

double QXEquipmentInfo::soulSum(std::int32_t soulType) const {
  double sum = 0;
  // Souls of the same type add up; a type with no soul inlaid gives 0.
  for (const auto& soul : soulList)
    if (soul->type == soulType) sum += soul->value;
  return sum;
}
