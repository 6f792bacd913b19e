/*
 * Gathers a handbook entry from a monster row and, when one matches, its skill row. Texts are
 * copied and the speed grade, colour and picture addresses worked out at once, so the entry
 * doesn't follow later changes of the row.
 */
#include "templates/QXMonsterHandBookData.h"

#include "templates/QXMonsterSkillTemplate.h"
#include "templates/QXMonsterTemplate.h"
#include "templates/RegistryLookup.h"

QXMonsterHandBookData QXMonsterHandBookData::fromTemplate(const QXMonsterTemplate& monster, bool hasMet) {
  QXMonsterHandBookData data;
  data.monsterId = monster.monster_id;
  data.tollgateMonsterBorn = monster.appear_tollgate_id;
  data.monsterName = monster.name;
  data.monsterDescription = monster.description;
  data.monsterSpeed = monster.speed;
  data.monsterSpeedString = monster.speedGradeString();
  data.monsterSpeedColor = monster.speedQualityColor();
  data.monsterSkillId = monster.skill_id;
  if (monster.skill_id) {
    // The text is used unsplit: "3,5" looks for a row with the key "3,5", not for rows 3 and 5.
    // Without a match the id stays set while skill name and description remain none.
    if (const auto skill = tables::lookup(&QXTemplateDataManager::monsterSkillLoader, *monster.skill_id)) {
      data.monsterSkillName = skill->name;
      data.monsterSkillDescription = skill->description;
    }
  }
  data.monsterIconUrl = monster.littleIconUrl();
  data.monsterImageUrl = monster.largeIconUrl();
  data.hasMet = hasMet;
  return data;
}
