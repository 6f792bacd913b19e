#pragma once
// Scripted pointer input for a battle, for the end-to-end runs of qxgame
// (--battle-input FILE). Each line of the file is one step:
//   <ms after the battle's first tick> <press|release|move|tap|locate> <where>
// where <where> is "X Y" (a stage point in device pixels), "cell ROW COL"
// (the middle of that map cell), "free-cell" (the first cell on screen, in
// row order, that takes a tower), "last-free-cell" (the last such cell),
// "obstacle-cell" (the last flat road cell on screen, in row order, that
// takes an obstacle now), "monster" (the foot of the first live monster on
// screen), "stunned-tower" (the middle of the first tower a stop-attack
// debuff holds), "beam" (the middle of the first tower beam on screen) or
// "name NAME"
// (the middle of the first visible node of the battle module with that
// instance name). "tap" is a press and a release at
// one point; "locate" only logs where the target is (for a driver outside
// the program, such as xdotool in the window tests). Empty lines and lines starting with "#" are skipped. The steps
// go through the real stage, as a player's touches do; each is logged as
// "[battle]input <step> at X,Y (towers N) (obstacles M)", M the obstacles
// left to place. A step whose target does not
// exist is logged as "[battle]input <step> skipped"; a target other than
// "monster" or "stunned-tower" is looked for again for up to 5 s first (a
// frame that shows it may be late on a loaded machine). (A recorded fight's
// operations, played into the scene, are battle/replay/BattleInput instead.)
#include <memory>
#include <string>
#include <vector>

namespace runtime {
class Loop;
namespace display {
class Stage;
}
}  // namespace runtime

namespace app {

struct BattlePointerStep {
  long atMs = 0;
  std::string action;  // press, release, move, tap, locate
  std::vector<std::string> where;
  std::string text;    // the line as written
};

// The steps of a script; a malformed line gives an error text instead.
struct BattlePointerScript {
  std::vector<BattlePointerStep> steps;
  std::string error;
};
BattlePointerScript readBattlePointerScript(const std::string& text);

// Schedules every step on the loop, counted from now.
void runBattlePointerScript(runtime::Loop& loop, std::shared_ptr<runtime::display::Stage> stage,
                            const std::vector<BattlePointerStep>& steps);

}  // namespace app
