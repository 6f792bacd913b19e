#pragma once
// The ways back from a battle to the main scene. `init` makes the one manager
// of the run (a later call keeps it and only takes new services) and
// registers the seven exit keys on the function bus; they stay registered
// for the whole run. Each key tidies up after the kind of battle, switches to
// the main module and, for some routes, opens the adventure screen or asks
// for the next fight right after the switch has started:
//   "exitClean"          the player gave up (trials end reported, fight link
//                        dropped, team hall left), then the main scene
//   "exitVictory"        main scene; the adventure screen from manor level 30
//   "exitCultivate", "exitLoseExit"   the defeat review closes, main scene
//   "exitTollgate"       main scene and the adventure screen at any level
//   "exitRefreshBattle"  main scene and the same fight again (by kind)
//   "exitNextTollgate"   main scene and a plain fight of the given tollgate
// What lies above the battle layer (the module switch, the fight request, the
// account, the trials record) comes in through Services, filled by the entry
// application; an unset service is skipped.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/QXFunctionScope.h"

class QXSendFightKeyInfo;

class ExitBattleManager {
 public:
  static constexpr const char* EXIT_TYPE_CLEAN = "exitClean";
  static constexpr const char* EXIT_TYPE_VICTORY = "exitVictory";
  static constexpr const char* EXIT_TYPE_LOSE_AND_CULTIVATE = "exitCultivate";
  static constexpr const char* EXIT_TYPE_LOSE_AND_EXIT = "exitLoseExit";
  static constexpr const char* EXIT_TYPE_TOLLGATE = "exitTollgate";
  static constexpr const char* EXIT_TYPE_REFRESH_BATTLE = "exitRefreshBattle";
  static constexpr const char* EXIT_TYPE_NEXT_TOLLGATE = "exitNextTollgate";
  static constexpr const char* EXIT_KEYS[] = {EXIT_TYPE_CLEAN,     EXIT_TYPE_VICTORY,        EXIT_TYPE_LOSE_AND_CULTIVATE,
                                              EXIT_TYPE_LOSE_AND_EXIT, EXIT_TYPE_TOLLGATE, EXIT_TYPE_REFRESH_BATTLE,
                                              EXIT_TYPE_NEXT_TOLLGATE};
  // From this manor level on a victory reopens the adventure screen.
  static constexpr std::int32_t ADVENTURE_AFTER_VICTORY_LEVEL = 30;

  // The trials record as the routes read it.
  struct Trials {
    std::int32_t leftTrialsCount = 0;
    std::int32_t todayBuyTrialsCount = 0;
  };
  struct Services {
    std::function<void()> toMainUIModule;
    std::function<void(const QXSendFightKeyInfo&)> sendFightKey;
    std::function<std::int32_t()> manorLevel;
    std::function<bool()> isVIP;
    std::function<std::int32_t()> vipLvl;
    std::function<std::optional<Trials>()> trials;
    std::function<void()> startToTrialFight;
    // Tells the server that the player leaves the hall of team rooms.
    std::function<void()> exitTeamHall;
  };

  // The manager of the current context; null until init().
  static ExitBattleManager* instance();
  // Makes it once and registers the seven keys; a later call keeps the
  // manager and its keys and replaces its services.
  static void init(Services services = {});

  const Services& services() const { return services_; }

 private:
  void registerKeys();
  void exitClean();
  void exitVictory();
  void exitLose();
  void exitTollgate();
  void exitRefreshBattle();
  void exitNextTollgate(std::int32_t tollgateId);
  void refreshTrials();
  void toMain();
  void openAdventure();
  void fight(std::int32_t tollgateId, bool isRandom);

  Services services_;
  QXFunctionScope keys_;
};
