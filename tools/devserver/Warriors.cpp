/*
 * Turns warrior requests into changes of the account state and the answers to them. Handlers that
 * touch the "warriors" list edit a local copy and store it back at the end, so a refusal returned
 * earlier leaves the account as it was. Recruiting and dismissing share one function, and the
 * "isReady" marks it writes are what the fight data is later filled from. Slots and renames also
 * spend gold, which is checked before anything is written. Meetings add scenario warriors to the
 * same list and attach a push to the answer.
 */
#include "tools/devserver/Warriors.h"

#include <algorithm>

#include "data/QXBannedWords.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Files.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using json = nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;
using warriorrecords::warriorOf;

namespace warriors {

namespace {

// Entries that are not objects are passed over first, because value() throws on them; a missing
// "isReady" counts as not ready.
std::size_t readyCount(const json& list) {
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](const json& w) { return w.is_object() && w.value("isReady", false); }));
}

// Both limits apply only when the mark would really change, so a repeated request succeeds. With
// eight ready, readying one of those eight again is accepted, while a ninth warrior is refused.
HandlerAnswer setReady(AccountState& state, const amf::Value& request, bool ready) {
  json list = state.get("warriors");
  if (!list.is_array()) list = json::array();
  const std::int32_t id = request["userWarriorId"].toInt();
  json* warrior = warriorOf(list, id);
  if (warrior == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no warrior " + std::to_string(id));
  if (ready && !warrior->value("isReady", false) && readyCount(list) >= MAX_READY)
    return HandlerAnswer::refusal(TOO_MANY_READY, "eight warriors are ready");
  // The count includes this warrior, so 1 means that standing it down would leave nobody ready.
  if (!ready && warrior->value("isReady", false) && readyCount(list) <= 1)
    return HandlerAnswer::refusal(LAST_READY, "the last ready warrior");
  (*warrior)["isReady"] = ready;
  // The edit above went into the local list and reaches the account only through this call.
  state.set("warriors", list);
  return HandlerAnswer::answer(ok(amf::Value::object({{"userWarriorId", id}})));
}

// The price follows the number already bought: 50 for the first slot, 100 for the second, and at
// two the request is refused before the gold is looked at. The old count stays in a local, so the
// writes and the answer all use the same price.
HandlerAnswer buySlot(AccountState& state, const amf::Value&) {
  const std::int32_t bought = state.getInt("addRecruitNum");
  if (bought >= MAX_BOUGHT_SLOTS) return HandlerAnswer::refusal(SLOTS_BOUGHT, "both slots bought");
  const std::int32_t gold = state.getInt("gold");
  if (gold < slotPrice(bought)) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  state.set("gold", gold - slotPrice(bought));
  state.set("addRecruitNum", bought + 1);
  return HandlerAnswer::answer(ok(amf::Value::object({{"addRecruitNum", bought + 1}, {"gold", gold - slotPrice(bought)}})));
}

// An empty name counts as blank too, since all_of is true for an empty range.
bool blank(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// All checks come before the first write: the name, then the warrior, then the gold. Exactly
// RENAME_PRICE gold is enough and leaves 0.
HandlerAnswer rename(AccountState& state, const amf::Value& request, const QXBannedWords& banned) {
  // A field that is not a string becomes an empty name and is refused just below.
  const std::string name(request["warrior_name"].isString() ? request["warrior_name"].text() : std::string_view());
  if (blank(name)) return HandlerAnswer::refusal(EMPTY_NAME, "empty or blank name");
  // The check runs on a lower-cased copy, while the name is stored and answered with its capitals
  // as sent.
  if (banned.mask(QXBannedWords::toLower(name)).find(QXBannedWords::MASK) != std::string::npos)
    return HandlerAnswer::refusal(BANNED_NAME, "banned word in the name");
  json list = state.get("warriors");
  if (!list.is_array()) list = json::array();
  // The id field is spelled differently here from the one setReady reads.
  const std::int32_t id = request["user_warrior_id"].toInt();
  json* warrior = warriorOf(list, id);
  if (warrior == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no warrior " + std::to_string(id));
  const std::int32_t gold = state.getInt("gold");
  if (gold < RENAME_PRICE) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  (*warrior)["warriorName"] = name;
  state.set("warriors", list);
  state.set("gold", gold - RENAME_PRICE);
  return HandlerAnswer::answer(ok(amf::Value::object({{"gold", gold - RENAME_PRICE}, {"warriorName", name}})));
}

// Converts scenario JSON recursively, so nested arrays and objects keep their shape; whatever
// matches no branch, such as null, becomes an AMF null.
amf::Value toValue(const json& value) {
  if (value.is_boolean()) return amf::Value(value.get<bool>());
  // Must stand before the is_number test, which is true for integers as well and would turn them
  // into doubles.
  if (value.is_number_integer()) return amf::Value(value.get<std::int32_t>());
  if (value.is_number()) return amf::Value(value.get<double>());
  if (value.is_string()) return amf::Value(value.get<std::string>());
  if (value.is_array()) {
    std::vector<amf::Value> out;
    for (const json& element : value) out.push_back(toValue(element));
    return amf::Value::array(std::move(out));
  }
  if (value.is_object()) {
    amf::Value out = amf::Value::object({});
    for (const auto& [key, element] : value.items()) out.set(key, toValue(element));
    return out;
  }
  return amf::Value::null();
}

HandlerAnswer meet(AccountState& state, const amf::Value&) {
  HandlerAnswer answer = HandlerAnswer::answer(ok(amf::Value::object({})));
  json list = state.get("warriors");
  if (!list.is_array()) list = json::array();
  const std::int32_t level = state.getInt("manorLvl");
  std::vector<amf::Value> met;
  // A manor at level 5 meets the entries for levels 3 and 5, while one for level 6 waits for a
  // later request.
  for (const json& meeting : state.meetings) {
    const json& warrior = meeting["warrior"];
    if (intOf(meeting["level"]) > level || !warrior.is_object()) continue;
    // The list already holds the warriors added earlier in this loop, so an id that occurs twice
    // among the meetings is met once.
    if (warriorOf(list, intOf(warrior["userWarriorId"])) != nullptr) continue;
    list.push_back(warrior);
    met.push_back(toValue(warrior));
  }
  // With nobody new, the plain answer goes out without a push and the account is not written.
  if (met.empty()) return answer;
  state.set("warriors", list);
  answer.pushes.emplace_back(QXDownwardProtocol::MEET_WARRIOR,
                             ok(amf::Value::object({{"meet_warriors", amf::Value::array(std::move(met))}})));
  return answer;
}

// A fight warrior object from a login warrior object.
amf::Value fightWarrior(const json& warrior) {
  // Absent numbers become 0, so every key in the list is present in the result.
  amf::Value out = amf::Value::object({});
  for (const char* key : {"warriorId", "userWarriorId", "lvl", "talent1", "talent2", "talent3", "talent4",
                          "attackPotential", "skillPotential", "hitPointPotential", "defencePotential", "lastAttackPot",
                          "lastSkillPot", "lastHpPot", "lastDefencePot"})
    out.set(key, amf::Value(intOf(warrior.value(key, json(0)))));
  out.set("warriorName", amf::Value(warrior.value("warriorName", std::string())));
  // The login's "currentSkin" changes its spelling here, and its default is 1 rather than 0.
  out.set("current_skin", amf::Value(intOf(warrior.value("currentSkin", json(1)))));
  return out;
}

}  // namespace

// The rename handler shares ownership of the word list, which therefore lives as long as the table
// entry. It is dereferenced on each rename, so it must not be null.
void addHandlers(HandlerTable& table, std::shared_ptr<const QXBannedWords> bannedWords) {
  table[Up::WARRIOR_RECRUIT] = [](AccountState& state, const amf::Value& r) { return setReady(state, r, true); };
  table[Up::WARRIOR_FIRE] = [](AccountState& state, const amf::Value& r) { return setReady(state, r, false); };
  table[Up::ADD_RECRUIT_WARRIOR_LIMIT] = buySlot;
  table[Up::UPDATE_WARRIOR_NAME] = [banned = std::move(bannedWords)](AccountState& state, const amf::Value& r) {
    return rename(state, r, *banned);
  };
  table[Up::MEETTING_WARRIOR] = meet;
}

amf::Value withReadyWarriors(const AccountState& state, amf::Value fightInfo) {
  const json list = state.get("warriors");
  // Only the account's own fight data is changed; an answer for another user id passes through as
  // it came.
  if (!list.is_array() || fightInfo["userId"].toText() != state.userid()) return fightInfo;
  std::vector<amf::Value> scripted;
  const amf::Elements& held = fightInfo["warriors"].elements();
  scripted.assign(held.begin(), held.end());
  std::vector<amf::Value> ready;
  // The result follows the order of the account's list, not the script's. With 1 and 2 scripted
  // and 2 and 3 ready, warrior 1 drops out, 2 keeps its scripted object and 3 is built by
  // fightWarrior.
  for (const json& warrior : list) {
    if (!warrior.is_object() || !warrior.value("isReady", false)) continue;
    const std::int32_t id = intOf(warrior["userWarriorId"]);
    const auto kept = std::find_if(scripted.begin(), scripted.end(),
                                   [id](const amf::Value& w) { return w["userWarriorId"].toInt() == id; });
    amf::Value fighting = kept != scripted.end() ? *kept : fightWarrior(warrior);
    // A name given since the login goes into the fight too.
    if (warrior.contains("warriorName")) fighting.set("warriorName", amf::Value(warrior["warriorName"].get<std::string>()));
    ready.push_back(std::move(fighting));
  }
  fightInfo.set("warriors", amf::Value::array(std::move(ready)));
  return fightInfo;
}

std::shared_ptr<const QXBannedWords> contentBannedWords() {
  const std::optional<std::string> text = runtime::readRegularFile(QX_DEVSERVER_BANNED_WORDS);
  // A failed read is not an error here: parsing goes on with empty text, so the caller still gets
  // a list.
  return QXBannedWords::parse(text.value_or(""));
}

}  // namespace warriors
