/*
 * Resolves the comma-separated ids of a wave row into monster and resistance rows. Each result is
 * stored in the object on first use, so later changes to a non-empty text are not seen, and what
 * is returned lives no longer than this object.
 */
#include "templates/QXTollgateMonsterTemplate.h"

#include "templates/RegistryLookup.h"

const QXTollgateMonsterTemplate::MonsterList& QXTollgateMonsterTemplate::getMonsterTemplates() {
  if (!monsters_) {
    MonsterList monsters;
    // A row without monster_ids has no monsters.
    if (monster_ids) {
      for (const std::string_view part : tables::splitText(*monster_ids, ',')) {
        // Unknown ids drop out, so monsterCount() can be lower than the number of ids in the text.
        if (auto monster = tables::lookup(&QXTemplateDataManager::monsterLoader, part)) {
          monsters.push_back(std::move(monster));
        }
      }
    }
    monsters_ = std::move(monsters);
  }
  return *monsters_;
}

const QXTollgateMonsterTemplate::ResistanceMap* QXTollgateMonsterTemplate::getMonsterResistanceTemplateMap() {
  if (!monster_resistance || monster_resistance->empty()) return nullptr;
  if (!resistances_) {
    ResistanceMap resistances;
    for (const std::string_view part : tables::splitText(*monster_resistance, ',')) {
      const auto row = tables::lookup(&QXTemplateDataManager::monsterResistanceTemplateLoader, tables::cellToInt(part));
      if (row) resistances[row->buff_type] = row;
    }
    resistances_ = std::move(resistances);
  }
  // When no key has a row, this points to an empty map, not null.
  return &*resistances_;
}
