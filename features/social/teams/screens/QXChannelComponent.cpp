/*
 * Draws the hall's player and room lists from the channel manager's current data and turns clicks
 * into room requests. The constructor subscribes to two bus keys, so a bought team count or a room
 * and user sync redraws an open hall; initializeView builds the chat and both lists, then fills
 * them. Clicks lead to the room manager, which sends the requests, and the data of a clicked row
 * comes back from the list that drew it.
 */
#include "features/social/teams/screens/QXChannelComponent.h"

#include <algorithm>

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/account/screens/QXPlayerDetailComponent.h"
#include "features/social/screens/QXChatWindow.h"
#include "features/social/teams/QXChannelInfoManager.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/QXChannelInfoList.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "templates/QXServerTeamChannelTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;

namespace {
// Only the addresses of these two are used, paired with the component, to tell its two
// subscriptions apart.
const char kBuy = 0;
const char kChannelSync = 0;

// Gives shared ownership of a named group in the skin, or null when the name is absent or belongs
// to something other than a group.
std::shared_ptr<Group> groupIn(const Group& skin, std::string_view name) {
  auto* node = dynamic_cast<Group*>(TeamSkin::find(skin, name));
  return node ? std::static_pointer_cast<Group>(node->shared_from_this()) : nullptr;
}
}  // namespace

QXChannelComponent::QXChannelComponent(QXUserInfo* account) : account_(account) {
  setAssetId("ChannelPanel");
  setAssetName("ChannelPanel");
  bus_.registerFunction(QXGlobaldef::UPDATE_BUY_TEMA_COUNT, QXFunctionId{this, &kBuy},
                        [this](const QXFunctionArgs&) { showTeamCount(); });
  bus_.registerFunction(QXGlobaldef::SYNC_TEAM_USER_ROOM_DATA, QXFunctionId{this, &kChannelSync},
                        [this](const QXFunctionArgs&) {
                          // users_ is null until initializeView builds it, and initializeView
                          // fills the lists itself, so a sync that comes earlier can be ignored.
                          if (users_) fillLists();
                        });
}

void QXChannelComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  if (!skin) return;
  if (auto view = groupIn(*skin, "mc_chat_view")) {
    chat_ = std::make_unique<QXChatWindow>(view);
    chat_->setChatChannelState(QXChatWindow::PIPE_CHANNEL);
  }
  // Without a current channel the level field keeps the skin's own text. A channel from 10 to 20
  // reads "(Lv.10-20)".
  if (const QXChannelInfoManager* channels = QXChannelInfoManager::instance())
    if (const auto row = channels->getCurrentChannel())
      TeamSkin::text(*skin, "txt_hall_level",
                     "(Lv." + std::to_string(row->map_min_level) + "-" + std::to_string(row->map_max_level) + ")");
  SkinParts::quiet(TeamSkin::find(*skin, "txt_team_count"));
  showTeamCount();
  if (auto list = groupIn(*skin, "mc_fight_list"))
    users_ = std::make_unique<QXChannelInfoList>(list, "btn_start_private_channel", [this](const Value&) {
      // The lambda looks users_ up through this when a row is clicked, since the list does not
      // exist yet while the lambda is being made.
      users_->showMenuOnClicked();
    });
  if (auto list = groupIn(*skin, "mc_room_list"))
    rooms_ = std::make_unique<QXChannelInfoList>(list, "btn_start_private_channel");
  fillLists();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]team hall opened");
}

void QXChannelComponent::fillLists() {
  const QXChannelInfoManager* channels = QXChannelInfoManager::instance();
  if (channels == nullptr) return;
  auto users = std::make_shared<QXTileList::Entries>();
  for (const QXUserTeamInfo& user : channels->getUserListInfo())
    users->push_back(user.toListEntry());
  std::vector<QXRoomInfo> sorted = channels->getRoomListInfo();
  // The sort works on a local vector, so the manager's own list keeps its order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.roomId < b.roomId; });
  auto rooms = std::make_shared<QXTileList::Entries>();
  for (const QXRoomInfo& room : sorted) rooms->push_back(room.toValue());
  if (users_) {
    users_->setData(std::make_shared<QXTileList::Entries>());
    users_->setData(users);
  }
  if (rooms_) {
    rooms_->setData(std::make_shared<QXTileList::Entries>());
    rooms_->setData(rooms);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]team hall lists " + std::to_string(users->size()) + " players, " +
                                              std::to_string(rooms->size()) + " rooms");
}

// Reads the count straight from the account, so the bus handler needs no argument; without an
// account it shows 0.
void QXChannelComponent::showTeamCount() {
  if (const auto& skin = mainClip()) TeamSkin::text(*skin, "txt_team_count", std::to_string(account_ ? account_->teamCount : 0));
}

// Only the close control is passed on to the base class; other names are handled here or ignored.
void QXChannelComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  if (name == "btn_close") {
    // Keep this here: in closeComponent it would also go out when the hall closes in other ways.
    if (rooms) rooms->sendExtiTeamHallInfo();
    QXBaseComponent::onMouseClick(event);
    return;
  }
  if (rooms == nullptr) return;
  if (name == "btn_randomJoin") {
    // hasTeamCount itself tells the player when no count is left, so this can simply return.
    if (!rooms->hasTeamCount()) return;
    // The random pick may find no room, and then nothing is sent.
    if (const QXChannelInfoManager* channels = QXChannelInfoManager::instance())
      if (const auto room = channels->getRandomJoinRoom(*rooms)) rooms->sendJoinRoomInfoToServer(*room);
  } else if (name == "btn_appoint_roomJoin") {
    if (rooms->hasTeamCount())
      QXCoreServices::ui().openComponent("componentSearchRoom", "QXSearchRoomComponent", Value::null(), true, "parent");
  } else if (name == "btn_create_team_room") {
    QXCoreServices::ui().openComponent(QXRoomInfoManager::COMPONENT_CREATE_ROOM, "QXCreateRoomComponent", Value::null(),
                                       true, "parent");
    QXFunctionManager::instance().executeFunction(QXGlobaldef::CHECK_POP_PANEL);
  } else if (name == "btn_pay_team_count") {
    rooms->bugTeamCount();
  } else if (name == "btn_join") {
    if (!rooms->hasTeamCount() || !rooms_) return;
    // entryOf gives the entry last drawn in the clicked row, or an undefined value when the clip
    // is not one of the list's, which the next check stops.
    const Value entry = rooms_->entryOf(TeamSkin::rowOf(event.target()));
    if (!entry.isObject()) return;
    const QXRoomInfo room = QXRoomInfo::fromValue(entry);
    // A room with a password is not joined from here: its entry goes to the password popup inside
    // an array. A room without one is asked for at once.
    if (room.hasPassword)
      QXCoreServices::ui().openComponent("componentRoomPassword", "QXPassWordComponent", Value::array({entry}), true,
                                         "parent");
    else
      rooms->sendJoinRoomInfoToServer(room);
  } else if (name == "btn_check_info_channel" || name == "btn_start_private_channel") {
    if (!users_) return;
    // Closes the private menu that an earlier row click opened, whichever of the two buttons was
    // pressed.
    users_->hideMenus();
    const Value user = users_->entryOf(TeamSkin::rowOf(event.target()));
    if (!user.isObject()) return;
    if (name == "btn_check_info_channel")
      QXPlayerDetailComponent::showCurrentPlayerDetailInfo(user["id"].toText(), true);
    else if (chat_)
      chat_->setPrivateChatInfo(user["id"].toText(), user["userName"].toText());
  }
}

void QXChannelComponent::closeComponent() {
  // The bus goes first, so no key can reach fillLists or showTeamCount while the lists are being
  // taken down.
  bus_.close();
  chat_.reset();
  users_.reset();
  rooms_.reset();
  QXBaseComponent::closeComponent();
}

// Defined here because the header only forward-declares the list and chat classes, and unique_ptr
// needs the complete types to delete them.
QXChannelComponent::~QXChannelComponent() = default;
