#pragma once
// The dev server's arena, kept for the run: a ranking of the scenario's
// accounts (at their login "myRank", or below the last) and a few bots. A
// challenge (20159) is fought here, front warrior against front warrior with
// the seeded generator; the report's rows take each warrior's "totalHP" down
// until a side's last warrior falls, and a win over a better-ranked player
// swaps the two ranks. A clean win over another account takes its front
// warrior for a while (outcome 2, the robbed account is told by 30019) and
// leaves it out of its later fights. Counters follow the account:
// "sportsCount" is challenges used minus challenges bought, "sportsCd" the
// cool-down after a challenge. Until the result has been collected (20160) a
// new challenge is refused with YOU_CHALLENGING (180).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace arena {

// A scenario account by user id, or null.
using AccountLookup = std::function<AccountState*(const std::string& userid)>;

struct Fighter {
  std::int32_t warriorId = 0;
  std::int32_t userWarriorId = 0;
  std::string warriorName;  // "" for a warrior known by its kind's name
  std::int32_t lvl = 1;
  std::int32_t totalHP = 0;
  std::int32_t attack = 0;
  std::int32_t skin = 1;
  std::int64_t robbedUntilMs = 0;
};

struct Entry {
  std::string userId;
  std::string name;
  std::int32_t targetId = 0;
  std::int32_t rank = 0;
  std::int32_t lvl = 1;
  std::int32_t worshipCount = 0;
  bool bot = true;
  std::vector<Fighter> warriors;  // a bot's line; accounts fight with their login warriors
  std::map<std::int32_t, std::int64_t> robbed;  // an account's taken warriors: user warrior id -> until (server ms)
  std::string robbedBy;                         // the name of who took the last one
};

class Arena {
 public:
  Arena(AccountLookup accounts, std::vector<std::string> accountIds, std::function<std::int64_t()> nowMs);

  Entry* byUser(const std::string& userId);
  Entry* byTarget(std::int32_t targetId);
  std::vector<Entry*> byRank();
  // The fighters of an entry at this moment (robbed ones marked).
  std::vector<Fighter> line(const Entry& entry);

  AccountLookup accounts;
  std::function<std::int64_t()> nowMs;
  std::uint32_t challenges = 0;  // the generator's seed of the next fight

 private:
  void join();
  std::vector<Entry> entries_;
  std::vector<std::string> accountIds_;
  bool joined_ = false;
};

void addHandlers(HandlerTable& table, std::shared_ptr<Arena> arena);

// Dev server rules, shared with the client's content formulas.
constexpr std::int32_t ORIGINAL_CHALLENGES = 10;
constexpr std::int32_t COOL_DOWN_SECONDS = 300;
constexpr std::int32_t ROB_SECONDS = 1800;
constexpr std::int32_t WORSHIP_HONOUR = 10;
constexpr std::int32_t NO_SUCH_TARGET = 2701;
constexpr std::int32_t ARENA_COOLING = 2702;
constexpr std::int32_t NO_CHALLENGES_LEFT = 2703;
constexpr std::int32_t BUY_LIMIT = 2704;
constexpr std::int32_t GOLD_LACKING = 2705;
constexpr std::int32_t NOTHING_TO_CLAIM = 2706;
constexpr std::int32_t ALREADY_WORSHIPPED = 2707;

}  // namespace arena
