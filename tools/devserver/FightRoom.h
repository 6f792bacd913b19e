#pragma once
// The dev server's authority over one online fight, as a scenario scripts it
// ("fight": players, leader, start wait, lead, margin, per-player delays, the
// map's size, the READY time-out).
//
// A seat belongs to its account: a client takes a player's seat only when it
// is logged in as that player, and a seat left during the fight stays empty.
// When every seat has sent READY_FIGHT the room waits the start wait and
// then sends START_FIGHT with tickCount 0: each client begins one tick after
// the notice reaches it, so its clock trails the room's by its own downward
// delay and every broadcast, stamped at the room's tick plus the lead,
// reaches it before that tick, whatever the latency. A seat that is not
// READY within the time-out ends the start: the seats that were ready get
// the "not enough players" error on READY_FIGHT.
//
// A scripted "match" is the road into the fight: the leader's begin request
// (the team room's) makes the server push it to every logged-in player.
//
// From then on the room's tick runs at 25 a second from the start. Every
// operation request is checked (FightBoard for towers), stamped at the
// room's tick plus the lead (10) and broadcast to every seat, the sender
// included; the leader-only requests (start now, next wave, placing
// obstacles) are refused for the others. The boss stages' props are
// operations too: anyone may wake a tower that stands (WAKE_UP_TOWER) or pour
// the well's water on a monster (WATER_MONSTER). A request naming a tick no
// client can be at (before the start, or beyond a sync interval ahead of the
// room) is refused. Every 5 ticks the room sends each
// seat its tick unasked (SYNCHRONIZED_TICK): by then every operation stamped
// below that tick + the lead has been sent, and a client does not pass it.
// A SYNCHRONIZED_TICK request is answered with the room's tick; a client
// whose battle tick (its n-th sync is tick 1 + 250 n, an operation names its
// own) runs more than the margin ahead gets TICK_TOO_QUICKLY with the ticks
// it is ahead.
//
// A seat that leaves is told to the others (USER_LEAVE_BATTLE with the
// player's id). When it was the leader's, the leader's rights pass to the
// first player of the fight's list who is still seated, named in the same
// notice as "leaderUserId".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/amf/Value.h"
#include "tools/devserver/FightBoard.h"

class FightRoom {
 public:
  struct Config {
    std::vector<std::string> players;
    std::string leader;
    std::int32_t startAfterTicks = 25;
    std::int32_t lead = 10;
    std::int32_t tooQuickMargin = 3;
    std::int32_t tickNoticeTicks = 5;
    std::int64_t readyTimeoutMs = 30000;
    FightBoard::Size map{30, 20};
    std::int32_t maxStarLevel = 6;
    std::map<std::string, std::set<std::int32_t>> warriors;  // each player's user warriors
    std::map<std::string, std::int32_t> delayMs;  // operations of a player read this much later
    // The fight's n-th operation (from 1; 0: none) stamped `lateOperationTicks`
    // before the server's tick: a record that reaches every client after its
    // tick, as a stalled connection would bring it (the clients repair their battle).
    std::int32_t lateOperationIndex = 0;
    std::int32_t lateOperationTicks = 0;
    // The match push (MATCH_SUCCEED) sent to every logged-in player when the
    // leader begins the fight (TEAM_GAME_BEGIN_FIGHT); none: nobody begins.
    // Its players' warriors are the fight's.
    std::optional<nlohmann::json> match;
    // Throws std::runtime_error for a fight without players or with an unknown leader.
    static Config parse(const nlohmann::json& fight);
  };
  using Send = std::function<void(int client, std::int32_t protocolId, const runtime::amf::Value& body)>;
  using NowMs = std::function<std::int64_t()>;
  using Schedule = std::function<void(std::int64_t delayMs, std::function<void()> fn)>;
  using LogLine = std::function<void(const std::string&)>;

  FightRoom(Config config, Send send, NowMs now, Schedule schedule, LogLine log);
  ~FightRoom();
  FightRoom(const FightRoom&) = delete;
  FightRoom& operator=(const FightRoom&) = delete;

  static bool handles(std::int32_t protocolId);
  // The seat of a client, taken now when it is free and the client is logged in as its player.
  std::optional<std::string> seatOf(int client, const std::string& loginUser);
  // The injected delay of a player's operation requests (the ready and the
  // sync requests are read at once, so the player's clock stays in step).
  std::int32_t delayFor(const std::string& player, std::int32_t protocolId) const;
  // False when the request is refused (the caller answers with an error result).
  bool onRequest(int client, std::int32_t protocolId, const runtime::amf::Value& body);
  void leave(int client);
  std::int32_t tick() const;
  bool started() const { return startMs_.has_value(); }
  const std::string& leader() const { return leader_; }

 private:
  struct Seat {
    std::string player;
    bool ready = false;
    std::int32_t syncCount = 0;
  };
  void onReady(Seat& seat);
  void begin();
  void noticeTick();
  void readyTimedOut();
  // Calls `fn` after `delayMs` unless the room is gone by then.
  void later(std::int64_t delayMs, std::function<void()> fn);
  void broadcast(std::int32_t protocolId, runtime::amf::Value body);
  // Why a client's tick cannot be (before the start, or beyond a sync
  // interval ahead), or nothing; a client ahead by more than the margin is
  // told to hold (TICK_TOO_QUICKLY).
  std::optional<std::string> checkAhead(int client, std::int64_t clientTick);
  bool leaderOnly(const Seat& seat, std::int32_t protocolId) const;
  bool onOperation(int client, std::string player, std::int32_t protocolId, const runtime::amf::Value& body);
  bool refuse(int client, std::int32_t protocolId, const std::string& why);

  Config config_;
  Send send_;
  NowMs now_;
  Schedule schedule_;
  LogLine log_;
  std::string leader_;
  FightBoard board_;
  std::map<int, Seat> seats_;  // by client number
  std::set<std::string> left_;
  bool readyTimerArmed_ = false;
  std::int32_t operations_ = 0;  // asked for so far
  std::optional<std::int64_t> startMs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
