/*
 * Keeps the team halls and their rooms and tells the players concerned about each change. A player
 * enters a channel's hall, creates or joins a room there, gets ready, and the leader's fight
 * starts with begin and ends through the members' fightOver reports. hallOf_ maps a player to a
 * channel and hallOrder_ keeps the order of entry; both must hold the same players. Handlers check
 * first, then change the state, then send, since the pushes are built from the current state:
 * syncChannel informs a whole hall, toMembers a single room.
 */
#include "tools/devserver/Teams.h"

#include <algorithm>

#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;
using Code = ProtocolErrorCode;

namespace teams {

namespace {

// Longest password a room takes; passwordAllowed checks it for create and setting alike.
constexpr std::size_t kPasswordChars = 8;
constexpr std::int32_t kTeamCountPrice = 10;  // gold of the next count: 10 x (counts bought + 1)

// Takes the body by value and marks it as accepted, so the answers and pushes of this code can be
// wrapped as they are built.
amf::Value ok(amf::Value body) {
  body.set("result", amf::Value(888));
  return body;
}

// Lower-case letters and digits pass: "abc123" is allowed, "Abc" is not. An empty text would pass
// too, but passwordOf has already turned it into no password.
bool passwordAllowed(const std::string& text) {
  return text.size() <= kPasswordChars &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// An absent, null or empty password is none.
std::optional<std::string> passwordOf(const amf::Value& value) {
  if (!value.isString() || value.toText().empty()) return std::nullopt;
  return value.toText();
}

amf::Value passwordValue(const std::optional<std::string>& password) {
  return password ? amf::Value(*password) : amf::Value::null();
}

// For kick, invite and exitHall, whose effect reaches players as pushes sent along the way rather
// than as an answer.
HandlerAnswer silent() {
  HandlerAnswer out = HandlerAnswer::answer(amf::Value::null());
  out.silent = true;
  return out;
}

}  // namespace

// Rows of type 3 alone become team tollgates, so create refuses other tollgates as unknown. The
// channel's level range bounds its tollgates, and its lower end also bounds who may enter.
TeamBook TeamBook::fromContent(const std::filesystem::path& content) {
  const std::filesystem::path base = content / "rsc/settings/base_data";
  TeamBook book;
  for (const auto& row : contenttable::readTable(base / "server_team_channel.txt"))
    book.channels[contenttable::number(row, "id")] = {contenttable::number(row, "map_min_level"),
                                                     contenttable::number(row, "map_max_level")};
  for (const auto& row : contenttable::readTable(base / "tollgate_info.txt"))
    if (contenttable::number(row, "type") == 3)
      book.tollgates[contenttable::number(row, "tollgate_id")] = {contenttable::number(row, "level"),
                                                                 contenttable::number(row, "need_user_num")};
  return book;
}

Hall::Hall(std::shared_ptr<const TeamBook> book, Send send, AccountOf accountOf, Log log)
    : book_(std::move(book)), send_(std::move(send)), accountOf_(std::move(accountOf)), log_(std::move(log)) {}

void Hall::addHandlers(HandlerTable& table) {
  table[Up::JOIN_TEAM_SHOW_ROOM_LIST] = [this](AccountState& s, const amf::Value& r) { return enterHall(s, r); };
  table[Up::CREATE_TEAM_ROOM] = [this](AccountState& s, const amf::Value& r) { return create(s, r); };
  table[Up::JOIN_TEAM_ROOM] = [this](AccountState& s, const amf::Value& r) { return join(s, r); };
  table[Up::EXIT_TEAM_ROOM] = [this](AccountState& s, const amf::Value&) { return exitRoom(s); };
  table[Up::TICK_TEAM_PLAYER] = [this](AccountState& s, const amf::Value& r) { return kick(s, r); };
  table[Up::INVITE_TEAM_PLAYER] = [this](AccountState& s, const amf::Value& r) { return invite(s, r); };
  table[Up::PLAYER_GAME_READY] = [this](AccountState& s, const amf::Value& r) { return ready(s, r); };
  // The three settings share one handler; id is captured by value because it tells setting which
  // of them was asked for after the loop has ended.
  for (const std::int32_t id : {Up::UPDATE_ROOM_PASSWORD, Up::UPDATE_ROOM_DIFFICULTY, Up::UPDATE_ROOM_FIGHT_LIMIT})
    table[id] = [this, id](AccountState& s, const amf::Value& r) { return setting(s, id, r); };
  table[Up::EXIT_TEAM_HALL] = [this](AccountState& s, const amf::Value&) { return exitHall(s); };
  table[Up::BUY_TEAM_COUNT] = [this](AccountState& s, const amf::Value&) { return buyCount(s); };
}

// Takes the nickname, then the user name, and falls back to the user id when there is no account
// or neither is a string.
std::string Hall::nameOf(const std::string& userid) const {
  const AccountState* state = accountOf_(userid);
  if (state == nullptr) return userid;
  for (const char* key : {"nickName", "userName"})
    if (const nlohmann::json name = state->get(key); name.is_string()) return name.get<std::string>();
  return userid;
}

// Searches the rooms on each call, as no index from player to room is kept. create and join refuse
// a player who is already in a room, so there is at most one hit. The pointer dies with the room,
// which leaveRoom erases when its last member goes.
Hall::Room* Hall::roomOf(const std::string& userid) {
  for (auto& [rid, room] : rooms_)
    for (const Member& member : room.members)
      if (member.userid == userid) return &room;
  return nullptr;
}

// The leader counts as ready without a flag: a leader with one ready and one unready member gives
// 2. begin compares this with the seats.
std::int32_t Hall::readyCount(const Room& room) const {
  std::int32_t count = 0;
  for (const Member& member : room.members)
    if (member.ready || member.userid == room.leader) ++count;
  return count;
}

// The seat is the place in the member list, so those behind a leaving member move up by one.
// Numbers of a member without an account are sent as 0.
amf::Value Hall::memberEntry(const Room& room, std::size_t seat) const {
  const Member& member = room.members[seat];
  const AccountState* state = accountOf_(member.userid);
  return amf::Value::object({{"warriorID", 0},
                             {"userId", member.userid},
                             {"userName", nameOf(member.userid)},
                             {"fight", state ? state->getInt("fightCapability") : 0},
                             {"tc", state ? state->getInt("teamCount") : 0},
                             {"isLeader", member.userid == room.leader},
                             {"seat", static_cast<std::int32_t>(seat)},
                             {"ready", member.ready},
                             {"userLevel", state ? state->getInt("manorLvl") : 0}});
}

amf::Value Hall::members(const Room& room) const {
  std::vector<amf::Value> entries;
  for (std::size_t seat = 0; seat < room.members.size(); ++seat) entries.push_back(memberEntry(room, seat));
  return amf::Value::array(std::move(entries));
}

// The part that the answers of create and join have in common; each adds its member data to it.
amf::Value Hall::roomKeys(const Room& room) const {
  return amf::Value::object({{"leaderUserId", room.leader},
                             {"rid", room.rid},
                             {"tollgateId", room.tollgateId},
                             {"difficulty", room.difficulty},
                             {"hasPassword", room.password.has_value()},
                             {"password", passwordValue(room.password)},
                             {"fightLimit", room.fightLimit}});
}

// Handlers pass the acting player as except when that player gets the same news in the answer.
void Hall::toMembers(const Room& room, std::int32_t protocolId, const amf::Value& body, const std::string& except) {
  const std::vector<Member> members = room.members;  // a send may not change the room, but be safe
  for (const Member& member : members)
    if (member.userid != except) send_(member.userid, protocolId, body);
}

amf::Value Hall::usersOf(std::int32_t channel) const {
  std::vector<amf::Value> users;
  for (const std::string& userid : hallOrder_) {
    // at() throws for a user missing from hallOf_, so whoever adds to or removes from hallOrder_
    // must do the same in hallOf_ before a list is built.
    if (hallOf_.at(userid) != channel) continue;
    const AccountState* state = accountOf_(userid);
    users.push_back(amf::Value::object({{"userId", userid},
                                        {"userName", nameOf(userid)},
                                        {"fightCapacity", state ? state->getInt("fightCapability") : 0},
                                        {"manorLvl", state ? state->getInt("manorLvl") : 0}}));
  }
  return amf::Value::array(std::move(users));
}

// The hall's list tells whether a room has a password, not which one, and shows a fighting room as
// status 2, a waiting one as 1.
amf::Value Hall::roomsOf(std::int32_t channel) const {
  std::vector<amf::Value> rooms;
  for (const auto& [rid, room] : rooms_) {
    if (room.channel != channel) continue;
    rooms.push_back(amf::Value::object({{"rid", room.rid},
                                        {"tid", room.tollgateId},
                                        {"diff", room.difficulty},
                                        {"status", room.fighting ? 2 : 1},
                                        {"ps", room.password.has_value()},
                                        {"num", static_cast<std::int32_t>(room.members.size())},
                                        {"fl", room.fightLimit},
                                        {"roomCreaterName", room.creatorName}}));
  }
  return amf::Value::array(std::move(rooms));
}

// Call it after the change it reports, as the lists are built here. The body is built once for
// everyone in the channel.
void Hall::syncChannel(std::int32_t channel) {
  const amf::Value body = ok(amf::Value::object({{"userListArr", usersOf(channel)}, {"roomArr", roomsOf(channel)}}));
  // The recipients are collected before the first send, so the loop that sends does not depend on
  // hallOrder_ staying unchanged.
  std::vector<std::string> audience;
  for (const std::string& userid : hallOrder_)
    if (hallOf_.at(userid) == channel) audience.push_back(userid);
  for (const std::string& userid : audience) send_(userid, Down::SYNC_TEAM_FIGHT_USER_AND_ROOM, body);
}

HandlerAnswer Hall::enterHall(AccountState& state, const amf::Value& request) {
  const std::int32_t channel = request["teamGroup"].toInt();
  const auto found = book_->channels.find(channel);
  if (found == book_->channels.end()) return HandlerAnswer::refusal(Code::TEAM_ACTIVITIES_END, "no such team channel");
  // The channel's upper level is not asked of the player; it limits the tollgates further down.
  if (state.getInt("manorLvl") < found->second.minLevel)
    return HandlerAnswer::refusal(Code::TEAM_ACTIVITIES_END, "manor level below the channel's");
  const std::string& me = state.userid();
  // A room belongs to its channel's hall, so entering a hall, even the same one again, first takes
  // the player out of any room. This comes after the checks, so a refused request changes nothing.
  leaveRoom(me);
  if (const auto was = hallOf_.find(me); was != hallOf_.end() && was->second != channel) {
    // Copied because the erase ends the iterator. The player is out of both hallOf_ and hallOrder_
    // before the old channel is synced, so the list sent there no longer shows the player.
    const std::int32_t old = was->second;
    hallOf_.erase(was);
    std::erase(hallOrder_, me);
    syncChannel(old);
  }
  // A player who enters the same channel again keeps the old place in the order and is not listed
  // twice.
  if (!hallOf_.count(me)) hallOrder_.push_back(me);
  hallOf_[me] = channel;
  log_("team: " + me + " enters channel " + std::to_string(channel));
  // The others hear the newcomer; the newcomer's lists come with the answer.
  for (const std::string& userid : hallOrder_)
    if (userid != me && hallOf_.at(userid) == channel)
      send_(userid, Down::SYNC_TEAM_FIGHT_USER_AND_ROOM,
            ok(amf::Value::object({{"userListArr", usersOf(channel)}, {"roomArr", roomsOf(channel)}})));
  // The team task asks for the channel's first team tollgate.
  std::int32_t taskTollgate = 0;
  // Stays 0 when no tollgate fits. For a channel of levels 10 to 19 a tollgate of level 9 is
  // passed over and one of level 10 or 19 is taken, as both ends count.
  for (const auto& [id, tollgate] : book_->tollgates)
    if (tollgate.level >= found->second.minLevel && tollgate.level <= found->second.maxLevel) {
      taskTollgate = id;
      break;
    }
  return HandlerAnswer::answer(
      ok(amf::Value::object({{"currentTeamTaskInfo", amf::Value::object({{"tollgateId", taskTollgate}, {"diff", 1}})},
                             {"teamGroup", channel},
                             {"userListArr", usersOf(channel)},
                             {"roomArr", roomsOf(channel)}})));
}

HandlerAnswer Hall::create(AccountState& state, const amf::Value& request) {
  const std::string& me = state.userid();
  const auto hall = hallOf_.find(me);
  if (hall == hallOf_.end()) return HandlerAnswer::refusal(Code::INVITE_NOT_IN_CHANNEL, "not in a team hall");
  // A count must be left, but none is spent here; begin takes it when the fight starts.
  if (state.getInt("teamCount") <= 0) return HandlerAnswer::refusal(Code::TEAM_COUNT_LESS_THAN_1, "no team count left");
  if (roomOf(me) != nullptr) return HandlerAnswer::refusal(Code::ALREADY_TEAM, "already in a room");
  const std::int32_t tollgateId = request["tollgateId"].toInt();
  const auto tollgate = book_->tollgates.find(tollgateId);
  // at() finds the channel because enterHall stores a player's channel only after looking it up in
  // the same book.
  const TeamBook::Channel& channel = book_->channels.at(hall->second);
  if (tollgate == book_->tollgates.end() || tollgate->second.level < channel.minLevel ||
      tollgate->second.level > channel.maxLevel)
    return HandlerAnswer::refusal(Code::CREATE_ROOM_ERROR, "not a team tollgate of the channel");
  const std::int32_t difficulty = request["difficulty"].toInt();
  const std::optional<std::string> password = passwordOf(request["password"]);
  if (difficulty < 1 || difficulty > 5 || (password && !passwordAllowed(*password)))
    return HandlerAnswer::refusal(Code::CREATE_ROOM_ERROR, "a difficulty or password the room cannot take");
  Room room;
  room.rid = nextRoom_++;
  room.channel = hall->second;
  room.tollgateId = tollgateId;
  room.difficulty = difficulty;
  // A missing, zero or negative limit becomes 1 here, whereas setting refuses a limit below 1.
  room.fightLimit = std::max(1, request["fightLimit"].toInt());
  room.password = password;
  room.leader = me;
  room.creatorName = nameOf(me);
  // The creator's flag stays false: readyCount counts the leader anyway.
  room.members.push_back({me, false});
  // room has been moved from after this, so the rest works on the stored room through made.
  Room& made = rooms_.emplace(room.rid, std::move(room)).first->second;
  log_("team: " + me + " creates room " + std::to_string(made.rid) + " of tollgate " + std::to_string(tollgateId) +
       (password ? " with a password" : ""));
  amf::Value answer = roomKeys(made);
  const amf::Value creator = memberEntry(made, 0);
  // The creator's member entry is merged into the room's keys, which makes one flat answer instead
  // of a member list.
  for (const auto& [key, value] : creator.fields()) answer.set(key, value);
  syncChannel(made.channel);
  HandlerAnswer out = HandlerAnswer::answer(ok(std::move(answer)));
  // The create answer carries no ready count: the room's state follows it.
  out.pushes.emplace_back(Down::PLAYER_GAME_READY,
                          ok(amf::Value::object({{"readyCount", readyCount(made)}, {"roomUserArr", members(made)}})));
  return out;
}

HandlerAnswer Hall::join(AccountState& state, const amf::Value& request) {
  const std::string& me = state.userid();
  const auto found = rooms_.find(request["roomId"].toInt());
  if (found == rooms_.end()) return HandlerAnswer::refusal(Code::JOIN_ROOM_NOT_EXIST, "no such room");
  Room& room = found->second;
  // A room of another channel is refused with the same code as one that does not exist.
  if (hallOf_.count(me) == 0 || hallOf_.at(me) != room.channel)
    return HandlerAnswer::refusal(Code::JOIN_ROOM_NOT_EXIST, "the room is not in the player's hall");
  if (state.getInt("teamCount") <= 0) return HandlerAnswer::refusal(Code::TEAM_COUNT_LESS_THAN_1, "no team count left");
  if (roomOf(me) != nullptr) return HandlerAnswer::refusal(Code::ALREADY_TEAM, "already in a room");
  if (room.fighting) return HandlerAnswer::refusal(Code::ROOM_CLOSE_OR_FIGHTING, "the room is fighting");
  // create accepted the tollgate from this same book, so at() finds it. With 3 seats a room of 3
  // members refuses the fourth.
  if (static_cast<std::int32_t>(room.members.size()) >= book_->tollgates.at(room.tollgateId).seats)
    return HandlerAnswer::refusal(Code::JOIN_ROOM_FULL, "the room is full");
  // A missing or empty password in the request counts as none and so differs from any password
  // set; a room without one ignores what was sent.
  if (room.password && passwordOf(request["password"]) != room.password)
    return HandlerAnswer::refusal(Code::JOIN_ROOM_PASSWORD_ERROR, "wrong room password");
  if (state.getInt("fightCapability") < room.fightLimit)
    return HandlerAnswer::refusal(Code::NOT_ENOUGH_FIGHT, "fight capability below the room's limit");
  // Joining at the end keeps the list in order of arrival, which decides who becomes leader when
  // the leader goes.
  room.members.push_back({me, false});
  log_("team: " + me + " joins room " + std::to_string(room.rid));
  toMembers(room, Down::TEAM_ROOM_NEW_USER_JOIN,
            ok(amf::Value::object({{"userName", nameOf(me)}, {"roomUserArr", members(room)}})), me);
  syncChannel(room.channel);
  amf::Value answer = roomKeys(room);
  answer.set("roomUserArr", members(room));
  return HandlerAnswer::answer(ok(std::move(answer)));
}

// Takes the player out of the room but not out of the hall; false means there was no room. userid
// must not refer to a string inside the room's member list, as it is read again after that member
// has been erased.
bool Hall::leaveRoom(const std::string& userid) {
  Room* room = roomOf(userid);
  if (room == nullptr) return false;
  std::erase_if(room->members, [&userid](const Member& member) { return member.userid == userid; });
  log_("team: " + userid + " leaves room " + std::to_string(room->rid));
  // Copied because the room may be erased before the channel is synced.
  const std::int32_t channel = room->channel;
  if (room->members.empty()) {
    rooms_.erase(room->rid);
  } else {
    if (room->leader == userid) {
      // The member who has been there longest takes over. The new leader's flag is cleared, as
      // readyCount counts a leader without it and ready keeps it false. This must precede the
      // push, which names the leader and the ready count.
      room->leader = room->members.front().userid;
      room->members.front().ready = false;
    }
    toMembers(*room, Down::TEAM_ROOM_USER_EXIT_ROOM,
              ok(amf::Value::object({{"readyCount", readyCount(*room)},
                                     {"leaderUserId", room->leader},
                                     {"roomUserArr", members(*room)},
                                     {"userName", nameOf(userid)}})));
    // The fight may have waited for this member's end alone.
    endFightOnceAllEnded(*room);
  }
  syncChannel(channel);
  return true;
}

HandlerAnswer Hall::exitRoom(AccountState& state) {
  if (!leaveRoom(state.userid())) return HandlerAnswer::refusal(Code::JOIN_ROOM_NOT_EXIST, "not in a room");
  return HandlerAnswer::answer(ok(amf::Value::object({})));
}

HandlerAnswer Hall::kick(AccountState& state, const amf::Value& request) {
  Room* room = roomOf(state.userid());
  const std::string target = request["kickUserId"].toText();
  if (room == nullptr || room->leader != state.userid()) return HandlerAnswer::refusal(Code::NOT_KICK, "only the leader kicks");
  if (room->fighting) return HandlerAnswer::refusal(Code::NOT_KICK, "the room is fighting");
  // roomOf gives null for an unknown or roomless player, which differs from the leader's room, so
  // those are refused here too.
  if (target == state.userid() || roomOf(target) != room)
    return HandlerAnswer::refusal(Code::NOT_KICK, "no such member to remove");
  // The remaining members learn of it inside leaveRoom; the removed one is no longer in the list
  // and gets a push of its own.
  leaveRoom(target);
  send_(target, Down::TICK_TEAM_PLAYER, ok(amf::Value::object({})));
  log_("team: " + state.userid() + " removes " + target);
  return silent();  // the others, the leader too, see 30502
}

// The invited player must be in the same hall and in no room. No seat is kept: whoever accepts
// still goes through the checks of join, and the password is sent along because join asks for it.
HandlerAnswer Hall::invite(AccountState& state, const amf::Value& request) {
  Room* room = roomOf(state.userid());
  const std::string target = request["inviteUserId"].toText();
  if (room == nullptr || room->leader != state.userid())
    return HandlerAnswer::refusal(Code::INVITE_NOT_IN_CHANNEL, "only a room's leader invites");
  if (hallOf_.count(target) == 0 || hallOf_.at(target) != room->channel)
    return HandlerAnswer::refusal(Code::INVITE_NOT_IN_CHANNEL, "the invited player is not in the hall");
  if (roomOf(target) != nullptr) return HandlerAnswer::refusal(Code::INVITE_ALREADY_TEAM, "the invited player is in a room");
  const AccountState* leader = accountOf_(state.userid());
  send_(target, Down::SEND_INVITE_MESSAGE_TO_USER,
        ok(amf::Value::object({{"sender", state.userid()},
                               {"name", nameOf(state.userid())},
                               {"warriorID", leader ? leader->getInt("warriorID") : 0},
                               {"rid", room->rid},
                               {"diff", room->difficulty},
                               {"tid", room->tollgateId},
                               {"ps", passwordValue(room->password)}})));
  return silent();
}

HandlerAnswer Hall::ready(AccountState& state, const amf::Value& request) {
  Room* room = roomOf(state.userid());
  if (room == nullptr || room->fighting) return HandlerAnswer::refusal(Code::JOIN_ROOM_NOT_EXIST, "not in a waiting room");
  const bool isReady = request["isReady"].toBool();
  // Getting ready needs a count to spend in the fight; taking it back does not.
  if (isReady && state.getInt("teamCount") <= 0)
    return HandlerAnswer::refusal(Code::TEAM_COUNT_LESS_THAN_1, "no team count left");
  for (Member& member : room->members)
    if (member.userid == state.userid()) member.ready = isReady && member.userid != room->leader;
  const amf::Value body = ok(amf::Value::object({{"readyCount", readyCount(*room)}, {"roomUserArr", members(*room)}}));
  toMembers(*room, Down::PLAYER_GAME_READY, body, state.userid());
  return HandlerAnswer::answer(body);
}

// protocolId selects the setting and is also the id of the push to the other members. A value that
// is refused leaves the room as it was. Members already inside are not measured against a new
// password or limit, which join alone applies.
HandlerAnswer Hall::setting(AccountState& state, std::int32_t protocolId, const amf::Value& request) {
  Room* room = roomOf(state.userid());
  if (room == nullptr || room->leader != state.userid())
    return HandlerAnswer::refusal(Code::CREATE_ROOM_ERROR, "only the leader changes the room");
  amf::Value body;
  if (protocolId == Up::UPDATE_ROOM_PASSWORD) {
    const std::optional<std::string> password = passwordOf(request["password"]);
    if (password && !passwordAllowed(*password)) return HandlerAnswer::refusal(Code::CREATE_ROOM_ERROR, "bad password");
    // No password in the request removes the one the room had.
    room->password = password;
    body = ok(amf::Value::object({{"password", passwordValue(password)}}));
  } else if (protocolId == Up::UPDATE_ROOM_DIFFICULTY) {
    const std::int32_t difficulty = request["difficulty"].toInt();
    if (difficulty < 1 || difficulty > 5) return HandlerAnswer::refusal(Code::CREATE_ROOM_ERROR, "no such difficulty");
    room->difficulty = difficulty;
    body = ok(amf::Value::object({{"difficulty", difficulty}}));
  } else {
    // The last branch relies on addHandlers registering just three ids, which leaves the fight
    // limit here.
    const std::int32_t limit = request["fightLimit"].toInt();
    if (limit < 1) return HandlerAnswer::refusal(Code::CREATE_ROOM_ERROR, "a fight limit below 1");
    room->fightLimit = limit;
    body = ok(amf::Value::object({{"fightLimit", limit}}));
  }
  log_("team: room " + std::to_string(room->rid) + " setting " + std::to_string(protocolId) + " changed");
  toMembers(*room, protocolId, body, state.userid());
  syncChannel(room->channel);
  return HandlerAnswer::answer(body);
}

HandlerAnswer Hall::exitHall(AccountState& state) {
  leave(state.userid());
  return silent();
}

void Hall::leave(const std::string& userid) {
  // The room goes first, so that no room keeps a member without a hall. A player in neither passes
  // through without any push.
  leaveRoom(userid);
  const auto hall = hallOf_.find(userid);
  if (hall == hallOf_.end()) return;
  const std::int32_t channel = hall->second;
  hallOf_.erase(hall);
  std::erase(hallOrder_, userid);
  log_("team: " + userid + " leaves the hall");
  syncChannel(channel);
}

// The list includes the player and follows the order of entry; it is empty for someone outside the
// halls.
std::vector<std::string> Hall::channelMates(const std::string& userid) const {
  std::vector<std::string> mates;
  const auto hall = hallOf_.find(userid);
  if (hall == hallOf_.end()) return mates;
  for (const std::string& other : hallOrder_)
    if (hallOf_.at(other) == hall->second) mates.push_back(other);
  return mates;
}

// Includes the player too, and is empty without a room. It searches by itself because roomOf is
// not const.
std::vector<std::string> Hall::roomMates(const std::string& userid) const {
  std::vector<std::string> mates;
  for (const auto& [rid, room] : rooms_)
    if (std::any_of(room.members.begin(), room.members.end(), [&](const Member& m) { return m.userid == userid; }))
      for (const Member& member : room.members) mates.push_back(member.userid);
  return mates;
}

HandlerAnswer Hall::buyCount(AccountState& state) {
  const std::int32_t bought = state.getInt("teamCountBuyNum");
  // The price rises with each purchase: 10 gold for the first, 20 for the second, 30 for the
  // third.
  const std::int32_t cost = kTeamCountPrice * (bought + 1);
  if (state.getInt("gold") < cost) return HandlerAnswer::refusal(Code::GOLD_ERROR, "not enough gold for a team count");
  state.set("gold", state.getInt("gold") - cost);
  state.set("teamCountBuyNum", bought + 1);
  state.set("teamCount", state.getInt("teamCount") + 1);
  // Sent after the account has been changed, because the member entries read the new count from
  // it.
  if (Room* room = roomOf(state.userid()))
    toMembers(*room, Down::SYNC_TEAM_BUY_TEAM_COUNT, ok(amf::Value::object({{"roomUserArr", members(*room)}})),
              state.userid());
  return HandlerAnswer::answer(ok(amf::Value::object({{"gold", state.getInt("gold")},
                                                      {"teamCountBuyNum", state.getInt("teamCountBuyNum")},
                                                      {"teamCount", state.getInt("teamCount")}})));
}

// Starts the fight of the leader's room: either error and why are set and nothing has changed, or
// members lists those who fight.
Hall::Begin Hall::begin(const std::string& userid) {
  Begin out;
  Room* room = roomOf(userid);
  if (room == nullptr || room->leader != userid) {
    out.error = Code::CANT_START_FIGHT;
    out.why = "only a room's leader begins";
    return out;
  }
  const std::int32_t seats = book_->tollgates.at(room->tollgateId).seats;
  // readyCount never exceeds the number of members, so both being equal to the seats means that
  // everyone is ready. With 3 seats, 3 members of whom one is not ready give 2 and are refused.
  if (readyCount(*room) != seats || static_cast<std::int32_t>(room->members.size()) != seats) {
    out.error = Code::CANT_START_FIGHT;
    out.why = "the room is not full and ready";
    return out;
  }
  AccountState* leader = accountOf_(userid);
  // The leader is checked here because ready, which checks the others, is not needed to begin as
  // leader.
  if (leader == nullptr || leader->getInt("teamCount") <= 0) {
    out.error = Code::TEAM_COUNT_LESS_THAN_1;
    out.why = "no team count left";
    return out;
  }
  room->fighting = true;
  for (Member& member : room->members) {
    // Clearing the flags makes the members get ready anew for the next fight. With two or more
    // seats it also stops a second begin during this one, as ready refuses while the room fights.
    member.ready = false;
    // The count is spent at the start, whatever the outcome; max keeps it at 0 for a member whose
    // count is already used up.
    if (AccountState* state = accountOf_(member.userid)) state->set("teamCount", std::max(0, state->getInt("teamCount") - 1));
    out.members.push_back(member.userid);
  }
  syncChannel(room->channel);
  return out;
}

// Each member reports the own end of the fight, and one reported win makes it a win for the room.
// Reports from players without a fighting room are ignored, and a repeated report does not count
// as another member's.
void Hall::fightOver(const std::string& userid, bool won) {
  Room* room = roomOf(userid);
  if (room == nullptr || !room->fighting) return;
  room->ended.insert(userid);
  room->won = room->won || won;
  endFightOnceAllEnded(*room);
}

// Called for each report and after a member has left, and does nothing until the last missing
// report is in or its member is gone.
void Hall::endFightOnceAllEnded(Room& room) {
  if (!room.fighting) return;
  // Goes by the present members: if two of three have ended and the third leaves, the fight ends
  // for the two.
  for (const Member& member : room.members)
    if (!room.ended.contains(member.userid)) return;
  room.fighting = false;
  // The outcome is kept aside so that the room is already reset for its next fight when won_ runs.
  const bool won = room.won;
  room.ended.clear();
  room.won = false;
  // won_ may be unset, in which case a win has no further effect here. The seats are the
  // tollgate's, so they can exceed the number of members passed when someone has left during the
  // fight.
  if (won && won_) {
    std::vector<std::string> members;
    for (const Member& member : room.members) members.push_back(member.userid);
    won_(room.tollgateId, book_->tollgates.at(room.tollgateId).seats, members);
  }
  toMembers(room, Down::SYNC_FIGHT_OVER_ROOM_USERS_INFO,
            ok(amf::Value::object({{"readyCount", readyCount(room)}, {"roomUserArr", members(room)}})));
  syncChannel(room.channel);
}

}  // namespace teams
