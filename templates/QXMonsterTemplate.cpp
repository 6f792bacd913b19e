/*
 * Derives what is shown of a monster, its speed grade, colour and pictures, and resolves its skill
 * ids to rows. Only the skill list is kept between calls.
 */
#include "templates/QXMonsterTemplate.h"

#include "core/QXGlobaldef.h"
#include "templates/RegistryLookup.h"

// Each upper bound belongs to its grade, and the tests must stay in rising order: 0.5 is "slow",
// 0.6 is "normal".
std::optional<std::string> QXMonsterTemplate::speedGradeString() const {
  if (speed <= 0.25) return tables::localMessage("monsterSpeedSoSlow");
  if (speed <= 0.5) return tables::localMessage("monsterSpeedSlow");
  if (speed <= 1) return tables::localMessage("monsterSpeedNormal");
  if (speed <= 2) return tables::localMessage("monsterSpeedFast");
  return tables::localMessage("monsterSpeedSoFast");
}

// Five grades share three colours: the two slowest have one, the two fastest another, so the
// bounds 0.5 and 1 must match those of speedGradeString.
std::string QXMonsterTemplate::speedQualityColor() const {
  if (speed <= 0.5) return "#388d16";
  if (speed <= 1) return "#7f582c";
  return "#d04040";
}

std::optional<std::string> QXMonsterTemplate::littleIconUrl() const {
  if (!monster_icon) return std::nullopt;
  return tables::pictureUrl(QXGlobaldef::MONSTER_ASSETS_ID, *monster_icon, QXGlobaldef::ASSET_TYPE_GIF);
}

std::optional<std::string> QXMonsterTemplate::largeIconUrl() const {
  if (!monster_image) return std::nullopt;
  return tables::pictureUrl(QXGlobaldef::MONSTER_ASSETS_ID, *monster_image, QXGlobaldef::ASSET_TYPE_GIF);
}

// With "7,0,3" the list is row 7, then row 3, if both exist. An empty result is kept too, so the
// skill table has to be loaded before the first call.
const QXMonsterTemplate::SkillList& QXMonsterTemplate::getMonsterSKillTemplateList() {
  if (!skills_) {
    SkillList skills;
    if (skill_id) {
      for (const std::string_view part : tables::splitText(*skill_id, ',')) {
        const std::int32_t id = tables::cellToInt(part);
        if (id == 0) continue;
        if (auto skill = tables::lookup(&QXTemplateDataManager::monsterSkillLoader, id)) {
          skills.push_back(std::move(skill));
        }
      }
    }
    skills_ = std::move(skills);
  }
  return *skills_;
}
