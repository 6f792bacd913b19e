/*
 * Draws room rows and player rows with one list class and remembers which entry each row clip
 * shows. createItemContent records the pair in drawn_, entryOf reads it back for the screens'
 * click handlers, and the menu methods use the same record to hide the private menus or to open
 * one.
 */
#include "features/social/teams/screens/QXChannelInfoList.h"

#include "core/QXGlobalFunction.h"
#include "core/QXSession.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/display/Stage.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;

QXChannelInfoList::QXChannelInfoList(std::shared_ptr<runtime::display::Group> listClip, std::string menuName,
                                     ClickFn click)
    : QXTileList(std::move(listClip), std::move(click)), menuName_(std::move(menuName)) {
  // Rows carry buttons of their own, such as the hall's private chat button, so the row's children
  // must take part in mouse handling.
  listItemMouseChildren = true;
}

Value QXChannelInfoList::entryOf(const runtime::display::Node* row) const {
  for (const auto& [node, entry] : drawn_)
    if (node == row) return entry;
  return Value();
}

void QXChannelInfoList::createItemContent(const Value& entry, Clip& item) {
  // A clip may be drawn again with another entry. The old pair must go first, because entryOf
  // returns the first match and would otherwise answer with the outdated entry.
  std::erase_if(drawn_, [&item](const auto& pair) { return pair.first == &item; });
  drawn_.emplace_back(&item, entry);
  for (std::string_view name : {"txt_user_name", "txt_roomNumber", "txt_tollgateName", "txt_difficulty",
                                "txt_memberNum", "txt_fightLimit", "txt_fight", "txt_playerName"})
    SkinParts::quiet(TeamSkin::find(item, name));
  if (entry.has("roomId")) {
    const auto tollgate = tables::lookup(&QXTemplateDataManager::tollgateLoader, entry["tollgateId"].toInt());
    // An unknown tollgate gives a need of 0 and an empty name, so a room with 2 members then reads
    // "2/0".
    const std::int32_t need = tollgate ? tollgate->need_user_num : 0;
    TeamSkin::text(item, "txt_user_name", entry["userName"].isString() ? entry["userName"].toText() : "");
    TeamSkin::text(item, "txt_roomNumber", entry["roomId"].toText());
    TeamSkin::html(item, "txt_tollgateName",
                   tollgate ? "<b>" + QXGlobalFunction::escapeHtml(tollgate->name.value_or("")) + "</b>Lv." +
                                  std::to_string(tollgate->level)
                            : std::string());
    const QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
    TeamSkin::text(item, "txt_difficulty", rooms ? rooms->getTollgateDifficulty(entry["difficulty"].toInt()) : "");
    TeamSkin::text(item, "txt_memberNum", entry["currentNum"].toText() + "/" + std::to_string(need));
    TeamSkin::text(item, "txt_fightLimit", entry["fightLimit"].toText());
    TeamSkin::show(item, "btn_lock", entry["hasPassword"].toBool());
    // Full means an exact match: 3 of 3 shows "frame_full", 2 of 3 shows "frame_join".
    TeamSkin::frame(item, "mc_join", entry["currentNum"].toInt() == need ? "frame_full" : "frame_join");
    return;
  }
  const std::string id = entry["id"].toText();
  const bool own = id == QXSession::localUserID().value_or("");
  TeamSkin::show(item, "mc_sex", false);
  // Drawing a row hides its menu, so a clip reused for another player does not keep the menu open.
  TeamSkin::show(item, menuName_, false);
  TeamSkin::text(item, "txt_fight", entry["fightCapability"].toText());
  // Both forms of the name go into an HTML field, so it is escaped before the tags are added.
  const std::string name = QXGlobalFunction::escapeHtml(entry["userName"].toText());
  TeamSkin::html(item, "txt_playerName", own ? "<font color = '#ffc34f'><b>" + name + "</b></font>" : name);
  // Not every row skin has an invite control. Where there is one, it shows once setInviteRule has
  // turned leaderLooks_ on, except on the row of leaderId_.
  if (TeamSkin::find(item, "mc_invite") != nullptr) {
    TeamSkin::show(item, "mc_invite", leaderLooks_ && id != leaderId_);
    TeamSkin::frame(item, "mc_invite", "frame_invite");
  }
}

void QXChannelInfoList::hideMenus() {
  for (const auto& [node, entry] : drawn_)
    if (const auto* row = dynamic_cast<const runtime::display::Group*>(node)) TeamSkin::show(*row, menuName_, false);
}

void QXChannelInfoList::showMenuOnClicked() {
  // Hiding comes before the checks, so a click on the own row still closes a menu left open on
  // another.
  hideMenus();
  Clip* row = currentClickItem();
  if (row == nullptr || row->stage() == nullptr) return;
  // The click that selected the row is the one being handled: its point, not an earlier click's.
  const double clickX = row->globalToLocal(row->stage()->pointer()).x;
  const Value entry = entryOf(row);
  if (!entry.isObject() || entry.has("roomId") || entry["id"].toText() == QXSession::localUserID().value_or("")) return;
  if (runtime::display::Node* menu = TeamSkin::find(*row, menuName_)) {
    menu->setVisible(true);
    // A press at x 100 puts the menu at 110, and one at 140 puts it at 91, to the left of the
    // pointer.
    menu->setX(menuX(clickX));
  }
}
