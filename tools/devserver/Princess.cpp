/*
 * Keeps an account's princesses: which are ready to fight, their skill points, the daily award
 * boxes that raise their impression and level, and the meeting with a new one after a won stage.
 * Fixed data comes from a PrincessBook, built once from the content tables and shared read-only by
 * the handlers. The princess list and the ready ids are copied out of the account state and must
 * be set again after a change, whereas the daily state is edited in place. Requests are checked
 * before anything is stored, so a refusal leaves points, gold and boxes as they were.
 */
#include "tools/devserver/Princess.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using contenttable::number;
using nlohmann::json;

namespace princess {

namespace {

// The order matches the four passive skills of a PrincessBook entry, so a slot number from slotOf
// indexes both.
constexpr const char* kSlotKeys[4] = {"skill1Point", "skill2Point", "skill3Point", "skill4Point"};
constexpr std::int32_t kStoryTollgate = 1;
// Box ids run from 1 to this number and index the "opened" list at id - 1, so that list needs as
// many entries.
constexpr std::int32_t kAwardBoxes = 5;

HandlerAnswer answered(amf::Value body) {
  body.set("result", amf::Value(888));
  return HandlerAnswer::answer(std::move(body));
}

// Gives 0 when the value is no object, the key is absent or the entry isn't a number.
std::int32_t intOf(const json& object, const char* key) {
  return object.is_object() && object.contains(key) && object[key].is_number() ? object[key].get<std::int32_t>() : 0;
}

// Returns a copy, or an empty list when none is stored. Edits are lost unless the caller sets
// "princess" again.
json princessesOf(const AccountState& state) {
  json list = state.get("princess");
  return list.is_array() ? list : json::array();
}

// The stored ids are princessId values, not userPrincessId ones. Entries that aren't numbers are
// dropped, and the set gives the ids in ascending order without repeats.
std::set<std::int32_t> readyOf(const AccountState& state) {
  std::set<std::int32_t> ready;
  const json ids = state.get("princessInfo");
  if (ids.is_array())
    for (const json& id : ids)
      if (id.is_number()) ready.insert(id.get<std::int32_t>());
  return ready;
}

amf::Value pointsOf(const json& princess) {
  std::vector<amf::Value> points;
  for (const char* key : kSlotKeys) points.emplace_back(intOf(princess, key));
  return amf::Value::array(std::move(points));
}

// The daily state, made on first use: today's group, progress, opened boxes, activity.
json& dailyOf(AccountState& state) {
  // The result refers to the account's own state, so writing through it is enough. The first box
  // starts open, and the activity of 60 decides which others can be opened.
  if (state.daily.is_null())
    state.daily = {{"group", 1}, {"progress", {3, -1, 0}}, {"opened", {true, false, false, false, false}},
                   {"activity", 60}};
  return state.daily;
}

// Packs the flags into one byte, first box in the highest bit: box 1 alone gives 0x80, boxes 1 and
// 3 give 0xA0. Entries past the eighth would not fit and are ignored.
amf::Value awardBytes(const json& opened) {
  amf::Bytes bytes(1, 0);
  for (std::size_t i = 0; i < opened.size() && i < 8; ++i)
    if (opened[i].get<bool>()) bytes[0] = static_cast<std::uint8_t>(bytes[0] | (0x80 >> i));
  return amf::Value::byteArray(std::move(bytes));
}

HandlerAnswer newReadySet(AccountState& state, const amf::Value& request) {
  const amf::Value& wanted = request["princessInfo"];
  if (!wanted.isArray()) return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "no princessInfo list");
  json princesses = princessesOf(state);
  std::set<std::int32_t> owned;
  for (const json& p : princesses) owned.insert(intOf(p, "princessId"));
  std::vector<std::int32_t> ready;
  for (const auto& id : wanted.elements()) {
    const std::int32_t princessId = id.toInt();
    // One id that isn't owned refuses the whole request, and the ready set stays as it was.
    if (!owned.count(princessId)) return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "princess not owned");
    // Repeats are dropped before the limit is tested, so [5, 5, 8] counts as two. An empty list is
    // accepted and clears the set.
    if (std::find(ready.begin(), ready.end(), princessId) == ready.end()) ready.push_back(princessId);
  }
  if (ready.size() > READY_LIMIT) return HandlerAnswer::refusal(TOO_MANY_READY, "more than two ready princesses");
  state.set("princessInfo", ready);
  std::vector<amf::Value> pairs;
  // The answer covers the owned princesses, ready or not, as [princessId, isReady] pairs.
  for (const json& p : princesses) {
    const std::int32_t princessId = intOf(p, "princessId");
    const bool isReady = std::find(ready.begin(), ready.end(), princessId) != ready.end();
    pairs.push_back(amf::Value::array({amf::Value(princessId), amf::Value(isReady)}));
  }
  return answered(amf::Value::object({{"princessInfo", amf::Value::array(std::move(pairs))}}));
}

// The slot of a skill of a princess, or -1.
int slotOf(const PrincessBook& book, std::int32_t princessId, std::int32_t skillId) {
  const auto found = book.passiveSkills.find(princessId);
  if (found == book.passiveSkills.end()) return -1;
  // Slots count from 0, and the first match wins.
  for (int slot = 0; slot < 4; ++slot)
    if (found->second[static_cast<std::size_t>(slot)] == skillId) return slot;
  return -1;
}

// Raises or takes back one point, chosen by the flag. The point goes into a copy of the list,
// which is stored only after the checks have passed.
HandlerAnswer changePoint(AccountState& state, const amf::Value& request, const PrincessBook& book, bool raise) {
  const std::int32_t userPrincessId = request["userPrincessId"].toInt();
  json princesses = princessesOf(state);
  for (json& p : princesses) {
    if (intOf(p, "userPrincessId") != userPrincessId) continue;
    const int slot = slotOf(book, intOf(p, "princessId"), request["skillId"].toInt());
    if (slot < 0) return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "not a passive skill of the princess");
    const char* key = kSlotKeys[slot];
    std::int32_t spent = 0;
    // Points are never stored as a free amount: a princess has one per level, less those in her
    // slots. Level 5 with 2, 1, 1 and 0 spent leaves one free.
    for (const char* k : kSlotKeys) spent += intOf(p, k);
    amf::Value body = amf::Value::object({{"userPrincessId", userPrincessId}});
    if (raise) {
      if (intOf(p, "lvl") - spent <= 0) return HandlerAnswer::refusal(NO_SKILL_POINT, "no free skill point");
      if (intOf(p, key) >= SLOT_MAXIMUM) return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "the slot is full");
      p[key] = intOf(p, key) + 1;
    } else {
      // Tested before the gold, so an empty slot costs nothing. Taking a point back frees it again
      // without changing the level.
      if (intOf(p, key) <= 0) return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "no point in the slot");
      const std::int32_t gold = state.getInt("gold");
      if (gold < TAKE_BACK_GOLD) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "not enough gold");
      p[key] = intOf(p, key) - 1;
      state.set("gold", gold - TAKE_BACK_GOLD);
      body.set("gold", amf::Value(gold - TAKE_BACK_GOLD));
    }
    body.set("skillInfo", pointsOf(p));
    state.set("princess", princesses);
    return answered(std::move(body));
  }
  return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "princess not owned");
}

HandlerAnswer dailyAward(AccountState& state, const amf::Value& request, const PrincessBook& book) {
  const std::int32_t box = request["dailyAwardId"].toInt();
  json& daily = dailyOf(state);
  // The range has to be tested before box - 1 is used as an index.
  if (box < 1 || box > kAwardBoxes) return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "no such award box");
  json& opened = daily["opened"];
  if (opened[static_cast<std::size_t>(box - 1)].get<bool>())
    return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "the box is already open");
  const auto need = book.boxActivity.find(box);
  // Without a content row a box needs 20 activity per step: box 3 needs 60, which the starting
  // activity meets, and box 4 needs 80. Opening a box doesn't use activity up.
  if (daily["activity"].get<std::int32_t>() < (need == book.boxActivity.end() ? box * 20 : need->second))
    return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "not enough activity for the box");
  const std::int32_t userPrincessId = request["userPrincessId"].toInt();
  json princesses = princessesOf(state);
  for (json& p : princesses) {
    if (intOf(p, "userPrincessId") != userPrincessId) continue;
    const auto gain = book.boxImpression.find(box);
    const std::int32_t add = gain == book.boxImpression.end() ? 0 : gain->second;
    std::int32_t impression = intOf(p, "impression") + add;
    std::int32_t level = intOf(p, "lvl");
    std::int32_t delta = 0;
    // An entry holds the impression needed to leave that level, and each step subtracts it, so
    // only the remainder is kept. With 100 for level 1 and 150 for level 2, an impression of 260
    // at level 1 ends as level 3 with 10 left and a delta of 2. A level without an entry, or with
    // one of 0 or less, ends the climb and the impression stays.
    for (auto exp = book.levelExp.find(level); exp != book.levelExp.end() && exp->second > 0 && impression >= exp->second;
         exp = book.levelExp.find(level)) {
      impression -= exp->second;
      ++level;
      ++delta;
    }
    p["impression"] = impression;
    p["lvl"] = level;
    // Marked only once the princess is found, so a wrong id doesn't use the box up. This writes
    // straight into the account, unlike the princess list, which still has to be set.
    opened[static_cast<std::size_t>(box - 1)] = true;
    state.set("princess", princesses);
    return answered(amf::Value::object(
        {{"currentDailyAward", awardBytes(opened)},
         {"userPrincessId", userPrincessId},
         {"add", add},
         {"upgrade", amf::Value::object({{"deltaLevel", delta}, {"exp", impression}, {"lvl", level}})}}));
  }
  return HandlerAnswer::refusal(BAD_PRINCESS_REQUEST, "princess not owned");
}

}  // namespace

PrincessBook PrincessBook::fromContent(const std::filesystem::path& content) {
  const std::filesystem::path base = content / "rsc/settings/base_data";
  PrincessBook book;
  for (const auto& row : contenttable::readTable(base / "princess_info.txt"))
    book.passiveSkills[number(row, "id")] = {number(row, "passive_skill1_id"), number(row, "passive_skill2_id"),
                                             number(row, "passive_skill3_id"), number(row, "passive_skill4_id")};
  // Links chapters to princesses and is needed only while loading. It must be filled before the
  // tollgate rows are read, which know the chapter they finish but not the princess.
  std::map<std::int32_t, std::int32_t> chapterPrincess;
  for (const auto& row : contenttable::readTable(base / "chapter_info.txt"))
    if (number(row, "princess_id") != 0) chapterPrincess[number(row, "chapter_id")] = number(row, "princess_id");
  for (const auto& row : contenttable::readTable(base / "tollgate_info.txt")) {
    const auto chapter = chapterPrincess.find(number(row, "finish_chapter"));
    // If tollgate 12 finishes chapter 2 and that chapter names princess 5, the book maps 12 to 5.
    // Rows of another type, or whose chapter has no princess, are left out.
    if (number(row, "type") == kStoryTollgate && chapter != chapterPrincess.end())
      book.tollgatePrincess[number(row, "tollgate_id")] = chapter->second;
  }
  for (const auto& row : contenttable::readTable(base / "princess_lv_exp.txt"))
    book.levelExp[number(row, "princess_lvl")] = number(row, "exp");
  // Both maps are keyed by the box id that a request names in "dailyAwardId".
  for (const auto& row : contenttable::readTable(base / "daily_award_info.txt")) {
    book.boxImpression[number(row, "id")] = number(row, "impression");
    book.boxActivity[number(row, "id")] = number(row, "need_activity");
  }
  return book;
}

// The handlers hold the book by shared pointer, so it stays alive as long as the table keeps them.
// The ready set needs no content data and goes without it.
void addHandlers(HandlerTable& table, std::shared_ptr<const PrincessBook> book) {
  table[Up::PRINCESS_NEW_REQUEST] = newReadySet;
  table[Up::PRINCESS_SKILL_UPGRADE] = [book](AccountState& state, const amf::Value& request) {
    return changePoint(state, request, *book, true);
  };
  table[Up::PRINCESS_SKILL_DOWNGRADE] = [book](AccountState& state, const amf::Value& request) {
    return changePoint(state, request, *book, false);
  };
  table[Up::DAILY_ACTIVITY_AWARD] = [book](AccountState& state, const amf::Value& request) {
    return dailyAward(state, request, *book);
  };
}

amf::Value dailyInfoPush(AccountState& state) {
  // May create the daily state, which is why the account isn't const here.
  const json& daily = dailyOf(state);
  // The group comes first, then the progress steps, one byte each. A step of -1 turns into 255, so
  // the starting state gives 1, 3, 255, 0.
  amf::Bytes task{static_cast<std::uint8_t>(daily["group"].get<std::int32_t>())};
  for (const json& step : daily["progress"]) task.push_back(static_cast<std::uint8_t>(step.get<std::int32_t>()));
  return amf::Value::object({{"result", 888},
                             {"currentDailyTask", amf::Value::byteArray(std::move(task))},
                             {"currentDailyAward", awardBytes(daily["opened"])},
                             {"currentDailyActivity", daily["activity"].get<std::int32_t>()}});
}

amf::Value fightPrincesses(const AccountState& state) {
  const std::set<std::int32_t> ready = readyOf(state);
  std::vector<amf::Value> out;
  for (const json& p : princessesOf(state)) {
    // Filters the owned list by the ready ids, so the result keeps the owned order and a ready id
    // without a princess adds nothing.
    if (!ready.count(intOf(p, "princessId"))) continue;
    out.push_back(amf::Value::object({{"userPrincessId", intOf(p, "userPrincessId")},
                                      {"princessId", intOf(p, "princessId")},
                                      {"lvl", intOf(p, "lvl")},
                                      {"isReady", true},
                                      {"skill1Point", intOf(p, "skill1Point")},
                                      {"skill2Point", intOf(p, "skill2Point")},
                                      {"skill3Point", intOf(p, "skill3Point")},
                                      {"impression", intOf(p, "impression")}}));
  }
  return amf::Value::array(std::move(out));
}

std::optional<amf::Value> meetAfterWin(AccountState& state, const PrincessBook& book, std::int32_t tollgateId,
                                       bool firstWin) {
  const auto met = book.tollgatePrincess.find(tollgateId);
  // Gives nothing for a repeated win or a tollgate that brings no princess, and the account stays
  // unchanged.
  if (!firstWin || met == book.tollgatePrincess.end()) return std::nullopt;
  json princesses = princessesOf(state);
  std::int32_t nextUserId = 600;
  // One pass does two jobs: it stops if she is already owned, and it finds the highest user id.
  // Starting from 600, the first princess gets 601; with 601 and 604 held the next is 605.
  for (const json& p : princesses) {
    if (intOf(p, "princessId") == met->second) return std::nullopt;
    nextUserId = std::max(nextUserId, intOf(p, "userPrincessId"));
  }
  const json princess = {{"userPrincessId", nextUserId + 1}, {"princessId", met->second}, {"lvl", 1}, {"impression", 0},
                         {"skill1Point", 0}, {"skill2Point", 0}, {"skill3Point", 0}, {"skill4Point", 0}};
  princesses.push_back(princess);
  state.set("princess", princesses);
  std::vector<amf::Value> ready;
  // The new princess isn't made ready by the meeting; the push repeats the ready ids already
  // stored.
  for (const std::int32_t id : readyOf(state)) ready.emplace_back(id);
  return amf::Value::object({{"result", 888},
                             {"princess", amf::Value::object({{"userPrincessId", nextUserId + 1},
                                                              {"princessId", met->second},
                                                              {"lvl", 1},
                                                              {"impression", 0},
                                                              {"skill1Point", 0},
                                                              {"skill2Point", 0},
                                                              {"skill3Point", 0},
                                                              {"skill4Point", 0}})},
                             {"princessInfo", amf::Value::array(std::move(ready))}});
}

}  // namespace princess
