#pragma once
// The dev server's team channels and rooms, the authority over who stands in
// which hall and room. A player enters a channel's hall (25000) when the
// channel exists and the manor level reaches its lowest level; creates a
// room (25001) of a team tollgate within the channel's levels, or joins one
// (25002) that exists, is not full or fighting, whose password matches and
// whose fight limit the player reaches; a player holds at most one room.
// Creating, joining, ready and begin need a team count above 0. The leader
// alone changes the password (8 of "0-9a-z"), difficulty (1 to 5) and fight
// limit (at least 1), kicks, invites (a player of the same hall not in a
// room) and begins (every seat of the tollgate taken and ready; the leader
// counts as ready; a created room's ready count follows its answer as a
// 25008). Changes reach every member (the answer's id to the
// others too); the hall hears rooms and players change (30500); members
// hear joins (30501), leaves (30502) and counts bought (30506). The leader
// leaving passes the lead to the next member; an empty room closes. A
// player who logs out leaves hall and room. The begin pushes the fight's
// match to the room's members and counts one team battle off each; their
// fight result is followed by 31518.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"
#include "tools/devserver/HandlerTable.h"

namespace teams {

// What the rooms read of the content; empty without one.
struct TeamBook {
  struct Channel {
    std::int32_t minLevel = 0, maxLevel = 0;
  };
  struct Tollgate {
    std::int32_t level = 0, seats = 0;
  };
  std::map<std::int32_t, Channel> channels;    // channel id -> levels
  std::map<std::int32_t, Tollgate> tollgates;  // team tollgates (type 3) by id
  static TeamBook fromContent(const std::filesystem::path& content);
};

class Hall {
 public:
  // A push to one logged-in player; the account of a player (null when unknown).
  using Send = std::function<void(const std::string& userid, std::int32_t protocolId, const runtime::amf::Value& body)>;
  using AccountOf = std::function<AccountState*(const std::string& userid)>;
  using Log = std::function<void(const std::string&)>;

  Hall(std::shared_ptr<const TeamBook> book, Send send, AccountOf accountOf, Log log);

  void addHandlers(HandlerTable& table);
  // The room's members when the player may begin its fight, else the refusal.
  struct Begin {
    std::vector<std::string> members;
    std::int32_t error = 0;
    std::string why;
  };
  Begin begin(const std::string& userid);
  // The player's fight has ended (its result was asked for): 31518 to the player.
  // The first report of a win in a room's fight calls the won hook with the room's members.
  void fightOver(const std::string& userid, bool won = false);
  using Won = std::function<void(std::int32_t tollgateId, std::int32_t seats, const std::vector<std::string>& members)>;
  void setOnWon(Won won) { won_ = std::move(won); }
  // Logged out: out of hall and room.
  void leave(const std::string& userid);
  // Who hears a player's channel line (the players of the player's hall) and
  // team line (the members of the player's room), the player included;
  // empty when the player stands in none.
  std::vector<std::string> channelMates(const std::string& userid) const;
  std::vector<std::string> roomMates(const std::string& userid) const;

 private:
  struct Member {
    std::string userid;
    bool ready = false;
  };
  struct Room {
    std::int32_t rid = 0, channel = 0, tollgateId = 0, difficulty = 1, fightLimit = 1;
    std::optional<std::string> password;
    std::string leader, creatorName;
    std::vector<Member> members;
    bool fighting = false;
    // The members whose end of the running fight has come, and whether one reported a win.
    std::set<std::string> ended;
    bool won = false;
  };
  HandlerAnswer enterHall(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer create(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer join(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer exitRoom(AccountState& state);
  HandlerAnswer kick(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer invite(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer ready(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer setting(AccountState& state, std::int32_t protocolId, const runtime::amf::Value& request);
  HandlerAnswer exitHall(AccountState& state);
  HandlerAnswer buyCount(AccountState& state);

  Room* roomOf(const std::string& userid);
  // Once every member still in the room has ended the fight: the room is refreshed and a won fight's
  // draw dealt (a member behind in the lock step is not handed the draw inside its battle).
  void endFightOnceAllEnded(Room& room);
  // Out of the player's room (pushes 30502 to those left); false when in none.
  bool leaveRoom(const std::string& userid);
  runtime::amf::Value memberEntry(const Room& room, std::size_t seat) const;
  runtime::amf::Value members(const Room& room) const;
  runtime::amf::Value roomKeys(const Room& room) const;
  std::int32_t readyCount(const Room& room) const;
  void toMembers(const Room& room, std::int32_t protocolId, const runtime::amf::Value& body, const std::string& except = {});
  runtime::amf::Value usersOf(std::int32_t channel) const;
  runtime::amf::Value roomsOf(std::int32_t channel) const;
  // 30500 to every player of the channel.
  void syncChannel(std::int32_t channel);
  std::string nameOf(const std::string& userid) const;

  std::shared_ptr<const TeamBook> book_;
  Send send_;
  AccountOf accountOf_;
  Log log_;
  std::map<std::string, std::int32_t> hallOf_;  // player -> channel, in join order below
  std::vector<std::string> hallOrder_;
  std::map<std::int32_t, Room> rooms_;
  std::int32_t nextRoom_ = 101;
  Won won_;
};

}  // namespace teams
