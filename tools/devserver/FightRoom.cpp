#include "tools/devserver/FightRoom.h"

#include <algorithm>
#include <stdexcept>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace {
constexpr std::int64_t kTickMs = 40;
constexpr std::int32_t kSyncInterval = 250;
}  // namespace

FightRoom::Config FightRoom::Config::parse(const nlohmann::json& fight) {
  Config config;
  for (const auto& player : fight.at("players")) config.players.push_back(player.get<std::string>());
  if (config.players.empty()) throw std::runtime_error("\"fight\" has no players");
  config.leader = fight.value("leader", config.players.front());
  if (std::find(config.players.begin(), config.players.end(), config.leader) == config.players.end())
    throw std::runtime_error("the fight's leader \"" + config.leader + "\" is not one of its players");
  config.startAfterTicks = fight.value("startAfterTicks", config.startAfterTicks);
  config.lead = fight.value("lead", config.lead);
  config.tooQuickMargin = fight.value("tooQuickMargin", config.tooQuickMargin);
  if (fight.contains("delayMs")) {
    for (const auto& [player, ms] : fight.at("delayMs").items()) config.delayMs[player] = ms.get<std::int32_t>();
  }
  if (fight.contains("match")) {
    if (!fight.at("match").is_object()) throw std::runtime_error("the fight's \"match\" is not an object");
    config.match = fight.at("match");
  }
  return config;
}

FightRoom::FightRoom(Config config, Send send, NowMs now, LogLine log)
    : config_(std::move(config)), send_(std::move(send)), now_(std::move(now)), log_(std::move(log)) {}

bool FightRoom::handles(std::int32_t id) {
  switch (id) {
    case Up::READY_FIGHT:
    case Up::CREATE_WARRIOR:
    case Up::TOWER_LVL_UP:
    case Up::REMOVE_TOWER:
    case Up::USE_PRINCESS_SKILL:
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

std::optional<std::string> FightRoom::seatOf(int client, const std::string& loginUser) {
  if (const auto seat = seats_.find(client); seat != seats_.end()) return seat->second.player;
  auto taken = [&](const std::string& player) {
    return std::any_of(seats_.begin(), seats_.end(), [&](const auto& s) { return s.second.player == player; });
  };
  std::optional<std::string> player;
  if (!loginUser.empty() && !taken(loginUser) &&
      std::find(config_.players.begin(), config_.players.end(), loginUser) != config_.players.end()) {
    player = loginUser;
  } else {
    for (const auto& candidate : config_.players) {
      if (!taken(candidate)) {
        player = candidate;
        break;
      }
    }
  }
  if (!player) return std::nullopt;
  seats_[client].player = *player;
  log_("fight: client " + std::to_string(client) + " takes the seat of " + *player);
  return player;
}

std::int32_t FightRoom::delayFor(const std::string& player, std::int32_t protocolId) const {
  if (protocolId == Up::READY_FIGHT || protocolId == Up::SYNCHRONIZED_TICK) return 0;
  const auto found = config_.delayMs.find(player);
  return found == config_.delayMs.end() ? 0 : found->second;
}

void FightRoom::leave(int client) { seats_.erase(client); }

std::int32_t FightRoom::tick() const {
  if (!startMs_) return 0;
  const std::int64_t since = now_() - *startMs_;
  return since <= 0 ? 0 : static_cast<std::int32_t>(since / kTickMs);
}

void FightRoom::broadcast(std::int32_t protocolId, amf::Value body) {
  body.set("result", 888);
  for (const auto& [client, seat] : seats_) send_(client, protocolId, body);
}

bool FightRoom::leaderOnly(const Seat& seat, std::int32_t id) const {
  const bool leaderRequest = id == Up::IMMEDIATE_FIGHT || id == Up::REQUEST_NEXT_BATCH || id == Up::CREATE_OBSTACLE;
  return !leaderRequest || seat.player == config_.leader;
}

void FightRoom::checkAhead(int client, std::int32_t clientTick) {
  const std::int32_t ahead = clientTick - tick();
  if (ahead <= config_.tooQuickMargin) return;
  log_("fight: client " + std::to_string(client) + " runs " + std::to_string(ahead) + " ticks ahead");
  send_(client, Down::TICK_TOO_QUICKLY, amf::Value::object({{"result", 888}, {"beyondTick", ahead}}));
}

bool FightRoom::onRequest(int client, std::int32_t id, const amf::Value& body) {
  const auto found = seats_.find(client);
  if (found == seats_.end()) return false;
  Seat& seat = found->second;
  if (id == Up::READY_FIGHT) {
    seat.readyAt = now_();
    const bool everyone = seats_.size() == config_.players.size() &&
                          std::all_of(seats_.begin(), seats_.end(), [](const auto& s) { return s.second.readyAt; });
    if (everyone && !startMs_) {
      startMs_ = now_() + config_.startAfterTicks * kTickMs;
      for (const auto& [number, ready] : seats_) {
        // The tick of that client's battle clock, counted from its READY_FIGHT.
        const auto at = static_cast<std::int32_t>((*startMs_ - *ready.readyAt) / kTickMs);
        send_(number, Down::START_FIGHT, amf::Value::object({{"result", 888}, {"tickCount", at}}));
      }
      log_("fight: starts in " + std::to_string(config_.startAfterTicks) + " ticks");
    }
    return true;
  }
  if (!startMs_) return false;  // no operation before the start
  if (!leaderOnly(seat, id)) return false;
  if (id == Up::SYNCHRONIZED_TICK) {
    ++seat.syncCount;
    send_(client, Down::SYNCHRONIZED_TICK, amf::Value::object({{"result", 888}, {"serverTick", tick()}}));
    checkAhead(client, 1 + kSyncInterval * seat.syncCount);
    return true;
  }
  if (body.has("tickCount")) checkAhead(client, body["tickCount"].toInt());
  const std::int32_t at = tick() + config_.lead;
  const std::int32_t x = body["x"].toInt(), y = body["y"].toInt();
  switch (id) {
    case Up::CREATE_WARRIOR: {
      const auto cell = std::make_pair(x, y);
      if (cells_.contains(cell)) {
        send_(client, Down::CREATE_WARRIOR_FAILED,
              amf::Value::object({{"result", 888},
                                  {"userId", seat.player},
                                  {"cost", body["cost"].toInt()},
                                  {"userWarriorId", body["userWarriorId"].toInt()}}));
        return true;
      }
      cells_[cell] = seat.player;
      broadcast(Down::CREATE_WARRIOR_SUCCEED, amf::Value::object({{"userId", seat.player},
                                                                 {"userWarriorId", body["userWarriorId"].toInt()},
                                                                 {"x", x},
                                                                 {"y", y},
                                                                 {"tickCount", at}}));
      return true;
    }
    case Up::REMOVE_TOWER:
      cells_.erase(std::make_pair(x, y));
      broadcast(Down::REMOVE_TOWER_SUCCEED,
                amf::Value::object({{"userId", seat.player}, {"x", x}, {"y", y}, {"tickCount", at}}));
      return true;
    case Up::TOWER_LVL_UP:
      broadcast(Down::TOWER_LVL_UP_SUCCEED, amf::Value::object({{"userId", seat.player},
                                                               {"x", x},
                                                               {"y", y},
                                                               {"targetLevel", body["targetLevel"].toInt()},
                                                               {"tickCount", at}}));
      return true;
    case Up::USE_PRINCESS_SKILL:
      broadcast(Down::USE_PRINCESS_SKILL_SUCCEED, amf::Value::object({{"userId", seat.player},
                                                                     {"princessId", body["princessId"].toInt()},
                                                                     {"skillId", body["skillId"].toInt()},
                                                                     {"tickCount", at}}));
      return true;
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
      broadcast(Down::CREATE_OBSTACLE_SUCCESS, amf::Value::object({{"x", x}, {"y", y}, {"tickCount", at}}));
      return true;
    case Up::REMOVE_OBSTACLE:
      broadcast(Down::REMOVE_OBSTACLE_SUCCEED, amf::Value::object({{"x", x}, {"y", y}, {"tickCount", at}}));
      return true;
    default:
      return false;
  }
}
