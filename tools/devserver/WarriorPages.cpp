/*
 * Answers the warrior training, potential and cultivation requests by working on the account
 * state. The handlers share one pattern: copy the "warriors" list, find the warrior in the copy,
 * refuse before anything is charged, then change the copy and store it back with the new purse.
 * Training ends live apart from the list, in the state's trainingEndsMs, and the seconds in the
 * warrior objects are derived from them. Content tables, clock and random generator sit in one
 * shared object that addHandlers builds and the registered lambdas keep alive.
 */
#include "tools/devserver/WarriorPages.h"

#include <algorithm>
#include <memory>
#include <random>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using json = nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;
using warriorrecords::warriorOf;

namespace warriorpages {

namespace {

// Gives a copy, so an edit reaches the account only through a later state.set("warriors", ...). A
// missing or malformed field becomes an empty list, which makes the warrior lookup fail and the
// request end in NOT_HELD.
json warriorsOf(const AccountState& state) {
  json list = state.get("warriors");
  return list.is_array() ? list : json::array();
}


std::int32_t secondsLeft(const AccountState& state, std::int32_t id, std::int64_t nowMs) {
  return warriorrecords::secondsLeft(state.trainingEndsMs, id, nowMs);
}

// One instance serves all the accounts handled by the table. Drawing advances the generator, which
// is why the handlers that roll need it non-const.
struct Pages {
  PagesBook book;
  NowMs nowMs;
  std::mt19937 random{std::random_device{}()};
};

// Experience is credited in full at the start; the count-down only blocks the warrior and occupies
// a slot until it ends.
HandlerAnswer train(AccountState& state, const amf::Value& request, Pages& pages) {
  const std::int64_t now = pages.nowMs();
  // Has to come before the list is copied: the copy is stored back below and would otherwise
  // overwrite the refreshed count-downs with old ones.
  updateCountDowns(state, now);
  json list = warriorsOf(state);
  const std::int32_t id = request["userWarriorId"].toInt();
  const std::int32_t type = request["trainType"].toInt();
  json* warrior = warriorOf(list, id);
  if (warrior == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no warrior " + std::to_string(id));
  if (type != 2 && type != 4 && type != 5) return HandlerAnswer::refusal(CANNOT_TRAIN, "training type " + std::to_string(type));
  if (!warrior->value("isReady", false)) return HandlerAnswer::refusal(CANNOT_TRAIN, "warrior not ready");
  if (secondsLeft(state, id, now) > 0) return HandlerAnswer::refusal(IN_TRAINING, "warrior in training");
  const std::int32_t manor = state.getInt("manorLvl");
  std::int32_t level = intOf((*warrior)["lvl"]);
  std::int32_t exp = intOf((*warrior)["exp"]);
  // Matches the cap applied after the gain. If the manor level needs 100, a warrior there with 99
  // is refused and one with 98 may still train. A level without a table row needs 0, so at the
  // manor level it is refused too.
  if (level > manor || (level == manor && exp + 1 >= pages.book.need(level)))
    return HandlerAnswer::refusal(CANNOT_TRAIN, "warrior at the manor level");
  std::int32_t training = 0;
  // Counts running trainings by the clock rather than by the stored seconds, so one that has just
  // ended frees its slot at once.
  for (const json& w : list)
    if (w.is_object() && w.value("isReady", false) && secondsLeft(state, intOf(w["userWarriorId"]), now) > 0) ++training;
  const std::int32_t vip = pages.book.vipOf(state.getInt("rechargeGold"));
  if (training >= trainSlots(vip, state.getInt("addTrainSlot")))
    return HandlerAnswer::refusal(CANNOT_TRAIN, "every training slot in use");
  std::int32_t silver = state.getInt("silver");
  std::int32_t gold = state.getInt("gold");
  // Type 2 is paid in silver by warrior level; types 4 and 5 have fixed gold prices.
  if (type == 2) {
    if (silver < trainSilver(level)) return HandlerAnswer::refusal(NOT_ENOUGH_SILVER, "silver " + std::to_string(silver));
    silver -= trainSilver(level);
  } else {
    if (gold < trainGold(type)) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
    gold -= trainGold(type);
  }
  // The gain depends on the manor level, not on the warrior's own.
  const std::int32_t added = trainExp(type, manor);
  const std::int32_t oldLevel = level;
  // One gain can cross several levels, the rest carrying over. With manor level 5, type 2 adds
  // 150: a warrior of level 3 with 80 has 230, and if levels 3 and 4 need 100 and 120 it ends at
  // level 5 with 10. The test for a positive need stops at a level without a row, which would
  // otherwise be passed for nothing.
  exp += added;
  while (level < manor && pages.book.need(level) > 0 && exp >= pages.book.need(level)) exp -= pages.book.need(level++);
  // At the manor level a warrior keeps one point short of the next level.
  if (level == manor && pages.book.need(level) > 0) exp = std::min(exp, pages.book.need(level) - 1);
  (*warrior)["lvl"] = level;
  (*warrior)["exp"] = exp;
  (*warrior)["trainingCountDown"] = trainSeconds(type);
  // This end time is what later requests are checked against; the seconds written to the object
  // are only its copy for the client.
  state.trainingEndsMs[id] = now + std::int64_t{trainSeconds(type)} * 1000;
  state.set("warriors", list);
  state.set("silver", silver);
  state.set("gold", gold);
  return HandlerAnswer::answer(ok(amf::Value::object({{"userWarriorId", id},
                                                      {"addExp", added},
                                                      {"addLvl", level - oldLevel},
                                                      {"exp", exp},
                                                      {"lvl", level},
                                                      {"gold", gold},
                                                      {"silver", silver},
                                                      {"trainingCountDown", trainSeconds(type)}})));
}

// Ends the wait only. The experience was already given when the training began, so neither level
// nor experience changes here.
HandlerAnswer clearTraining(AccountState& state, const amf::Value& request, Pages& pages) {
  const std::int64_t now = pages.nowMs();
  json list = warriorsOf(state);
  const std::int32_t id = request["userWarriorId"].toInt();
  json* warrior = warriorOf(list, id);
  if (warrior == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no warrior " + std::to_string(id));
  // Registers an end for a count-down that so far exists only in the warrior object. Without it
  // such a warrior would show 0 seconds left and be refused as not training.
  updateCountDowns(state, now);
  const std::int32_t left = secondsLeft(state, id, now);
  if (left <= 0) return HandlerAnswer::refusal(CANNOT_TRAIN, "warrior not training");
  const std::int32_t speedCount = state.getInt("speedTrainingCount");
  // The count before this purchase sets the price: 28800 seconds left with a count of 2 cost 8 * 5
  // + 2 = 42 gold, and the next one starts from a count of 3.
  const std::int32_t price = speedGold(left, speedCount);
  const std::int32_t gold = state.getInt("gold");
  if (gold < price) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  // An end equal to the current time already counts as over, so the slot is free from this moment.
  state.trainingEndsMs[id] = now;
  (*warrior)["trainingCountDown"] = 0;
  state.set("warriors", list);
  state.set("gold", gold - price);
  state.set("speedTrainingCount", speedCount + 1);
  const auto nowSeconds = static_cast<std::int32_t>(now / 1000);
  state.set("lastSpeedTrainingTime", nowSeconds);
  return HandlerAnswer::answer(ok(amf::Value::object({{"userWarriorId", id},
                                                      {"gold", gold - price},
                                                      {"speedTrainingCount", speedCount + 1},
                                                      {"lastSpeedTrainingTime", nowSeconds}})));
}

// Can be bought once, from VIP 7 upwards. trainSlots reads the flag at VIP 7 alone, where it turns
// 7 slots into 8; VIP 8 to 10 have 8 without it.
HandlerAnswer addTrainSlot(AccountState& state, const amf::Value&, const Pages& pages) {
  if (state.getInt("addTrainSlot") != 0) return HandlerAnswer::refusal(SLOT_REFUSED, "the extra slot is bought");
  if (pages.book.vipOf(state.getInt("rechargeGold")) < 7) return HandlerAnswer::refusal(SLOT_REFUSED, "below VIP 7");
  const std::int32_t gold = state.getInt("gold");
  if (gold < TRAIN_SLOT_GOLD) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  state.set("addTrainSlot", 1);
  state.set("gold", gold - TRAIN_SLOT_GOLD);
  return HandlerAnswer::answer(ok(amf::Value::object({{"addTrainSlot", 1}, {"gold", gold - TRAIN_SLOT_GOLD}})));
}

// The order is shared with kRolls and with the arrays in basePotentials: one index must mean the
// same potential in all three. The request's type 1 to 4 is this index plus one.
constexpr const char* kPotentials[] = {"attackPotential", "skillPotential", "hitPointPotential", "defencePotential"};

// Replaces a single potential outright; its old value has no influence on the draw.
HandlerAnswer refreshPotential(AccountState& state, const amf::Value& request, Pages& pages) {
  json list = warriorsOf(state);
  const std::int32_t id = request["userWarriorId"].toInt();
  const std::int32_t type = request["type"].toInt();
  json* warrior = warriorOf(list, id);
  if (warrior == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no warrior " + std::to_string(id));
  if (type < 1 || type > 4) return HandlerAnswer::refusal(CANNOT_TRAIN, "potential type " + std::to_string(type));
  const std::int32_t gold = state.getInt("gold");
  if (gold < POTENTIAL_GOLD) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  const char* key = kPotentials[type - 1];
  // Both bounds are included, so 5 and 20 can come up.
  const std::int32_t value = std::uniform_int_distribution<std::int32_t>(POTENTIAL_MIN, POTENTIAL_MAX)(pages.random);
  (*warrior)[key] = value;
  state.set("warriors", list);
  state.set("gold", gold - POTENTIAL_GOLD);
  amf::Value updated = amf::Value::object({{"userWarriorId", id}});
  // The client gets all four potentials, not just the new one. One missing from the object is sent
  // as 0.
  for (const char* potential : kPotentials) updated.set(potential, amf::Value(intOf((*warrior)[potential])));
  return HandlerAnswer::answer(ok(amf::Value::object({{"gold", gold - POTENTIAL_GOLD}, {"updateWarrior", updated}})));
}


// Pending changes, in the order of kPotentials. They are differences to add, not new values.
constexpr const char* kRolls[] = {"lastAttackPot", "lastSkillPot", "lastHpPot", "lastDefencePot"};

// A warrior never cultivated has no roll fields yet and reports 0 for them.
amf::Value rollsOf(const json& warrior) {
  amf::Value out = amf::Value::object({{"userWarriorId", intOf(warrior["userWarriorId"])}});
  for (const char* roll : kRolls) out.set(roll, amf::Value(intOf(warrior.value(roll, json(0)))));
  return out;
}

// A roll the server keeps until it is kept or dropped: for each potential a
// change within the kind's range that stays between 1 and the cap.
HandlerAnswer cultivate(AccountState& state, const amf::Value& request, Pages& pages) {
  // A new roll overwrites one still pending, and its price is charged whether it is later kept or
  // dropped.
  json list = warriorsOf(state);
  const std::int32_t id = request["userWarriorId"].toInt();
  const std::int32_t kind = request["devType"].toInt();
  json* warrior = warriorOf(list, id);
  if (warrior == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no warrior " + std::to_string(id));
  const CultivateKind* chosen = cultivateKind(kind);
  if (chosen == nullptr) return HandlerAnswer::refusal(CANNOT_TRAIN, "cultivation kind " + std::to_string(kind));
  std::int32_t silver = state.getInt("silver");
  std::int32_t gold = state.getInt("gold");
  // A reference to the currency of the chosen kind, so one check and one subtraction serve both.
  // The other amount is stored and sent unchanged.
  std::int32_t& purse = chosen->gold ? gold : silver;
  if (purse < chosen->price)
    return HandlerAnswer::refusal(chosen->gold ? NOT_ENOUGH_GOLD : NOT_ENOUGH_SILVER, "short of the price");
  purse -= chosen->price;
  // For a warrior kind without a content row the cap becomes the current value, so its potentials
  // cannot rise.
  const auto base = pages.book.basePotentials.find(intOf((*warrior)["warriorId"]));
  for (int i = 0; i < 4; ++i) {
    const std::int32_t current = intOf(warrior->value(kPotentials[i], json(0)));
    const std::int32_t cap = base == pages.book.basePotentials.end() ? current : potentialCap(base->second[i]);
    // With kind 1 (-2 to 3), a current value of 2 and a cap of 4, the range is -1 to 2, giving a
    // result from 1 to 4. The outer max keeps high from falling below low, which the distribution
    // requires: with kind 4 (0 to 4), a current value of 12 and a cap of 10, both become 0.
    const std::int32_t low = std::max(chosen->lowest, 1 - current);
    const std::int32_t high = std::max(low, std::min(chosen->highest, cap - current));
    (*warrior)[kRolls[i]] = std::uniform_int_distribution<std::int32_t>(low, high)(pages.random);
  }
  state.set("warriors", list);
  state.set("silver", silver);
  state.set("gold", gold);
  amf::Value body = rollsOf(*warrior);
  body.set("silver", amf::Value(silver));
  body.set("gold", amf::Value(gold));
  return HandlerAnswer::answer(ok(std::move(body)));
}

// Operation 1 adds the pending rolls to the potentials, 0 discards them: 8 with a roll of -2
// becomes 6 or stays 8. Either way the rolls are zeroed, so repeating the request adds nothing
// more.
HandlerAnswer keepOrDrop(AccountState& state, const amf::Value& request) {
  json list = warriorsOf(state);
  const std::int32_t id = request["userWarriorId"].toInt();
  const std::int32_t op = request["opType"].toInt();
  json* warrior = warriorOf(list, id);
  if (warrior == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no warrior " + std::to_string(id));
  if (op != 0 && op != 1) return HandlerAnswer::refusal(CANNOT_TRAIN, "operation " + std::to_string(op));
  for (int i = 0; i < 4; ++i) {
    if (op == 1)
      (*warrior)[kPotentials[i]] = intOf(warrior->value(kPotentials[i], json(0))) + intOf(warrior->value(kRolls[i], json(0)));
    (*warrior)[kRolls[i]] = 0;
  }
  state.set("warriors", list);
  // Read after the loop, so the rolls go out as 0 and tell the client nothing is pending.
  amf::Value body = rollsOf(*warrior);
  body.set("opType", amf::Value(op));
  for (const char* potential : kPotentials) body.set(potential, amf::Value(intOf((*warrior)[potential])));
  return HandlerAnswer::answer(ok(std::move(body)));
}

}  // namespace

// Reads the tables anew at each call, so a caller should keep the book. Where a key occurs twice,
// the later row wins.
PagesBook PagesBook::fromContent() {
  PagesBook book;
  const std::filesystem::path base = QX_DEVSERVER_BASE_DATA;
  for (const auto& row : contenttable::readTable(base / "warrior_lv_exp.txt"))
    book.levelExp[contenttable::number(row, "lv")] = contenttable::number(row, "exp");
  for (const auto& row : contenttable::readTable(base / "vip_info.txt"))
    book.vipRecharge[contenttable::number(row, "vip_lvl")] = contenttable::number(row, "need_recharge");
  // The column order here must stay that of kPotentials, since cultivate matches the two by index.
  for (const auto& row : contenttable::readTable(base / "warrior_info.txt"))
    book.basePotentials[contenttable::number(row, "warrior_id")] = {
        contenttable::number(row, "attack_potential"), contenttable::number(row, "skill_potential"),
        contenttable::number(row, "hit_point_potential"), contenttable::number(row, "defence_potential")};
  for (const auto& row : contenttable::readTable(base / "warrior_info.txt")) {
    book.impressionThreshold[contenttable::number(row, "warrior_id")] = contenttable::number(row, "impression_threshold");
    book.quality[contenttable::number(row, "warrior_id")] = contenttable::number(row, "quality");
  }
  return book;
}

// 0 stands for "no such row"; train relies on it to stop levelling.
std::int32_t PagesBook::need(std::int32_t level) const {
  const auto row = levelExp.find(level);
  return row == levelExp.end() ? 0 : row->second;
}

// Takes the highest level whose recharge is reached, whatever the order of the thresholds. With
// 100 for level 1 and 500 for level 2, a recharge of 300 gives 1; below all thresholds it is 0.
std::int32_t PagesBook::vipOf(std::int32_t rechargeGold) const {
  std::int32_t vip = 0;
  for (const auto& [level, recharge] : vipRecharge)
    if (rechargeGold >= recharge) vip = std::max(vip, level);
  return vip;
}

// The integer division adds a slot at every second level: VIP 1 and 2 have 5, 3 and 4 have 6, 5
// and 6 have 7. VIP 0 has 4.
std::int32_t trainSlots(std::int32_t vipLvl, std::int32_t addTrainSlot) {
  if (vipLvl >= 8 && vipLvl <= 10) return 8;
  if (vipLvl == 7) return addTrainSlot != 0 ? 8 : 7;
  if (vipLvl >= 1 && vipLvl <= 6) return 5 + (vipLvl - 1) / 2;
  return 4;
}
std::int32_t trainSilver(std::int32_t warriorLvl) { return 100 + 20 * warriorLvl; }
std::int32_t trainGold(std::int32_t trainType) { return trainType == 5 ? 20 : 10; }
// Type 5 at manor level 20 gives 150 * 20 = 3000.
std::int32_t trainExp(std::int32_t trainType, std::int32_t manorLvl) {
  return (trainType == 4 ? 60 : trainType == 5 ? 150 : 30) * manorLvl;
}
std::int32_t trainSeconds(std::int32_t trainType) { return trainType == 5 ? 24 * 3600 : 8 * 3600; }
const CultivateKind* cultivateKind(std::int32_t devType) {
  // Static, because the caller receives a pointer into this array. A kind not listed, such as 2,
  // yields null.
  static constexpr CultivateKind kinds[] = {{1, false, 10000, -2, 3}, {3, true, 10, -1, 3}, {4, true, 50, 0, 4}};
  for (const CultivateKind& kind : kinds)
    if (kind.devType == devType) return &kind;
  return nullptr;
}
std::int32_t potentialCap(std::int32_t basePotential) { return basePotential * 2; }
// Rounds up to started hours at 5 gold each: 1 second costs 5 and 3601 seconds cost 10, plus 1 for
// each earlier speed-up counted.
std::int32_t speedGold(std::int32_t secondsLeft, std::int32_t speedCount) { return (secondsLeft + 3599) / 3600 * 5 + speedCount; }

void updateCountDowns(AccountState& state, std::int64_t nowMs) {
  warriorrecords::syncCountDowns(state, state.trainingEndsMs, "trainingCountDown", nowMs);
}

// The lambdas hold the shared pointer, so the book and the generator live as long as the table
// entries do.
void addHandlers(HandlerTable& table, NowMs nowMs) {
  auto pages = std::make_shared<Pages>();
  pages->book = PagesBook::fromContent();
  pages->nowMs = std::move(nowMs);
  table[Up::WARRIOR_TRAIN] = [pages](AccountState& s, const amf::Value& r) { return train(s, r, *pages); };
  table[Up::WARRIOR_TRAIN_CLEAR] = [pages](AccountState& s, const amf::Value& r) { return clearTraining(s, r, *pages); };
  table[Up::ADD_TRAIN_SLOT_COUNT] = [pages](AccountState& s, const amf::Value& r) { return addTrainSlot(s, r, *pages); };
  table[Up::WARRIOR_POTENTIAL] = [pages](AccountState& s, const amf::Value& r) { return refreshPotential(s, r, *pages); };
  table[Up::WARRIOR_CULTIVATE] = [pages](AccountState& s, const amf::Value& r) { return cultivate(s, r, *pages); };
  // Needs neither clock, tables nor random numbers, so it is registered directly.
  table[Up::WARRIOR_CULTIVATE_OP] = keepOrDrop;
}

}  // namespace warriorpages
