/*
 * Fills a popup once, while its view is set up, with one award text for each entry of RANKS,
 * looked up at the account's manor level; nothing here redraws it later.
 */
#include "features/adventure/screens/QXDailyActAwardListComponent.h"

#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/screens/BossSkinTexts.h"
#include "runtime/Log.h"
#include "templates/BossRandAwardTemplate.h"
#include "ui/QXCompomentManager.h"

QXDailyActAwardListComponent::QXDailyActAwardListComponent(BossScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

std::string QXDailyActAwardListComponent::awardText(std::int32_t level, std::int32_t rank) {
  const auto row = BossRandAwardTemplate::getAwardTemplate(level, rank);
  return row ? row->gift_desc.value_or("") : "";
}

void QXDailyActAwardListComponent::initializeView() {
  QXBaseComponent::initializeView();
  // Without an account the lookup is made at level 0.
  const std::int32_t level = services_.account ? services_.account->manorLvl : 0;
  std::string shown;
  for (std::size_t i = 0; i < RANKS.size(); ++i) {
    const std::string words = awardText(level, RANKS[i]);
    // The field number is the position in RANKS, not the rank: i = 4 looks up rank 21 and writes
    // txt_award_4. Reordering RANKS therefore moves the words to other fields of the skin.
    BossSkinTexts::set(mainClip().get(), "txt_award_" + std::to_string(i), words);
    shown += (i == 0 ? "" : " ") + words;
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]boss award list " + shown);
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXDailyActAwardListComponent::onMouseClick(Event& event) {
  if (targetName(event) == "btn_close") QXCompomentManager::close(ComponentType::COMPONENT_DAILY_TASK_AWARD);
}
