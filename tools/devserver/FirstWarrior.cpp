/*
 * Answers an account's choice of its first warrior and puts the chosen name into fight data.
 * addHandlers reads the offered warriors once and stores them in the handler together with the
 * name lookup and the banned words. On each request choose checks the name, then the warrior, then
 * what the account holds, and writes the account state only after every check has passed.
 * withChosenName later reads the stored name back from that state.
 */
#include "tools/devserver/FirstWarrior.h"

#include <algorithm>

#include "data/QXBannedWords.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using json = nlohmann::json;

namespace firstwarrior {

namespace {

// The offered warriors' rows of the warrior table, by warrior id.
std::map<std::int32_t, contenttable::Row> offeredWarriors() {
  const std::string base = QX_DEVSERVER_BASE_DATA;
  std::set<std::int32_t> offered;
  for (const auto& row : contenttable::readTable(base + "/first_warrior.txt"))
    offered.insert(contenttable::number(row, "warrior_id"));
  std::map<std::int32_t, contenttable::Row> out;
  for (const auto& row : contenttable::readTable(base + "/warrior_info.txt")) {
    const std::int32_t id = contenttable::number(row, "warrior_id");
    // An offered id without a row in the warrior table never enters the map, so choose refuses it
    // as not offered.
    if (offered.count(id) != 0) out[id] = row;
  }
  return out;
}

bool blank(const std::string& name) {
  // all_of is true for an empty range, so an empty name counts as blank too.
  return std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// A login warrior object for a new warrior of ROW: level 1, ready, won over.
json newWarrior(const contenttable::Row& row) {
  const auto number = [&row](const char* column) { return contenttable::number(row, column); };
  // Every account's first warrior gets the same userWarriorId. It cannot clash within an account,
  // because choose refuses one that already holds warriors.
  return json{{"warriorId", number("warrior_id")}, {"userWarriorId", FIRST_USER_WARRIOR_ID},
              {"warriorName", contenttable::cell(row, "name")}, {"lvl", 1}, {"exp", 0}, {"isReady", true},
              {"impression", number("impression_threshold")}, {"trainingCountDown", 0}, {"currentSkin", 1},
              {"skin1", true}, {"skin2", false}, {"skin3", false}, {"skin4", false}, {"skin5", false},
              {"attackPotential", number("attack_potential")}, {"skillPotential", number("skill_potential")},
              {"hitPointPotential", number("hit_point_potential")}, {"defencePotential", number("defence_potential")},
              {"lastAttackPot", 0}, {"lastSkillPot", 0}, {"lastHpPot", 0}, {"lastDefencePot", 0},
              {"silverCount", 0}, {"goldCount", 0}, {"talent1", 0}, {"talent2", 0}, {"talent3", 0}, {"talent4", 0}};
}

HandlerAnswer choose(AccountState& state, const amf::Value& request, const TakenNames& taken,
                     const QXBannedWords& banned, const std::map<std::int32_t, contenttable::Row>& offered) {
  // A missing name or one that is not a string becomes empty and is refused by the next check.
  const std::string name(request["userName"].isString() ? request["userName"].text() : std::string_view());
  if (blank(name)) return HandlerAnswer::refusal(NAME_EMPTY, "empty or blank name");
  // The lookup is optional: an empty function skips this check, since calling it would throw.
  if (taken && taken(state.userid()).count(name) != 0) return HandlerAnswer::refusal(NAME_TAKEN, "name " + name + " taken");
  // Only the copy being checked is lowered, so banned words match in any case while the name is
  // stored as it was typed. A mask in the result shows that a word was hit.
  if (banned.mask(QXBannedWords::toLower(name)).find(QXBannedWords::MASK) != std::string::npos)
    return HandlerAnswer::refusal(BANNED_NAME, "banned word in the name");
  const std::int32_t id = request["warriorId"].toInt();
  const auto row = offered.find(id);
  if (row == offered.end()) return HandlerAnswer::refusal(NOT_OFFERED, "warrior " + std::to_string(id) + " not offered");
  const json held = state.get("warriors");
  // An account whose "warriors" is absent or an empty array may still choose; one entry is enough
  // to refuse.
  if (held.is_array() && !held.empty()) return HandlerAnswer::refusal(ALREADY_CHOSEN, "the account holds warriors");
  const json warrior = newWarrior(row->second);
  state.set("warriors", json::array({warrior}));
  state.set("userName", name);
  state.set("nickName", name);
  state.set("picWarriorId", id);
  json skins = state.get("statuary");
  // Gives the answer an array even when the account has no "statuary"; the state itself is not
  // changed by this.
  if (!skins.is_array()) skins = json::array();
  return HandlerAnswer::answer(warriorrecords::ok(amf::Value::object({
      {"userName", amf::Value(name)},
      {"warriorId", amf::Value(id)},
      {"warriors", scenarioValue(json::array({warrior}), 0)},
      {"statuary", scenarioValue(skins, 0)},
  })));
}

}  // namespace

void addHandlers(HandlerTable& table, TakenNames taken, std::shared_ptr<const QXBannedWords> bannedWords) {
  // offeredWarriors() runs here, when the handler is created, so later edits to the tables do not
  // reach it. The banned words are dereferenced on each request that gets as far as choose, so the
  // pointer must not be null.
  table[QXUpwardProtocol::CHOOSE_INIT_WARRIOR] = [taken = std::move(taken), banned = std::move(bannedWords),
                                                  offered = offeredWarriors()](AccountState& state, const amf::Value& r) {
    return choose(state, r, taken, *banned, offered);
  };
}

amf::Value withChosenName(const AccountState& state, amf::Value fightInfo) {
  const json name = state.get("userName");
  // Changes only the record of this account's own user; other players' records, and an account
  // with no name stored, come back as they were.
  if (name.is_string() && fightInfo["userId"].toText() == state.userid()) fightInfo.set("userName", amf::Value(name.get<std::string>()));
  return fightInfo;
}

}  // namespace firstwarrior
