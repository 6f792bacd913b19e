/*
 * Shows one team room and turns its buttons into requests to the room manager. initializeView
 * copies the room from the opening data into room_, draws the panel and sets filled_; after that,
 * bus events redraw the parts they concern. Choosing a difficulty changes nothing locally: room_
 * follows the event, and drawSettings copies it into the session's room. Members, leader and ready
 * count are not stored here but read from the manager at each draw. closeComponent takes it all
 * down, starting with the bus.
 */
#include "features/social/teams/screens/QXTeamAdventureComponent.h"

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/account/screens/QXPlayerDetailComponent.h"
#include "features/social/screens/QXChatWindow.h"
#include "features/social/teams/QXChannelInfoManager.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/QXChannelInfoList.h"
#include "features/social/teams/screens/QXFightLimitComponent.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "templates/QXFirstWarriorTemplate.h"
#include "templates/QXServerTeamChannelTemplate.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using Registry = QXTemplateDataManager;

namespace {
// These tags are told apart by address, each paired with `this` as the id of one bus registration.
// Their equal values do not matter, but sharing one tag would give two registrations the same id.
const char kMembers = 0;
const char kLeader = 0;
const char kPwd = 0;
const char kLimit = 0;
const char kTeamDifficulty = 0;
const char kTeamBuy = 0;
const char kTeamSync = 0;

// The head picture of a member's warrior: its first-warrior row's head number
// less 2000, or the default head.
std::int32_t headPicture(std::int32_t warriorID) {
  constexpr std::int32_t kDefaultHead = 10033;
  const auto row = tables::lookup(&Registry::firstWarriorLoader, warriorID);
  // A head number of 12050 gives picture 10050.
  return row ? row->head_assets - 2000 : kDefaultHead;
}

// A null member stands for an empty seat, for which the loader is given no picture.
void showAvatar(Group& slot, const QXUserTeamInfo* member) {
  auto* avatar = dynamic_cast<Group*>(TeamSkin::find(slot, "mc_avatar"));
  if (avatar == nullptr) return;
  BmdLoader::load(*avatar, member ? BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                          std::to_string(headPicture(member->warriorID)))
                                  : nullptr);
}

// Pairs each button of the difficulty chooser with the number sent to the server, so a click on
// btn_pass asks for 4. onMouseClick searches this table after its named buttons.
constexpr std::pair<std::string_view, int> kDifficultyButtons[] = {
    {"btn_new_hand", 1}, {"btn_apprentice", 2}, {"btn_grade_master", 3}, {"btn_pass", 4}, {"btn_god", 5}};
}  // namespace

QXTeamAdventureComponent::QXTeamAdventureComponent(QXUserInfo* account) : account_(account) {
  setAssetId("TeamAdventurePanel");
  setAssetName("TeamAdventurePanel");
  const auto when = [this](std::string_view key, const char* tag, std::function<void(const QXFunctionArgs&)> fn) {
    // The wrapper puts the same filled_ test in front of each handler. Since closeComponent resets
    // the flag, it also holds back events after closing.
    bus_.registerFunction(key, QXFunctionId{this, tag}, [this, fn = std::move(fn)](const QXFunctionArgs& args) {
      if (filled_) fn(args);  // before the skin is in place the first fill reads the state
    });
  };
  when(QXGlobaldef::UPDATE_TEAM_MEMBER_LIST, &kMembers, [this](const QXFunctionArgs&) { drawSlots(); });
  // Leadership decides three things at once: the setting controls, the kick and header marks on
  // the seats, and the invite rule of the player list. All three are redrawn, or the old leader
  // would keep the controls.
  when(QXGlobaldef::UPDATE_LEADER_PERMISSION, &kLeader, [this](const QXFunctionArgs&) {
    drawLeaderControls();
    drawSlots();
    fillPlayers();
  });
  when(QXGlobaldef::UPDATE_ROOM_PWD, &kPwd, [this](const QXFunctionArgs& args) {
    const Value password = args.get<Value>(0);
    // A value that is not a string, such as null, means no password and shows as an empty text.
    room_.pwd = password.isString() ? std::optional<std::string>(password.toText()) : std::nullopt;
    drawSettings();
  });
  when(QXGlobaldef::UPDATE_ROOM_FIGHT_LIMIT, &kLimit, [this](const QXFunctionArgs& args) {
    room_.fightLimit = args.get<std::int32_t>(0);
    drawSettings();
    runtime::trace(runtime::LogLevel::Info, "[ui]team room fight limit " + std::to_string(room_.fightLimit));
  });
  when(QXGlobaldef::UPDATE_ROOM_DIFFICULTY, &kTeamDifficulty, [this](const QXFunctionArgs& args) {
    room_.difficulty = args.get<std::int32_t>(0);
    drawSettings();
    runtime::trace(runtime::LogLevel::Info, "[ui]team room difficulty " + std::to_string(room_.difficulty));
  });
  when(QXGlobaldef::UPDATE_BUY_TEMA_COUNT, &kTeamBuy, [this](const QXFunctionArgs&) { drawSettings(); });
  when(QXGlobaldef::SYNC_TEAM_USER_ROOM_DATA, &kTeamSync, [this](const QXFunctionArgs&) { fillPlayers(); });
}

// Worked out on each call, so a change of leader needs no flag to be kept in step. Without a
// manager nobody counts as leader.
bool QXTeamAdventureComponent::isLeader() const {
  const QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  return rooms && rooms->getLeaderUserId() == QXSession::localUserID().value_or("");
}

// An unknown tollgate gives 0, which makes drawSlots hide all seats.
std::int32_t QXTeamAdventureComponent::seats() const {
  const auto tollgate = tables::lookup(&Registry::tollgateLoader, room_.tollgateId);
  return tollgate ? tollgate->need_user_num : 0;
}

void QXTeamAdventureComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  if (!skin) return;
  if (data().isArray() && data().size() > 0) room_ = QXRoomInfo::fromValue(data()[0]);
  // The session gets its own copy. It must exist before drawSettings runs, because that method
  // updates the session's room only when there is one.
  QXSession::roomInfo() = std::make_shared<QXRoomInfo>(room_);
  if (auto* list = dynamic_cast<Group*>(TeamSkin::find(*skin, "mc_userInfo_list")))
    players_ = std::make_unique<QXChannelInfoList>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                                   "mc_start_private_team",
                                                   [this](const Value&) { players_->showMenuOnClicked(); });
  fillPlayers();
  if (auto* view = dynamic_cast<Group*>(TeamSkin::find(*skin, "mc_chat_view"))) {
    chat_ = std::make_unique<QXChatWindow>(std::static_pointer_cast<Group>(view->shared_from_this()));
    chat_->setInTeam(true);
    chat_->setChatChannelState(QXChatWindow::PIPE_TEAM, QXCoreServices::localMessage("team"));
  }
  if (const QXChannelInfoManager* channels = QXChannelInfoManager::instance())
    if (const auto row = channels->getCurrentChannel())
      TeamSkin::text(*skin, "txt_hall_level",
                     "(Lv." + std::to_string(row->map_min_level) + "-" + std::to_string(row->map_max_level) + ")");
  TeamSkin::text(*skin, "txt_team_num", std::to_string(room_.roomId));
  if (const auto tollgate = tables::lookup(&Registry::tollgateLoader, room_.tollgateId)) {
    TeamSkin::text(*skin, "txt_tollgate_name", tollgate->name.value_or(""));
    TeamSkin::text(*skin, "txt_tollgate_levle", "Lv: " + std::to_string(tollgate->level));
  }
  // The last row of this tollgate in table order sets the number; rows with batch_num 1, 2 and 3
  // show 3. With no row it stays 0.
  std::int32_t waves = 0;
  for (const auto& row : tables::allRows(&Registry::tollgateMonsterLoader))
    if (row->tollgate_id == room_.tollgateId) waves = row->batch_num;
  TeamSkin::text(*skin, "txt_batchsNum", std::to_string(waves));
  drawSettings();
  TeamSkin::show(*skin, "mc_difficulty_select", false);
  drawLeaderControls();
  // The leader starts disabled until drawSlots has compared the ready count with the seats. Others
  // start with the ready button, and drawSlots leaves their control alone.
  TeamSkin::frame(*skin, "mc_begin_adventure", isLeader() ? "frame_disable" : "frame_ready");
  // Events are let through from here. Those held back earlier are not lost, since the drawing
  // above and drawSlots below read the manager's present state.
  filled_ = true;
  drawSlots();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]team room " + std::to_string(room_.roomId) + " opened" +
                                              (isLeader() ? " as leader" : ""));
}

// Redraws all settings from room_, so each event handler just stores its value and calls this. The
// bonus texts depend on the difficulty alone, and a fight limit of 0 or less shows as blank.
void QXTeamAdventureComponent::drawSettings() {
  const auto& skin = mainClip();
  const QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  if (!skin || rooms == nullptr) return;
  TeamSkin::text(*skin, "txt_pwd", room_.pwd.value_or(""));
  TeamSkin::text(*skin, "txt_fight_limit", room_.fightLimit > 0 ? std::to_string(room_.fightLimit) : "");
  TeamSkin::text(*skin, "txt_diffiiculty", rooms->getTollgateDifficulty(room_.difficulty));
  TeamSkin::text(*skin, "txt_dorp_goods", QXRoomInfoManager::getSiegeBattleDropAdd(room_.difficulty));
  TeamSkin::text(*skin, "txt_add_blood", QXRoomInfoManager::getMonsterHpAdd(room_.difficulty));
  TeamSkin::text(*skin, "txt_team_count", std::to_string(account_ ? account_->teamCount : 0));
  // Assigns into the existing object instead of replacing the pointer, so other holders of the
  // session's room see the new values.
  if (QXSession::roomInfo()) *QXSession::roomInfo() = room_;
}

// Both frames are set explicitly, so the same call also takes the controls away from a player who
// is no longer leader.
void QXTeamAdventureComponent::drawLeaderControls() {
  const auto& skin = mainClip();
  if (!skin) return;
  const bool leader = isLeader();
  for (std::string_view name : {"mc_change_pwd", "mc_change_fight_limit", "mc_change_difficulty"})
    TeamSkin::frame(*skin, name, leader ? "frame_able" : "frame_disable");
}

// Redraws each seat from the manager's list, where the position in the list is the seat number.
// With need_user_num 3, mc_teamMember_0 to mc_teamMember_2 are visible and later ones hidden.
void QXTeamAdventureComponent::drawSlots() {
  const auto& skin = mainClip();
  const QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  auto* holder = skin ? dynamic_cast<Group*>(TeamSkin::find(*skin, "mc_rember_list")) : nullptr;
  if (holder == nullptr || rooms == nullptr) return;
  const std::int32_t n = seats();
  const std::string self = QXSession::localUserID().value_or("");
  const bool leader = isLeader();
  const auto& members = rooms->getTeamMemberList();
  for (std::size_t i = 0; i < holder->numChildren(); ++i) {
    // Slots are found by name, not by child order, so other children of the holder do no harm.
    auto* slot = dynamic_cast<Group*>(holder->childByName("mc_teamMember_" + std::to_string(i)));
    if (slot == nullptr) continue;
    slot->setVisible(static_cast<std::int32_t>(i) < n);
    if (static_cast<std::int32_t>(i) >= n) continue;
    // Each visible seat is first put back to its empty look, so texts and marks of a member who
    // left do not remain when the seat is skipped below.
    TeamSkin::show(*slot, "mc_kick_user", false);
    TeamSkin::frame(*slot, "mc_is_ready", "frame_wait");
    for (std::string_view name : {"txt_teamCount", "txt_fight", "txt_name"}) TeamSkin::text(*slot, name, "");
    const bool seated = members && i < members->size();
    showAvatar(*slot, seated ? &(*members)[i] : nullptr);
    if (!seated) continue;
    const QXUserTeamInfo& member = (*members)[i];
    TeamSkin::text(*slot, "txt_teamCount", std::to_string(member.currentTeamCount));
    TeamSkin::text(*slot, "txt_fight", std::to_string(member.fightCapability));
    // Escaped before the markup goes around it, because the text is set as html.
    const std::string name = QXGlobalFunction::escapeHtml(member.userName);
    TeamSkin::html(*slot, "txt_name", member.id == self ? "<font color='#FF3300'><b>" + name + "</b></font>" : name);
    if (member.ready) TeamSkin::frame(*slot, "mc_is_ready", "frame_go");
    // The leader may remove others but not himself.
    if (leader && member.id != rooms->getLeaderUserId()) {
      TeamSkin::show(*slot, "mc_kick_user", true);
      TeamSkin::frame(*slot, "mc_kick_user", "frame_kick");
    }
    // The same control, on another frame, marks the leader's seat for all players. The leader has
    // no ready step, so his seat shows as ready whatever his flag says.
    if (member.id == rooms->getLeaderUserId()) {
      TeamSkin::show(*slot, "mc_kick_user", true);
      TeamSkin::frame(*slot, "mc_kick_user", "frame_header");
      TeamSkin::frame(*slot, "mc_is_ready", "frame_go");
    }
  }
  // Starting needs as many ready members as the tollgate has seats: 2 of 3 keeps the button
  // disabled. The control is skipped for the others, whose ready or cancel state would otherwise
  // be overwritten by each member update.
  if (leader) TeamSkin::frame(*skin, "mc_begin_adventure", rooms->getReadyCount() == n ? "frame_begin" : "frame_disable");
  runtime::trace(runtime::LogLevel::Info, "[ui]team room members " + std::to_string(members ? members->size() : 0) +
                                              ", ready " + std::to_string(rooms->getReadyCount()) + " of " +
                                              std::to_string(n));
}

// Rebuilds the list of invitable players from the channel's users. It runs again when the leader
// changes because the invite rule depends on who leads, and it returns quietly once closeComponent
// has dropped players_.
void QXTeamAdventureComponent::fillPlayers() {
  const QXChannelInfoManager* channels = QXChannelInfoManager::instance();
  const QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  if (!players_ || channels == nullptr || rooms == nullptr) return;
  players_->setInviteRule(isLeader(), rooms->getLeaderUserId());
  auto users = std::make_shared<QXTileList::Entries>();
  for (const QXUserTeamInfo& user : channels->getUserListInfo())
    users->push_back(user.toListEntry());
  players_->setData(std::make_shared<QXTileList::Entries>());
  players_->setData(users);
}

void QXTeamAdventureComponent::chooseDifficulty(std::int32_t difficulty) {
  if (difficulty == room_.difficulty) return;  // the same difficulty sends nothing
  // room_.difficulty is left as it is; the UPDATE_ROOM_DIFFICULTY event sets it and redraws.
  if (QXRoomInfoManager* rooms = QXRoomInfoManager::instance()) rooms->sendSelectTollgateDiff(difficulty);
}

// Checks run before anything is sent: a player already in the room or a full team only brings up a
// warning, and the row's button stays usable.
void QXTeamAdventureComponent::invite(runtime::display::Node* button) {
  QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  Clip* row = TeamSkin::rowOf(button);
  if (rooms == nullptr || row == nullptr || !players_) return;
  const std::string id = players_->entryOf(row)["id"].toText();
  if (rooms->isInRoom(id)) {
    QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("alreadInroom"));
    return;
  }
  const auto& members = rooms->getTeamMemberList();
  // With 3 seats and 3 members the team is full. A list that is still null skips this test.
  if (members && static_cast<std::int32_t>(members->size()) == seats()) {
    QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("roomFull"));
    return;
  }
  auto* mark = dynamic_cast<Clip*>(TeamSkin::find(*row, "mc_invite"));
  // Disabled at once to hold off repeated invitations to the same player; the timer below restores
  // it after INVITE_RESET_MS.
  if (mark) mark->gotoAndStop("frame_disable_invite");
  rooms->sendJoinRoomInviteToServer(id);
  auto reset = std::make_unique<InviteReset>();
  reset->timer = std::make_unique<runtime::Timer>(QXCoreServices::loop(), static_cast<double>(INVITE_RESET_MS), 1);
  // Held weakly, since the row may be gone when the timer fires; in that case nothing is reset.
  std::weak_ptr<runtime::display::Node> held = mark ? mark->shared_from_this() : nullptr;
  reset->done = reset->timer->onComplete([held] {
    if (auto node = held.lock())
      if (auto* clip = dynamic_cast<Clip*>(node.get())) clip->gotoAndStop("frame_invite");
  });
  reset->timer->start();
  // Keeps the timer and its subscription alive after this method returns. Entries stay, even after
  // firing, until closeComponent clears them.
  inviteResets_.push_back(std::move(reset));
}

void QXTeamAdventureComponent::privateMenu(std::string_view button, runtime::display::Node* target) {
  if (!players_) return;
  players_->hideMenus();
  const Value user = players_->entryOf(TeamSkin::rowOf(target));
  // Stops when the click cannot be traced to a row with a player, so the ids below come from a
  // real entry.
  if (!user.isObject()) return;
  if (button == "btn_check_info_team")
    QXPlayerDetailComponent::showCurrentPlayerDetailInfo(user["id"].toText(), true);
  else if (chat_)
    chat_->setPrivateChatInfo(user["id"].toText(), user["userName"].toText());
}

void QXTeamAdventureComponent::onMouseClick(Event& event) {
  const auto& skin = mainClip();
  QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  if (!skin || rooms == nullptr) return;
  // Each click first hides the difficulty chooser, so a click elsewhere dismisses it. The button
  // that opens it shows it again further down, and a choice made in it still arrives by name.
  TeamSkin::show(*skin, "mc_difficulty_select", false);
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    rooms->sendLeaveRoomInfoToServer();  // the answer closes the screen
  } else if (name == "btn_return_main_scene") {
    // Unlike btn_close, this does not wait for an answer: the room and both channel screens close
    // right after the request.
    rooms->sendExtiTeamHallInfo();
    QXCoreServices::ui().closeComponentList({std::string(QXRoomInfoManager::COMPONENT_TEAM_ADVENTURE),
                                             std::string(QXRoomInfoManager::COMPONENT_CHANNEL),
                                             std::string(QXRoomInfoManager::COMPONENT_CHANNEL_LIST)});
  } else if (name == "btn_kick_user") {
    const auto& members = rooms->getTeamMemberList();
    // The click lands on a button inside a seat, so the search climbs through the parents to the
    // seat itself. The prefix has 14 characters, so "mc_teamMember_2" leaves "2".
    for (runtime::display::Node* at = event.target(); at != nullptr && members; at = at->parent()) {
      if (!at->name().starts_with("mc_teamMember_")) continue;
      const std::size_t seat = std::stoul(std::string(at->name().substr(14)));
      // A seat beyond the member list has nobody to remove. For the others a confirm panel
      // receives the id and name, and no kick is sent from here.
      if (seat < members->size())
        QXCoreServices::ui().openComponent("componentConfirmPanel", "QXTeamConfirmComponent",
                                           Value::array({Value((*members)[seat].id), Value((*members)[seat].userName)}),
                                           true, "parent");
      break;
    }
  } else if (name == "btn_ready") {
    // Without a team count left, neither the control nor the server is touched. Starting the
    // adventure has the same condition, while cancelling has none.
    if (!rooms->hasTeamCount()) return;
    // Switched at once, without waiting for the server, and drawSlots does not change it for a
    // member who is not leader.
    TeamSkin::frame(*skin, "mc_begin_adventure", "frame_cancel_ready");
    rooms->sendReadyInfoToServer(true);
  } else if (name == "btn_cancel_ready") {
    TeamSkin::frame(*skin, "mc_begin_adventure", "frame_ready");
    rooms->sendReadyInfoToServer(false);
  } else if (name == "btn_begin_adventure") {
    if (rooms->hasTeamCount()) rooms->sendStartfightInfoToServer();
  } else if (name == "btn_change_pwd") {
    // The null element tells the password popup to change this room's password instead of joining
    // one.
    QXCoreServices::ui().openComponent("componentRoomPassword", "QXPassWordComponent", Value::array({Value::null()}),
                                       true, "parent");
  } else if (name == "btn_change_difficulty") {
    TeamSkin::show(*skin, "mc_difficulty_select", true);
  } else if (name == "btn_pay_team_count") {
    rooms->bugTeamCount();
  } else if (name == "btn_invite") {
    invite(event.target());
  } else if (name == "btn_start_private_team" || name == "btn_check_info_team") {
    privateMenu(name, event.target());
  } else if (name == "btn_change_fight_limit") {
    QXFightLimitComponent::open();
  } else {
    for (const auto& [button, difficulty] : kDifficultyButtons)
      if (name == button) chooseDifficulty(difficulty);
  }
}

// The bus closes first, so no update can redraw parts that are being taken down. The seat avatars
// are released while the skin can still be searched, before the base class closes. Clearing
// inviteResets_ drops the timers still pending.
void QXTeamAdventureComponent::closeComponent() {
  bus_.close();
  chat_.reset();
  if (const auto& skin = mainClip())
    if (auto* holder = dynamic_cast<Group*>(TeamSkin::find(*skin, "mc_rember_list")))
      for (std::size_t i = 0; i < holder->numChildren(); ++i)
        if (auto* slot = dynamic_cast<Group*>(holder->childByName("mc_teamMember_" + std::to_string(i))))
          if (auto* avatar = dynamic_cast<Group*>(TeamSkin::find(*slot, "mc_avatar"))) BmdLoader::disposeMovie(*avatar);
  inviteResets_.clear();
  players_.reset();
  filled_ = false;
  QXBaseComponent::closeComponent();
}

QXTeamAdventureComponent::~QXTeamAdventureComponent() = default;
