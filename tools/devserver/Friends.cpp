/*
 * Answers the friend list, delete, candidate and add requests from rows kept as JSON in
 * AccountState::friends. The handlers reach those rows through friendsOf, which fills them in on
 * first use, so it does not matter which request comes first. Candidates are worked out anew for
 * each request, and an add accepts nothing outside them. The Directory links accounts to one
 * another; with its functions unset, just the bots can be offered.
 */
#include "tools/devserver/Friends.h"

#include <algorithm>
#include <utility>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"

namespace amf = runtime::amf;
using nlohmann::json;
using Up = QXUpwardProtocol;

namespace friends {

namespace {

amf::Value ok(amf::Value body) {
  body.set("result", amf::Value(888));
  return body;
}

// Five friends: two pages of the panel's four rows.
json demoFriends() {
  // The ids must be strings: holds and friendRow read them with a string default, and value()
  // throws on a number there. An id listed here and in botCandidates would hide that bot until the
  // friend is deleted.
  return json::parse(R"([
    {"id": "20001", "name": "晨风骑士", "level": 18, "imgID": 10001, "vipLvl": 3, "fightCapability": 1999},
    {"id": "20002", "name": "月", "level": 9, "imgID": 10002, "vipLvl": 0, "fightCapability": 999},
    {"id": "20003", "name": "<b>红帽子</b>的守护者", "level": 25, "imgID": 99999, "vipLvl": 1, "fightCapability": 1000},
    {"id": "20004", "name": "雪原猎手", "level": 31, "imgID": 10003, "vipLvl": 0, "fightCapability": 5230},
    {"id": "20005", "name": "远方旅人", "level": 12, "imgID": 10001, "vipLvl": 2, "fightCapability": 320}
  ])");
}

// Players the server recommends besides the scenario's accounts.
json botCandidates() {
  return json::parse(R"([
    {"id": "20006", "name": "星河旅者", "level": 14, "imgID": 10002, "vipLvl": 0, "fightCapability": 760},
    {"id": "20007", "name": "<i>夜</i>枭", "level": 22, "imgID": 10003, "vipLvl": 1, "fightCapability": 2100}
  ])");
}

// Null means the list was never touched. A list emptied by deletes is an empty array, not null, so
// the demo friends do not come back.
json& friendsOf(AccountState& state) {
  if (state.friends.is_null()) state.friends = demoFriends();
  return state.friends;
}

bool holds(const json& rows, const std::string& id) {
  return std::any_of(rows.begin(), rows.end(), [&](const json& row) { return row.value("id", "") == id; });
}

// The friend row of an account, from its login fields.
json rowOf(const AccountState& state) {
  const json name = state.get("nickName");
  const json warriors = state.get("warriors");
  std::int32_t imgID = 0;
  // The picture is the first warrior's id; an account without warriors keeps 0.
  if (warriors.is_array() && !warriors.empty() && warriors[0].is_object()) imgID = warriors[0].value("warriorId", 0);
  return {{"id", state.userid()},
          {"name", name.is_string() ? name.get<std::string>() : state.userid()},
          {"level", state.getInt("manorLvl")},
          {"imgID", imgID},
          {"vipLvl", state.getInt("vipLvl")},
          {"fightCapability", state.getInt("fightCapability")}};
}

// The order of the elements is the format: id, name, level, picture, VIP level, fight capability,
// then a fixed byte array. A field put in the middle would shift those after it.
amf::Value friendRow(const json& row) {
  return amf::Value::array({amf::Value(row.value("id", "")), amf::Value(row.value("name", "")),
                            amf::Value(row.value("level", 0)), amf::Value(row.value("imgID", 0)),
                            amf::Value(row.value("vipLvl", 0)), amf::Value(row.value("fightCapability", 0)),
                            amf::Value::byteArray({0, 3, 0xFF, 0xFF})});
}

amf::Value friendRows(const json& rows) {
  std::vector<amf::Value> out;
  for (const json& row : rows) out.push_back(friendRow(row));
  return amf::Value::array(std::move(out));
}

// The candidates of a player: other accounts, then bots, none already a friend.
json candidatesOf(AccountState& state, const Directory& directory) {
  json rows = json::array();
  // Going through friendsOf seeds an untouched account first, so its demo friends are filtered out
  // too.
  const json& held = friendsOf(state);
  if (directory.all)
    for (AccountState* other : directory.all())
      if (other != nullptr && other->userid() != state.userid() && !holds(held, other->userid())) rows.push_back(rowOf(*other));
  for (const json& bot : botCandidates())
    if (!holds(held, bot.value("id", ""))) rows.push_back(bot);
  return rows;
}

HandlerAnswer addFriends(AccountState& state, const amf::Value& request, const Directory& directory) {
  // A snapshot taken before the loop, so the iterators into it stay valid while held grows. As it
  // is not refreshed, the holds test below has to catch repeats: for "20006", "20006", "x" the
  // first is added, the second is already held and the third is no candidate.
  const json candidates = candidatesOf(state, directory);
  json& held = friendsOf(state);
  std::vector<amf::Value> added;
  const amf::Value& ids = request["addUserId"];
  for (const amf::Value& asked : ids.elements()) {
    const std::string id(asked.isString() ? asked.text() : std::string_view());
    const auto candidate = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const json& row) { return row.value("id", "") == id; });
    if (candidate == candidates.end() || holds(held, id)) continue;
    held.push_back(*candidate);
    added.push_back(friendRow(*candidate));
    // Friendship goes both ways between accounts.
    if (AccountState* other = directory.byId ? directory.byId(id) : nullptr) {
      // This may seed the other account's list before the row goes in. It is never the player's
      // own list, since candidatesOf leaves the player out.
      json& theirs = friendsOf(*other);
      if (!holds(theirs, state.userid())) theirs.push_back(rowOf(state));
    }
  }
  // Read before added is moved into the answer, after which its content can no longer be relied
  // on.
  const bool any = !added.empty();
  return HandlerAnswer::answer(ok(amf::Value::object({{"state", any}, {"addFriendProp", amf::Value::array(std::move(added))}})));
}

HandlerAnswer deleteFriend(AccountState& state, const amf::Value& request) {
  const std::string gone = request["delUserId"].toText();
  json& held = friendsOf(state);
  const auto row = std::find_if(held.begin(), held.end(), [&](const json& r) { return r.value("id", "") == gone; });
  // Kept as a flag because the erase invalidates row. An unknown id is answered with state false,
  // not with a refusal.
  const bool removed = row != held.end();
  if (removed) held.erase(row);
  return HandlerAnswer::answer(ok(amf::Value::object({{"state", removed}, {"delUserId", gone}})));
}

}  // namespace

void addHandlers(HandlerTable& table, Directory directory) {
  table[Up::SHOW_USER_FRIEND_LIST] = [](AccountState& state, const amf::Value&) {
    return HandlerAnswer::answer(ok(amf::Value::object({{"friendArr", friendRows(friendsOf(state))}})));
  };
  table[Up::DELETE_USER_FRIEND] = deleteFriend;
  // The directory is captured by value, as the handler outlives this call.
  table[Up::SHOW_CAN_ADD_USER_LIST] = [directory](AccountState& state, const amf::Value&) {
    std::vector<amf::Value> rows;
    for (const json& row : candidatesOf(state, directory))
      rows.push_back(amf::Value::array({amf::Value(row.value("id", "")), amf::Value(row.value("name", "")),
                                        amf::Value(row.value("level", 0))}));
    return HandlerAnswer::answer(ok(amf::Value::object({{"canAddFriendList", amf::Value::array(std::move(rows))}})));
  };
  table[Up::ADD_USER_FRIEND] = [directory](AccountState& state, const amf::Value& request) {
    return addFriends(state, request, directory);
  };
}

std::vector<std::pair<std::int32_t, amf::Value>> socialPushes() {
  std::vector<amf::Value> ids;
  for (int i = 1; i <= 10; ++i) ids.emplace_back("trip-" + std::to_string(i));
  // The credited player, 20006, is the first row of botCandidates, and the name below matches that
  // row.
  return {{QXDownwardProtocol::FRIENDS_TRIP_REQUEST_IDS,
           ok(amf::Value::object({{"friendsTripRequestIds", amf::Value::array(std::move(ids))}}))},
          {QXDownwardProtocol::NEW_TRIP_REQUEST, ok(amf::Value::object({{"newTripRequestId", "trip-new"}}))},
          {QXDownwardProtocol::TO_CONTRIBUTION,
           ok(amf::Value::object({{"obj", amf::Value::object({{"contribution", 30}, {"accepterIdStr", "20006"}})},
                                  {"tinyUrl", ""},
                                  {"name", "星河旅者"}}))}};
}

}  // namespace friends
