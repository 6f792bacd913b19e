#pragma once
// A scene on the fixture map (two roads: start 101 at 5_0, start 102 at 0_4)
// with monster rows in the registry, born rows a case shapes, and formulas
// that record their calls: "monster_hp" gives m_base_hp + 10 b_num,
// "battle_energy_gain" base_energy + 100, every other name 1.
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/QXMonster.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXSceneParams.h"
#include "data/QXTextLoader.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/SceneFixture.h"

namespace battletest {

class SceneWavesFixture : public SceneFixture {
 protected:
  struct Call {
    std::string name;
    FormulaArgs args;
  };

  SceneWavesFixture() {
    QXTemplateDataManager::init();
    auto& registry = *QXTemplateDataManager::instance();
    registry.monsterLoader = std::make_shared<QXTextLoader<QXMonsterTemplate>>(
        tables::TableBytes{"monster_id\tname\tspeed\tbase_hp\tarmor_value\tassets_id\tlife_damage\n"
                           "13001\tslime\t0.5\t100\t0\t13001\t1\n"
                           "13002\tbat\t1.5\t80\t0\t13002\t3\n"},
        nullptr);
    grid_ = loadGrid(readGridFixture("grid_fixture.txt"));
    params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(grid_->getValueMap());
    params.mapWidth = 600;
    params.formulas = [this](std::string_view name, const FormulaArgs& args) {
      calls.push_back({std::string(name), args});
      if (name == "monster_hp") return args.at("m_base_hp") + 10 * args.at("b_num");
      if (name == "battle_energy_gain") return args.at("base_energy") + 100;
      if (name == "monster_speed") return args.at("basic_speed");
      if (name == "monster_damage_percent") return 1.0;
      return hpResult;
    };
    shapeTollgate = [](QXTollgateTemplate& t) {
      t.row_num = 6;
      t.col_num = 6;
      t.centre_point = "2,2";
    };
  }

  // The disposed scene's monsters live to the end of an event: one runs here,
  // while the context is still there.
  ~SceneWavesFixture() override {
    if (scene) scene->dispose();
    loop_.post([] {});
    loop_.runPending();
  }

  // A born row of wave `batch` at start `key` with the ids ("13001,13001,").
  static BattleData::BornRow row(int batch, int key, std::string ids, int interval = 0, int wait = 0,
                                 int beginFood = 0, double food = 5) {
    auto r = bornRow(batch, wait, beginFood);
    r->key_point_id = key;
    r->monster_ids = std::move(ids);
    r->interval_time = interval;
    r->monster_food = food;
    r->hp_add = 0.5;
    return r;
  }

  // Monster ids of the scene's list, in order.
  std::vector<int> ids() const {
    std::vector<int> out;
    for (const auto& m : scene->monsterList()) out.push_back(m->getMonsterID());
    return out;
  }

  std::shared_ptr<QXTextLoader<QXGridTemplate>> grid_;
  std::vector<Call> calls;
  double hpResult = 1;
};

}  // namespace battletest
