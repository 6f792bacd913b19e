/*
 * Pairs the skin's numbered slots with the channel rows by position and sends the join request for
 * the slot that was clicked. initializeView fills slots_ with each used clip and its channel id,
 * and onMouseClick looks the clicked node's ancestors up there. The screen only asks; it handles
 * no answer itself.
 */
#include "features/social/teams/screens/QXChannelListComponent.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXPlayerWaitWin.h"
#include "features/account/QXUserInfo.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXServerTeamChannelTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;

QXChannelListComponent::QXChannelListComponent(QXUserInfo* account) : account_(account) {
  setAssetId("ChannelListPanel");
  setAssetName("ChannelListSelectPanel");
}

void QXChannelListComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  Group* channels = skin ? SkinParts::group(*skin, "mc_channels") : nullptr;
  if (channels == nullptr) return;
  auto rows = tables::allRows(&QXTemplateDataManager::serverTeamChannelLoader);
  // Slot i takes rows[i], so the order must be settled before the loop.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  const std::int32_t level = account_ ? account_->manorLvl : 0;
  for (std::size_t i = 0; i < channels->numChildren(); ++i) {
    // The child count only bounds the loop. Slots are found by name, so a number without a clip is
    // skipped.
    auto* slot = dynamic_cast<Clip*>(channels->childByName("mc_item_" + std::to_string(i)));
    if (slot == nullptr) continue;
    // With 4 channels and 6 slots, slots 4 and 5 are hidden and do not enter slots_.
    if (i >= rows.size()) {
      slot->setVisible(false);
      continue;
    }
    const auto& row = rows[i];
    slots_.emplace_back(slot, row->id);
    SkinParts::quiet(TeamSkin::find(*slot, "mc_channelInfo"));
    TeamSkin::html(*slot, "txt_channelMinLevel", "<b>" + std::to_string(row->map_min_level) + "</b>");
    TeamSkin::html(*slot, "txt_channelMaxLevel", "<b>" + std::to_string(row->map_max_level) + "</b>");
    // Only the lower bound greys a slot, and reaching it is enough: for a minimum of 20, level 19
    // is greyed and level 20 is not. Without an account the level counts as 0.
    slot->gotoAndStop(level < row->map_min_level ? "frame_disabled" : "frame_normal");
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]team channels shown");
}

void QXChannelListComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  if (targetName(event) != "btn_selectChannel") return;
  // The slot is an ancestor of the clicked button, so the walk goes up the parents until it meets
  // a recorded clip. If it reaches the top without one, nothing is sent.
  for (const runtime::display::Node* at = event.target(); at != nullptr; at = at->parent()) {
    for (const auto& [slot, id] : slots_) {
      if (slot != at) continue;
      runtime::trace(runtime::LogLevel::Info, "[ui]team channel " + std::to_string(id) + " asked for");
      QXPlayerWaitWin::open();
      BattlePanelRequests::send(QXUpwardProtocol::JOIN_TEAM_SHOW_ROOM_LIST,
                                runtime::amf::Value::object({{"teamGroup", id}}));
      return;
    }
  }
}
