#pragma once
// qxgame's road into an online fight (--team-fight begin|wait), in place of
// the team room screen, which this client does not have yet: once the main
// scene is open the leader sends the room's begin request
// (TEAM_GAME_BEGIN_FIGHT, `begin`); every member waits (`wait`). When the
// server's match push has been stored ("recvMatchSucceedInfoComplete"), the
// player enters the battle module as the room screen would.
#include <functional>
#include <string>

#include "core/QXFunctionScope.h"

class TeamFightRoad {
 public:
  // `enterBattle` is the entry application's toBattleModule.
  TeamFightRoad(bool leader, std::function<void()> enterBattle);
  // The main scene is open (the first time only counts).
  void onMainScene();

 private:
  bool leader_;
  bool begun_ = false;
  std::function<void()> enterBattle_;
  QXFunctionScope bus_;
};
