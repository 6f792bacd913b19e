// Monsters: box multipliers, lifetime, serial skills, walk clips, the damage
// chain with its cast timings and statistics, resistances, the death order
// and the health bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXSceneObjectBitmapColorChange.h"
#include "battle/objects/QXTower.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXMonsterSkillTask.h"
#include "core/QXGlobaldef.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/MonsterRows.h"

namespace {

using Task = QXMonsterSkillTask;

using battletest::road;

// A skill that casts at one timing, every `everyTicks` ticks for timing 3.
class LoggingTask final : public Task {
 public:
  LoggingTask(std::string tag, int timing, std::vector<std::string>& log, int everyTicks = 0, int born = 0)
      : tag_(std::move(tag)), timing_(timing), every_(everyTicks), last_(born), log_(&log) {}
  // Returns true only when it casts, which is how the monster learns that a serial turn is over.
  // For the interval timing the bound is inclusive: with a last tick of 0 and 125 ticks to wait,
  // tick 124 refuses and tick 125 casts.
  bool activeSkill(int timing, std::int32_t tick) override {
    if (timing != timing_) return false;
    if (timing == QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS && tick - last_ < every_) return false;
    last_ = tick;
    log_->push_back(tag_ + "@" + std::to_string(tick));
    return true;
  }
  void resetLastActiveSkillTick(std::int32_t tick) override { last_ = tick; }

 private:
  std::string tag_;
  int timing_, every_, last_;
  // Not owned: the vector belongs to the test and must outlive the task.
  std::vector<std::string>* log_;
};

// Offered timings, by number, in order.
class TimingTask final : public Task {
 public:
  explicit TimingTask(std::vector<int>& log) : log_(&log) {}
  bool activeSkill(int timing, std::int32_t) override {
    // Leaves out the interval and road cell timings, so the log holds just what hits and death
    // offer. Returning false tells the monster that nothing was cast.
    if (timing != QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS && timing != QXGlobaldef::SKILL_CAST_TIMING_SPECIFIED_GRID)
      log_->push_back(timing);
    return false;
  }
  void resetLastActiveSkillTick(std::int32_t) override {}

 private:
  std::vector<int>* log_;
};

class SettlingDebuff final : public QXDebuff {
 public:
  SettlingDebuff(Row row, std::vector<std::string>& log) : QXDebuff(row), log_(&log) {}
  // Logs before passing on to the base class, so the entry marks when settlement begins relative
  // to the other log lines.
  void settlementBuff(QXSceneObject& object, int kind) override {
    log_->push_back("settle" + std::to_string(kind));
    QXDebuff::settlementBuff(object, kind);
  }

 private:
  std::vector<std::string>* log_;
};

// A tower is an attacker of its own; this one stands without a record.
using ShootingTower = QXTower;
// Stands for damage from something that is not a tower: the dynamic_cast in `towerBehind` gives
// null for it. Its attack methods do nothing, because the tests call hurt() themselves.
class SkillAttacker final : public QXAttacker {
 public:
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>&, double, std::int32_t) override {}
  void attackSceneObject(QXSceneObject&, double, std::int32_t) override {}
};

class MonsterTest : public battletest::BattleFixture {
 protected:
  MonsterTest() {
    hooks->currentTick = [this] { return tick(); };
    // Reads `factor` at the time of the hit, so a test may change it after the hooks are in place.
    hooks->damageFactor = [this](std::int32_t, std::int32_t, std::int32_t) { return factor; };
    hooks->towerBehind = [](QXAttacker* a) { return dynamic_cast<QXTower*>(a); };
    hooks->addUserDamageStatistics = [this](const std::string&, std::int32_t n) { userDamage += n; };
    // The returned amount is what the monster shows as its reward, so `credited` and the "+2" text
    // below belong together.
    hooks->onMonsterDead = [this](const std::string&, QXMonster&, QXTower*) {
      log.push_back("report");
      return credited;
    };
    hooks->onMonsterLose = [this](const QXMonsterTemplate&) { log.push_back("lose"); };
    // "report", "lose" and "removed" share one log with the skill casts and debuffs, which is what
    // lets the tests compare the order of events across them.
    hooks->removeMonster = [this](QXMonster&) { log.push_back("removed"); };
    hooks->showText = [this](QXMonster&, const std::string& html, double) { texts.push_back(html); };
    row->speed = 1;
    row->life_damage = 1;
  }

  // The road lists its end first, so the monster stands on (0,2) at index 2. `lastTime` is a
  // lifetime in milliseconds, and 0 leaves it without one.
  std::shared_ptr<QXMonster> make(std::int32_t hp, int box = QXMonster::NONE, double lastTime = 0) {
    return std::make_shared<QXMonster>(hooks, hp, road({{0, 0}, {0, 1}, {0, 2}}), row, 5, lastTime, box,
                                       QXSceneObjectMoveDriver::World{});
  }

  std::shared_ptr<QXMonster::Battle> hooks = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<QXMonsterTemplate> row = std::make_shared<QXMonsterTemplate>();
  double factor = 1;
  std::int32_t credited = 5;
  std::int64_t userDamage = 0;
  std::vector<std::string> log, texts;
};

// The factor depends on the box and on life_damage: gold gives 10 or 5, silver 5 or 3, copper 2 or
// 1.5. 101 * 1.5 = 151.5 is cut to 151, and a negative base still ends at 1 hit point.
TEST_F(MonsterTest, BoxMultipliesTheMaximum) {
  struct Case {
    std::int32_t hp;
    int box, lifeDamage;
    std::int32_t expected;
  } cases[] = {
      {300, QXMonster::GOLD, 1, 3000}, {300, QXMonster::GOLD, 2, 1500}, {300, QXMonster::SILVER, 1, 1500},
      {300, QXMonster::SILVER, 2, 900}, {101, QXMonster::COPPER, 2, 151}, {101, QXMonster::COPPER, 1, 202},
      {-5, QXMonster::NONE, 1, 1},
  };
  for (const auto& c : cases) {
    // The row is shared with the monster, so it is changed before the monster is built.
    row->life_damage = c.lifeDamage;
    auto m = make(c.hp, c.box);
    EXPECT_EQ(m->getMaxHP(), c.expected) << c.hp << " box " << c.box;
    EXPECT_EQ(m->getCurrentHP(), c.expected);
  }
}

// 2000 ms at 40 ms a tick is 50 ticks. The ticks are passed straight to update() without moving
// the clock, and the log shows that running out of time counts neither as a kill nor as a lost
// life.
TEST_F(MonsterTest, LifetimeDisposesAfterFiftyTicksWithoutAReport) {
  auto m = make(100, QXMonster::NONE, 2000);
  const int born = tick();
  m->update(born + 49);
  EXPECT_FALSE(m->isDisposed());
  m->update(born + 50);
  EXPECT_TRUE(m->isDisposed());
  EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
}

TEST_F(MonsterTest, SerialSkillsTakeTurnsAndTheDeathSkillWaitsItsTurn) {
  for (int serial : {1, 0}) {
    row->skill_relationship = serial;
    log.clear();
    auto m = make(100);
    const int born = tick();
    // The interval runs from `born`. The 260 ticks below cover 125 and 250 but stop short of 375,
    // so a parallel A casts twice and a serial one once.
    m->addSkillTask(std::make_shared<LoggingTask>("A", QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, log, 125, born));
    m->addSkillTask(std::make_shared<LoggingTask>("B", QXGlobaldef::SKILL_CAST_TIMING_DEAD, log));
    battleClock().addTask(*m);
    ticks(260);
    // Off the clock before the kill, so the fatal hit is the one thing left that can add to the
    // log.
    battleClock().removeTask(*m);
    m->hurt(nullptr, "u", 1000, 0);
    const std::string death = "B@" + std::to_string(tick());
    if (serial) {
      // A casts once, 5000 ms after the birth; then only B is offered timings.
      EXPECT_EQ(log, (std::vector<std::string>{"A@" + std::to_string(born + 125), "report", death, "removed"}));
    } else {
      // In both modes the scene hears of the death first, then the death skill casts, and the
      // monster is removed last.
      EXPECT_EQ(log, (std::vector<std::string>{"A@" + std::to_string(born + 125), "A@" + std::to_string(born + 250),
                                               "report", death, "removed"}));
    }
  }
}

// Report and removal do not depend on the skill being allowed to cast; only the "B@" entry between
// them is missing.
TEST_F(MonsterTest, SilencedOrPetrifiedMonsterCastsNothingAndStillReportsItsDeath) {
  for (bool silenced : {true, false}) {
    log.clear();
    auto m = make(100);
    m->addSkillTask(std::make_shared<LoggingTask>("B", QXGlobaldef::SKILL_CAST_TIMING_DEAD, log));
    if (silenced) m->setCanActiveSkill(false);
    else m->setPetrifaction(true);
    m->hurt(nullptr, "u", 1000, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"report", "removed"})) << silenced;
  }
  // A boss fight's monsters cannot be silenced or sent back.
  auto boss = make(100);
  // These two switches come first, because they make the later calls to silence the monster or
  // send it back have no effect.
  boss->setCanSlent(false);
  boss->setCanBeGoBack(false);
  boss->setCanActiveSkill(false);
  boss->setGoBack(true);
  EXPECT_FALSE(boss->getSceneObjectMoveDriver()->isGoBack());
  boss->addSkillTask(std::make_shared<LoggingTask>("B", QXGlobaldef::SKILL_CAST_TIMING_DEAD, log));
  log.clear();
  boss->hurt(nullptr, "u", 1000, 0);
  // Entry 0 is the report, so the death skill's cast is entry 1.
  EXPECT_EQ(log[1].substr(0, 2), "B@");
}

// Two clips serve four directions: "m_tr" for walking north, "m_br" for walking south, with the
// animation type telling the two sides apart. The cells run from end to start, so {0,0}, {0,1},
// {0,2} is walked with a falling column.
TEST_F(MonsterTest, WalkClipFollowsTheDirection) {
  struct Case {
    std::vector<GridPos> cells;  // end first
    const char* clip;
    int flip;
  } cases[] = {
      {{{0, 0}, {0, 1}, {0, 2}}, "m_tr", 1},  // column falls: north-west
      {{{0, 2}, {0, 1}, {0, 0}}, "m_br", 0},  // column rises: south-east
      {{{2, 0}, {1, 0}, {0, 0}}, "m_br", 1},  // row rises: south-west
      {{{0, 0}, {1, 0}, {2, 0}}, "m_tr", 0},  // row falls: north-east
  };
  for (const auto& c : cases) {
    auto m = std::make_shared<QXMonster>(hooks, 100, road(c.cells), row, 5, 0, QXMonster::NONE,
                                         QXSceneObjectMoveDriver::World{});
    // The mover is stepped by hand, without the clock, far enough for a first direction to be set.
    for (int t = 1; t <= 3; ++t) m->getSceneObjectMoveDriver()->step(t);
    EXPECT_EQ(m->currentAnimationName(), c.clip);
    EXPECT_EQ(m->currentAnimationType(), c.flip);
  }
}

TEST_F(MonsterTest, RoadLeftCountsRoadStepsUntilTheMonsterLetsItsRoadGo) {
  auto m = make(100);
  // A road step counts 26, so index 2 leaves 52 and index 1 leaves 26.
  EXPECT_EQ(m->getLastRoadDestance(), 2 * 26) << "placed on the start cell of three";
  m->getSceneObjectMoveDriver()->step(1);
  EXPECT_EQ(m->getLastRoadDestance(), 26);
  m->setRoadPathIndex(0);
  EXPECT_EQ(m->getLastRoadDestance(), 0);
  // Put back to 2 before the release, so the 0 that follows comes from the road being let go and
  // not from an index of 0.
  m->setRoadPathIndex(2);
  m->dispose();
  EXPECT_EQ(m->getRoadPath(), nullptr);
  EXPECT_EQ(m->getLastRoadDestance(), 0) << "a disposed monster has no road left, whatever its mover's index";
}

// A petrified monster takes half of a tower's damage (100 becomes 50) and one and a half times
// that of other attackers (150). In a boss fight each inspire adds a tenth, so three give 130.
// Results are rounded up: 10 * 0.01 = 0.1 costs one hit point.
TEST_F(MonsterTest, DamageChain) {
  ShootingTower tower;
  SkillAttacker skill;
  struct Case {
    const char* name;
    bool petrified, byTower, boss;
    int inspires;
    double damage, factor;
    double lost;
  } cases[] = {
      {"petrified, tower", true, true, false, 0, 100, 1, 50},
      {"petrified, skill", true, false, false, 0, 100, 1, 150},
      {"3 inspires", false, false, true, 3, 100, 1, 130},
      {"0 inspires", false, false, true, 0, 100, 1, 100},
      {"1 inspire: just above 110, rounded up", false, false, true, 1, 100, 1, 111},
      {"ceil of 0.1", false, false, false, 0, 10, 0.01, 1},
      {"factor 0: nothing", false, false, false, 0, 10, 0, 0},
  };
  for (const auto& c : cases) {
    // The hooks are shared by the cases, so every setting a case depends on is written again each
    // time.
    hooks->isBossFight = c.boss;
    hooks->inspireCount = c.inspires;
    factor = c.factor;
    userDamage = 0;
    // Declared before the monster, whose task points at it, so it is destroyed after the monster.
    std::vector<int> timings;
    auto m = make(1000);
    m->addSkillTask(std::make_shared<TimingTask>(timings));
    m->setPetrifaction(c.petrified);
    // The cast gives both branches of the conditional a common pointer type; a tower and a
    // SkillAttacker are otherwise unrelated classes.
    m->hurt(c.byTower ? static_cast<QXAttacker*>(&tower) : &skill, "u", c.damage, 0);
    EXPECT_EQ(1000 - m->getCurrentHP(), c.lost) << c.name;
    EXPECT_EQ(QXSceneObjectBitmapColorChange::isBlinking(*m), c.lost > 0) << c.name;
    // A hit that comes to nothing must leave no trace: no skill timing offered, no statistics and
    // no hurt shown.
    if (c.lost == 0) {
      EXPECT_TRUE(timings.empty()) << c.name;
      EXPECT_EQ(userDamage, 0) << c.name;
      EXPECT_FALSE(m->hurtShown()) << c.name;
    }
  }
}

TEST_F(MonsterTest, TimingsStatisticsAndTheDeathOrder) {
  ShootingTower tower;
  std::vector<int> timings;
  auto m = make(250);
  m->addSkillTask(std::make_shared<TimingTask>(timings));
  m->hurt(&tower, "u", 150, 0);
  m->hurt(&tower, "u", 1, 0);
  // 2 is offered on the first hit alone, while 5 and then 4 come with each hit that the monster
  // survives here. The two hits take 250 down to 99.
  EXPECT_EQ(timings, (std::vector<int>{2, 5, 4, 5, 4}));
  // 99 left, hit for 150: the scene and the tower's effective figures take 99, the total 150.
  std::vector<std::string> order;
  m->addBuff(std::make_shared<SettlingDebuff>(QXBaseBuff::Row{3, 1, 1, 0, 0, 100000}, log));
  // Cleared after the debuff is added, so the log starts at the fatal hit.
  log.clear();
  userDamage = 0;
  credited = 2;  // the scene credits less than the drop
  m->hurt(&tower, "u", 150, 0);
  EXPECT_EQ(userDamage, 99);
  EXPECT_EQ(tower.effectiveDamageStatistics(), 150 + 1 + 99);
  EXPECT_EQ(tower.damageStatistics(), 150 + 1 + 150);
  // The debuff is settled before the scene hears of the death, and removal comes last. Code that
  // runs in the report therefore meets a monster whose debuffs have already been settled.
  EXPECT_EQ(log, (std::vector<std::string>{"settle2", "report", "removed"}));
  EXPECT_TRUE(m->dead());
  EXPECT_FALSE(m->activity());
  EXPECT_EQ(m->healthBar(), nullptr);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "<font color='#FFFF00' size = '18'><b>+2</b></font>");
  // Dead: further hits change nothing; a second end releases nothing again.
  m->hurt(&tower, "u", 150, 0);
  // Disposing after death must not call the removal hook a second time, hence the unchanged log.
  m->dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"settle2", "report", "removed"}));
}

// Only the hit with the last argument set to true is critical, so two rounds give two combos, one
// of them with the texts switched off. With texts on, each hit shows one.
TEST_F(MonsterTest, HurtTextsFollowTheBattleSwitch) {
  int combos = 0;
  hooks->addComboCount = [&] { ++combos; };
  for (bool show : {false, true}) {
    hooks->showMonsterHurt = show;
    texts.clear();
    auto m = make(1000);
    m->hurt(nullptr, "u", 10, 0, true);
    m->hurt(nullptr, "u", 10, 0);
    EXPECT_EQ(texts.size(), show ? 2u : 0u);
  }
  EXPECT_EQ(combos, 2);  // a critical hit counts also when no text shows
}

TEST_F(MonsterTest, ResistanceRefusesAfterTheTableTimeAndWeaknessDoubles) {
  auto keyed6 = std::make_shared<QXMonsterResistanceTemplate>();
  keyed6->buff_type = 99;  // found by its key, whatever its own buff type
  keyed6->transform_time = 15000;
  // Rows are looked up by the debuff's type, and types other than 6 get a null row, which means no
  // limit.
  hooks->resistanceRow = [&](std::int32_t type) { return type == 6 ? keyed6 : nullptr; };
  auto m = make(100000);
  m->addBuff(std::make_shared<SettlingDebuff>(QXBaseBuff::Row{6, 1, 1, 0, 0, 15000}, log));
  // 15000 ms is 375 ticks, so at 376 the first debuff has ended and type 6 has used up its whole
  // transform_time. The next one is refused with an immunity text.
  ticks(376);
  texts.clear();
  auto refused = std::make_shared<SettlingDebuff>(QXBaseBuff::Row{6, 1, 1, 0, 0, 1000}, log);
  m->addBuff(refused);
  // The list may be null or empty once the last debuff has gone, and both count as none.
  EXPECT_EQ(m->getBuffList() ? m->getBuffList()->size() : 0u, 0u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("immunity"), std::string::npos);
  m->addBuff(std::make_shared<SettlingDebuff>(QXBaseBuff::Row{7, 1, 1, 0, 0, 1000}, log));
  EXPECT_EQ(m->getBuffList()->size(), 1u);  // no row keyed 7: never refused

  // Own positive resistance to 6: the rule does not refuse.
  auto own = std::make_shared<QXMonsterResistanceTemplate>();
  own->buff_type = 6;
  own->type = QXMonster::MONSTER_RESISTANCE_TYPE_POSITIVE;
  m->setMonsterResistanceTemplateMap(std::make_shared<QXMonster::ResistanceMap>(QXMonster::ResistanceMap{{6, own}}));
  // A resistance of the monster's own takes precedence over the table's limit. The list then holds
  // two: this one and the type 7 debuff, whose 1000 ms have not begun to run out.
  m->addBuff(std::make_shared<SettlingDebuff>(QXBaseBuff::Row{6, 2, 1, 0, 0, 1000}, log));
  EXPECT_EQ(m->getBuffList()->size(), 2u);

  // Weak to 9 for 60000 ms of such effects: double damage while one is in force.
  auto weak = std::make_shared<QXMonsterResistanceTemplate>();
  weak->buff_type = 9;
  weak->type = QXMonster::MONSTER_RESISTANCE_TYPE_NEGATIVE;
  weak->transform_time = 60000;
  auto w = make(100000);
  w->setMonsterResistanceTemplateMap(std::make_shared<QXMonster::ResistanceMap>(QXMonster::ResistanceMap{{9, weak}}));
  // Weakness alone changes nothing: without a type 9 debuff in force the hit costs 10. With one it
  // costs 20, which makes 30 in total.
  w->hurt(nullptr, "u", 10, 0);
  EXPECT_EQ(w->getCurrentHP(), 100000 - 10);
  w->addBuff(std::make_shared<SettlingDebuff>(QXBaseBuff::Row{9, 1, 1, 0, 0, 60000}, log));
  w->hurt(nullptr, "u", 10, 0);
  EXPECT_EQ(w->getCurrentHP(), 100000 - 30);
  // 60000 ms is 1500 ticks, so 1501 is just past the end. The allowance is then spent, and a fresh
  // type 9 debuff no longer doubles: the third hit costs 10, making 40.
  ticks(1501);  // 60000 ms of type 9 has ended
  w->addBuff(std::make_shared<SettlingDebuff>(QXBaseBuff::Row{9, 1, 1, 0, 0, 60000}, log));
  w->hurt(nullptr, "u", 10, 0);
  EXPECT_EQ(w->getCurrentHP(), 100000 - 40);
}

// 90 + 20 would be 110 and is held at 100, which also brings back the full colour; 90 + 5 stays
// under the limit at 95.
TEST_F(MonsterTest, HealingStopsAtTheMaximum) {
  auto m = make(100);
  m->hurt(nullptr, "u", 10, 0);
  m->addHP(20);
  EXPECT_EQ(m->getCurrentHP(), 100);
  EXPECT_EQ(m->healthBar()->color(), QXMonsterHP::FULL_HP_COLOR);
  m->hurt(nullptr, "u", 10, 0);
  m->addHP(5);
  EXPECT_EQ(m->getCurrentHP(), 95);
}

TEST_F(MonsterTest, BaseSpeedIsCappedByTheRowAndSkillCountsArePerTower) {
  row->speed = 2;
  // The effect is a percentage added to the base, and the result is scaled by 26. Base 2 gives 52;
  // base 0.5 with +50 gives 1.0 and so 26; the restored base gives 2.5 and so 65.
  hooks->speedFormula = [](double basic, std::int32_t add) { return basic + add / 100.0; };
  auto m = make(100);
  EXPECT_DOUBLE_EQ(m->getSpeed(), 52);
  m->setBaseSpeed(5);  // never above the row's
  EXPECT_DOUBLE_EQ(m->getCurrentBaseSpeed(), 2);
  m->setBaseSpeed(0.5);
  m->addSpeedEffect(50);
  EXPECT_DOUBLE_EQ(m->getSpeed(), 26);
  EXPECT_DOUBLE_EQ(m->getSceneObjectMoveDriver()->speed(), 26);
  m->restoreBaseSpeed();
  EXPECT_DOUBLE_EQ(m->getSpeed(), 65);
  // The effects add up to 50 - 300 = -250, so the formula gives 2 - 2.5 = -0.5. The mover is
  // checked as well, since a negative speed there would reach the walking itself.
  m->addSpeedEffect(-300);  // negative: logged and taken as 0, the mover too
  EXPECT_DOUBLE_EQ(m->getSpeed(), 0);
  EXPECT_DOUBLE_EQ(m->getSceneObjectMoveDriver()->speed(), 0);

  auto a = std::make_shared<ShootingTower>();
  auto b = std::make_shared<ShootingTower>();
  m->addTowerSkillCount(*a);
  m->addTowerSkillCount(*a);
  EXPECT_EQ(m->getTowerSkillCount(*a), 2);
  EXPECT_EQ(m->getTowerSkillCount(*b), 0);
  // A tower made after a counted one is gone starts from 0, even where the
  // allocator hands it the gone tower's memory.
  a.reset();
  // Counts must not be tied to a bare address, as a new tower may be given the same one and would
  // inherit the old count.
  const auto later = std::make_shared<ShootingTower>();
  EXPECT_EQ(m->getTowerSkillCount(*later), 0);
  m->addDeBuffMultipleEffect(3);
  // Changes add up, 3 - 1 = 2, so an effect can be taken back by adding its negative.
  m->addDeBuffMultipleEffect(-1);
  EXPECT_EQ(m->getDeBuffMultipleEffect(), 2);
}

// The full bar is 40 wide: 401 of 1000 gives 16.04. Exactly 40 percent already has the low colour,
// one point more has the middle one, and negative hit points count as an empty bar.
TEST(MonsterHealthBar, ColoursAndFill) {
  struct Case {
    std::int32_t current, max;
    std::uint32_t color;
    double fill;
  } cases[] = {
      {1000, 1000, QXMonsterHP::FULL_HP_COLOR, 40}, {401, 1000, QXMonsterHP::MUCH_HP_COLOR, 16.04},
      {400, 1000, QXMonsterHP::LITTLE_HP_COLOR, 16}, {-50, 1000, QXMonsterHP::LITTLE_HP_COLOR, 0},
  };
  for (const auto& c : cases) {
    QXMonsterHP bar({0, 0});
    bar.setHP(c.current, c.max);
    EXPECT_EQ(bar.color(), c.color) << c.current;
    EXPECT_DOUBLE_EQ(bar.fillWidth(), c.fill) << c.current;
    const auto& fills = bar.body().graphics().fills();
    // The fill is drawn 2 narrower than the computed width and starts at x 1, so 16.04 is drawn as
    // 14.04. At 2 or less nothing would remain, and no rectangle is expected.
    if (c.fill > 2) {
      ASSERT_EQ(fills.size(), 1u);
      EXPECT_EQ(fills[0].rect.x, 1);
      EXPECT_DOUBLE_EQ(fills[0].rect.width, c.fill - 2);  // 38 at full, inside the white inner bar
    } else {
      EXPECT_TRUE(fills.empty()) << "never a negative width";
    }
  }
}

}  // namespace
