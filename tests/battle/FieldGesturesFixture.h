#pragma once
// A running offline fight on the fixture map, shown on a stage inside a
// module node with the shipped "Battle" skin above it, its pointer events
// routed to the field gestures and the skin's commands exactly as the battle
// module routes them. Cases drive the real stage with pointer moves, presses
// and releases at the stage points of map cells, and read what the scene
// queued (operation type and delay from the current tick), what the tutorial
// heard and what was sent.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/module/BattleFieldGestures.h"
#include "battle/module/BattleHudCommands.h"
#include "battle/module/BattleObstacleDrag.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/QXSceneParams.h"
#include "battle/scene/UserOperation.h"
#include "runtime/display/Group.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/ScenePlacementFixture.h"

namespace battletest {

class FieldGesturesFixture : public ScenePlacementFixture {
 protected:
  using Point = runtime::display::Point;
  using Group = runtime::display::Group;

  FieldGesturesFixture() {
    addClasses(readSourceFile("content/bundles/battle.json"));
    addClasses(R"({"classes": [{"name": "Obstacle", "size": [44, 40], "children": [)"
               R"({"name": "mc_gravityPoint", "kind": "point", "x": 22, "y": 32}]},)"
               R"({"name": "GridMark", "size": [48, 24], "frames": 2},)"
               R"({"name": "ObjectStandArea", "size": [48, 24], "frames": 2},)"
               R"({"name": "common.MonsterStartBornGuide", "size": [40, 40], "frames": 6}]})");
  }
  // A map of one wide road (start 0_0, end 0_3) where single cells can be blocked.
  void useWideRoad() {
    grid_ = loadGrid("row_col\tbaseType\tfunType\tnpcType\tnpcValue\n"
                     "0_0\t110\t101\t\t\n0_1\t110\t1\t\t\n0_2\t110\t1\t\t\n0_3\t110\t3\t\t\n"
                     "1_0\t110\t1\t\t\n1_1\t110\t1\t\t\n1_2\t311\t1\t\t\n1_3\t110\t1\t\t\n");
    params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(grid_->getValueMap());
    alsoShape([](QXTollgateTemplate& row) {
      row.row_num = 2;
      row.col_num = 4;
      row.centre_point = "1,1";
    });
  }
  // Shapes the tollgate row on top of the fixture map's own shaping.
  void alsoShape(std::function<void(QXTollgateTemplate&)> more) {
    shapeTollgate = [base = shapeTollgate, more = std::move(more)](QXTollgateTemplate& row) {
      if (base) base(row);
      more(row);
    };
  }
  ~FieldGesturesFixture() override {
    routes.clear();
    commands.reset();
    if (gestures) gestures->dispose();
    gestures.reset();
  }

  // The fight of the type, started and at tick 5, on the stage.
  void open(int type = BattleSession::FIGHT_TYPE_SINGLE, double delay = 600000) {
    params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
    build(delay, type);
    scene->playGame();
    runTo(5);
    module = std::make_shared<Group>();
    stage_->application().addChild(module);
    module->addChild(scene);
    // Stands in for the map picture: the bare map takes the pointer.
    scene->graphics().beginFill(0, 0);
    scene->graphics().drawRect(0, 0, 600, 400);
    scene->graphics().endFill();
    scene->centerScene();
    ui = instance("Battle");
    if (auto* tip = ui->childByName("mc_monsterTip")) tip->setVisible(false);
    module->addChild(ui);
    scene->hud().setBattleUI(ui);
    BattleFieldGestures::Hooks hooks;
    hooks.battleGuide = [this](int step, bool ok) { guides.emplace_back(step, ok); };
    hooks.sendObstacle = [this](int id, std::int32_t x, std::int32_t y) { sent.push_back({id, x, y}); };
    hooks.now = [this] { return wallMs; };
    gestures = std::make_unique<BattleFieldGestures>(*scene, *module, ui.get(), std::move(hooks));
    gestures->obstacles().listenStoneButton(ui.get());
    commands = std::make_unique<BattleHudCommands>(*scene, *gestures, nullptr, commandHooks);
    routes = BattleHudCommands::routePointerEvents(*module, *gestures, *commands);
  }

  // A stage point whose cell is (row, col) and where the pointer reaches the scene.
  Point pointOf(int r, int c) {
    const Point centre = scene->localToGlobal(scene->battleMapData()->getGridPoint(r, c));
    for (double dy = 0; dy <= 24; dy += 2)
      for (double dx = -12; dx <= 12; dx += 2) {
        const Point p{centre.x + dx, centre.y + dy};
        const auto cell = gestures->gridAt(p);
        if (cell && cell->rowIndex == r && cell->colIndex == c && reachesScene(p)) return p;
      }
    const auto cell = gestures->gridAt(centre);
    ADD_FAILURE() << "no stage point for cell " << r << "_" << c << " centre " << centre.x << "," << centre.y
                  << " cell " << (cell ? cell->rowIndex : -1) << "_" << (cell ? cell->colIndex : -1) << " target "
                  << stage_->targetAt(centre).name() << " parent "
                  << (stage_->targetAt(centre).parent() ? stage_->targetAt(centre).parent()->name() : "");
    return centre;
  }
  bool reachesScene(Point p) {
    for (auto* n = &stage_->targetAt(p); n; n = n->parent())
      if (n == scene.get()) return true;
    return false;
  }
  // The centre of a named node, in stage coordinates.
  Point centreOf(const runtime::display::Node& node) const {
    const auto box = node.bounds(stage_.get());
    return {box.x + box.width / 2, box.y + box.height / 2};
  }
  // Where a tower's figure stands, in stage coordinates.
  static Point standOf(QXTower& tower) { return tower.localToGlobal(tower.getGravityPoint(false)); }

  void press(Point p) {
    stage_->pointerMove(p.x, p.y);
    stage_->pointerDown(p.x, p.y);
  }
  void release(Point p) {
    stage_->pointerMove(p.x, p.y);
    stage_->pointerUp(p.x, p.y);
  }
  void tap(Point p) {
    press(p);
    release(p);
  }

  // Pointer events sent straight at a node (scene objects take the pointer
  // only on their figure's pixels, which the fixture does not draw).
  void sendAt(runtime::display::Node& node, runtime::display::EventType type, Point p) {
    stage_->pointerMove(p.x, p.y);
    runtime::display::Event event(type);
    event.setStagePoint(p);
    stage_->dispatch(node, event);
  }
  void tapNode(runtime::display::Node& node, Point p) {
    sendAt(node, runtime::display::EventType::MouseDown, p);
    sendAt(node, runtime::display::EventType::MouseUp, p);
    sendAt(node, runtime::display::EventType::Click, p);
  }

  // Queued operations not yet run: (type, ticks from now).
  std::vector<std::pair<int, int>> queued() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& op : scene->userOperations()) out.emplace_back(op->type, op->tickCount - tick());
    return out;
  }

  // The first node of that name below the node, depth first.
  static runtime::display::Node* find(runtime::display::Node* node, std::string_view name) {
    if (!node) return nullptr;
    if (node->name() == name) return node;
    if (auto* group = node->asGroup())
      for (std::size_t i = 0; i < group->numChildren(); ++i)
        if (auto* found = find(group->childAt(i), name)) return found;
    return nullptr;
  }

  Group* circle() const { return static_cast<Group*>(ui->childByName("mc_warrior_circle")); }

  struct Sent {
    int id;
    std::int32_t x, y;
    friend bool operator==(const Sent&, const Sent&) = default;
  };

  std::shared_ptr<Group> module;
  std::shared_ptr<runtime::display::Clip> ui;
  std::unique_ptr<BattleFieldGestures> gestures;
  std::unique_ptr<BattleHudCommands> commands;
  BattleHudCommands::Hooks commandHooks;
  std::vector<runtime::Subscription> routes;
  std::vector<std::pair<int, bool>> guides;
  std::vector<Sent> sent;
  std::int64_t wallMs = 1'000'000;
};

}  // namespace battletest
