#pragma once
// An open battle with towers: a warrior table (with a skill and without), a
// recording formula runner (each formula answers its set value, 100 unless
// set), the tower hooks recording what the scene would be asked, and tower
// and bullet art whose attack clips carry "frame_shoot_point" on a chosen frame.
// Every figure's gravity point is (20, 30) of a 40 x 40 box; monsters have no
// art, so their gravity point is their position.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXBullet.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXTower.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/battle/BattleFixture.h"

namespace battletest {

class TowerFixture : public BattleFixture {
 protected:
  TowerFixture() {
    QXTemplateDataManager::init();
    fill(QXTemplateDataManager::instance()->warriorLoader,
         "warrior_id\tname\tskill_id\tskill_probability\tcost\trangle_offset\tbullet_speed\tskill_speed\t"
         "star_effect_tpye\tpersonal_statement\n"
         "10001\t小红帽\t501\t0.25\t50\t10\t500\t300\t1\t这条路由我来守护！\n"
         "10003\t无技能\t0\t0\t30\t10\t400\t0\t2\t\n");
    fill(QXTemplateDataManager::instance()->warriorSkinLoader,
         "id\tassets_id\ttype_size\twarrior_id\n1\t10001\t1\t10001\n2\t10003\t1\t10003\n3\t10031\t1\t10001\n");
    fill(QXTemplateDataManager::instance()->towerSourceLoader, "id\tsound\n10001\t7\n");
    QXRecordFormula::setRunner([this](std::string_view name, std::span<const formula::Arg> args) {
      std::map<std::string, double> a;
      for (const auto& arg : args) a[std::string(arg.key)] = arg.value;
      calls.push_back({std::string(name), std::move(a)});
      const auto found = results.find(std::string(name));
      return found == results.end() ? 100.0 : found->second;
    });
    results["warrior_battle_speed"] = 1000;
    results["warrior_attack_range"] = 100;
    results["warrior_battle_attack"] = 40;
    results["warrior_critical_strike_trigger"] = 0;
    results["warrior_critical_strike_multiple"] = 2;
    hooks->localUserID = "7";
    hooks->isHit = [this](double p) {
      draws.push_back("draw " + std::to_string(p).substr(0, 4));
      return seed->isHit(p);
    };
    hooks->addBullet = [this](const std::shared_ptr<QXBullet>& b) {
      bullets.push_back(b);
      log.push_back("bullet@" + std::to_string(now));
    };
    hooks->removeBullet = [this](QXBullet& b) { log.push_back("removed bullet"); (void)b; };
    hooks->playSound = [this](const std::string& s) { sounds.push_back(s); };
  }

  template <class Row>
  static void fill(std::shared_ptr<QXTextLoader<Row>>& field, const std::string& text) {
    field = std::make_shared<QXTextLoader<Row>>(tables::TableBytes{text}, [] {}, true,
                                                [](const std::string& error) { ADD_FAILURE() << error; });
  }

  // A tower figure "tower_<id>": wait and attack clips facing both ways, the
  // attack clips `attackFrames` long with the shoot label on `shootFrame`.
  static std::string figure(int id, int attackFrames = 12, int shootFrame = 5, bool skillClips = false,
                            bool shootPoint = true) {
    const std::string points =
        R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 30 })"
        R"(, { "name": "mc_centerPoint", "kind": "point", "x": 20, "y": 20 })"
        R"(, { "name": "mc_headPoint", "kind": "point", "x": 20, "y": 5 })";
    const std::string shoot = shootPoint ? R"(, { "name": "mc_shootPoint", "kind": "point", "x": 30, "y": 10 })" : "";
    const std::string label = R"({ "frame_shoot_point": )" + std::to_string(shootFrame) + " }";
    const std::string p = "F" + std::to_string(id) + "_";
    std::vector<std::string> list = {
        clipClass(p + "wait", 8, 40, 40, points),
        clipClass(p + "attack", attackFrames, 40, 40, points + shoot, label),
    };
    std::string children = R"({ "name": "s_br", "class": ")" + p + R"(wait" }, { "name": "s_tr", "class": ")" + p +
                           R"(wait" }, { "name": "a_br", "class": ")" + p + R"(attack" }, { "name": "a_tr", "class": ")" +
                           p + R"(attack" })";
    if (skillClips)
      children += R"(, { "name": "sa_br", "class": ")" + p + R"(attack" }, { "name": "sa_tr", "class": ")" + p +
                  R"(attack" })";
    list.push_back(R"({ "name": "tower_)" + std::to_string(id) + R"(", "size": [40, 40], "children": [)" + children +
                   "] }");
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i];
    return out;
  }

  std::shared_ptr<QXBattleWarriorInfo> record(int skin = 1, int warrior = 10001) {
    auto r = std::make_shared<QXBattleWarriorInfo>();
    r->setWarriorID(warrior);
    r->setCurrentSkinId(skin);
    return r;
  }

  // A tower of user `user` at (x, y), filed into the scene's strip there, created.
  std::shared_ptr<QXTower> tower(double x, double y, std::shared_ptr<QXBattleWarriorInfo> r = nullptr,
                                 std::string user = "7") {
    auto t = std::make_shared<QXTower>(hooks, std::move(user), nullptr, r ? r : record(), fightData);
    t->setPosition(x, y);
    scene->addSceneObject(t);
    t->initTower();
    t->playCreatingAnimation();
    t->stopCreatingAnimation();
    return t;
  }

  // A monster `left` pixels of road from the end, filed at (x, y).
  std::shared_ptr<TestMonster> monster(double x, double y, double left, double moved = 0) {
    auto m = std::make_shared<TestMonster>(std::make_shared<QXMonsterTemplate>());
    m->set(100, moved, left);
    m->setPosition(x, y);
    scene->addSceneObject(m, y);
    return m;
  }

  int now = 0;
  std::shared_ptr<QXTowerBattle> hooks = std::make_shared<QXTowerBattle>();
  std::shared_ptr<QXFightTerms> fightData = std::make_shared<QXFightTerms>();
  struct Call {
    std::string name;
    std::map<std::string, double> args;
  };
  std::vector<Call> calls;
  std::map<std::string, double> results;
  std::vector<std::string> draws, log, sounds;
  std::vector<std::shared_ptr<QXBullet>> bullets;

  std::vector<std::map<std::string, double>> callsOf(const std::string& name) const {
    std::vector<std::map<std::string, double>> found;
    for (const auto& c : calls)
      if (c.name == name) found.push_back(c.args);
    return found;
  }
};

}  // namespace battletest
