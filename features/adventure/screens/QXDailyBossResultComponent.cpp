/*
 * Shows the outcome of one fight, drawn once from the opening data and the account, without any
 * request or bus event. Both buttons close the popup, but only quitting also resets a session
 * value and takes the boss manager's road to the main scene.
 */
#include "features/adventure/screens/QXDailyBossResultComponent.h"

#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/BeatBossInfoManager.h"
#include "features/adventure/screens/BossSkinTexts.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/numbers.h"
#include "ui/QXCompomentManager.h"

QXDailyBossResultComponent::QXDailyBossResultComponent(BossScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXDailyBossResultComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto* skin = mainClip().get();
  // Without a skin there is nothing to draw, and neither the positioning nor the log line is
  // reached.
  if (skin == nullptr) return;
  const bool won = data()[1].toBool();
  if (auto* token = dynamic_cast<runtime::display::Clip*>(skin->childByName("mc_token"))) token->gotoAndStop(won ? 1 : 2);
  BossSkinTexts::set(skin, "txt_name", services_.account ? services_.account->userName() : "");
  BossSkinTexts::set(skin, "txt_lvl", std::to_string(services_.account ? services_.account->manorLvl : 0));
  // The damage goes from number to text without passing through a 32-bit integer, so a large total
  // is not cut.
  BossSkinTexts::set(skin, "txt_damage", runtime::numberToText(data()[0].toNumber()));
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]boss result ") + (won ? "won" : "lost") + ", damage " +
                                              runtime::numberToText(data()[0].toNumber()));
}

void QXDailyBossResultComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_quit") {
    // This value is shared by the whole session and is reset only when quitting; btn_close leaves
    // it as it was.
    QXSession::autoPopAdventureType() = 0;
    QXCompomentManager::close(ComponentType::COMPONENT_DAILY_BOSS_RESULT);
    // The popup is closed before the scene changes. The road may be unset, hence the test before
    // the call; quitting then only closes the popup.
    if (services_.boss != nullptr && services_.boss->roads().toMainUIModule) services_.boss->roads().toMainUIModule();
  } else if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_DAILY_BOSS_RESULT);
  }
}
