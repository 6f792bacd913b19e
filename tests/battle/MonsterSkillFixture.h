#pragma once
// An open battle for monster skills (on the buff fixture): skill rows made
// by a case, a monster table of its own (rows 13001 and 99; the called and
// morphed rows), casts recorded per task and tick, and monsters that walk a
// road of real map cells (so the cell timing can see where they are).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/QXGrid.h"
#include "battle/skills/QXMonsterSkill.h"
#include "battle/skills/QXMonsterSkillTask.h"
#include "core/QXProxyTimerManager.h"
#include "data/QXTextLoader.h"
#include "templates/QXMonsterSkillTemplate.h"
#include "templates/QXMonsterTemplate.h"
#include "tests/battle/BuffFixture.h"
#include "tests/battle/MonsterRows.h"

namespace battletest {

// The real task, its casts written to a shared log as "tag@tick".
class RecordingSkillTask final : public QXMonsterSkillTask {
 public:
  RecordingSkillTask(std::string tag, std::vector<std::string>& log, QXMonster& monster,
                     std::shared_ptr<QXMonsterSkillTemplate> row, std::int32_t born)
      : QXMonsterSkillTask(monster, std::move(row), 0, born), tag_(std::move(tag)), log_(&log) {}
  bool activeSkill(int timing, std::int32_t tick) override {
    const bool cast = QXMonsterSkillTask::activeSkill(timing, tick);
    if (cast) log_->push_back(tag_ + "@" + std::to_string(tick));
    return cast;
  }

 private:
  std::string tag_;
  std::vector<std::string>* log_;
};

class MonsterSkillFixture : public BuffFixture {
 protected:
  MonsterSkillFixture() {
    QXTemplateDataManager::instance()->monsterLoader = std::make_shared<QXTextLoader<QXMonsterTemplate>>(
        tables::TableBytes{"monster_id\tname\tspeed\tbase_hp\tassets_id\tskill_id\tskill_relationship\tlife_damage\n"
                           "13001\tA\t1\t100\t13001\t0\t1\t1\n"
                           "99\tB\t1\t100\t13002\t0\t1\t1\n"},
        [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
    QXRecordFormula::setRunner([](std::string_view name, std::span<const formula::Arg> args) {
      for (const auto& a : args)
        if (a.key == "base_time" && name == "debuff_time_add") return a.value;
      return 0.0;
    });
    row->monster_id = 13001;
    row->assets_id = 13001;
    hooks->removeMonster = [this](QXMonster& m) {
      battleClock().removeTask(m);
      std::erase_if(scene->monsterList(), [&](const auto& listed) { return listed.get() == &m; });
      scene->removeSceneObject(m);
    };
    hooks->refileMonster = [this](QXMonster& m) {
      if (!m.isDisposed()) scene->addSceneObject(std::static_pointer_cast<QXSceneObject>(m.shared_from_this()));
    };
  }

  // Monsters the scene made hold timers of the battle clock: the releases
  // their dispose defers run while the clock still exists.
  ~MonsterSkillFixture() override {
    scene->dispose();
    loop_.advance(40);
  }

  static std::shared_ptr<QXMonsterSkillTemplate> skill(int type, int target, int a = 0, int b = 0, int c = 0,
                                                       int d = 0, int timing = 0, int timingValue = 0) {
    static int id = 100;
    auto r = std::make_shared<QXMonsterSkillTemplate>();
    r->monster_skill_id = ++id;
    r->type = type;
    r->target_type = target;
    r->value_a = a;
    r->value_b = b;
    r->value_c = c;
    r->value_d = d;
    r->skill_cast_timing = timing;
    r->skill_cast_timing_value = timingValue;
    return r;
  }
  void cast(const std::shared_ptr<QXMonsterSkillTemplate>& r, QXMonster& caster, std::int32_t assetId = 13001) {
    std::make_shared<QXMonsterSkill>(r, assetId)->active(caster);
  }
  // A recording task of the row on the monster.
  void addTask(QXMonster& m, const std::string& tag, std::shared_ptr<QXMonsterSkillTemplate> r) {
    m.addSkillTask(std::make_shared<RecordingSkillTask>(tag, casts, m, std::move(r), tick()));
  }
  // A monster on the battle clock (its update offers timing 3 every tick).
  std::shared_ptr<QXMonster> ticking(double x = 0, double y = 0, std::int32_t hp = 8000) {
    auto m = monster(x, y, hp);
    battleClock().addTask(*m);
    return m;
  }

  // A walking monster on a road of map cells, from the last cell to the first.
  std::shared_ptr<QXMonster> walker(const std::vector<GridPos>& cells) {
    for (auto p : cells) {
      auto& cell = cells_[{p.row, p.col}];
      if (!cell) {
        cell = std::make_shared<QXGrid>(nullptr);
        cell->rowIndex = p.row;
        cell->colIndex = p.col;
      }
    }
    auto world = levelWorld();
    world.gridAt = [this](GridPos p) -> const QXGrid* {
      const auto it = cells_.find({p.row, p.col});
      return it == cells_.end() ? nullptr : it->second.get();
    };
    auto m = std::make_shared<QXMonster>(hooks, 100, battletest::road(cells), row, 0, 0, QXMonster::NONE, world);
    scene->monsterList().push_back(m);
    scene->addSceneObject(m);
    return m;
  }

  std::vector<std::string> casts;
  std::map<std::pair<int, int>, std::shared_ptr<QXGrid>> cells_;
};

}  // namespace battletest
