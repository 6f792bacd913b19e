#pragma once
// What the dev server answers, read from a scenario file (JSON): the demo
// account and the five parts of its login reply ("account", "login"), the
// players who may log in beside it ("partners": each an account whose login
// is the demo login with the fields of "login" changed part by part, e.g.
// {"1": {"userId": 10002}}), the replies by request id, the fight keys by
// tollgate, the notices pushed after a request and an online fight of
// several players. "fightInfo" holds, by tollgate, fields of the fight data
// (FIGHT_INFO) that a fight of that tollgate takes in place of the account's
// ("warriors", "princess"): practice tollgates bring warriors and princesses
// of their own.
//
// Values are plain JSON; {"$bytes": [..]} is a byte array, the text
// "$nowSeconds" stands for the server's clock in whole seconds when sent, and
// {"$shared": N, "of": V} is a list of N times the one value V, which goes
// out as V once and N - 1 references to it (a hostile server's small message
// that stands for a huge one; N at most MAX_SHARED).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/amf/Value.h"
#include "tools/devserver/FightRoom.h"

struct DevScenario {
  struct Notice {
    std::int32_t after = 0;  // request id whose answer the notice follows
    std::int32_t id = 0;
    nlohmann::json body;
  };

  struct Account {
    std::string userid;    // what the login check and LOGIN name
    std::string password;  // compared by the server, never logged
    std::vector<nlohmann::json> loginParts;  // five parts, sent in order
    // The task lines pushed after the login ("taskLines" of the account:
    // {lineId, nowStep, taskComplete, taskId, value}, taskComplete -16 for a
    // finished task); by default task 1 of the main line, running.
    nlohmann::json taskLines;
    // A game master may run GM commands (20001); every other player is refused.
    bool gameMaster = false;
    // Warriors met at a manor level: {level, warrior (a login warrior object)} each.
    nlohmann::json meetings = nlohmann::json::array();
    // The adventure's settings of the account (Adventure.h); null for the defaults.
    nlohmann::json adventure = nullptr;
  };

  // The demo account first, then the partners.
  std::vector<Account> accounts;
  // Result sent for a request nobody scripted, a refused login or a bad digest.
  std::int32_t errorResult = 0;
  bool holdLogin = false;  // a LOGIN is read and never answered (a server that stalls)
  std::map<std::int32_t, std::vector<nlohmann::json>> replies;  // in turn; the last repeats
  std::map<std::int32_t, nlohmann::json> fightKeys;  // by tollgate id
  std::map<std::int32_t, nlohmann::json> fightInfo;  // by tollgate id: an object of FIGHT_INFO fields
  std::vector<Notice> notices;
  // Gift codes (20222) and the gift row each grants.
  std::map<std::string, std::int32_t> giftCodes;
  // The cards a won team fight's draw deals from, in order: {"ct", "value"} each.
  nlohmann::json teamDrawCards = nlohmann::json::array();
  // An online fight the server runs as its authority (see FightRoom).
  std::optional<FightRoom::Config> fight;

  // Throws std::runtime_error naming the file and what is wrong.
  static DevScenario load(const std::filesystem::path& file);
  static DevScenario parse(const std::string& text);

  const Account& demoAccount() const { return accounts.front(); }
  // The account of that user id, or null.
  const Account* findAccount(const std::string& userid) const;
  // The login parts' "netSeed" (the protection of later requests) of an
  // account, by default the demo account's; 0 when none.
  double netSeed(const Account* account = nullptr) const;
};

// The AMF value of a scenario value; `nowSeconds` replaces "$nowSeconds".
runtime::amf::Value scenarioValue(const nlohmann::json& json, double nowSeconds);
inline constexpr std::int64_t MAX_SHARED = 1'000'000;
// FIGHT_INFO as a fight of the tollgate gets it: the fields of the scenario's
// "fightInfo" for that tollgate, when it has some, in place of the answer's.
runtime::amf::Value withTollgateFightInfo(const DevScenario& scenario, std::int32_t tollgate,
                                          runtime::amf::Value fightInfo, double nowSeconds);
// The elements a scenario list stands for: those of a JSON array, the one
// value of a "$shared" list, none for anything else.
std::vector<const nlohmann::json*> scenarioElements(const nlohmann::json& list);
