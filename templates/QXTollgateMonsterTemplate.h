#pragma once
// One group of monsters of one wave of one tollgate (the story, trials and
// world-boss wave tables share this row).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"
#include "templates/QXMonsterResistanceMap.h"

class QXMonsterTemplate;

class QXTollgateMonsterTemplate : public QXBaseTemplate {
 public:
  std::optional<std::string> id;
  std::int32_t tollgate_id = 0;
  std::int32_t key_point_id = 0;
  std::optional<std::string> monster_ids;
  std::int32_t batch_num = 0;
  std::int32_t wait_time = 0;
  std::int32_t interval_time = 0;
  double hp_add = tables::kNoNumber;
  HundredthsColumn<std::int32_t> begin_food;
  double monster_food = tables::kNoNumber;
  // Not in the shipped files: keys of monster_resistance.txt carried by the row's monsters.
  std::optional<std::string> monster_resistance;
  QX_COLUMNS(QXTollgateMonsterTemplate, QXBaseTemplate, id, tollgate_id, key_point_id, monster_ids, batch_num,
             wait_time, interval_time, hp_add, begin_food, monster_food, monster_resistance)

  using MonsterList = std::vector<std::shared_ptr<QXMonsterTemplate>>;
  using ResistanceMap = QXMonsterResistanceMap;

  // The monster rows of monster_ids in the text's order, unknown ids and empty
  // parts skipped; built on the first call and kept.
  const MonsterList& getMonsterTemplates();
  std::int32_t monsterCount() { return static_cast<std::int32_t>(getMonsterTemplates().size()); }

  // Resistance rows by buff type (a later row of the same type wins); null
  // when monster_resistance is absent or empty. Built on the first call and kept.
  const ResistanceMap* getMonsterResistanceTemplateMap();

 private:
  std::optional<MonsterList> monsters_;
  std::optional<ResistanceMap> resistances_;
};
