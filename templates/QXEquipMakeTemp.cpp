/*
 * Works out what raising an equipment piece costs from the "fragments,silver" cells of its row.
 * The single-step getters read one cell, totalCost adds up the silver of the lower tiers, and
 * nextLevelCost turns a level into a cell, moving on to the next tier's row when this one has no
 * such step. Tiers of one slot are linked only by their ids, which lie 1000 apart.
 */
#include "templates/QXEquipMakeTemp.h"

#include "data/CellValue.h"
#include "templates/EquipmentLevels.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "templates/TextParts.h"

namespace {

// The numbers of a step cell; an absent cell counts as an empty one.
std::vector<std::string_view> numbersOf(const std::optional<std::string>* cell) {
  // One empty view is returned instead of an empty list, so taking entry 0 stays valid for an
  // absent cell.
  if (!cell || !*cell) return {std::string_view()};
  return tables::splitText(**cell, ',');
}

std::shared_ptr<QXEquipMakeTemp> makeRow(std::int32_t equipmentId) {
  return tables::lookup(&QXTemplateDataManager::equipmentMakeLoader, equipmentId);
}

}  // namespace

const std::optional<std::string>* QXEquipMakeTemp::stepCell(int i) const {
  // The position in this array is the step number, so the cells must stay in lv order.
  const std::array<const std::optional<std::string>*, STEP_COUNT> cells = {
      &lv0,  &lv1,  &lv2,  &lv3,  &lv4,  &lv5,  &lv6,  &lv7,  &lv8,  &lv9,
      &lv10, &lv11, &lv12, &lv13, &lv14, &lv15, &lv16, &lv17, &lv18, &lv19};
  if (i < 0 || i >= STEP_COUNT) return nullptr;
  return cells[static_cast<std::size_t>(i)];
}

std::int32_t QXEquipMakeTemp::getLvlPieceCount(int i) const {
  if (!stepCell(i)) return 0;
  return tables::cellToInt(numbersOf(stepCell(i))[0]);
}

std::int32_t QXEquipMakeTemp::getLvlPieceMoney(int i) const {
  if (!stepCell(i)) return 0;
  const auto numbers = numbersOf(stepCell(i));
  return numbers.size() > 1 ? tables::cellToInt(numbers[1]) : 0;
}

std::int32_t QXEquipMakeTemp::totalCost() const {
  // Ids below 3000 have only tier 1 beneath them, where ten cells are read; higher ids read all
  // twenty of each lower row.
  const int steps = equipment_id < 3000 ? 10 : 20;
  std::int32_t total = 0;
  // Piece 3002 visits 2002 and then 1002; piece 1002 starts at 2 and so costs 0.
  for (std::int32_t id = equipment_id - 1000; id > 1000; id -= 1000) {
    const auto lower = makeRow(id);
    if (!lower) continue;  // a missing lower tier adds nothing
    for (int i = 0; i < steps; ++i) total += lower->getLvlPieceMoney(i);
  }
  return total;
}

std::int32_t QXEquipMakeTemp::nextLevelCost(int level, int part) const {
  const std::int32_t tier = equipment_id / 1000;
  std::int32_t place = EquipmentLevels::levelIndex(tier, level);
  if (place < 0) return 0;  // a level outside the tier has no step to read
  // Tiers 1 and 2 read one cell further on: level 3 of tier 1 reads lv4, while level 20 of tier 3
  // reads lv0.
  if (tier == 1 || tier == 2) ++place;
  const auto numbers = numbersOf(stepCell(place));
  // Level 9 of tier 1 gives place 10; if lv10 holds just "0", the cost comes from lv0 of the next
  // tier.
  if (stepCell(place) && numbers.size() > 1) return tables::cellToInt(numbers[static_cast<std::size_t>(part)]);
  // One number (or none): the next step is the first of the next tier.
  const auto next = makeRow(equipment_id + 1000);
  if (!next) return 0;
  return part == 0 ? next->getLvlPieceCount(0) : next->getLvlPieceMoney(0);
}

std::int32_t QXEquipMakeTemp::getNextLvlPieceCount(int level) const { return nextLevelCost(level == 1 ? 2 : level, 0); }

std::int32_t QXEquipMakeTemp::getNextLvlSilverCount(int level) const { return nextLevelCost(level, 1); }
