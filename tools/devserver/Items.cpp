/*
 * Turns equipment requests into changes of the account state and answers that show the result. The
 * three request handlers share one pattern: copy a JSON list out of the state, edit the copy, and
 * store it with state.set after the last possible refusal, so a refused request changes nothing.
 * ItemBook is filled from the content tables and supplies the costs and tier limits of an upgrade,
 * while souls move between a packed byte record in the piece and counted stacks in "items".
 * withWornEquipments and grantPiece work on the same "equipments" list outside the request
 * handlers.
 */
#include "tools/devserver/Items.h"

#include <algorithm>
#include <cmath>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;

namespace items {

namespace {

// Serves both as the number of soul holes in a piece and as the number of equipment slots on a
// warrior.
constexpr int kHoles = 6;
// The "type" value that marks a stack of "items" as souls; an item id alone does not identify a
// soul stack.
constexpr std::int32_t kSoulType = 2;

// The souls of a piece: {"$bytes": 24 big-endian bytes} in the state.
std::vector<std::int32_t> soulsOf(const json& piece) {
  // A hole without four whole bytes stays 0, which means empty, so a missing or short record still
  // yields six entries.
  std::vector<std::int32_t> out(kHoles, 0);
  const json& bytes = piece.contains("souls") && piece["souls"].is_object() ? piece["souls"]["$bytes"] : json();
  if (!bytes.is_array()) return out;
  for (int hole = 0; hole < kHoles && static_cast<std::size_t>(hole * 4 + 3) < bytes.size(); ++hole) {
    std::uint32_t v = 0;
    // The high byte comes first: 0, 0, 4, 210 becomes 4 * 256 + 210 = 1234.
    for (int k = 0; k < 4; ++k) v = (v << 8) | (bytes[static_cast<std::size_t>(hole * 4 + k)].get<std::uint32_t>() & 0xff);
    out[static_cast<std::size_t>(hole)] = static_cast<std::int32_t>(v);
  }
  return out;
}

// Writes the layout that soulsOf reads; both must keep the same byte order, or stored souls change
// their ids.
json soulBytes(const std::vector<std::int32_t>& souls) {
  json bytes = json::array();
  for (std::int32_t soul : souls)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((static_cast<std::uint32_t>(soul) >> shift) & 0xff);
  return json{{"$bytes", bytes}};
}

// The result points into PIECES, so edits through it reach the list that the caller stores later.
// Adding to or replacing that array would leave the pointer dangling.
json* pieceOf(json& pieces, std::int32_t userEquipmentId) {
  for (json& piece : pieces)
    if (piece.is_object() && intOf(piece["userEquipmentId"]) == userEquipmentId) return &piece;
  return nullptr;
}

// A missing or malformed list becomes an empty array, so callers can loop over it and append to it
// without checking.
json listOf(const AccountState& state, const std::string& key) {
  json list = state.get(key);
  return list.is_array() ? list : json::array();
}

amf::Value wire(const json& value) { return scenarioValue(value, 0); }

HandlerAnswer upgrade(AccountState& state, const ItemBook& book, const Draw& draw, const amf::Value& request) {
  json pieces = listOf(state, "equipments");
  json* piece = pieceOf(pieces, request["userEquipmentId"].toInt());
  if (piece == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no such piece");
  std::int32_t id = intOf((*piece)["equipmentId"]);
  const std::int32_t lvl = intOf((*piece)["lvl"]);
  const auto row = book.equipment.find(id);
  if (row == book.equipment.end()) return HandlerAnswer::refusal(NOT_HELD, "no equipment row " + std::to_string(id));
  // At the top of its tier a piece can still rise if the row 1000 higher exists: 1003 continues as
  // 2003. Without that row the upgrade is refused.
  const bool atTierTop = lvl >= row->second.maxLevel;
  if (atTierTop && !book.equipment.contains(id + 1000))
    return HandlerAnswer::refusal(AT_TOP_LEVEL, "the piece is at its top level");
  const auto [pieceCost, silverCost] = book.nextLevelCost(id, lvl);
  const bool gold = request["isCostGold"].toBool();
  const std::int32_t fragments = state.getInt("equipmentFragment"), silver = state.getInt("silver"),
                     goldHeld = state.getInt("gold");
  // The gold option comes on top of the pieces and silver, not in their place, so all the balances
  // are checked before the first one is reduced.
  if (fragments < pieceCost || silver < silverCost || (gold && goldHeld < SUCCESS_GOLD))
    return HandlerAnswer::refusal(COST_NOT_COVERED, "the cost is not covered");
  state.set("equipmentFragment", fragments - pieceCost);
  state.set("silver", silver - silverCost);
  if (gold) state.set("gold", goldHeld - SUCCESS_GOLD);
  // Gold skips the draw altogether, so such an upgrade does not advance the random sequence. A
  // failed draw leaves the piece as it was, but the cost has already been taken.
  const bool success = gold || draw() < successRate(row->second.quality);
  if (success) {
    if (atTierTop) id += 1000;
    (*piece)["equipmentId"] = id;
    (*piece)["lvl"] = lvl + 1;
  }
  const json updated = *piece;
  state.set("equipments", pieces);
  return HandlerAnswer::answer(ok(amf::Value::object({{"silver", state.getInt("silver")},
                                                      {"gold", state.getInt("gold")},
                                                      {"equipmentFragment", state.getInt("equipmentFragment")},
                                                      {"updateEquipment", wire(updated)},
                                                      {"isSuccess", success}})));
}

// A soul stack of the state by soul id, made when missing.
json& soulStack(json& stacks, std::int32_t soulId) {
  // The returned reference points into STACKS, and the push_back below can move the elements, so a
  // reference from an earlier call must not be used after a later one.
  for (json& stack : stacks)
    if (intOf(stack["type"]) == kSoulType && intOf(stack["itemId"]) == soulId) return stack;
  // A new stack gets the greatest id in the list plus one, or 1 in an empty list, across stacks of
  // every type.
  std::int32_t next = 1;
  for (const json& stack : stacks) next = std::max(next, intOf(stack["id"]) + 1);
  stacks.push_back({{"id", next}, {"num", 0}, {"type", kSoulType}, {"itemId", soulId}});
  return stacks.back();
}

HandlerAnswer inlay(AccountState& state, const amf::Value& request) {
  json pieces = listOf(state, "equipments");
  json* piece = pieceOf(pieces, request["userEquipmentId"].toInt());
  if (piece == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no such piece");
  const amf::Value& asked = request["equipSouls"];
  if (!asked.isArray() || asked.size() != kHoles) return HandlerAnswer::refusal(BAD_SLOTS, "six holes expected");
  std::vector<std::int32_t> now(kHoles);
  // Negative ids count as an empty hole, the same as 0.
  for (std::size_t i = 0; i < kHoles; ++i) now[i] = std::max(0, asked[i].toInt());
  const std::vector<std::int32_t> before = soulsOf(*piece);
  json stacks = listOf(state, "items");
  // Souls leaving the piece count up and souls entering it count down, so one that stays nets to
  // 0. From 5, 5 to 5, 7 the change is +1 for soul 5 and -1 for soul 7.
  std::map<std::int32_t, std::int32_t> change;  // soul id -> stack count change
  for (std::int32_t soul : before)
    if (soul > 0) ++change[soul];
  for (std::int32_t soul : now)
    if (soul > 0) --change[soul];
  // Every soul is checked before any count changes. This pass also creates the missing stacks with
  // a count of 0, but only in the local copy, so a refusal leaves no trace.
  for (const auto& [soul, delta] : change)
    if (intOf(soulStack(stacks, soul)["num"]) + delta < 0)
      return HandlerAnswer::refusal(SOUL_NOT_HELD, "soul " + std::to_string(soul) + " not held");
  amf::Value updates = amf::Value::array();
  for (const auto& [soul, delta] : change) {
    if (delta == 0) continue;
    json& stack = soulStack(stacks, soul);
    stack["num"] = intOf(stack["num"]) + delta;
    // A copy takes "addNum", so the signed change goes out in the answer but is not stored with
    // the stack.
    json update = stack;
    update["addNum"] = delta;
    updates.push(wire(update));
  }
  // Used-up stacks are dropped from the state here, after the updates were built, so the answer
  // still reports them with a count of 0.
  json kept = json::array();
  for (const json& stack : stacks)
    if (intOf(stack["num"]) > 0) kept.push_back(stack);
  (*piece)["souls"] = soulBytes(now);
  const json updated = *piece;
  state.set("equipments", pieces);
  state.set("items", kept);
  return HandlerAnswer::answer(ok(amf::Value::object({{"updateEquipment", wire(updated)}, {"updateItems", updates}})));
}

HandlerAnswer dress(AccountState& state, const amf::Value& request) {
  const std::int32_t warrior = request["userWarriorId"].toInt();
  json warriors = state.get("warriors");
  if (!warriors.is_array() || warriorrecords::warriorOf(warriors, warrior) == nullptr)
    return HandlerAnswer::refusal(NOT_HELD, "no such warrior");
  const amf::Value& equips = request["equips"];
  if (!equips.isArray() || equips.size() != kHoles) return HandlerAnswer::refusal(BAD_SLOTS, "six slots expected");
  json pieces = listOf(state, "equipments");
  std::vector<std::int32_t> worn;
  for (std::size_t slot = 0; slot < kHoles; ++slot) {
    const std::int32_t id = equips[slot].toInt();
    // A 0 leaves the slot empty; whatever the warrior wore there is taken off in the loop below.
    if (id == 0) continue;
    const json* piece = pieceOf(pieces, id);
    if (piece == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no such piece " + std::to_string(id));
    // The last three digits of the row id name the slot, counted from 1: 2003 % 1000 = 3 fits only
    // index 2.
    if (intOf((*piece)["equipmentId"]) % 1000 != static_cast<std::int32_t>(slot + 1))
      return HandlerAnswer::refusal(BAD_SLOTS, "piece " + std::to_string(id) + " is not for slot " + std::to_string(slot + 1));
    worn.push_back(id);
  }
  amf::Value changed = amf::Value::array();
  for (json& piece : pieces) {
    const std::int32_t id = intOf(piece["userEquipmentId"]);
    const bool wears = std::find(worn.begin(), worn.end(), id) != worn.end();
    // The old wearer is read before it is overwritten, because the test for a changed piece below
    // needs it.
    const std::int32_t wearer = intOf(piece["equipWarriorId"]);
    // A piece records a single wearer, so naming one that another warrior wears moves it to this
    // warrior.
    if (wears) piece["equipWarriorId"] = warrior;
    else if (wearer == warrior) piece["equipWarriorId"] = 0;
    if (wears || wearer == warrior) changed.push(wire(piece));
  }
  state.set("equipments", pieces);
  return HandlerAnswer::answer(ok(amf::Value::object({{"updateEquipments", changed}, {"userWarriorId", warrior}})));
}

// Reads a cell such as "12,300" as 12 pieces and 300 silver. A cell without a comma gives no
// value, and so does one where std::stoi throws because a number is missing or too large.
std::optional<std::pair<std::int32_t, std::int32_t>> makingCell(const std::string& cell) {
  const auto comma = cell.find(',');
  if (comma == std::string::npos) return std::nullopt;
  try {
    return std::make_pair(std::stoi(cell.substr(0, comma)), std::stoi(cell.substr(comma + 1)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Level index of LEVEL in quality Q's list (0-9, 10-19, 20-39, ...), -1 outside.
std::int32_t levelIndex(std::int32_t q, std::int32_t level) {
  static constexpr std::int32_t first[] = {0, 10, 20, 40, 60, 80}, last[] = {9, 19, 39, 59, 79, 99};
  // Keeps q - 1 inside the two six-entry tables below.
  if (q < 1 || q > 6) return -1;
  return level >= first[q - 1] && level <= last[q - 1] ? level - first[q - 1] : -1;
}

}  // namespace

// Falls by 0.15 per quality, from 0.9 at quality 1 to about 0.3 at 5, and the floor holds it at
// 0.3 from there on.
double successRate(std::int32_t quality) { return std::max(0.3, 1.05 - 0.15 * quality); }

// The tier is the thousands of the id. A level outside that tier's range costs {0, 0}, as does a
// step for which neither row has a cell.
std::pair<std::int32_t, std::int32_t> ItemBook::nextLevelCost(std::int32_t id, std::int32_t level) const {
  const std::int32_t tier = id / 1000;
  std::int32_t place = levelIndex(tier, level);
  if (place < 0) return {0, 0};
  // Tiers 1 and 2 read the cell after the current level's index, higher tiers the cell at the
  // index itself. Row 1003 at level 4 reads lv5, while row 3003 at level 25 has index 5 and also
  // reads lv5.
  if (tier == 1 || tier == 2) ++place;
  const auto row = making.find(id);
  if (row != making.end() && static_cast<std::size_t>(place) < row->second.size() && row->second[static_cast<std::size_t>(place)])
    return *row->second[static_cast<std::size_t>(place)];
  // When this row has no cell for the step, the price is lv0 of the same piece one tier up: 1003
  // at level 9 looks for lv10 and then falls back to lv0 of 2003.
  const auto next = making.find(id + 1000);
  if (next != making.end() && !next->second.empty() && next->second[0]) return *next->second[0];
  return {0, 0};
}

ItemBook ItemBook::fromContent(const std::filesystem::path& content) {
  const std::filesystem::path base = content / "rsc/settings/base_data";
  ItemBook book;
  // The braces fill the struct by position, so the columns must stay in the order of its fields.
  for (const auto& row : contenttable::readTable(base / "equipment_info.txt"))
    book.equipment[contenttable::number(row, "equipment_id")] = {contenttable::number(row, "quality"),
                                                                 contenttable::number(row, "Max_level")};
  for (const auto& row : contenttable::readTable(base / "equipment_make.txt")) {
    auto& cells = book.making[contenttable::number(row, "equipment_id")];
    // Empty cells are kept as entries without a value, so that an index in the list equals the
    // number in the column name.
    for (int i = 0; i < 20; ++i) cells.push_back(makingCell(contenttable::cell(row, "lv" + std::to_string(i))));
  }
  for (const auto& row : contenttable::readTable(base / "loot_info.txt"))
    book.loots[contenttable::number(row, "loot_id")] = {contenttable::number(row, "type"), contenttable::number(row, "quality"),
                                                        contenttable::number(row, "open_lvl"),
                                                        contenttable::number(row, "max_star")};
  for (const auto& row : contenttable::readTable(base / "loot_enhance_price.txt")) {
    auto& prices = book.lootPrices[contenttable::number(row, "lvl")];
    for (int type = 0; type < 5; ++type) prices.push_back(contenttable::number(row, "type_" + std::to_string(type)));
  }
  using contenttable::number;
  for (const auto& row : contenttable::readTable(base / "item_sundry_info.txt"))
    book.cards[number(row, "id")] = {number(row, "type"), number(row, "effect_value"), number(row, "sell_price"),
                                     number(row, "quality")};
  for (const auto& row : contenttable::readTable(base / "item_soul_info.txt"))
    book.souls[number(row, "id")] = {number(row, "type"), number(row, "quality"), number(row, "sell_price")};
  for (const auto& row : contenttable::readTable(base / "warrior_preference.txt")) {
    const std::int32_t id = number(row, "preference_id");
    book.preferencePrices[id] = number(row, "sell_price");
    book.preferenceThresholds[id] = number(row, "need_threshold");
    book.preferenceQualities[id] = number(row, "quality");
  }
  for (const auto& row : contenttable::readTable(base / "equipment_info.txt"))
    book.equipmentPrices[number(row, "equipment_id")] = number(row, "sell_price");
  for (const auto& row : contenttable::readTable(base / "warrior_info.txt"))
    book.impressionThresholds[number(row, "warrior_id")] = number(row, "impression_threshold");
  return book;
}

amf::Value withWornEquipments(const AccountState& state, amf::Value fightInfo) {
  // A fight of another user, or one without a warrior list, is passed back as it came.
  if (fightInfo["userId"].toText() != state.userid() || !fightInfo["warriors"].isArray()) return fightInfo;
  std::vector<std::int32_t> fighting;
  for (const amf::Value& warrior : fightInfo["warriors"].elements()) fighting.push_back(warrior["userWarriorId"].toInt());
  amf::Value worn = amf::Value::array();
  for (const json& piece : listOf(state, "equipments")) {
    // Wearer 0 means nobody wears the piece; an entry that is not an object is treated the same
    // way and skipped.
    const std::int32_t wearer = piece.is_object() ? intOf(piece["equipWarriorId"]) : 0;
    if (wearer != 0 && std::find(fighting.begin(), fighting.end(), wearer) != fighting.end()) worn.push(wire(piece));
  }
  fightInfo.set("equipments", worn);
  return fightInfo;
}

std::pair<std::int32_t, amf::Value> grantPiece(AccountState& state, std::int32_t equipmentId) {
  json pieces = listOf(state, "equipments");
  std::int32_t next = 1;
  for (const json& piece : pieces) next = std::max(next, intOf(piece["userEquipmentId"]) + 1);
  // A new piece stands at the first level of its tier.
  static constexpr std::int32_t firstLevel[] = {0, 10, 20, 40, 60, 80};
  // The clamp keeps the index inside firstLevel for any id. Id 3005 gives tier 3 and starts at
  // level 20, which is where levelIndex begins that tier.
  const std::int32_t tier = std::clamp(equipmentId / 1000, 1, 6);
  const json piece = {{"userEquipmentId", next},
                      {"equipWarriorId", 0},
                      {"souls", soulBytes(std::vector<std::int32_t>(kHoles, 0))},
                      {"equipmentId", equipmentId},
                      {"lvl", firstLevel[tier - 1]}};
  pieces.push_back(piece);
  state.set("equipments", pieces);
  // Stores the piece but sends nothing itself: the caller gets the protocol number and the body to
  // push.
  return {QXDownwardProtocol::EQUIPMENT_UPDATE,
          amf::Value::object({{"result", 888}, {"updateEquipments", amf::Value::array({wire(piece)})}})};
}

void addHandlers(HandlerTable& table, std::shared_ptr<const ItemBook> book, Draw draw) {
  // The handler holds its own share of the book and its own copy of the draw, so both live as long
  // as the table entry. The book pointer must not be null.
  table[QXUpwardProtocol::EQUIPMENT_UPGRADE] = [book, draw](AccountState& state, const amf::Value& request) {
    return upgrade(state, *book, draw, request);
  };
  table[QXUpwardProtocol::EQUIPMENT_SOUL] = inlay;
  table[QXUpwardProtocol::EQUIPMENT_WARRIOR] = dress;
}

}  // namespace items
