#pragma once
// Where a finished battle goes. The scene decides victory and defeat; the
// routing stops the battle and sends the end where it belongs, by the kind
// of fight (BattleSession):
//   boss (type 6)        BOSS_BATTLE_END {hurtValue, battleState} only
//   trials (type 5)      CLASS_TRIALS_END only (not during a battle repair)
//   won team battle      ONLINE_FIGHT_OVER true, then "teamBattleOneOver"
//   won random fight     "popupBattleReward"(true, life) without dialogs
//   other won fights     the tollgate's end dialogs, then "popupBattleReward"
//   any other lost one   ONLINE_FIGHT_OVER false (team only), FIGHT_FAIL,
//                        the defeat review, and the fight key emptied
// `fightEnd` routes once per battle: a second end (the scene's end arriving
// with a forced boss end, say) is logged and ignored, so no end message goes
// out twice and no second panel opens over the first.
//
// Messages go out through BattleMessages; screens and dialogs through Hooks
// (an unset hook: the screen registry, or no dialogs).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"

class QXScene;
class QXTollgateTemplate;

class BattleEndRouting {
 public:
  static constexpr const char* TEAM_BATTLE_ONE_OVER = "teamBattleOneOver";
  static constexpr const char* LOSE_REVIEW_ID = "componentLoseReview";
  static constexpr const char* LOSE_REVIEW_CLASS = "QXLoseReviewComponent";

  struct Hooks {
    // Opens a screen by id and class; false when it cannot open.
    std::function<bool(const std::string& id, const std::string& className)> openScreen;
    std::function<void(const std::vector<std::string>& ids)> closeScreens;
    // Plays the tollgate's end dialogs, then calls `done` (the dialog screen;
    // unset: `done` at once).
    std::function<void(const QXTollgateTemplate& row, std::function<void()> done)> playEndDialogs;
    // Stops the background preloader and shows the system pointer again.
    std::function<void()> stopPreloader;
    std::function<void()> showPointer;
    // The defeat review could not open: the player still needs a way out.
    std::function<void()> noLoseReview;
  };

  explicit BattleEndRouting(Hooks hooks) : hooks_(std::move(hooks)) {}

  // The end of the battle with the scene's verdict; the scene may be null
  // (no life left to report, no damage dealt). False when ignored.
  bool fightEnd(bool won, const std::shared_ptr<QXScene>& scene);
  // The card draw of a team battle begins: the battle stops, nothing else.
  void stopBattle();
  bool ended() const { return ended_; }

 private:
  void send(std::int32_t id, const std::optional<runtime::amf::Value>& body = std::nullopt);
  void routeWon(const std::shared_ptr<QXScene>& scene);
  void routeLost();
  void popupReward(std::int32_t life);

  Hooks hooks_;
  bool ended_ = false;
};
