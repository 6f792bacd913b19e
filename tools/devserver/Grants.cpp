/*
 * Adds items and loots to an account's JSON lists: each function finds the matching row or appends
 * one, raises its count and then writes the row's new totals, not the amount added, to the Granted
 * lists.
 */
#include "tools/devserver/Grants.h"

#include <algorithm>

#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using nlohmann::json;
using warriorrecords::intOf;

namespace grants {

void grantStack(json& stacks, std::int32_t type, std::int32_t itemId, std::int32_t count, Granted& out) {
  auto stack = std::find_if(stacks.begin(), stacks.end(),
                            [&](const json& s) { return intOf(s["type"]) == type && intOf(s["itemId"]) == itemId; });
  if (stack == stacks.end()) {
    std::int32_t next = 1;
    // One above the highest id in use: stacks 1 and 4 give 5, an empty list gives 1.
    for (const json& s : stacks) next = std::max(next, intOf(s["id"]) + 1);
    stacks.push_back({{"id", next}, {"num", 0}, {"type", type}, {"itemId", itemId}});
    // The append may move the array's storage, so the iterator is taken again.
    stack = stacks.end() - 1;
  }
  (*stack)["num"] = intOf((*stack)["num"]) + count;
  out.items.push(amf::Value::object(
      {{"id", intOf((*stack)["id"])}, {"num", intOf((*stack)["num"])}, {"type", type}, {"itemId", itemId}}));
}

void grantLoot(json& loots, std::int32_t lootId, std::int32_t count, Granted& out) {
  auto loot = std::find_if(loots.begin(), loots.end(), [&](const json& l) { return intOf(l["lootId"]) == lootId; });
  if (loot == loots.end()) {
    // The first copy is the loot itself: granting 3 of a new loot stores 2, and 2 more then make
    // 4.
    loots.push_back({{"lootId", lootId}, {"lvl", 0}, {"star", 0}, {"pos", -1}, {"failureCount", 0},
                     {"countToMerge", count - 1}});
    loot = loots.end() - 1;
  } else {
    (*loot)["countToMerge"] = intOf((*loot)["countToMerge"]) + count;
  }
  out.loots.push(amf::Value::object({{"lootId", lootId}, {"lvl", intOf((*loot)["lvl"])},
                                     {"star", intOf((*loot)["star"])}, {"pos", intOf((*loot)["pos"])},
                                     {"failureCount", intOf((*loot)["failureCount"])},
                                     {"countToMerge", intOf((*loot)["countToMerge"])}}));
}

}  // namespace grants
