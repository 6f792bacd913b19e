#pragma once
// An open battle for skills (on the buff fixture): warrior rows of its own,
// towers with a battle warrior record and fight data on the battle's tower
// hooks (their skills and talents are the real ones, their draws named
// "tower"), which record every object their attacks reach, a fight-data stand-in
// whose title and truth-tree bonuses a case sets, a halo per user and kind,
// a formula runner that records every skill-value call and answers it by a
// case's rule (other formulas answer 0), and
// the trace of every skill draw of the fight's generator.
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXBattleWarriorSources.h"
#include "battle/objects/QXFightTerms.h"
#include "battle/scene/QXSceneTowerBattle.h"
#include "battle/skills/QXSkillRandom.h"
#include "battle/skills/QXWarriorSkill.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "tests/battle/BuffFixture.h"

namespace battletest {

class TermsStub final : public QXFightTerms {
 public:
  std::int32_t getTruthTreeBattleAddValue(std::int32_t kind) const override { return tree.count(kind) ? tree.at(kind) : 0; }
  std::int32_t appellationSkill() const override { return titleSkill; }
  std::int32_t appellationPrincess() const override { return titlePrincess; }
  std::map<std::int32_t, std::int32_t> tree;
  std::int32_t titleSkill = 0, titlePrincess = 0;
};

class HaloStub final : public QXBattleWarriorSources {
 public:
  double getPrincessHaloSkillAdd(std::string_view user, std::int32_t kind) const override {
    const auto found = halos.find({std::string(user), kind});
    return found == halos.end() ? 0 : found->second;
  }
  std::map<std::pair<std::string, std::int32_t>, double> halos;
};

class SkillTower final : public QXTower {
 public:
  SkillTower(std::shared_ptr<QXTowerBattle> hooks, std::string user, std::shared_ptr<QXBattleWarriorInfo> record,
             std::shared_ptr<const QXFightTerms> terms)
      : QXTower(std::move(hooks), std::move(user), nullptr, std::move(record), std::move(terms)) {}
  using QXTower::attackSceneObjectList;
  // The tower's own attack (critical roll, then the battle's attack routine), recorded.
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>& objects, double value,
                             std::int32_t armorIgnore) override {
    for (const auto& object : objects)
      if (object && object->activity()) hits.push_back({object.get(), value});
    QXTower::attackSceneObjectList(objects, value, armorIgnore);
  }
  using QXTower::attackSceneObject;
  void attackSceneObject(QXSceneObject& object, double value, std::int32_t armorIgnore) override {
    if (object.activity()) hits.push_back({&object, value});
    QXTower::attackSceneObject(object, value, armorIgnore);
  }
  std::vector<std::pair<const QXSceneObject*, double>> hits;
};

class SkillFixture : public BuffFixture {
 protected:
  using Call = std::map<std::string, double>;

  SkillFixture() {
    auto& r = *QXTemplateDataManager::instance();
    r.warriorLoader = std::make_shared<QXTextLoader<QXWarriorTemplate>>(
        tables::TableBytes{"warrior_id\tname\tskill_id\tskill_probability\tskill_factor\trange_factor\t"
                           "base_attack_speed\tquality\tskill_value\n"
                           "10001\tA\t30001\t0.25\t1.5\t0.8\t1.2\t3\t40\n"
                           "10002\tB\t0\t0\t1\t1\t1\t6\t10\n"},
        [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
    QXBattleWarriorSources::install(halos);
    QXRecordFormula::setRunner([this](std::string_view name, std::span<const formula::Arg> args) {
      Call call;
      for (const auto& a : args) call[std::string(a.key)] = a.value;
      if (name == "debuff_time_add") return call["base_time"];
      // The towers' own formulas answer 0 (no critical hit); the skills' are recorded.
      if (name.find("skill_multiple") == std::string_view::npos) return 0.0;
      formulaCalls.emplace_back(std::string(name), call);
      return answer ? answer(name, call) : 0.0;
    });
    QXSkillRandom::setTrace([this](std::string_view what) { draws.emplace_back(what); });
    towerHooks->isHit = [](double chance) { return QXSkillRandom::isHit(chance, "tower"); };
    hooks->towerBehind = &QXWarriorSkill::towerBehind;
  }
  ~SkillFixture() override {
    QXSkillRandom::setTrace({});
    QXBattleWarriorSources::install(nullptr);
  }

  static std::shared_ptr<QXBattleWarriorInfo> record(std::int32_t warriorID, std::int32_t lvl = 1,
                                                     std::int32_t skillPotential = 0) {
    return QXBattleWarriorInfo::createBattleWarriorInfo(
        Value::object({{"warriorId", Value(warriorID)}, {"userWarriorId", Value(1)}, {"lvl", Value(lvl)},
                       {"skillPotential", Value(skillPotential)}}),
        Value::array({}));
  }
  // A tower standing at (x, y), listed and filed on the scene.
  std::shared_ptr<SkillTower> skillTower(std::shared_ptr<QXBattleWarriorInfo> rec, double x = 0, double y = 0,
                                         const std::string& user = "u1") {
    auto t = std::make_shared<SkillTower>(towerHooks, user, std::move(rec), terms);
    t->setPosition(x, y);
    scene->towerList().push_back(t);
    scene->addSceneObject(t, y);
    return t;
  }

  // The warrior skill row 30001 (of warrior 10001) becomes one of this type and these values (none scaled).
  static void setSkillRow(int type, double a, double b, double c, double d, double e) {
    std::ostringstream table;
    table << "warrior_skill_id\ttype\tvalue_a\tvalue_b\tvalue_c\tvalue_d\tvalue_e\teffect_value\tfix_value\n"
          << "30001\t" << type << "\t" << a << "\t" << b << "\t" << c << "\t" << d << "\t" << e << "\t0\t0\n";
    QXTemplateDataManager::instance()->warriorSkillLoader = std::make_shared<QXTextLoader<QXWarriorSkillTemplate>>(
        tables::TableBytes{table.str()}, [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
  }

  using Value = runtime::amf::Value;
  std::shared_ptr<QXTowerBattle> towerHooks = QXSceneTowerBattle::make(*scene, nullptr);
  std::shared_ptr<TermsStub> terms = std::make_shared<TermsStub>();
  std::shared_ptr<HaloStub> halos = std::make_shared<HaloStub>();
  std::function<double(std::string_view, Call&)> answer;
  std::vector<std::pair<std::string, Call>> formulaCalls;
  std::vector<std::string> draws;
};

}  // namespace battletest
