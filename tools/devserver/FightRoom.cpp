/*
 * Runs one fight for its seated clients, from the ready requests through the start to the
 * broadcast of each operation. A client must first get a seat through seatOf; onRequest then
 * checks the start, the leader's rights and the claimed tick before onOperation stamps the
 * request, consults the board and broadcasts the result. The last ready sets startMs_, from which
 * every tick is derived, and a timer then sends the start and begins a chain of tick notices. A
 * send may drop a client and change seats_ in the middle of a call, so what is needed afterwards
 * is copied or looked up again.
 */
#include "tools/devserver/FightRoom.h"

#include <algorithm>
#include <stdexcept>

#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/Scenario.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace {
constexpr std::int64_t kTickMs = 40;
constexpr std::int32_t kSyncInterval = 250;

// Collects the warriors each player may place. A user listed without warriors still gets an entry
// with an empty set, which the board refuses just as it does a player with no entry.
std::map<std::string, std::set<std::int32_t>> warriorsOf(const nlohmann::json& match) {
  std::map<std::string, std::set<std::int32_t>> out;
  // A named constant makes both arms of the conditionals below const lvalues, so they yield
  // references and not temporary copies that the loops' pointers could outlive.
  const nlohmann::json none = nlohmann::json::array();
  for (const nlohmann::json* user : scenarioElements(match.contains("usersInfo") ? match.at("usersInfo") : none)) {
    auto& owned = out[user->at("userId").get<std::string>()];
    for (const nlohmann::json* warrior : scenarioElements(user->contains("warriors") ? user->at("warriors") : none))
      owned.insert(warrior->at("userWarriorId").get<std::int32_t>());
  }
  return out;
}
}  // namespace

// Keys the scenario omits keep the defaults of Config; only "players" is required, and at() throws
// when it is missing.
FightRoom::Config FightRoom::Config::parse(const nlohmann::json& fight) {
  Config config;
  for (const auto& player : fight.at("players")) config.players.push_back(player.get<std::string>());
  if (config.players.empty()) throw std::runtime_error("\"fight\" has no players");
  // Has to follow the check for an empty list, since front() needs at least one player.
  config.leader = fight.value("leader", config.players.front());
  if (std::find(config.players.begin(), config.players.end(), config.leader) == config.players.end())
    throw std::runtime_error("the fight's leader \"" + config.leader + "\" is not one of its players");
  config.startAfterTicks = fight.value("startAfterTicks", config.startAfterTicks);
  // The scenario can raise the lead but not lower it: 4 becomes the default 10, while 15 stays 15.
  config.lead = std::max(fight.value("lead", config.lead), config.lead);  // clients count on the least lead
  config.tooQuickMargin = fight.value("tooQuickMargin", config.tooQuickMargin);
  // At least one tick, because noticeTick schedules itself again after this wait and a zero would
  // repeat it without a pause.
  config.tickNoticeTicks = std::max(1, fight.value("tickNoticeTicks", config.tickNoticeTicks));
  config.readyTimeoutMs = fight.value("readyTimeoutMs", config.readyTimeoutMs);
  config.map.columns = fight.value("columns", config.map.columns);
  config.map.rows = fight.value("rows", config.map.rows);
  config.maxStarLevel = fight.value("maxStarLevel", config.maxStarLevel);
  if (fight.contains("delayMs")) {
    for (const auto& [player, ms] : fight.at("delayMs").items()) config.delayMs[player] = ms.get<std::int32_t>();
  }
  if (fight.contains("lateOperation")) {
    const auto& late = fight.at("lateOperation");
    config.lateOperationIndex = late.value("index", 0);
    config.lateOperationTicks = std::max(0, late.value("ticks", 0));
  }
  if (fight.contains("match")) {
    if (!fight.at("match").is_object()) throw std::runtime_error("the fight's \"match\" is not an object");
    config.match = fight.at("match");
    // Without a match the warriors stay empty, and the board then refuses every placement.
    config.warriors = warriorsOf(*config.match);
  }
  return config;
}

// leader_ and board_ read config_ after the parameter has been moved from. This works because
// config_ is declared before them in the class, and members are initialised in the order of
// declaration.
FightRoom::FightRoom(Config config, Send send, NowMs now, Schedule schedule, LogLine log)
    : config_(std::move(config)),
      send_(std::move(send)),
      now_(std::move(now)),
      schedule_(std::move(schedule)),
      log_(std::move(log)),
      leader_(config_.leader),
      board_(config_.map, config_.maxStarLevel, config_.warriors) {}

FightRoom::~FightRoom() { *alive_ = false; }

// Covers the ids that onRequest and onOperation have branches for; an id added there has to be
// added here too.
bool FightRoom::handles(std::int32_t id) {
  switch (id) {
    case Up::READY_FIGHT:
    case Up::CREATE_WARRIOR:
    case Up::TOWER_LVL_UP:
    case Up::REMOVE_TOWER:
    case Up::USE_PRINCESS_SKILL:
    case Up::WAKE_UP_TOWER:
    case Up::WATER_MONSTER:
    case Up::FIGHT_FOCUS:
    case Up::IMMEDIATE_FIGHT:
    case Up::REQUEST_NEXT_BATCH:
    case Up::CREATE_OBSTACLE:
    case Up::REMOVE_OBSTACLE:
    case Up::SYNCHRONIZED_TICK:
      return true;
    default:
      return false;
  }
}

// The callbacks passed in capture the bare room pointer, so each is wrapped in a test of alive_.
// The weak pointer keeps a pending timer from holding the flag alive after the room is destroyed.
void FightRoom::later(std::int64_t delayMs, std::function<void()> fn) {
  schedule_(delayMs, [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
    if (const auto room = alive.lock(); room && *room) fn();
  });
}

std::optional<std::string> FightRoom::seatOf(int client, const std::string& loginUser) {
  // A client that is already seated keeps its player, whatever login name comes with the call.
  if (const auto seat = seats_.find(client); seat != seats_.end()) return seat->second.player;
  const bool player = std::find(config_.players.begin(), config_.players.end(), loginUser) != config_.players.end();
  const bool taken =
      std::any_of(seats_.begin(), seats_.end(), [&](const auto& s) { return s.second.player == loginUser; });
  // Names are never removed from left_, so a player who has left cannot sit down again, not even
  // from another client.
  if (!player || taken || left_.contains(loginUser)) return std::nullopt;
  seats_[client].player = loginUser;
  log_("fight: client " + std::to_string(client) + " takes the seat of " + loginUser);
  return loginUser;
}

std::int32_t FightRoom::delayFor(const std::string& player, std::int32_t protocolId) const {
  if (protocolId == Up::READY_FIGHT || protocolId == Up::SYNCHRONIZED_TICK) return 0;
  const auto found = config_.delayMs.find(player);
  return found == config_.delayMs.end() ? 0 : found->second;
}

void FightRoom::leave(int client) {
  const auto found = seats_.find(client);
  if (found == seats_.end()) return;
  // Copied because the erase below destroys the seat, while the name is still needed for the log
  // and the notice.
  const std::string player = found->second.player;
  seats_.erase(found);
  left_.insert(player);
  if (player == leader_) {
    // Cleared before the search, so that with no one left the leader stays empty and the notice
    // carries no leaderUserId.
    leader_.clear();
    // Follows the configured order and not the client numbers: with players A, B, C, when A leaves
    // while C is client 1 and B is client 2, B becomes leader.
    for (const auto& candidate : config_.players) {
      if (std::any_of(seats_.begin(), seats_.end(), [&](const auto& s) { return s.second.player == candidate; })) {
        leader_ = candidate;
        break;
      }
    }
  }
  log_("fight: " + player + " leaves" + (leader_.empty() ? "" : "; the leader is " + leader_));
  auto notice = amf::Value::object({{"userId", player}});
  if (!leader_.empty()) notice.set("leaderUserId", leader_);
  // The seat is already erased, so the leaver does not get its own notice.
  broadcast(Down::USER_LEAVE_BATTLE, notice);
}

std::int32_t FightRoom::tick() const {
  // Both an unset start and a start still ahead read as tick 0. After it the division rounds down:
  // 399 ms past the start is tick 9, and 400 ms is tick 10.
  if (!startMs_) return 0;
  const std::int64_t since = now_() - *startMs_;
  return since <= 0 ? 0 : static_cast<std::int32_t>(since / kTickMs);
}

void FightRoom::broadcast(std::int32_t protocolId, amf::Value body) {
  body.set("result", 888);
  // Copied first: a send may drop a client, which leaves its seat.
  std::vector<int> clients;
  for (const auto& [client, seat] : seats_) clients.push_back(client);
  // A client dropped during this loop is still in the copied list, so send_ can be called for a
  // client that no longer has a seat.
  for (const int client : clients) send_(client, protocolId, body);
}

// True when the seat may make the request: either the request is open to everyone or the seat is
// the leader's. Removing an obstacle is open to everyone, unlike creating one.
bool FightRoom::leaderOnly(const Seat& seat, std::int32_t id) const {
  const bool leaderRequest = id == Up::IMMEDIATE_FIGHT || id == Up::REQUEST_NEXT_BATCH || id == Up::CREATE_OBSTACLE;
  return !leaderRequest || seat.player == leader_;
}

// Takes 64 bits so that the sync arithmetic in onRequest and the subtraction here do not overflow.
// With the default margin of 3 and the room at tick 100, a claim of 103 passes, 104 to 353 pass
// but bring a notice, and 354 is refused.
std::optional<std::string> FightRoom::checkAhead(int client, std::int64_t clientTick) {
  const std::int64_t ahead = clientTick - tick();
  // No client's clock can be before the start, nor more than one sync interval ahead of the room's.
  if (clientTick < 0 || ahead > kSyncInterval + config_.tooQuickMargin)
    return "tick " + std::to_string(clientTick) + " is no tick of this fight (the room is at " +
           std::to_string(tick()) + ")";
  // A client behind the room gives a negative value and passes here without a notice.
  if (ahead <= config_.tooQuickMargin) return std::nullopt;
  log_("fight: client " + std::to_string(client) + " runs " + std::to_string(ahead) + " ticks ahead");
  // This send may drop the client, so a caller must look its seat up again before using it.
  send_(client, Down::TICK_TOO_QUICKLY,
        amf::Value::object({{"result", 888}, {"beyondTick", static_cast<std::int32_t>(ahead)}}));
  return std::nullopt;
}

void FightRoom::onReady(Seat& seat) {
  seat.ready = true;
  // Only the first ready arms the timer, so the time-out runs from that one and later readies do
  // not extend it.
  if (!readyTimerArmed_) {
    readyTimerArmed_ = true;
    later(config_.readyTimeoutMs, [this] { readyTimedOut(); });
  }
  // Comparing the sizes makes the room wait for players who have not taken a seat yet. Since a
  // left seat cannot be refilled, a departure before this point means the fight does not start.
  const bool everyone = seats_.size() == config_.players.size() &&
                        std::all_of(seats_.begin(), seats_.end(), [](const auto& s) { return s.second.ready; });
  if (!everyone || startMs_) return;
  // Set before the wait is over, so started() is already true while tick() still gives 0. The
  // default 25 ticks make 25 * 40 = 1000 ms.
  startMs_ = now_() + config_.startAfterTicks * kTickMs;
  log_("fight: starts in " + std::to_string(config_.startAfterTicks) + " ticks");
  later(config_.startAfterTicks * kTickMs, [this] { begin(); });
}

void FightRoom::begin() {
  // tickCount 0 has passed on every client's clock: each begins one tick after this reaches it.
  broadcast(Down::START_FIGHT, amf::Value::object({{"tickCount", 0}}));
  noticeTick();
}

void FightRoom::noticeTick() {
  // Ends the chain of notices for good. Nothing needs to restart it, because the start required
  // every player to be seated and none of them can return.
  if (seats_.empty()) return;
  broadcast(Down::SYNCHRONIZED_TICK, amf::Value::object({{"serverTick", tick()}}));
  // With the default 5 ticks the next notice is due in 200 ms. It reads the tick afresh, so a
  // timer that fires late still reports the right number.
  later(config_.tickNoticeTicks * kTickMs, [this] { noticeTick(); });
}

void FightRoom::readyTimedOut() {
  // Disarmed first, so that the next ready after a failed start arms a new time-out.
  readyTimerArmed_ = false;
  if (startMs_) return;
  log_("fight: not every seat was ready in time; the start is off");
  // Picked first: a send may drop a client, which leaves its seat.
  std::vector<int> ready;
  for (auto& [client, seat] : seats_) {
    if (!seat.ready) continue;
    // The flag must be reset, because onRequest ignores a ready request from a seat that still has
    // it and the client could not try again.
    seat.ready = false;
    ready.push_back(client);
  }
  for (const int client : ready)
    send_(client, Up::READY_FIGHT, amf::Value::object({{"result", ProtocolErrorCode::CANT_START_FIGHT}}));
}

// Always returns false, so a caller can log and refuse in a single return statement.
bool FightRoom::refuse(int client, std::int32_t id, const std::string& why) {
  log_("fight: client " + std::to_string(client) + " request " + std::to_string(id) + " refused: " + why);
  return false;
}

bool FightRoom::onRequest(int client, std::int32_t id, const amf::Value& body) {
  const auto found = seats_.find(client);
  if (found == seats_.end()) return false;
  Seat& seat = found->second;
  if (id == Up::READY_FIGHT) {
    // A repeated ready is accepted but has no further effect.
    if (!seat.ready) onReady(seat);
    return true;
  }
  if (!startMs_) return false;  // no operation before the start
  if (!leaderOnly(seat, id)) return refuse(client, id, "only the leader " + leader_ + " may");
  if (id == Up::SYNCHRONIZED_TICK) {
    // The client's n-th sync is its tick 1 + 250 n. Counted before the
    // answer: a send may drop the client, and its seat with it.
    const std::int64_t claimed = 1 + std::int64_t{kSyncInterval} * ++seat.syncCount;
    send_(client, Down::SYNCHRONIZED_TICK, amf::Value::object({{"result", 888}, {"serverTick", tick()}}));
    if (const auto why = checkAhead(client, claimed)) return refuse(client, id, *why);
    return true;
  }
  // A request without a tickCount skips this check and is carried out at the room's own stamp.
  if (body.has("tickCount"))
    if (const auto why = checkAhead(client, body["tickCount"].toInt())) return refuse(client, id, *why);
  // The notice may have dropped the client.
  const auto still = seats_.find(client);
  // The operation is dropped, yet the result is true: false would have the caller answer a client
  // that no longer has a seat.
  if (still == seats_.end()) return true;
  return onOperation(client, still->second.player, id, body);
}

bool FightRoom::onOperation(int client, std::string player, std::int32_t id, const amf::Value& body) {
  // `player` is a copy: a broadcast may drop any client, the sender's seat with it.
  const bool late = config_.lateOperationIndex > 0 && ++operations_ == config_.lateOperationIndex;
  // At room tick 200 with a lead of 10 the stamp is 210. A late operation set to 20 ticks gets
  // 180, and near the start it is held at 1 or above.
  const std::int32_t at = late ? std::max(1, tick() - config_.lateOperationTicks) : tick() + config_.lead;
  if (late) log_("fight: operation " + std::to_string(id) + " stamped late, at tick " + std::to_string(at));
  const std::int32_t x = body["x"].toInt(), y = body["y"].toInt();
  switch (id) {
    case Up::CREATE_WARRIOR: {
      const std::int32_t warrior = body["userWarriorId"].toInt();
      // The board is asked about the stamped tick and not the current one, so a cell whose sale
      // runs at 210 refuses a placement stamped 210 and takes one stamped 211.
      if (const auto why = board_.place(player, warrior, x, y, at)) {
        refuse(client, id, *why);
        // The placement's own failure: the client gives back what it reserved.
        send_(client, Down::CREATE_WARRIOR_FAILED,
              amf::Value::object({{"result", 888},
                                  {"userId", player},
                                  {"cost", body["cost"].toInt()},
                                  {"userWarriorId", warrior}}));
        // True although refused, since the failure message above is already the answer and false
        // would make the caller send an error as well.
        return true;
      }
      broadcast(Down::CREATE_WARRIOR_SUCCEED,
                amf::Value::object({{"userId", player}, {"userWarriorId", warrior}, {"x", x}, {"y", y},
                                    {"tickCount", at}}));
      return true;
    }
    case Up::REMOVE_TOWER:
      if (const auto why = board_.sell(player, x, y, at)) return refuse(client, id, *why);
      broadcast(Down::REMOVE_TOWER_SUCCEED,
                amf::Value::object({{"userId", player}, {"x", x}, {"y", y}, {"tickCount", at}}));
      return true;
    case Up::TOWER_LVL_UP: {
      const std::int32_t level = body["targetLevel"].toInt();
      // No tick is passed: the board takes the new level at once, so a second request is measured
      // against it even before the first one's tick has come.
      if (const auto why = board_.raise(player, x, y, level)) return refuse(client, id, *why);
      broadcast(Down::TOWER_LVL_UP_SUCCEED,
                amf::Value::object(
                    {{"userId", player}, {"x", x}, {"y", y}, {"targetLevel", level}, {"tickCount", at}}));
      return true;
    }
    case Up::USE_PRINCESS_SKILL:
      broadcast(Down::USE_PRINCESS_SKILL_SUCCEED, amf::Value::object({{"userId", player},
                                                                     {"princessId", body["princessId"].toInt()},
                                                                     {"skillId", body["skillId"].toInt()},
                                                                     {"tickCount", at}}));
      return true;
    case Up::WAKE_UP_TOWER:
      // Waking leaves the board unchanged, so the same tower can be woken again as long as it
      // stands.
      if (const auto why = board_.wake(x, y, at)) return refuse(client, id, *why);
      broadcast(Down::WAKE_UP_TOWER_SUCCEED,
                amf::Value::object({{"userId", player}, {"x", x}, {"y", y}, {"tickCount", at}}));
      return true;
    case Up::WATER_MONSTER: {
      const std::int32_t monster = body["monsterID"].toInt();
      // The room keeps no list of monsters, so only the sign of the id is checked.
      if (monster <= 0) return refuse(client, id, "no monster " + std::to_string(monster));
      broadcast(Down::WATER_MONSTER_SUCCEED,
                amf::Value::object({{"userId", player}, {"monsterID", monster}, {"tickCount", at}}));
      return true;
    }
    case Up::FIGHT_FOCUS:
      broadcast(Down::PLAYER_FIGHT_FOCUS,
                amf::Value::object({{"monsterID", body["monsterID"].toInt()}, {"tickCount", at}}));
      return true;
    case Up::IMMEDIATE_FIGHT:
      broadcast(Down::IMMEDIATE_FIGHT_SUCCEED, amf::Value::object({{"tickCount", at}}));
      return true;
    case Up::REQUEST_NEXT_BATCH:
      broadcast(Down::NEXT_BATCH, amf::Value::object({{"tickCount", at}}));
      return true;
    case Up::CREATE_OBSTACLE:
    case Up::REMOVE_OBSTACLE:
      // Only the bounds are checked, as the board keeps no record of obstacles.
      if (const auto why = board_.cell(x, y)) return refuse(client, id, *why);
      broadcast(id == Up::CREATE_OBSTACLE ? Down::CREATE_OBSTACLE_SUCCESS : Down::REMOVE_OBSTACLE_SUCCEED,
                amf::Value::object({{"x", x}, {"y", y}, {"tickCount", at}}));
      return true;
    default:
      return false;
  }
}
