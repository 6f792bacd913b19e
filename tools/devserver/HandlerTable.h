#pragma once
// The dev server's answers by protocol id, one area's handlers per file
// (Account.cpp, ...). A handler reads and changes the logged-in player's
// account and gives the answer body, or refuses with an error result.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"
#include "tools/devserver/AccountState.h"

struct HandlerAnswer {
  std::optional<runtime::amf::Value> body;  // none: refused
  std::int32_t error = 0;
  std::string why;
  // Pushes that follow the answer, in order: protocol id and body.
  std::vector<std::pair<std::int32_t, runtime::amf::Value>> pushes;
  // Pushes to every logged-in player (the sender too), after the answer.
  std::vector<std::pair<std::int32_t, runtime::amf::Value>> broadcasts;
  // Pushes to one logged-in player each (by user id), after the answer.
  struct Directed {
    std::string userid;
    std::int32_t protocolId = 0;
    runtime::amf::Value body;
  };
  std::vector<Directed> toPlayers;
  // A push to the asking player after DELAY_MS on the wall clock, its body
  // made then from the account as it stands (none: nothing is pushed).
  struct Later {
    std::int64_t delayMs = 0;
    std::int32_t protocolId = 0;
    std::function<std::optional<runtime::amf::Value>(AccountState& account)> body;
  };
  std::vector<Later> later;
  // The request has no answer of its own (the pushes still go).
  bool silent = false;

  // BODY as it stands, with nothing pushed.
  static HandlerAnswer answer(runtime::amf::Value body) {
    HandlerAnswer out;
    out.body = std::move(body);
    return out;
  }
  // A refusal with the error result ERROR; WHY goes to the server's log.
  static HandlerAnswer refusal(std::int32_t error, std::string why) {
    HandlerAnswer out;
    out.error = error;
    out.why = std::move(why);
    return out;
  }
};

using RequestHandler = std::function<HandlerAnswer(AccountState& account, const runtime::amf::Value& request)>;
using HandlerTable = std::map<std::int32_t, RequestHandler>;
