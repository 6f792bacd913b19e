/*
 * Shows the friend manager's list in a paged panel and acts on one selected friend. An update
 * turns the friends into ids for the pager, which calls paintRow to draw a row, and friendOf finds
 * the record again from its id. Clicks from anywhere in the panel reach onClick by button name.
 * selected_ is a copy taken from a clicked row, and the mail, chat, comparison and delete branches
 * read it after needsSelection has let them pass.
 */
#include "features/account/hud/FriendList.h"

#include <any>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "features/account/hud/HudMenu.h"
#include "features/social/QXFriendsManager.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextBox.h"
#include "templates/QXFirstWarriorTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAlert.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;
using SkinParts::quiet;

namespace {
// Its address identifies the registration together with this object; the value is not read.
const char kUpdate = 0;
constexpr std::size_t kNameUnits = 4;
// Rows are named by this prefix and their number on the page. showSelection builds such names, and
// onClick recognises a row by the prefix.
constexpr std::string_view kRowPrefix = "mc_list_item_";

void bold(TextBox* box, const std::string& text) {
  if (box) box->setHtmlText(QXUiFunction::boldText(text));
}
}  // namespace

FriendList::FriendList(QXFriendsManager& manager) : manager_(manager) {
  click_ = on(runtime::display::EventType::Click, [this](runtime::display::Event& event) {
    // Climbs from the clicked node to the nearest one named "btn_...", so a click on a picture or
    // text inside a button counts as the button. The climb stops at this list.
    for (const Node* node = event.target(); node != nullptr && node != this; node = node->parent()) {
      if (!node->name().empty() && node->name().starts_with("btn_")) {
        onClick(node->name(), node);
        return;
      }
    }
  });
  bus_.registerFunction(QXFriendsManager::UPDATE_FRIEND_LIST, QXFunctionId{this, &kUpdate},
                        [this](const QXFunctionArgs&) { updateFriendList(); });
}

void FriendList::initialize(std::shared_ptr<Clip> panel) {
  panel_ = std::move(panel);
  if (!panel_) {
    runtime::trace(runtime::LogLevel::Error, "[ui]the manor has no mc_friends");
    return;
  }
  // A clip that still has a parent is detached first; panel_ already shares ownership, so the
  // removal does not destroy it.
  if (panel_->parent() != nullptr) panel_->parent()->removeChild(*panel_);
  panel_->gotoAndStop("frame_start");
  addChild(panel_);
}

void FriendList::showHideFriendPanel() {
  // The flag flips even without a panel; only the frame change depends on the clip.
  shown_ = !shown_;
  if (panel_) panel_->gotoAndStop(shown_ ? "frame_middle" : "frame_start");
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]friend panel ") + (shown_ ? "shown" : "hidden"));
}

Group* FriendList::listClip() const {
  Group* inner = panel_ ? group(*panel_, "mc_friendPanel") : nullptr;
  return inner ? group(*inner, "mc_friend_list") : nullptr;
}

void FriendList::updateFriendList() {
  Group* inner = panel_ ? group(*panel_, "mc_friendPanel") : nullptr;
  if (inner == nullptr) return;
  const auto& friends = manager_.getFriends();
  if (auto* count = field(*inner, "txt_friend_num")) {
    quiet(count);
    // A list not yet received shows "0/100", the same figures as an empty one, but set as plain
    // text.
    if (friends) count->setHtmlText("<b>" + std::to_string(friends->size()) + "/" + std::to_string(MAX_FRIENDS) + "</b>");
    else count->setText("0/" + std::to_string(MAX_FRIENDS));
  }
  Group* list = listClip();
  if (list == nullptr) return;
  // Built on the first update that finds the list clip, then reused by later updates. The pager
  // takes a shared_ptr, which is why the raw list pointer is turned back into an owning one.
  if (!pager_) {
    pager_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                                [this](Node& row, const Value& entry) { paintRow(row, entry); });
  }
  // Entries carry ids instead of pointers, so the pager holds nothing that a changed friend list
  // would leave dangling.
  std::vector<Value> entries;
  if (friends)
    for (const QXAddUserInfo& row : *friends) entries.emplace_back(row.id);
  pager_->update(entries);
  pager_->hidePageInfo();
  runtime::trace(runtime::LogLevel::Info, "[ui]friend panel lists " + std::to_string(entries.size()) + " friends");
}

// Null when no list has arrived, the entry is not a string or the friend is gone. The pointer
// refers into the manager's list, so use it at once and copy the record to keep it, as onClick
// does.
const QXAddUserInfo* FriendList::friendOf(const Value& entry) const {
  const auto& friends = manager_.getFriends();
  if (!friends || !entry.isString()) return nullptr;
  const std::string id = entry.toText();
  for (const QXAddUserInfo& row : *friends)
    if (row.id == id) return &row;
  return nullptr;
}

// The dots are added at any length: "Alexander" gives "Alex..." and "Bo" gives "Bo...".
std::string FriendList::shortName(std::string_view name) { return std::string(runtime::utf16Prefix(name, kNameUnits)) + "..."; }

std::string FriendList::fightCapabilityText(std::int32_t fightCapability) {
  if (fightCapability < 1000) return std::to_string(fightCapability);
  // Integer division cuts and does not round: 1999 gives "1k" and 12500 gives "12k".
  return std::to_string(fightCapability / 1000) + "k";
}

std::int32_t FriendList::smallHeadPicture(std::int32_t imgID) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto row = registry && registry->firstWarriorLoader ? registry->firstWarriorLoader->getValue(imgID) : nullptr;
  // A head_assets of 12040 gives picture 10040. Without the registry, its loader or the row, the
  // fallback id is returned.
  return row ? row->head_assets - 2000 : NO_SMALL_HEAD;
}

void FriendList::paintRow(Node& rowNode, const Value& entry) {
  auto* row = dynamic_cast<Group*>(&rowNode);
  const QXAddUserInfo* info = friendOf(entry);
  // An entry whose friend can no longer be found leaves the row as it was.
  if (row == nullptr || info == nullptr) return;
  for (std::string_view name : {"mc_vip", "mc_select", "txt_level", "txt_name", "mc_fightCapability"})
    quiet(row->childByName(name));
  // A row clip may have shown another friend's mark before, so painting starts without one;
  // showSelection puts it on.
  if (Node* select = row->childByName("mc_select")) select->setVisible(false);
  if (auto* vip = dynamic_cast<Clip*>(row->childByName("mc_vip")))
    vip->gotoAndStop(info->vipLvl == 0 ? "frame_no_vip" : "frame_vip");
  bold(field(*row, "txt_level"), std::to_string(info->level));
  auto* name = field(*row, "txt_name");
  Group* capability = group(*row, "mc_fightCapability");
  // Name and fight capability are shown in turn by showNames_. The text is filled for the visible
  // one alone, so a switch needs the rows painted again.
  if (name) name->setVisible(showNames_);
  if (capability) capability->setVisible(!showNames_);
  if (showNames_) bold(name, shortName(info->name));
  else if (capability) bold(field(*capability, "txt_fightCapability"), fightCapabilityText(info->fightCapability));
  if (Group* head = group(*row, "mc_img"))
    BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                  std::to_string(smallHeadPicture(info->imgID))));
}

void FriendList::showSelection(std::string_view rowName) {
  Group* list = listClip();
  Group* rows = list ? group(*list, QXPageController::ITEM_LIST_NAME) : nullptr;
  if (rows == nullptr) return;
  // Rows are looked up by number, with the child count as upper limit, and gaps are skipped. An
  // empty rowName hides all marks; "mc_list_item_2" leaves just that row marked.
  for (std::size_t i = 0; i < rows->numChildren(); ++i) {
    auto* row = dynamic_cast<Group*>(rows->childByName(std::string(kRowPrefix) + std::to_string(i)));
    if (row == nullptr) continue;
    if (Node* select = row->childByName("mc_select")) select->setVisible(!rowName.empty() && row->name() == rowName);
  }
}

// True means that nothing is selected, the player has been warned and the caller must stop.
bool FriendList::needsSelection() {
  if (selected_) return false;
  QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("selectFriend"));
  return true;
}

void FriendList::onClick(std::string_view name, const Node* target) {
  if (name == "btn_show_can_user") {
    manager_.sendShowCanUserInfo();
  } else if (name == "btn_del_friend") {
    if (needsSelection()) return;
    // Copied because the dialog is answered later, when selected_ may hold another friend or none.
    // The answer then still deletes the friend named in the question.
    const std::string id = selected_->id;
    QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXCoreServices::localMessage("delFriend"),
                           QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("isDelFriend"),
                                                               std::vector<std::string>{selected_->name}),
                           [this, id](int answer) {
                             if (answer == QXAlert::YES) manager_.sendDeleteFriendInfo(id);
                           });
  } else if (name == "btn_hide") {
    showHideFriendPanel();
  } else if (name == "btn_comparison") {
    if (needsSelection()) return;
    // The selected friend's record is sent out before the screen is opened.
    QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, *selected_);
    HudMenu::openScreen("componentAchievementSystem", "QXAchievementTabPanel", Value::array({Value(2)}));
  } else if (name == "btn_fightCapability") {
    showNames_ = !showNames_;
    // Repaints the rows, since the texts now becoming visible were not filled while hidden.
    if (pager_) pager_->refresh();
  } else if (name == "btn_email") {
    if (needsSelection()) return;
    HudMenu::openScreen("componentEmail", "QXEmailTabPanel", Value::array({Value(2), selected_->toValue()}));
  } else if (name == "btn_private_chat") {
    if (needsSelection()) return;
    HudMenu::openScreen("componentChat", "ChatComponent", Value::array({selected_->toValue()}));
  } else if (name == "btn_frined_info") {
    // The button sits somewhere inside its row, so the parents are searched for the row prefix. If
    // the search runs out, or the row has no known friend, the former selection stays.
    const Node* row = target ? target->parent() : nullptr;
    while (row != nullptr && !row->name().starts_with(kRowPrefix)) row = row->parent();
    const QXAddUserInfo* info = row && pager_ ? friendOf(pager_->getItemData(*row)) : nullptr;
    if (info == nullptr) return;
    // A copy outlives refills of the manager's list, but keeps the values it had when clicked.
    selected_ = *info;
    showSelection(row->name());
    runtime::trace(runtime::LogLevel::Info, "[ui]friend selected " + info->id);
  } else if (name == QXPageController::NEXT_PAGE_NAME || name == QXPageController::PREVIOUS_PAGE_NAME) {
    // No paging is done here: the branch drops the selection, whose row would no longer be the one
    // shown.
    selected_.reset();
    showSelection("");
  }
}

void FriendList::dispose() {
  // Clicks and bus events are cut off first, so none can reach the pager or panel while they are
  // taken down. The pager is destroyed while its list clip is still in place.
  click_.reset();
  bus_.close();
  selected_.reset();
  if (pager_) pager_->destroy();
  pager_.reset();
  removeChildren();
  panel_.reset();
}
