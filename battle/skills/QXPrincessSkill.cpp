/*
 * Sets up the shared part of a princess skill and serves its clips and sounds from the assets id.
 * The constructor takes the kind and assets id from the row and then gives the row away to the
 * value block. Clips are fetched on the first request and kept with the skill, while sounds are
 * looked up at each play.
 */
#include "battle/skills/QXPrincessSkill.h"

#include <exception>

#include "battle/skills/QXSkillInfo.h"
#include "core/LOGGER.h"
#include "core/QXSession.h"
#include "core/SoundBroker.h"
#include "core/SoundController.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTowerSourceTemplate.h"
#include "templates/RegistryLookup.h"

QXPrincessSkill::QXPrincessSkill(std::shared_ptr<const QXPrincessSkillTemplate> row, std::int32_t skillPoint,
                                 std::shared_ptr<const QXFightTerms> fightData, QXTower* tower) {
  if (row) {
    type = row->type;
    assetsID = row->assets_id;
  }
  // The move empties the row pointer, so this must stay after the reads above; without a row both
  // ids stay 0.
  skillInfo = QXSkillInfo::createPrincessSkillInfo(std::move(row), std::move(fightData), skillPoint, tower);
}

std::shared_ptr<BitmapClip> QXPrincessSkill::skillClip(const std::string& child) {
  if (!clipsLooked_) {
    // Set before the attempt, so a failed or impossible lookup is not repeated for each further
    // child asked for.
    clipsLooked_ = true;
    if (BitmapClipManager* cache = BitmapClipManager::instance()) {
      try {
        clips_ = cache->createManyByDefinition(assetName());
      } catch (const std::exception& error) {
        LOGGER_WARN("[QXPrincessSkill.skillClip]", error.what());
      }
    }
  }
  if (!clips_) return nullptr;
  const auto found = clips_->find(child);
  return found == clips_->end() ? nullptr : found->second;
}

void QXPrincessSkill::playSkillSound() const {
  const auto row = tables::lookup(&QXTemplateDataManager::towerSourceLoader, assetsID);
  const auto& sounds = QXSession::sndController();
  if (!row || !sounds) return;
  if (auto sound = sounds->getSound(PRINCESS_SKILL_SOURCE_NAME + std::to_string(row->sound))) sound->play(0, 1);
}

void QXPrincessSkill::playCommonSound() {
  const auto& sounds = QXSession::sndController();
  if (!sounds) return;
  if (auto sound = sounds->getSound("princess_skill")) sound->play(0, 1);
}
