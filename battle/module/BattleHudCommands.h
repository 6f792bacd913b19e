#pragma once
// The battle skin's buttons, by instance name, after the field's click entry
// steps (BattleFieldGestures): next wave, start now, the test platform's
// instant win, pause and play, the kill statistics, a team member's card,
// help, leaving the battle (a confirmation whose yes executes "exitClean"),
// the tower panel (level up one star or to the top, move, sell), the delete
// button and the two princess-skill buttons (a ready princess launches, one
// that cools is offered the paid clearing of QXPrincessPaidUse) and the focus
// button (the next tap on the field marks the monster under it). It also shows
// the skin's tooltips on pointer-over and hides them on pointer-out.
//
// What belongs to other parts of the battle (the control bar, the tutorial,
// the screens of the program) is reached through `Hooks`; an unset hook does
// nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Subscription.h"

namespace runtime::display {
class Event;
class Group;
class Node;
}  // namespace runtime::display
class BattleFieldGestures;
class QXPrincessPaidUse;
class QXScene;

class BattleHudCommands {
 public:
  struct Hooks {
    // The control bar: paid clearings used in this battle, and its princess buttons.
    std::function<std::int32_t()> clearCount;
    std::function<void(std::int32_t)> setClearCount;
    std::function<void()> updatePrincessSkillBtn;
    // The tutorial's strong guide overlay.
    std::function<void()> hideStrongGuide;
    // Opens a screen of the program by name ("componentShortCut").
    std::function<void(const std::string& screen)> openScreen;
    // The player-detail screen of a user.
    std::function<void(const std::string& userID)> showPlayerDetail;
    // A yes/no dialog; the default is the system dialog.
    std::function<void(const std::string& title, const std::string& text, std::function<void(bool yes)> answer)> confirm;
    // The fight data name of a participant, or nothing.
    std::function<std::string(const std::string& userID)> memberName;
  };

  // The module's listeners: every bubbling pointer event goes to the field's
  // gestures; a click the field leaves goes to the commands, and one nobody
  // knows is reported back to the field. Hovers go to both.
  static std::vector<runtime::Subscription> routePointerEvents(runtime::display::Group& module,
                                                                BattleFieldGestures& gestures,
                                                                BattleHudCommands& commands);
  // Controls that still work while a battle is being repaired.
  static bool worksDuringRepair(std::string_view name);

  BattleHudCommands(QXScene& scene, BattleFieldGestures& gestures, QXPrincessPaidUse* princesses, Hooks hooks);

  // True when the name is one of the skin's controls (acted on or not).
  bool click(const std::string& name, runtime::display::Event& event);
  void over(runtime::display::Event& event);
  void out(runtime::display::Event& event);
  // After the focus button: a tap within FOCUS_PICK_RADIUS of a live monster
  // asks the scene to focus it and ends there (true); any tap disarms.
  bool pickFocus(runtime::display::Event& event);
  bool focusArmed() const { return focusArmed_; }
  static constexpr double FOCUS_PICK_RADIUS = 40;

  Hooks& hooks() { return hooks_; }

 private:
  void exitBattle();
  QXScene& scene_;
  BattleFieldGestures& gestures_;
  QXPrincessPaidUse* princesses_;
  Hooks hooks_;
  bool focusArmed_ = false;
};
