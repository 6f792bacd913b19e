/*
 * Runs the adventure's economy and progress on the account state, with the tollgate and chapter
 * tables held in AdventureBook. chargeFight takes energy and starts the cool-down for a story
 * fight; applyWin raises the sub-tollgate count, from which medals, passed customs and chapter
 * awards follow. Progress is stored as counts per customs and as bit flags packed into bytes,
 * which flagsOf and bytesOf convert. The handlers cover buying energy, clearing the cool-down and
 * showing how far a customs has been played.
 */
#include "tools/devserver/Adventure.h"

#include <algorithm>
#include <cstdlib>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Scenario.h"

namespace amf = runtime::amf;
using json = nlohmann::json;
using Up = QXUpwardProtocol;

namespace adventure {

namespace {

amf::Value ok(amf::Value body = amf::Value::object({})) {
  body.set("result", amf::Value(888));
  return body;
}

// Lets a scenario override a number per account; a missing block, missing key or non-number gives
// the fallback.
std::int32_t setting(const AccountState& state, const char* key, std::int32_t fallback) {
  const json& block = state.adventure;
  return block.is_object() && block.contains(key) && block.at(key).is_number() ? block.at(key).get<std::int32_t>()
                                                                                 : fallback;
}

void setFlag(std::vector<bool>& flags, std::size_t at) {
  // Grows in whole bytes, so setting flag 9 makes 16 flags and bytesOf writes two full bytes.
  if (flags.size() <= at) flags.resize((at / 8 + 1) * 8, false);
  flags[at] = true;
}

bool flagAt(const std::vector<bool>& flags, std::int32_t at) {
  return at >= 0 && static_cast<std::size_t>(at) < flags.size() && flags[static_cast<std::size_t>(at)];
}

// Non-numeric entries become 0 instead of being skipped, because a value's position says which
// customs or award it belongs to.
std::vector<std::int32_t> countsOf(const json& field) {
  std::vector<std::int32_t> counts;
  if (field.is_array())
    for (const json& n : field) counts.push_back(n.is_number() ? n.get<std::int32_t>() : 0);
  return counts;
}

// Customs ids start at 1 while the list starts at 0; an id outside the list counts as nothing
// passed.
std::int32_t countAt(const std::vector<std::int32_t>& counts, std::int32_t customs) {
  return customs >= 1 && static_cast<std::size_t>(customs) <= counts.size() ? counts[static_cast<std::size_t>(customs - 1)]
                                                                              : 0;
}

// The passed sub-tollgates of each customs, seeded once from the flags: a
// customs the scenario marks passed has every sub-tollgate passed.
std::vector<std::int32_t> smallCounts(AccountState& state, const AdventureBook& book) {
  const json field = state.get("finishSmallTollgates");
  // Once the array exists it is the record, and the flags are not consulted again.
  if (field.is_array()) return countsOf(field);
  std::vector<std::int32_t> counts;
  const std::vector<bool> flags = flagsOf(state.get("finishTollgates"));
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (!flags[i]) continue;
    const auto customs = static_cast<std::int32_t>(i + 1);
    if (counts.size() < i + 1) counts.resize(i + 1, 0);
    counts[i] = static_cast<std::int32_t>(book.subTollgates(customs).size());
  }
  // Stored even when empty, since an empty array also counts as seeded.
  state.set("finishSmallTollgates", counts);
  return counts;
}

std::int32_t coolSecondsLeft(const AccountState& state, std::int64_t nowMs) {
  const std::int64_t left = state.fightCoolUntilMs - nowMs;
  // Rounds up so that 0 means the wait is really over: 1500 ms left gives 2 and 1 ms left gives 1,
  // while plain division would report 0 with time still to run.
  return left <= 0 ? 0 : static_cast<std::int32_t>((left + 999) / 1000);
}

void addCoolDown(const AccountState& state, std::int64_t nowMs, amf::Value& body) {
  const std::int32_t left = coolSecondsLeft(state, nowMs);
  body.set("fightCoolTime", left);
  body.set("fightCoolStatus", left == 0);
}

// The account's progress as the award answer carries it.
void addProgress(const AccountState& state, std::int64_t nowMs, amf::Value& award) {
  award.set("finishTollgates", scenarioValue(state.get("finishTollgates"), 0));
  award.set("finishSmallTollgates", scenarioValue(state.get("finishSmallTollgates"), 0));
  award.set("chapterAwardStateArray", scenarioValue(state.get("chapterAwardStateArray"), 0));
  award.set("energyRecoveryTime", state.getInt("energyRecoveryTime"));
  addCoolDown(state, nowMs, award);
}

HandlerAnswer recentClearance(AccountState& state, const AdventureBook& book, const amf::Value& request) {
  const std::int32_t customs = request["custom_Id"].toInt();
  const std::vector<std::int32_t> subs = book.subTollgates(customs);
  // Customs without story sub-tollgates are refused here, which also makes subs.front() below
  // valid.
  if (subs.empty()) return HandlerAnswer::refusal(NO_CUSTOMS, "no customs " + std::to_string(customs));
  const auto total = static_cast<std::int32_t>(subs.size());
  // The stored count is capped, so it cannot exceed the number of sub-tollgates in the table.
  const std::int32_t passed = std::min(countAt(smallCounts(state, book), customs), total);
  // One more sub-tollgate is open than was passed, up to the total: with 5 in all, 3 passed opens
  // 4, and 5 passed stays at 5.
  return HandlerAnswer::answer(ok(amf::Value::object(
      {{"logs", amf::Value::object({{"winnerLogs", amf::Value::array({})}, {"tollgateId", customs}})},
       {"tollgateId", subs.front()},
       {"finishSmallTollgates", passed},
       {"unsealTollgateCount", std::min(passed + 1, total)},
       {"totalTollgateCount", total}})));
}

HandlerAnswer buyEnergy(AccountState& state) {
  const std::int32_t bought = state.getInt("buyEnergyNum");
  const std::int32_t limit = setting(state, "buyEnergyLimit", 3);
  // Every check comes before the first change, so a refused purchase leaves gold, energy and price
  // as they were.
  if (bought >= limit) return HandlerAnswer::refusal(BUY_LIMIT, "energy bought " + std::to_string(bought) + " of " + std::to_string(limit));
  const std::int32_t energy = state.getInt("energy");
  const std::int32_t maxEnergy = state.getInt("maxEnergy");
  // A maxEnergy of 0 or a missing one means no ceiling, both here and when the energy is added.
  if (maxEnergy > 0 && energy >= maxEnergy) return HandlerAnswer::refusal(BUY_LIMIT, "energy is full");
  const std::int32_t price = state.getInt("buyEnergyPrice");
  const std::int32_t gold = state.getInt("gold");
  if (gold < price) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold) + " for " + std::to_string(price));
  const std::int32_t gained = energy + setting(state, "energyPerPurchase", 20);
  state.set("gold", gold - price);
  // With 90 energy, a ceiling of 100 and the default gain of 20, the result is 100 and the surplus
  // is lost.
  state.set("energy", maxEnergy > 0 ? std::min(gained, maxEnergy) : gained);
  state.set("buyEnergyNum", bought + 1);
  // The price rises with each purchase: at the default step, a purchase made for 10 sets the next
  // price to 20.
  state.set("buyEnergyPrice", price + setting(state, "priceStep", 10));
  return HandlerAnswer::answer(ok(amf::Value::object({{"buyEnergyPrice", state.getInt("buyEnergyPrice")},
                                                      {"gold", state.getInt("gold")},
                                                      {"energy", state.getInt("energy")},
                                                      {"energyRecoveryTime", state.getInt("energyRecoveryTime")},
                                                      {"buyEnergyNum", state.getInt("buyEnergyNum")}})));
}

HandlerAnswer clearCoolDown(AccountState& state, std::int64_t nowMs) {
  const std::int32_t gold = state.getInt("gold");
  if (gold < COOL_DOWN_PRICE) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  state.set("gold", gold - COOL_DOWN_PRICE);
  // Reset before addCoolDown runs, so the answer reports 0 seconds and a ready status.
  state.fightCoolUntilMs = 0;
  amf::Value body = ok(amf::Value::object({{"gold", state.getInt("gold")}}));
  addCoolDown(state, nowMs, body);
  return HandlerAnswer::answer(std::move(body));
}

}  // namespace

// The highest bit comes first, so the byte 0xA0 gives true, false, true and then five false.
// Anything not in the $bytes form gives no flags.
std::vector<bool> flagsOf(const json& field) {
  std::vector<bool> flags;
  if (!field.is_object() || !field.contains("$bytes")) return flags;
  for (const json& byte : field.at("$bytes")) {
    const auto b = byte.get<std::uint8_t>();
    for (int bit = 7; bit >= 0; --bit) flags.push_back(((b >> bit) & 1) != 0);
  }
  return flags;
}

// The inverse of flagsOf. A last group shorter than 8 is filled with zero bits, so 9 flags take
// two bytes.
json bytesOf(const std::vector<bool>& flags) {
  json bytes = json::array();
  for (std::size_t i = 0; i < flags.size(); i += 8) {
    std::uint8_t b = 0;
    for (std::size_t bit = 0; bit < 8 && i + bit < flags.size(); ++bit)
      if (flags[i + bit]) b = static_cast<std::uint8_t>(b | (0x80 >> bit));
    bytes.push_back(b);
  }
  return json{{"$bytes", bytes}};
}

// The limits are two numbers, "a,b". For "2,5", passing 5 gives 3, passing 4 gives 2, passing 2 or
// 3 gives 1 and passing 1 gives 0. The two upper grades are tested first because those counts
// normally satisfy the lower limit as well. Text without a comma gives no medal.
std::int32_t medalOf(std::int32_t passed, const std::string& limits) {
  const std::size_t comma = limits.find(',');
  if (passed <= 0 || comma == std::string::npos) return 0;
  const std::int32_t a = std::atoi(limits.substr(0, comma).c_str());
  const std::int32_t b = std::atoi(limits.substr(comma + 1).c_str());
  if (passed == b) return 3;
  if (passed == b - 1) return 2;
  return passed >= a ? 1 : 0;
}

AdventureBook AdventureBook::fromContent(const std::filesystem::path& content) {
  const std::filesystem::path base = content / "rsc/settings/base_data";
  using contenttable::number;
  std::map<std::int32_t, Tollgate> tollgates;
  for (const auto& row : contenttable::readTable(base / "tollgate_info.txt")) {
    Tollgate t;
    t.id = number(row, "tollgate_id");
    t.chapter = number(row, "chapter_id");
    t.customs = number(row, "customs_id");
    t.schedule = number(row, "schedule_id");
    t.type = number(row, "type");
    t.finishChapter = number(row, "finish_chapter");
    t.medals = contenttable::cell(row, "differentiate_id");
    tollgates[t.id] = t;
  }
  std::map<std::int32_t, Chapter> chapters;
  for (const auto& row : contenttable::readTable(base / "chapter_info.txt")) {
    Chapter c;
    // The columns are numbered from 1 (medal1_num to medal3_num), the array from 0.
    for (int i = 0; i < 3; ++i) c.medalCounts[i] = number(row, "medal" + std::to_string(i + 1) + "_num");
    chapters[number(row, "chapter_id")] = c;
  }
  return AdventureBook(std::move(tollgates), std::move(chapters));
}

AdventureBook::AdventureBook(std::map<std::int32_t, Tollgate> tollgates, std::map<std::int32_t, Chapter> chapters)
    : tollgates_(std::move(tollgates)), chapters_(std::move(chapters)) {}

// The pointer refers into the book's own map, so it must not outlive the book; null means the id
// is unknown.
const AdventureBook::Tollgate* AdventureBook::tollgate(std::int32_t id) const {
  const auto found = tollgates_.find(id);
  return found == tollgates_.end() ? nullptr : &found->second;
}

// Ids come back in schedule order, and callers rely on the front one being the customs' first
// stage. The stable sort keeps rows with equal schedules in id order.
std::vector<std::int32_t> AdventureBook::subTollgates(std::int32_t customsId) const {
  std::vector<const Tollgate*> rows;
  for (const auto& [id, t] : tollgates_)
    if (t.customs == customsId && t.schedule >= 1 && t.type == STORY_TYPE) rows.push_back(&t);
  std::stable_sort(rows.begin(), rows.end(), [](const Tollgate* a, const Tollgate* b) { return a->schedule < b->schedule; });
  std::vector<std::int32_t> ids;
  for (const Tollgate* t : rows) ids.push_back(t->id);
  return ids;
}

std::vector<const AdventureBook::Tollgate*> AdventureBook::customsOf(std::int32_t chapterId) const {
  std::map<std::int32_t, const Tollgate*> byCustoms;
  for (const auto& [id, t] : tollgates_)
    if (t.chapter == chapterId && t.schedule == 1 && t.type == STORY_TYPE) byCustoms.emplace(t.customs, &t);
  std::vector<const Tollgate*> out;
  for (const auto& [customs, t] : byCustoms) out.push_back(t);
  return out;
}

std::vector<std::int32_t> AdventureBook::randomTollgates() const {
  std::vector<std::int32_t> ids;
  // Story rows with customs 0 belong to no customs, so subTollgates finds them only if asked for
  // customs 0.
  for (const auto& [id, t] : tollgates_)
    if (t.type == STORY_TYPE && t.customs == 0) ids.push_back(id);
  return ids;
}

const AdventureBook::Chapter* AdventureBook::chapter(std::int32_t id) const {
  const auto found = chapters_.find(id);
  return found == chapters_.end() ? nullptr : &found->second;
}

// The book is captured by reference and must outlive the table; the clock is copied into each
// handler that needs it.
void addHandlers(HandlerTable& table, const AdventureBook& book, NowMs now) {
  table[Up::LOOK_RECENT_CLEARANCE] = [&book](AccountState& state, const amf::Value& request) {
    return recentClearance(state, book, request);
  };
  table[Up::BUY_ENERGY] = [](AccountState& state, const amf::Value&) { return buyEnergy(state); };
  table[Up::FIGHT_COOL_DOWN] = [now](AccountState& state, const amf::Value&) { return clearCoolDown(state, now()); };
  table[Up::FIGHT_FIRST_BATCH] = [now](AccountState& state, const amf::Value&) {
    amf::Value body = ok();
    addCoolDown(state, now(), body);
    return HandlerAnswer::answer(std::move(body));
  };
}

// Called before a fight starts. Both refusals come before any change, so a refused fight costs no
// energy. Unknown ids and random tollgates pass through uncharged, and the answer then just
// carries the current cool-down.
HandlerAnswer chargeFight(AccountState& state, const AdventureBook& book, std::int32_t tollgateId, std::int64_t nowMs) {
  amf::Value fields = amf::Value::object({});
  const AdventureBook::Tollgate* row = book.tollgate(tollgateId);
  // Random tollgates (no customs) cost a random fight instead (RandomAdventure.cpp).
  if (row != nullptr && row->type == STORY_TYPE && row->customs > 0) {
    if (coolSecondsLeft(state, nowMs) > 0)
      return HandlerAnswer::refusal(COOLING, "the fight cool-down runs " + std::to_string(coolSecondsLeft(state, nowMs)) + " s");
    const std::int32_t energy = state.getInt("energy");
    if (energy < FIGHT_ENERGY) return HandlerAnswer::refusal(NOT_ENOUGH_ENERGY, "energy " + std::to_string(energy));
    state.set("energy", energy - FIGHT_ENERGY);
    // Widened to 64 bits before multiplying, so a large setting does not overflow. With
    // fightCoolSeconds 30 the answer below says 30 and not ready; with the default 0 the next
    // fight may start at once.
    state.fightCoolUntilMs = nowMs + std::int64_t{setting(state, "fightCoolSeconds", 0)} * 1000;
  }
  addCoolDown(state, nowMs, fields);
  return HandlerAnswer::answer(std::move(fields));
}

void applyWin(AccountState& state, const AdventureBook& book, std::int32_t tollgateId, std::int64_t nowMs,
              amf::Value& award) {
  const AdventureBook::Tollgate* row = book.tollgate(tollgateId);
  // Must run before finishTollgates is stored below: seeding from flags that already include this
  // win would credit the customs with every sub-tollgate. It also gives the random-win answer a
  // stored count list to carry.
  std::vector<std::int32_t> small = smallCounts(state, book);
  std::vector<bool> passed = flagsOf(state.get("finishTollgates"));
  std::vector<bool> chapters = flagsOf(state.get("finishChapters"));
  // Any other win (a random tollgate) leaves the progress, which the answer still carries.
  if (row == nullptr || row->type != STORY_TYPE || row->customs < 1)
    return addProgress(state, nowMs, award);
  const auto at = static_cast<std::size_t>(row->customs - 1);
  if (small.size() <= at) small.resize(at + 1, 0);
  // The count is the highest schedule won, so replaying stage 2 after stage 4 leaves it at 4.
  small[at] = std::max(small[at], row->schedule);
  const std::vector<std::int32_t> subs = book.subTollgates(row->customs);
  // The medal limits are read from the customs' first stage and not from the stage just won; the
  // row itself serves only if the customs has no listed stages.
  const AdventureBook::Tollgate* first = subs.empty() ? row : book.tollgate(subs.front());
  // A customs counts as passed once it earns its lowest medal, which can be before its last stage:
  // with limits "2,5", winning stage 2 is enough.
  if (!flagAt(passed, row->customs - 1) && medalOf(small[at], first->medals) >= 1) setFlag(passed, at);
  // Each chapter has two flags and the first is set here, so chapter 3 uses flag 4, mask 0x08 of
  // the first byte.
  if (row->finishChapter != 0) setFlag(chapters, static_cast<std::size_t>(row->chapter - 1) * 2);
  // The chapter's medal awards that its medal total now reaches.
  std::vector<std::int32_t> states = countsOf(state.get("chapterAwardStateArray"));
  std::int32_t medals = 0;
  // Summed over the whole chapter from the updated counts, so the win just made is included.
  for (const AdventureBook::Tollgate* customs : book.customsOf(row->chapter))
    medals += medalOf(countAt(small, customs->customs), customs->medals);
  if (const AdventureBook::Chapter* chapter = book.chapter(row->chapter)) {
    // Three states per chapter: chapter 2 uses entries 3 to 5.
    const auto base = static_cast<std::size_t>(row->chapter - 1) * 3;
    if (states.size() < base + 3) states.resize(base + 3, 0);
    // Only a state of 0 moves to 1, so an award already past that point is not offered again. A
    // threshold of 0 or less unlocks nothing.
    for (std::size_t i = 0; i < 3; ++i)
      if (states[base + i] == 0 && chapter->medalCounts[i] > 0 && medals >= chapter->medalCounts[i]) states[base + i] = 1;
  }
  // All four fields are stored before addProgress, which builds the answer from the state and
  // would otherwise send the progress from before the win.
  state.set("finishSmallTollgates", small);
  state.set("finishTollgates", bytesOf(passed));
  state.set("finishChapters", bytesOf(chapters));
  state.set("chapterAwardStateArray", states);
  addProgress(state, nowMs, award);
}

}  // namespace adventure
