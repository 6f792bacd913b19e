/*
 * Wires a battle whose outcomes tests can read back. The constructor installs the buff rows, the
 * formula runner and the monster hooks, and the helpers then put monsters and towers into the
 * scene that the hooks work on. A tower's attack is noted on the tower and goes on to the target's
 * hurt; damage credited to a user, kills and removals come back through the hooks into userDamage,
 * killers and the scene. The monsters share one hooks object and one template row, so changing
 * either affects them all.
 */
#pragma once
// An open battle for buffs: the shipped buff rows, a "debuff_time_add" that
// gives base x (100 + halo + owner bonus) / 100 and records its arguments,
// monsters on the scene (listed and filed, so range queries find them) and
// towers that record every attack they make and pass it on to the target.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXTower.h"
#include "data/QXTextLoader.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/SourceFile.h"

namespace battletest {

class RecordingTower final : public QXTower {
 public:
  explicit RecordingTower(std::string userID) : QXTower(std::move(userID)) {}
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>& objects, double value,
                             std::int32_t armorIgnore) override {
    for (const auto& object : objects) attackSceneObject(*object, value, armorIgnore);
  }
  void attackSceneObject(QXSceneObject& object, double value, std::int32_t armorIgnore) override {
    // Noted before the damage is dealt, so the blow that kills is on record too. The address kept
    // here does not own the target: dealtTo compares it and never reads through it.
    hits.push_back({&object, value});
    object.hurt(this, userID(), value, armorIgnore);
  }
  double dealtTo(const QXSceneObject& object) const {
    double sum = 0;
    for (const auto& [target, value] : hits)
      if (target == &object) sum += value;
    return sum;
  }
  std::vector<std::pair<const QXSceneObject*, double>> hits;
};

class BuffFixture : public BattleFixture {
 protected:
  BuffFixture() {
    QXTemplateDataManager::init();
    QXTemplateDataManager::instance()->buffInfoLoader = std::make_shared<QXTextLoader<QXBuffInfoTemplate>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/buff_info.txt")}, [] {}, true,
        [](const std::string& error) { ADD_FAILURE() << error; });
    QXRecordFormula::setRunner([this](std::string_view name, std::span<const formula::Arg> args) {
      std::map<std::string, double> call;
      for (const auto& a : args) call[std::string(a.key)] = a.value;
      // The copy is taken before the lookups below, which insert a zero for a missing key, so a
      // recorded call holds just the arguments that were passed. With base_time 1000, halo 20 and
      // owner bonus 30 the result is 1000 x 150 / 100 = 1500.
      durationCalls.push_back(call);
      EXPECT_EQ(name, "debuff_time_add");
      return call["base_time"] * (100 + call["princess_halo_skill_effect"] + call["scene_object_effect"]) / 100;
    });
    hooks->currentTick = [this] { return tick(); };
    // An attacker that is not a tower gives null here.
    hooks->towerBehind = [](QXAttacker* a) { return dynamic_cast<QXTower*>(a); };
    hooks->addUserDamageStatistics = [this](const std::string& user, std::int32_t n) { userDamage[user] += n; };
    hooks->onMonsterDead = [this](const std::string&, QXMonster&, QXTower* killer) {
      killers.push_back(killer ? killer->userID() : "none");
      return 0;
    };
    hooks->removeMonster = [this](QXMonster& m) {
      // The hook gets a reference, so the list entry is found by address. The monster is used
      // again on the next line, so another owner must still hold it after this erase.
      std::erase_if(scene->monsterList(), [&](const auto& listed) { return listed.get() == &m; });
      scene->removeSceneObject(m);
    };
    row->speed = 1;
    row->life_damage = 1;
  }

  // A monster standing at (x, y) on the scene.
  std::shared_ptr<QXMonster> monster(double x, double y, std::int32_t hp = 8000) {
    auto m = std::make_shared<QXMonster>(hooks, hp, road(), row, 5, 0, QXMonster::NONE,
                                         QXSceneObjectMoveDriver::World{});
    m->setPosition(x, y);
    scene->monsterList().push_back(m);
    scene->addSceneObject(m, y);
    return m;
  }
  // Joins the tower list only: unlike a monster, it gets no position and is not added as a scene
  // object.
  std::shared_ptr<RecordingTower> tower(const std::string& user = "u1") {
    auto t = std::make_shared<RecordingTower>(user);
    scene->towerList().push_back(t);
    return t;
  }

  static std::shared_ptr<const MonsterRoad> road() {
    auto r = std::make_shared<MonsterRoad>();
    for (int col = 0; col < 3; ++col) r->push_back(RoadNode{GridPos{0, col}, false});
    return r;
  }

  std::shared_ptr<QXMonster::Battle> hooks = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<QXMonsterTemplate> row = std::make_shared<QXMonsterTemplate>();
  std::vector<std::map<std::string, double>> durationCalls;
  std::map<std::string, std::int64_t> userDamage;
  // The user of the tower credited with each kill.
  std::vector<std::string> killers;
};

}  // namespace battletest
