#pragma once
// An open battle for skills (on the buff fixture): warrior rows of its own,
// towers with a battle warrior record and fight data that record every
// attack they make (and pass it on to the target), a fight-data stand-in
// whose title and truth-tree bonuses a case sets, a halo per user and kind,
// a formula runner that records every call and answers by a case's rule, and
// the trace of every skill draw of the fight's generator.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXBattleWarriorSources.h"
#include "battle/objects/QXFightTerms.h"
#include "battle/skills/QXSkillRandom.h"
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

class SkillTower final : public QXTower, public QXAttacker {
 public:
  SkillTower(std::string user, std::shared_ptr<QXBattleWarriorInfo> record, std::shared_ptr<const QXFightTerms> terms)
      : QXTower(std::move(user), std::move(record), std::move(terms)) {}
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>& objects, double value,
                             std::int32_t armorIgnore) override {
    lists.push_back(objects.size());
    for (const auto& object : objects) hit(*object, value, armorIgnore);
  }
  void attackSceneObject(QXSceneObject& object, double value, std::int32_t armorIgnore) override {
    hit(object, value, armorIgnore);
  }
  std::vector<std::pair<const QXSceneObject*, double>> hits;
  std::vector<std::size_t> lists;

 private:
  void hit(QXSceneObject& object, double value, std::int32_t armorIgnore) {
    if (!object.activity()) return;
    hits.push_back({&object, value});
    object.hurt(this, userID_, value, armorIgnore);
  }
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
      formulaCalls.emplace_back(std::string(name), call);
      return answer ? answer(name, call) : 0.0;
    });
    QXSkillRandom::setTrace([this](std::string_view what) { draws.emplace_back(what); });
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
    auto t = std::make_shared<SkillTower>(user, std::move(rec), terms);
    t->setPosition(x, y);
    scene->towerList().push_back(t);
    scene->addSceneObject(t, y);
    return t;
  }

  using Value = runtime::amf::Value;
  std::shared_ptr<TermsStub> terms = std::make_shared<TermsStub>();
  std::shared_ptr<HaloStub> halos = std::make_shared<HaloStub>();
  std::function<double(std::string_view, Call&)> answer;
  std::vector<std::pair<std::string, Call>> formulaCalls;
  std::vector<std::string> draws;
};

}  // namespace battletest
