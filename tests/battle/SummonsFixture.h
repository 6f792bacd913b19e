#pragma once
// The skill battle on the fixture map (6 x 6, scene width 600): summons
// assets whose clips carry a gravity point in their middle ("creating" of 3
// frames, "skill", "explode", walking and horse clips, the knives' clips),
// the cell centres in the scene, and monsters placed at a distance from a
// point of the scene.
#include <cmath>
#include <memory>
#include <string>

#include "battle/module/BattleSession.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXSceneParams.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/SkillFixture.h"

namespace battletest {

inline std::string summonsAsset(const std::string& name, const std::string& creatingLabels = "{}",
                                bool withCreating = true) {
  const std::string point = R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 15 })";
  std::string children = R"({ "name": "skill", "class": "S_skill" }, { "name": "explode", "class": "S_boom" },)"
                         R"({ "name": "m_tr", "class": "S_skill" }, { "name": "m_br", "class": "S_skill" },)"
                         R"({ "name": "mc_horse_tr", "class": "S_skill" }, { "name": "mc_horse_br", "class": "S_skill" },)"
                         R"({ "name": "bullet", "class": "S_boom" }, { "name": "skill_bullet", "class": "S_boom" },)"
                         R"({ "name": "skill_explode", "class": "S_boom" }, { "name": "aoe_explode", "class": "S_boom" })";
  std::string extra;
  if (withCreating) {
    children += R"(, { "name": "creating", "class": ")" + name + R"(_creating" })";
    extra = ", " + clipClass(name + "_creating", 3, 40, 30, point, creatingLabels);
  }
  return R"({ "name": ")" + name + R"(", "size": [40, 30], "children": [)" + children + "] }" + extra;
}

class SummonsFixture : public SkillFixture {
 protected:
  SummonsFixture() {
    addClasses(classes({clipClass("S_skill", 2, 40, 30, R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 15 })"),
                        clipClass("S_boom", 2, 10, 10), summonsAsset("bullet_9"),
                        summonsAsset("warriorTalent_9", R"({ "frame_createComplete": 2 })"),
                        summonsAsset("princess_skill_1"), summonsAsset("princess_skill_2", "{}", false)}));
    grid_ = loadGrid(readGridFixture("grid_fixture.txt"));
    initScene();
  }

  // The fixture map's fight on the current scene.
  void initScene() {
    auto tollgate = std::make_shared<QXTollgateTemplate>();
    tollgate->row_num = 6;
    tollgate->col_num = 6;
    tollgate->life = 5;
    tollgate->centre_point = "2,2";
    BattleSession::setTollgateTemplate(tollgate);
    QXScene::Params params;
    params.tollgateTemplate = tollgate;
    params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(grid_->getValueMap());
    params.mapWidth = 600;
    params.formulas = [](std::string_view name, const FormulaArgs& args) {
      if (name == "monster_speed") return args.at("basic_speed");
      return name == "monster_damage_percent" ? 1.0 : 0.0;
    };
    auto born = std::make_shared<QXTollgateMonsterTemplate>();
    born->id = "row1";
    born->batch_num = 1;
    params.monsterBornTemplates = {born};
    scene->init(params);
  }

  // What ended in the last event is released while the battle clock is still there.
  ~SummonsFixture() override {
    scene->dispose();
    loop_.post([] {});
    loop_.runPending();
  }

  std::shared_ptr<QXGrid> cell(int r, int c) { return scene->battleMapData()->getGridAt(r, c); }
  // The centre of a cell in the scene (battle objects' "global" points are the scene's).
  runtime::display::Point centre(int r, int c) {
    const auto layout = scene->battleMapData()->getGridLayoutPoint(r, c);
    return {300 + layout.x, 162 + layout.y};
  }
  // A monster whose gravity point is `d` pixels right of a point of the scene.
  std::shared_ptr<QXMonster> monsterAt(runtime::display::Point from, double d, std::int32_t hp = 8000) {
    return monster(from.x + d, from.y, hp);
  }
  void moveTo(QXMonster& m, runtime::display::Point to) {
    m.setPosition(to.x, to.y);
    scene->addSceneObject(std::static_pointer_cast<QXSceneObject>(m.shared_from_this()), to.y);
  }
  double lost(const QXMonster& m) const { return m.getMaxHP() - m.getCurrentHP(); }

  std::shared_ptr<QXTextLoader<QXGridTemplate>> grid_;
};

}  // namespace battletest
