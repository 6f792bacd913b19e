/*
 * Runs the client side of a team room: requests go out through the send methods, and server
 * answers and pushes come back over the bus to one handler each. The sends leave the stored state
 * alone; the handlers update the members, leader, ready count or account and then open screens or
 * announce an event. Listeners are told after the state is stored, so they can read it back at
 * once. The member list is replaced whole, not patched.
 */
#include "features/social/teams/QXRoomInfoManager.h"

#include <cmath>
#include <iterator>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "enum/GoldConsumptionType.h"
#include "templates/QXGlobalFunction.h"
#include "features/account/QXUserInfo.h"
#include "features/social/teams/screens/QXInviteTeamComponent.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXTollgateTemplate.h"
#include "ui/QXGoldCommonUtil.h"

using runtime::amf::Value;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace {
// One manager per context; instance() reads it from here and gives null before construction.
struct RoomSlot {
  QXRoomInfoManager* manager = nullptr;
};
const char kDifficulty = 0;
const char kMatched = 0;
// One bus entry id per handled answer or push.
const char kRoomHandlerTags[16] = {};

// Pairs each difficulty with a message key, not a text, since the text is looked up only when
// initTollgateDifficulty() runs. A difficulty left out of this table shows as an empty name.
constexpr std::pair<int, std::string_view> kDifficultyKeys[] = {
    {QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_NEW_HAND, "simple"},
    {QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_TRAINEE, "ordinary"},
    {QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_GREAT_MASTER, "difficulty"},
    {QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_PASS_PEOPLE, "abyss"},
    {QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_GOD, "guards"}};

// An empty or missing password goes out as null.
Value passwordValue(const std::optional<std::string>& text) {
  // Both "no password" and "" end as null, so sendUpdatePwdToServer("") asks for a room without
  // one.
  return text && !text->empty() ? Value(*text) : Value::null();
}

void roomSend(std::int32_t protocolId, Value body) { BattlePanelRequests::send(protocolId, body); }
void announce(std::string_view key) { QXFunctionManager::instance().executeFunction(key); }
}  // namespace

QXRoomInfoManager::QXRoomInfoManager() {
  QXContext::current().slot<RoomSlot>().manager = this;
  // The difficulty names are filled on this event and not in the constructor; until then
  // getTollgateDifficulty() gives empty strings.
  bus_.registerFunction(QXGlobaldef::INIT_TOLLGATE_DIFFICULTY, QXFunctionId{this, &kDifficulty},
                        [this](const QXFunctionArgs&) { initTollgateDifficulty(); });
  bus_.registerFunction(QXGlobaldef::RECV_MATCH_SUCCEED_INFO_COMPLETE, QXFunctionId{this, &kMatched},
                        [this](const QXFunctionArgs&) { onMatched(); });
  using Handler = void (QXRoomInfoManager::*)(const Value&);
  // Each entry pairs a protocol number with the method that takes its body. A new message needs
  // just a line here, as long as a tag is left for it.
  const std::pair<std::int32_t, Handler> handlers[] = {
      {Down::CREATE_TEAM_ROOM, &QXRoomInfoManager::onCreateRoom},
      {Down::JOIN_TEAM_ROOM, &QXRoomInfoManager::onJoinRoom},
      {Down::EXIT_TEAM_ROOM, &QXRoomInfoManager::onExitRoom},
      {Down::TICK_TEAM_PLAYER, &QXRoomInfoManager::onKicked},
      {Down::PLAYER_GAME_READY, &QXRoomInfoManager::onReady},
      {Down::UPDATE_ROOM_PASSWORD, &QXRoomInfoManager::onPassword},
      {Down::UPDATE_ROOM_DIFFICULTY, &QXRoomInfoManager::onDifficulty},
      {Down::UPDATE_ROOM_FIGHT_LIMIT, &QXRoomInfoManager::onFightLimit},
      {Down::BUY_TEAM_COUNT, &QXRoomInfoManager::onBuyTeamCount},
      {Down::TEAM_ROOM_NEW_USER_JOIN, &QXRoomInfoManager::onNewUserJoin},
      {Down::TEAM_ROOM_USER_EXIT_ROOM, &QXRoomInfoManager::onUserExit},
      {Down::SEND_INVITE_MESSAGE_TO_USER, &QXRoomInfoManager::onInvited},
      {Down::SYNC_TEAM_BUY_TEAM_COUNT, &QXRoomInfoManager::onBuySync},
      {Down::SYNC_FIGHT_OVER_ROOM_USERS_INFO, &QXRoomInfoManager::onFightOver}};
  // Fourteen handlers now use the sixteen tags; a seventeenth would stop the build here instead of
  // indexing past the array.
  static_assert(std::size(handlers) <= std::size(kRoomHandlerTags));
  for (std::size_t i = 0; i < std::size(handlers); ++i) {
    // Copied into the lambda by value, because the handlers array ends with the constructor while
    // the bus entries live on.
    const Handler handler = handlers[i].second;
    bus_.registerFunction(std::to_string(handlers[i].first), QXFunctionId{this, &kRoomHandlerTags[i]},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  }
}

QXRoomInfoManager::~QXRoomInfoManager() {
  auto& slot = QXContext::current().slot<RoomSlot>();
  // A newer manager may have taken the slot, and its entry must not be wiped.
  if (slot.manager == this) slot.manager = nullptr;
}

QXRoomInfoManager* QXRoomInfoManager::instance() { return QXContext::current().slot<RoomSlot>().manager; }

// No list yet and an empty list both answer false.
bool QXRoomInfoManager::isInRoom(const std::string& userId) const {
  if (!roomMembers_) return false;
  for (const QXUserTeamInfo& member : *roomMembers_)
    if (member.id == userId) return true;
  return false;
}

std::int32_t QXRoomInfoManager::getCurrentTeamCount() const { return account_ ? account_->teamCount : 0; }

// More than a query: at zero it also shows the player a warning, so call it when an action is
// tried and not to draw a screen.
bool QXRoomInfoManager::hasTeamCount() const {
  if (getCurrentTeamCount() > 0) return true;
  QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("notEnoughTeamTimes"));
  return false;
}

std::string QXRoomInfoManager::getTollgateDifficulty(std::int32_t difficulty) const {
  const auto found = difficultyNames_.find(difficulty);
  return found == difficultyNames_.end() ? std::string() : found->second;
}

std::string QXRoomInfoManager::getSiegeBattleDropAdd(std::int32_t difficulty) {
  if (difficulty == QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_NEW_HAND) return "+0%";
  const double r = QXFormulaUtil::runFormula("team_battle_drop_add", {{"battle_difficult", difficulty}});
  return "+" + runtime::numberToText(std::floor((r - 1) * 100)) + "%";
}

// Here the formula's result is already the percentage, so 30 becomes "+30%" with no conversion.
std::string QXRoomInfoManager::getMonsterHpAdd(std::int32_t difficulty) {
  if (difficulty == QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_NEW_HAND) return "+0%";
  const double r = QXFormulaUtil::runFormula("siege_battle_monster_hp_add", {{"siege_difficulty", difficulty}});
  return "+" + runtime::numberToText(r) + "%";
}

// Gives 0 while no tollgate is selected.
std::int32_t QXRoomInfoManager::getCurrentSelectTollgateId() const {
  return selectTollgate_ ? selectTollgate_->tollgate_id : 0;
}

// Serves the create and join answers, whose keys are longer than those of the channel lists.
// Fields they do not fill, such as currentNum and status, keep their defaults.
QXRoomInfo QXRoomInfoManager::createRooomInfo(const Value& answer) {
  QXRoomInfo room;
  room.roomId = answer["rid"].toInt();
  room.tollgateId = answer["tollgateId"].toInt();
  room.difficulty = answer["difficulty"].toInt();
  room.hasPassword = answer["hasPassword"].toBool();
  // Any other kind of value, null included, leaves the password unset.
  if (answer["password"].isString()) room.pwd = answer["password"].toText();
  room.fightLimit = answer["fightLimit"].toInt();
  // The limit is at least 1 from here on: an answer of 0 becomes 1.
  if (room.fightLimit <= 0) room.fightLimit = 1;
  return room;
}

// Sends no room id, because the server's answer brings it; onCreateRoom() then opens the room.
void QXRoomInfoManager::sendCreateRoomInfoToServer(const QXRoomInfo& room) {
  roomSend(Up::CREATE_TEAM_ROOM, Value::object({{"tollgateId", room.tollgateId},
                                            {"difficulty", room.difficulty},
                                            {"fightLimit", room.fightLimit},
                                            {"password", passwordValue(room.pwd)}}));
}

// The wait window opened here is closed by onJoinRoom(). Unlike on creation, a password that is
// present but empty goes out as "".
void QXRoomInfoManager::sendJoinRoomInfoToServer(const QXRoomInfo& room) {
  QXPlayerWaitWin::open();
  roomSend(Up::JOIN_TEAM_ROOM, Value::object({{"roomId", room.roomId}, {"password", room.pwd ? Value(*room.pwd) : Value::null()}}));
}

void QXRoomInfoManager::sendLeaveRoomInfoToServer() { roomSend(Up::EXIT_TEAM_ROOM, Value::object({})); }
void QXRoomInfoManager::sendKickMemberInfo(const std::string& userId) {
  roomSend(Up::TICK_TEAM_PLAYER, Value::object({{"kickUserId", userId}}));
}
void QXRoomInfoManager::sendReadyInfoToServer(bool isReady) {
  roomSend(Up::PLAYER_GAME_READY, Value::object({{"isReady", isReady}}));
}
void QXRoomInfoManager::sendStartfightInfoToServer() { roomSend(Up::TEAM_GAME_BEGIN_FIGHT, Value::object({})); }
// The new difficulty takes effect on screen through onDifficulty(), when the server has answered;
// nothing is changed here.
void QXRoomInfoManager::sendSelectTollgateDiff(std::int32_t difficulty) {
  roomSend(Up::UPDATE_ROOM_DIFFICULTY, Value::object({{"difficulty", difficulty}}));
}
void QXRoomInfoManager::sendJoinRoomInviteToServer(const std::string& userId) {
  roomSend(Up::INVITE_TEAM_PLAYER, Value::object({{"inviteUserId", userId}}));
}
void QXRoomInfoManager::sendExtiTeamHallInfo() { roomSend(Up::EXIT_TEAM_HALL, Value::object({})); }
void QXRoomInfoManager::sendUpdatePwdToServer(const std::string& password) {
  roomSend(Up::UPDATE_ROOM_PASSWORD, Value::object({{"password", passwordValue(password)}}));
}
void QXRoomInfoManager::sendUpdateFightLimitToServer(std::int32_t fightLimit) {
  roomSend(Up::UPDATE_ROOM_FIGHT_LIMIT, Value::object({{"fightLimit", fightLimit}}));
}

// The price depends on how many times the player has bought before, 0 without an account. The
// request sits in the callback given to consumeGold, and the counts change only in
// onBuyTeamCount().
void QXRoomInfoManager::bugTeamCount() {
  const std::int32_t buys = account_ ? account_->teamCountBuyNum : 0;
  const std::int32_t cost =
      QXFormulaUtil::runFormulaInt("team_battle_count_add_coin", {{"add_count", buys}});
  QXGoldCommonUtil::consumeGold(cost, QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_TEAM_NUM),
                                [] { roomSend(Up::BUY_TEAM_COUNT, Value::object({})); });
}

// Clears first, so running it again replaces every name with the current message text.
void QXRoomInfoManager::initTollgateDifficulty() {
  difficultyNames_.clear();
  for (const auto& [type, key] : kDifficultyKeys) difficultyNames_[type] = QXCoreServices::localMessage(key);
}

// A body without an array gives an empty list and not "none". The list is built aside and moved in
// whole, so a half-filled one is never stored.
void QXRoomInfoManager::rebuildMembers(const Value& entries) {
  std::vector<QXUserTeamInfo> members;
  if (entries.isArray())
    for (const Value& entry : entries.elements()) members.push_back(QXUserTeamInfo::fromMember(entry));
  roomMembers_ = std::move(members);
}

// The room travels as a plain object, the only element of an array, which the screen has to unpack
// with QXRoomInfo::fromValue or by key.
void QXRoomInfoManager::openRoomScreen(const QXRoomInfo& room) {
  QXCoreServices::ui().openComponent(COMPONENT_TEAM_ADVENTURE, "QXTeamAdventureComponent",
                                     Value::array({room.toValue()}), true, "parent");
}

void QXRoomInfoManager::onCreateRoom(const Value& body) {
  QXPlayerWaitWin::close();
  leaderUserId_ = body["leaderUserId"].toText();
  readyCount_ = 0;
  const QXRoomInfo room = createRooomInfo(body);
  // The creator is alone at first, so the answer itself is read as the one member record.
  roomMembers_ = std::vector<QXUserTeamInfo>{QXUserTeamInfo::fromMember(body)};
  runtime::trace(runtime::LogLevel::Info, "[ui]team room " + std::to_string(room.roomId) + " created");
  openRoomScreen(room);
  QXCoreServices::ui().closeComponentList(
      {std::string(COMPONENT_CHANNEL), std::string(COMPONENT_CHANNEL_LIST), std::string(COMPONENT_CREATE_ROOM)});
}

// Leader, ready count and members are set before the room screen opens, so that whatever it reads
// while setting up belongs to this room.
void QXRoomInfoManager::onJoinRoom(const Value& body) {
  leaderUserId_ = body["leaderUserId"].toText();
  readyCount_ = 0;
  rebuildMembers(body["roomUserArr"]);
  const QXRoomInfo room = createRooomInfo(body);
  QXPlayerWaitWin::close();
  runtime::trace(runtime::LogLevel::Info, "[ui]team room " + std::to_string(room.roomId) + " joined");
  openRoomScreen(room);
}

void QXRoomInfoManager::onExitRoom(const Value&) {
  QXCoreServices::ui().closeComponentList({std::string(COMPONENT_TEAM_ADVENTURE)});
  QXCoreServices::ui().openComponent(COMPONENT_CHANNEL, "QXChannelComponent", Value::null(), true, "parent");
}

void QXRoomInfoManager::onKicked(const Value&) {
  QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("kickRoom"));
  // The flag is raised first and left raised when the next line returns. When hasReward() is true
  // it is lowered again, and the move back to the channel happens right here.
  QXSession::isKick() = true;
  if (!QXSession::hasReward()) return;  // the card draw opens the hall when it is left
  QXSession::isKick() = false;
  QXCoreServices::ui().closeComponentList({std::string(COMPONENT_TREASURE), std::string(COMPONENT_TEAM_ADVENTURE)});
  // The module callbacks may be unset, and calling an empty std::function would throw.
  if (toMainUIModule_) toMainUIModule_();
  QXCoreServices::ui().openComponent(COMPONENT_CHANNEL, "QXChannelComponent", Value::null(), true, "parent");
}

void QXRoomInfoManager::onReady(const Value& body) {
  readyCount_ = body["readyCount"].toInt();
  rebuildMembers(body["roomUserArr"]);
  announce(QXGlobaldef::UPDATE_TEAM_MEMBER_LIST);
}

// Passes the raw value on, so a null password reaches the listeners as null; the difficulty and
// fight limit events carry an int instead.
void QXRoomInfoManager::onPassword(const Value& body) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_ROOM_PWD, body["password"]);
}

void QXRoomInfoManager::onDifficulty(const Value& body) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_ROOM_DIFFICULTY, body["difficulty"].toInt());
}

void QXRoomInfoManager::onFightLimit(const Value& body) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_ROOM_FIGHT_LIMIT, body["fightLimit"].toInt());
}

// The body holds the new totals, so they overwrite the old ones and are not added. The event goes
// out even without an account.
void QXRoomInfoManager::onBuyTeamCount(const Value& body) {
  if (account_) {
    account_->setGold(body["gold"].toInt());
    account_->teamCountBuyNum = body["teamCountBuyNum"].toInt();
    account_->teamCount = body["teamCount"].toInt();
  }
  announce(QXGlobaldef::UPDATE_BUY_TEMA_COUNT);
}

// Leader and ready count are left alone here; only the list changes.
void QXRoomInfoManager::onNewUserJoin(const Value& body) {
  QXCoreServices::ui().scrollWarn(body["userName"].toText() + QXCoreServices::localMessage("joinRoom"));
  rebuildMembers(body["roomUserArr"]);
  announce(QXGlobaldef::UPDATE_TEAM_MEMBER_LIST);
}

void QXRoomInfoManager::onUserExit(const Value& body) {
  readyCount_ = body["readyCount"].toInt();
  // The leader may be the one who left, so the id is taken anew and the second event below lets
  // screens adjust what the leader may do.
  leaderUserId_ = body["leaderUserId"].toText();
  rebuildMembers(body["roomUserArr"]);
  std::string text = QXCoreServices::localMessage("userLeaveRoom");
  // Replaces the first "{0}" only: "{0} left" with "Ann" gives "Ann left". A message without the
  // mark is shown as it is.
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, body["userName"].toText());
  QXCoreServices::ui().scrollWarn(text);
  announce(QXGlobaldef::UPDATE_TEAM_MEMBER_LIST);
  announce(QXGlobaldef::UPDATE_LEADER_PERMISSION);
}

// Builds two partial records from the push's short keys, one for the inviter and one for the room,
// and hands both over to the popup. The room state kept by this manager is not touched.
void QXRoomInfoManager::onInvited(const Value& body) {
  runtime::trace(runtime::LogLevel::Info, "[ui]team invitation from " + body["sender"].toText() + " to room " +
                                              body["rid"].toText());
  QXUserTeamInfo inviter;
  inviter.id = body["sender"].toText();
  inviter.userName = body["name"].toText();
  inviter.warriorID = body["warriorID"].toInt();
  QXRoomInfo room;
  room.roomId = body["rid"].toInt();
  room.difficulty = body["diff"].toInt();
  room.tollgateId = body["tid"].toInt();
  // A missing or blank password leaves pwd unset, which toValue() and the join request write as
  // null.
  if (body["ps"].isString() && !body["ps"].toText().empty()) room.pwd = body["ps"].toText();
  QXInviteTeamComponent::open(QXComponent::create<QXInviteTeamComponent>(), std::move(inviter), std::move(room));
}

void QXRoomInfoManager::onBuySync(const Value& body) {
  rebuildMembers(body["roomUserArr"]);
  announce(QXGlobaldef::UPDATE_TEAM_MEMBER_LIST);
}

// Besides the members, this brings the player's own remaining team count as "tc".
void QXRoomInfoManager::onFightOver(const Value& body) {
  readyCount_ = body["readyCount"].toInt();
  rebuildMembers(body["roomUserArr"]);
  if (account_ && body["roomUserArr"].isArray()) {
    for (const Value& entry : body["roomUserArr"].elements()) {
      // Finds the player's own entry by user id and stops there; if none matches, the old count
      // stays.
      if (entry["userId"].toText() != account_->userId) continue;
      account_->teamCount = entry["tc"].toInt();
      break;
    }
  }
  announce(QXGlobaldef::UPDATE_TEAM_MEMBER_LIST);
}

// The room screen is closed before the battle module is called, so it is not left open over the
// battle.
void QXRoomInfoManager::onMatched() {
  runtime::trace(runtime::LogLevel::Info, "[ui]team match: entering the battle");
  QXCoreServices::ui().closeComponentList({std::string(COMPONENT_TEAM_ADVENTURE)});
  if (toBattleModule_) toBattleModule_();
}
