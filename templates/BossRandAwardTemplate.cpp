/*
 * Finds the award band for a level and rank by scanning the loaded rows and testing both ranges
 * together.
 */
#include "templates/BossRandAwardTemplate.h"

#include "templates/RegistryLookup.h"

std::shared_ptr<BossRandAwardTemplate> BossRandAwardTemplate::getAwardTemplate(std::int32_t worldLevel,
                                                                               std::int32_t rank) {
  for (auto& band : tables::allRows(&QXTemplateDataManager::bossRandAwardLoader)) {
    // A band of levels 1 to 20 and ranks 4 to 10 takes level 20 with rank 4, but not level 20 with
    // rank 11.
    if (band->world_lv_start <= worldLevel && worldLevel <= band->world_lv_end && band->rank_start <= rank &&
        rank <= band->rank_end) {
      return band;
    }
  }
  return nullptr;
}
