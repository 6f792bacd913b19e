#include "app/qxgame/BattlePointerScript.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "battle/objects/QXMonster.h"
#include "battle/objects/QXShootLine.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"

namespace app {

namespace {

using runtime::display::Node;
using runtime::display::Point;

bool number(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return end != nullptr && *end == '\0';
}

Node* find(Node* node, const std::string& name) {
  if (!node || !node->visible()) return nullptr;
  if (node->name() == name) return node;
  if (auto* group = node->asGroup())
    for (std::size_t i = 0; i < group->numChildren(); ++i)
      if (Node* found = find(group->childAt(i), name)) return found;
  return nullptr;
}

std::optional<Point> cellPoint(QXScene& scene, std::int32_t row, std::int32_t col) {
  MapData* map = scene.battleMapData();
  if (!map || !map->getGridAt(row, col)) return std::nullopt;
  const Point top = map->getGridPoint(row, col);
  return scene.localToGlobal({top.x, top.y + 12});  // the diamond's middle
}

bool onScreen(const runtime::display::Stage& stage, Point p) {
  return p.x >= 0 && p.y >= 0 && p.x < stage.stageWidth() && p.y < stage.stageHeight();
}

// A touch at the point reaches the field (no HUD part lies over it).
bool onField(runtime::display::Stage& stage, const QXScene& scene, Point p) {
  for (Node* n = &stage.targetAt(p); n != nullptr; n = n->parent())
    if (n == &scene) return true;
  return false;
}

std::optional<Point> resolve(runtime::display::Stage& stage, const std::vector<std::string>& where) {
  const auto& scene = QXSession::currentScene();
  long a = 0, b = 0;
  if (where.size() == 2 && number(where[0], a) && number(where[1], b)) return Point{double(a), double(b)};
  if (!scene) return std::nullopt;
  if (where.size() == 3 && where[0] == "cell" && number(where[1], a) && number(where[2], b))
    return cellPoint(*scene, static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
  if (where.size() == 1 && (where[0] == "free-cell" || where[0] == "last-free-cell")) {
    MapData* map = scene->battleMapData();
    if (!map) return std::nullopt;
    // The first (or last) one on screen, where a touch reaches the field.
    std::optional<Point> found;
    for (const auto& row : map->getGrids())
      for (const auto& cell : row) {
        if (!cell || !cell->canCreateTower()) continue;
        const auto p = cellPoint(*scene, cell->rowIndex, cell->colIndex);
        if (!p || !onScreen(stage, *p)) continue;
        if (!onField(stage, *scene, *p)) continue;
        if (where[0] == "free-cell") return p;
        found = p;
      }
    return found;
  }
  if (where.size() == 1 && where[0] == "obstacle-cell") {
    // The last flat road cell on screen, in row order, that takes an obstacle
    // now (the drag shows its marks there), away from the top bar.
    MapData* map = scene->battleMapData();
    if (!map) return std::nullopt;
    std::optional<Point> found;
    for (const auto& row : map->getGrids())
      for (const auto& cell : row) {
        if (!cell || !cell->isFlat() || !scene->canAddObstacle(cell.get())) continue;
        const auto p = cellPoint(*scene, cell->rowIndex, cell->colIndex);
        if (!p || !onScreen(stage, *p)) continue;
        if (onField(stage, *scene, *p)) found = p;
      }
    return found;
  }
  if (where.size() == 1 && where[0] == "monster") {
    // The first live monster on screen (its foot).
    for (const auto& monster : scene->monsterList()) {
      if (!monster || !monster->activity() || !monster->parent()) continue;
      const Point p = monster->parent()->localToGlobal({monster->x(), monster->y()});
      if (onScreen(stage, p) && onField(stage, *scene, p)) return p;
    }
    return std::nullopt;
  }
  if (where.size() == 1 && where[0] == "stunned-tower") {
    // The first tower a stop-attack debuff holds (its middle).
    for (const auto& tower : scene->towerList()) {
      if (!tower || !tower->isTowerCannotAttack() || !tower->parent()) continue;
      return tower->parent()->localToGlobal(tower->getCenterPoint(true));
    }
    return std::nullopt;
  }
  if (where.size() == 1 && where[0] == "beam") {
    // The middle of the first tower beam on screen: a line runs down its own
    // y axis from the shooter, as long as its mask.
    const auto& layer = scene->shootLineLayer();
    for (std::size_t i = 0; i < layer.numChildren(); ++i) {
      const auto* line = dynamic_cast<const QXShootLine*>(layer.childAt(i));
      if (!line || !line->visible() || line->maskHeight() <= 0) continue;
      const Point p = line->localToGlobal({0, line->maskHeight() / 2});
      if (onScreen(stage, p)) return p;
    }
    return std::nullopt;
  }
  if (where.size() == 2 && where[0] == "name") {
    Node* node = find(scene->parent(), where[1]);
    if (!node) return std::nullopt;
    const auto box = node->bounds(&stage);
    return Point{box.x + box.width / 2, box.y + box.height / 2};
  }
  return std::nullopt;
}

void log(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[battle]input " + text); }

// A target that is not there yet (a button an animation shows, a free cell
// the fight's loading screen still covers) is looked for again every
// kRetryMs for up to kWaitMs before the step is skipped: a loaded machine
// draws the frames that show it later than the step's time. A monster or a
// stunned tower is taken as it stands at the step's time (the tests poll
// those by steps every half second).
constexpr std::int64_t kRetryMs = 100;
constexpr std::int64_t kWaitMs = 5000;

bool waitsForItsTarget(const BattlePointerStep& step) {
  return !step.where.empty() && step.where[0] != "monster" && step.where[0] != "stunned-tower";
}

// Performs the step; false when its target is not there (nothing logged).
bool perform(runtime::display::Stage& stage, const BattlePointerStep& step) {
  const auto at = resolve(stage, step.where);
  if (!at) return false;
  if (step.action == "move" || step.action == "press" || step.action == "tap") stage.pointerMove(at->x, at->y);
  if (step.action == "press" || step.action == "tap") stage.pointerDown(at->x, at->y);
  if (step.action == "release" || step.action == "tap") stage.pointerUp(at->x, at->y);
  const auto& scene = QXSession::currentScene();
  log(step.text + " at " + std::to_string(long(at->x)) + "," + std::to_string(long(at->y)) + " (towers " +
      std::to_string(scene ? scene->getTowerCount() : 0) + ") (obstacles " +
      std::to_string(scene ? scene->battleSceneData().currentObstacleNum() : 0) + ")");
  return true;
}

void attempt(runtime::Loop& loop, std::weak_ptr<runtime::display::Stage> weak, const BattlePointerStep& step,
             std::int64_t waitedMs) {
  const auto held = weak.lock();
  if (!held || perform(*held, step)) return;
  if (!waitsForItsTarget(step) || waitedMs >= kWaitMs) return log(step.text + " skipped");
  loop.addTimer(kRetryMs, [&loop, weak, step, waitedMs] { attempt(loop, weak, step, waitedMs + kRetryMs); });
}

}  // namespace

BattlePointerScript readBattlePointerScript(const std::string& text) {
  BattlePointerScript script;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    BattlePointerStep step;
    std::string at;
    words >> at >> step.action;
    for (std::string w; words >> w;) step.where.push_back(w);
    const bool known = step.action == "press" || step.action == "release" || step.action == "move" ||
                       step.action == "tap" || step.action == "locate";
    if (!number(at, step.atMs) || step.atMs < 0 || !known || step.where.empty()) {
      script.error = "line " + std::to_string(lineNumber) + ": " + line;
      return script;
    }
    step.text = line;
    script.steps.push_back(std::move(step));
  }
  return script;
}

void runBattlePointerScript(runtime::Loop& loop, std::shared_ptr<runtime::display::Stage> stage,
                            const std::vector<BattlePointerStep>& steps) {
  std::weak_ptr<runtime::display::Stage> weak = stage;
  for (const auto& step : steps) loop.addTimer(step.atMs, [&loop, weak, step] { attempt(loop, weak, step, 0); });
}

}  // namespace app
