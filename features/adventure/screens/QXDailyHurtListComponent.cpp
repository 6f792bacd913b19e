/*
 * Shows a damage ranking in two steps: the setup writes placeholders and requests the list, then a
 * bus event makes the handler redraw from the shared boss manager's fightInfo. The event's
 * arguments are ignored, so the manager has to store the reply before announcing it.
 */
#include "features/adventure/screens/QXDailyHurtListComponent.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "enum/ComponentType.h"
#include "features/adventure/BeatBossInfoManager.h"
#include "features/adventure/screens/BossSkinTexts.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

namespace {
// Only its address is used, as the mark of this screen's one registration.
const char kRankList = 0;
}

QXDailyHurtListComponent::QXDailyHurtListComponent(BossScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXDailyHurtListComponent::registerCallBacks() {
  bus_.registerFunction(BeatBossInfoManager::RANK_LIST_COMPLETE, QXFunctionId{this, &kRankList},
                        [this](const QXFunctionArgs&) { onRankList(); });
}

// The registered lambda holds this, so the registration must end with the screen.
void QXDailyHurtListComponent::removeCallBacks() { bus_.close(); }

void QXDailyHurtListComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto* skin = mainClip().get();
  for (int i = 0; i < ROWS; ++i) {
    const auto* row = BossSkinTexts::row(skin, "mc_item_" + std::to_string(i));
    BossSkinTexts::set(row, "txt_name", "无");
    BossSkinTexts::set(row, "txt_hurt", "0");
  }
  BossSkinTexts::set(skin, "txt_my_rank", "0");
  BossSkinTexts::set(skin, "txt_hurt", "0");
  QXCompomentManager::adjustComponentPosition(*this);
  // Requested after the placeholders are written, so they cannot replace the ranking from the
  // reply.
  BattlePanelRequests::send(QXUpwardProtocol::BOSS_RANK_LIST, runtime::amf::Value::object());
}

void QXDailyHurtListComponent::onRankList() {
  const auto* skin = mainClip().get();
  if (skin == nullptr || services_.boss == nullptr) return;
  const BossFightInfo& info = services_.boss->fightInfo;
  // A list that is absent counts as empty, which hides the rows instead of reading through it.
  const std::size_t listed = info.hurtInfoList ? info.hurtInfoList->size() : 0;
  for (int i = 0; i < ROWS; ++i) {
    auto* row = BossSkinTexts::row(skin, "mc_item_" + std::to_string(i));
    if (row == nullptr) continue;
    const auto index = static_cast<std::size_t>(i);
    // Visibility is set both ways on each redraw, so a longer list brings back rows that a shorter
    // one hid. With 3 entries rows 0 to 2 show and 3 to 9 are hidden; entries past ROWS are not
    // drawn.
    row->setVisible(index < listed);
    if (index >= listed) continue;
    const QXBossHitmanInfo& entry = (*info.hurtInfoList)[index];
    BossSkinTexts::set(row, "txt_name", entry.userName);
    BossSkinTexts::set(row, "txt_hurt", std::to_string(entry.damage));
  }
  // A rank of 0 means no place in the ranking, so words are shown in place of the number.
  BossSkinTexts::set(skin, "txt_my_rank", info.myRank == 0 ? "暂无排名" : std::to_string(info.myRank));
  BossSkinTexts::set(skin, "txt_hurt", std::to_string(info.myHurt));
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]boss ranking rows " + std::to_string(listed) + ", mine " + std::to_string(info.myRank));
}

void QXDailyHurtListComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_confirm" || name == "btn_close") QXCompomentManager::close(ComponentType::COMPONENT_DAILY_HURT_LIST);
}
