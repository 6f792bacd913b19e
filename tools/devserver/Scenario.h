#pragma once
// What the dev server answers, read from a scenario file (JSON): the demo
// account, the replies by request id, the five parts of the login reply,
// the fight keys by tollgate, the notices pushed after a request and an
// online fight of several players.
//
// Values are plain JSON; {"$bytes": [..]} is a byte array, and the text
// "$nowSeconds" stands for the server's clock in whole seconds when sent.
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

  std::string userid;    // what the login check and LOGIN name
  std::string password;  // compared by the server, never logged
  // Result sent for a request nobody scripted, a refused login or a bad digest.
  std::int32_t errorResult = 0;
  std::vector<nlohmann::json> loginParts;  // five parts, sent in order
  bool holdLogin = false;  // a LOGIN is read and never answered (a server that stalls)
  std::map<std::int32_t, std::vector<nlohmann::json>> replies;  // in turn; the last repeats
  std::map<std::int32_t, nlohmann::json> fightKeys;  // by tollgate id
  std::vector<Notice> notices;
  // An online fight the server runs as its authority (see FightRoom).
  std::optional<FightRoom::Config> fight;

  // Throws std::runtime_error naming the file and what is wrong.
  static DevScenario load(const std::filesystem::path& file);
  static DevScenario parse(const std::string& text);

  // The login parts' "netSeed" (the protection of later requests); 0 when none.
  double netSeed() const;
};

// The AMF value of a scenario value; `nowSeconds` replaces "$nowSeconds".
runtime::amf::Value scenarioValue(const nlohmann::json& json, double nowSeconds);
