#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "equipment_make.txt", keyed by equipment_id: what raising one
// piece through its tier costs. Each lv cell is "fragments,silver"; "0" or an
// empty cell marks a step the tier does not have.
class QXEquipMakeTemp : public QXBaseTemplate {
 public:
  std::int32_t equipment_id = 0;
  std::optional<std::string> lv0;
  std::optional<std::string> lv1;
  std::optional<std::string> lv2;
  std::optional<std::string> lv3;
  std::optional<std::string> lv4;
  std::optional<std::string> lv5;
  std::optional<std::string> lv6;
  std::optional<std::string> lv7;
  std::optional<std::string> lv8;
  std::optional<std::string> lv9;
  std::optional<std::string> lv10;
  std::optional<std::string> lv11;
  std::optional<std::string> lv12;
  std::optional<std::string> lv13;
  std::optional<std::string> lv14;
  std::optional<std::string> lv15;
  std::optional<std::string> lv16;
  std::optional<std::string> lv17;
  std::optional<std::string> lv18;
  std::optional<std::string> lv19;

  static constexpr int STEP_COUNT = 20;

  // First and second number of cell lv<i> (0 to 19), cut to integers; 0 for
  // a number the cell lacks or a step outside 0 to 19.
  std::int32_t getLvlPieceCount(int i) const;
  std::int32_t getLvlPieceMoney(int i) const;
  // Silver spent on every lower tier of the same slot.
  std::int32_t totalCost() const;
  // Fragments and silver for the level after `level`, from this tier's row or
  // from the first step of the next tier's row (0 when that row is missing).
  std::int32_t getNextLvlPieceCount(int level) const;
  std::int32_t getNextLvlSilverCount(int level) const;

  QX_COLUMNS(QXEquipMakeTemp, QXBaseTemplate, equipment_id, lv0, lv1, lv2, lv3, lv4, lv5, lv6, lv7, lv8, lv9, lv10,
             lv11, lv12, lv13, lv14, lv15, lv16, lv17, lv18, lv19)

 private:
  const std::optional<std::string>* stepCell(int i) const;
  std::int32_t nextLevelCost(int level, int part) const;
};
