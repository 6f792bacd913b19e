#pragma once
// The dev server's authority over one online fight, as a scenario scripts it
// ("fight": players, leader, start wait, lead, margin, per-player delays).
//
// Clients take the players' seats as they first send a fight request (a
// logged-in client takes its own player's seat when that is free, any other
// the next free one). When every seat has sent READY_FIGHT, the room picks the
// start moment and tells each client, as START_FIGHT's tickCount, the tick of
// its own battle clock (counted from its READY_FIGHT) at which to begin.
//
// A scripted "match" is the road into the fight: the leader's begin request
// (the team room's) makes the server push it to every logged-in player.
//
// From then on the room's tick runs at 25 a second from the start. Every
// operation request is stamped at the room's tick plus the lead (10) and
// broadcast to every seat, the sender included; the leader-only requests
// (start now, next wave, placing obstacles) are refused for the others, and a
// placement on a cell the room already holds is refused with
// CREATE_WARRIOR_FAILED. A SYNCHRONIZED_TICK is answered with the room's tick;
// a client whose battle tick (its n-th sync is tick 1 + 250 n, an operation
// names its own) runs more than the margin ahead gets TICK_TOO_QUICKLY with
// the ticks it is ahead.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/amf/Value.h"

class FightRoom {
 public:
  struct Config {
    std::vector<std::string> players;
    std::string leader;
    std::int32_t startAfterTicks = 25;
    std::int32_t lead = 10;
    std::int32_t tooQuickMargin = 3;
    std::map<std::string, std::int32_t> delayMs;  // operations of a player read this much later
    // The match push (MATCH_SUCCEED) sent to every logged-in player when the
    // leader begins the fight (TEAM_GAME_BEGIN_FIGHT); none: nobody begins.
    std::optional<nlohmann::json> match;
    // Throws std::runtime_error for a fight without players or with an unknown leader.
    static Config parse(const nlohmann::json& fight);
  };
  using Send = std::function<void(int client, std::int32_t protocolId, const runtime::amf::Value& body)>;
  using NowMs = std::function<std::int64_t()>;
  using LogLine = std::function<void(const std::string&)>;

  FightRoom(Config config, Send send, NowMs now, LogLine log);

  static bool handles(std::int32_t protocolId);
  // The seat of a client, taken now when it has none; empty when the room is full.
  std::optional<std::string> seatOf(int client, const std::string& loginUser);
  // The injected delay of a player's operation requests (the ready and the
  // sync requests are read at once, so the player's clock stays in step).
  std::int32_t delayFor(const std::string& player, std::int32_t protocolId) const;
  // False when the request is refused (the caller answers with an error result).
  bool onRequest(int client, std::int32_t protocolId, const runtime::amf::Value& body);
  void leave(int client);
  std::int32_t tick() const;
  bool started() const { return startMs_.has_value(); }

 private:
  struct Seat {
    std::string player;
    std::optional<std::int64_t> readyAt;
    std::int32_t syncCount = 0;
  };
  void broadcast(std::int32_t protocolId, runtime::amf::Value body);
  void checkAhead(int client, std::int32_t clientTick);
  bool leaderOnly(const Seat& seat, std::int32_t protocolId) const;

  Config config_;
  Send send_;
  NowMs now_;
  LogLine log_;
  std::map<int, Seat> seats_;  // by client number
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> cells_;  // placed towers by (x, y)
  std::optional<std::int64_t> startMs_;
};
