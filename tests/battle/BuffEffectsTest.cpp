// Buffs on monsters and towers: durations through the formula, what every
// type does while in effect and after it leaves, periodic and death
// settlements, stacking of shipped rows, attackers that left the battle and
// owners that died.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/objects/QXBattleWarriorSources.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/skills/QXBuff.h"
#include "battle/skills/QXDebuff.h"
#include "enum/BuffConst.h"
#include "enum/PrincessHaloSkillType.h"
#include "tests/battle/BuffFixture.h"

namespace {

using battletest::RecordingTower;

// Halos by (user, kind), for the duration's halo argument.
class FixedHalos final : public QXBattleWarriorSources {
 public:
  // Answers 50 for user "u1" and the buff-effect kind and 0 for everything else, so a buff without
  // a user shows up in the formula as a halo of 0.
  double getPrincessHaloSkillAdd(std::string_view user, std::int32_t kind) const override {
    return user == "u1" && kind == PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_BUFF_EFFECT ? 50 : 0;
  }
};

class BuffEffectsTest : public battletest::BuffFixture {
 protected:
  // Builds a buff of either family with an empty user id, so no halo enters its duration. The
  // duration goes through the formula in setLastTime, before the buff is added to its owner.
  template <class Family>
  std::shared_ptr<QXBaseBuff> make(std::int32_t id, const std::shared_ptr<QXSceneObject>& owner, double ms,
                                   std::int32_t value = 0) {
    auto b = std::make_shared<Family>(id, "", owner);
    b->effectValue = value;
    b->setAttacker(attacker);
    b->setLastTime(ms);
    return b;
  }
  // One tower is the attacker of all buffs from make within a test, so its recorded hits add up
  // over them; dealtTo separates them by target.
  std::shared_ptr<RecordingTower> attacker = tower();
};

TEST_F(BuffEffectsTest, DurationsBecomeTicksOfLife) {
  struct Case {
    std::int32_t id;
    double ms;
    int ticks;
  } cases[] = {
      {13, 1000, 25}, {13, 500, 13}, {13, 10, 1}, {13, 1, 1},
      {40, 1000, 20}, {40, 5000, 20},  // type 15: always 800 ms
      {13, 0, 0},     {13, -300, 0},   // ends at the first run of its timer
  };
  for (const auto& c : cases) {
    auto m = monster(100, 100);
    auto b = make<QXDebuff>(c.id, m, c.ms);
    m->addBuff(b);
    // Stops one tick short of the end, so the checks on both sides of the next tick pin the exact
    // length. For a length of 0 nothing runs here, and the single tick below must end the buff.
    ticks(c.ticks == 0 ? 0 : c.ticks - 1);
    if (c.ticks > 0) {
      EXPECT_TRUE(b->activity()) << c.id << " " << c.ms;
    }
    ticks(1);
    EXPECT_FALSE(b->activity()) << c.id << " " << c.ms << " ends at tick " << c.ticks;
    EXPECT_EQ(m->getBuffList()->size(), 0u);
  }
}

// Rows are remembered by id; each step replaces the buff table (or its rows
// arrive) and the rows read after it must be the new table's.
TEST_F(BuffEffectsTest, BuffRowsAreReadFromTheTableInUse) {
  using Row = QXBaseBuff::Row;
  // The columns do not stand in the order of the Row fields: settlement_type precedes weight in
  // the table but follows it in Row. The line "900 3 0 0 4 2 1 7" therefore reads as Row{3, 4, 2,
  // 7, 1, 0}.
  const std::string head = "id\ttype\tlast_time\teffect_value\toverlap_type\toverlap_mode\tsettlement_type\tweight\n";
  struct Step {
    const char* name;
    const char* rows;  // the table's lines after its head; null: no table
    std::int32_t id;
    Row expected;      // Row{} for a missing row
  };
  // The order of steps matters, as each reads through what the previous one left remembered. Id
  // 900 goes from found to changed to missing and back to found, so both a remembered row and a
  // remembered absence must give way when the table is replaced.
  const Step steps[] = {
      {"a row of the shipped table", nullptr, 13, Row{}},
      {"the first table's row", "900\t3\t0\t0\t4\t2\t1\t7\n", 900, Row{3, 4, 2, 7, 1, 0}},
      {"read again", "", 900, Row{3, 4, 2, 7, 1, 0}},
      {"another table: its own row of that id", "900\t5\t0\t0\t6\t1\t0\t2\n", 900, Row{5, 6, 1, 2, 0, 0}},
      {"a table without it", "901\t1\t0\t0\t1\t1\t0\t0\n", 900, Row{}},
      {"missing, then a table with it", "900\t8\t0\t0\t9\t2\t0\t3\n", 900, Row{8, 9, 2, 3, 0, 0}},
      {"an id past the remembered ones", "70000\t2\t0\t0\t1\t1\t0\t4\n", 70000, Row{2, 1, 1, 4, 0, 0}},
  };
  // A reference to the loader of the shared instance, so assigning to it swaps the table that
  // rowOf reads.
  auto& table = QXTemplateDataManager::instance()->buffInfoLoader;
  // Compares the five fields that the step rows fill in.
  const auto same = [](const Row& a, const Row& b) {
    return a.type == b.type && a.overlap_type == b.overlap_type && a.overlap_mode == b.overlap_mode &&
           a.weight == b.weight && a.settlement_type == b.settlement_type;
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Null and the empty string both leave the current table in place. Null marks the step that
    // reads the shipped row 13; the empty string reads the previous step's table a second time.
    if (step.rows != nullptr && *step.rows != '\0') {
      table.reset();  // gone first: the new one may take its place in memory
      table = std::make_shared<QXTextLoader<QXBuffInfoTemplate>>(tables::TableBytes{head + step.rows}, [] {}, true);
    }
    if (step.rows == nullptr) {
      EXPECT_EQ(QXBaseBuff::rowOf(13).type, 6) << "the shipped table's row 13";
      continue;
    }
    EXPECT_TRUE(same(QXBaseBuff::rowOf(step.id), step.expected));
  }
  table.reset();
  EXPECT_TRUE(same(QXBaseBuff::rowOf(900), Row{})) << "no table";
}

// The halo and the owner's bonus are percentages that are added before they are applied: 1000 x
// (100 + 50 - 40) / 100 = 1100. A debuff takes the owner's debuff bonus of -40 and a positive buff
// takes the other one, 20.
TEST_F(BuffEffectsTest, DurationReadsTheUsersHaloAndTheFamilysOwnBonusWhenSet) {
  QXBattleWarriorSources::install(std::make_shared<FixedHalos>());
  auto m = monster(100, 100);
  m->addBuffLastTimeEffect(20);
  m->addDeBuffLastTimeEffect(-40);
  auto slow = std::make_shared<QXDebuff>(13, "u1", m);
  slow->setLastTime(1000);
  // back() is the latest call of the formula, so the arguments for slow have to be checked before
  // haste sets its own duration.
  EXPECT_EQ(durationCalls.back(),
            (std::map<std::string, double>{
                {"base_time", 1000}, {"princess_halo_skill_effect", 50}, {"scene_object_effect", -40}}));
  EXPECT_EQ(slow->lastTime(), 1100);
  auto haste = std::make_shared<QXBuff>(16, "", m);  // no user: no halo
  haste->setLastTime(333.7);
  EXPECT_EQ(durationCalls.back(),
            (std::map<std::string, double>{
                {"base_time", 333.7}, {"princess_halo_skill_effect", 0}, {"scene_object_effect", 20}}));
  EXPECT_EQ(haste->lastTime(), 400) << "333.7 x 1.2 = 400.44, cut to whole ms";
  m->addDeBuffLastTimeEffect(500);
  EXPECT_EQ(slow->lastTime(), 1100) << "later bonuses do not reach a set duration";
  // The installed sources belong to the class, not to this test, so they are taken out again;
  // otherwise the halo of 50 would reach later tests.
  QXBattleWarriorSources::install(nullptr);
}

// Every type of both families: the value read while it is in effect (after
// `on` ticks) and after it has run out (1000 ms, 25 ticks; type 15 20).
struct TypeCase {
  // Shown by SCOPED_TRACE when a case fails. The sign stands for the family and the number for the
  // buff type.
  const char* name;
  bool positive;
  std::int32_t id;  // 0: a type with no row, made from `type`
  std::int32_t type;
  bool onTower;
  int on;
  // Gets the owner's monster, a second monster close by and the attacking tower, and picks the one
  // the effect shows on. For a case on a tower that tower is owner and attacker at once.
  std::function<double(QXMonster&, QXMonster& other, RecordingTower&)> read;
  double whileOn, after;
};

TEST_F(BuffEffectsTest, EveryTypeTakesEffectAndLeavesIt) {
  using M = QXMonster&;
  using T = RecordingTower&;
  // Turns a plain getter into a reader with the signature the table needs. The getter is captured
  // by value, so the reader stays valid when copied into the table.
  const auto towerValue = [](std::int32_t (QXTower::*get)() const) {
    return [get](M, M, T t) { return double((t.*get)()); };
  };
  const auto monsterValue = [](std::int32_t (QXMonster::*get)() const) {
    return [get](M m, M, T) { return double((m.*get)()); };
  };
  const auto flag = [](auto read) { return [read](M m, M o, T t) { return read(m, o, t) ? 1.0 : 0.0; }; };
  // Damage is read as the running total the tower recorded, so it does not fall back when the buff
  // ends. That is why damage cases may have the same value in both columns.
  const auto dealtToOwner = [](M m, M, T t) { return t.dealtTo(m); };
  const auto dealtToOther = [](M, M o, T t) { return t.dealtTo(o); };
  // All cases use an effectValue of 30. Positive buffs mostly give 30 and debuffs -30, but where
  // more is worse for the owner the sign turns: +24 shortens debuffs on it, -30, and -24 lengthens
  // them, 30. Types 15 and 21 hit on running out, so their damage goes from 0 to 30. Type 18 read
  // at tick 5 has regained 5 / 25 = 0.2 of a base speed of 1. Type 20 acts at death, and nobody
  // dies here.
  const std::vector<TypeCase> cases = {
      {"+1 attack", true, 1, 1, true, 1, towerValue(&QXTower::getAttackEffect), 30, 0},
      {"+2 shoot speed", true, 4, 2, true, 1, towerValue(&QXTower::getSpeedEffect), 30, 0},
      {"+3 skill chance", true, 0, 3, true, 1, towerValue(&QXTower::getAttackEffect), 0, 0},
      {"+4 range", true, 10, 4, true, 1, towerValue(&QXTower::getShootRangeEffect), 30, 0},
      {"+5 skill multiple", true, 11, 5, true, 1, towerValue(&QXTower::getSkillMultipleEffect), 30, 0},
      {"+6 monster speed", true, 16, 6, false, 1, monsterValue(&QXMonster::getSpeedEffect), 30, 0},
      {"+7 monster hp", true, 0, 7, false, 1, monsterValue(&QXMonster::getHPEffect), 30, 0},
      {"+8 monster armour", true, 20, 8, false, 1, monsterValue(&QXMonster::getArmorEffect), 30, 0},
      {"+16 nothing", true, 71, 16, true, 1, flag([](M, M, T t) { return t.isTowerCannotAttack(); }), 0, 0},
      {"+22 princess trigger", true, 48, 22, true, 1,
       towerValue(&QXTower::getPrincessPassiveSkilTriggerEffect), 30, 0},
      {"+23 buff duration", true, 50, 23, false, 1, monsterValue(&QXSceneObject::getBuffLastTimeEffect), 30, 0},
      {"+24 debuff duration", true, 49, 24, false, 1, monsterValue(&QXSceneObject::getDeBuffLastTimeEffect), -30, 0},
      {"+26 nothing", true, 0, 26, true, 1, towerValue(&QXTower::getSkillMultipleEffect), 0, 0},
      {"+28 image", true, 66, 28, false, 1, flag([](M m, M, T) { return m.getMovie("m_dash") != nullptr; }), 1, 0},
      {"+29 invincible", true, 64, 29, false, 1, flag([](M m, M, T) { return m.isInvincible(); }), 1, 0},
      {"+30 no debuffs", true, 65, 30, false, 1, flag([](M m, M, T) { return m.isCanNotAddDebuff(); }), 1, 0},
      {"-1 attack", false, 2, 1, true, 1, towerValue(&QXTower::getAttackEffect), -30, 0},
      {"-2 shoot speed", false, 6, 2, true, 1, towerValue(&QXTower::getSpeedEffect), -30, 0},
      {"-6 monster speed", false, 13, 6, false, 1, monsterValue(&QXMonster::getSpeedEffect), -30, 0},
      {"-7 monster hp", false, 0, 7, false, 1, monsterValue(&QXMonster::getHPEffect), -30, 0},
      {"-8 monster armour", false, 19, 8, false, 1, monsterValue(&QXMonster::getArmorEffect), -30, 0},
      {"-9 poison", false, 23, 9, false, 13, dealtToOwner, 15, 15},  // 30 x 500 / 1000 at tick 13 only
      {"-10 stop", false, 26, 10, false, 1,
       flag([](M m, M, T) { return m.getSceneObjectMoveDriver()->isStopMove(); }), 1, 0},
      {"-11 petrified", false, 32, 11, false, 1, flag([](M m, M, T) { return m.isPetrifaction(); }), 1, 0},
      {"-12 go back", false, 35, 12, false, 1,
       flag([](M m, M, T) { return m.getSceneObjectMoveDriver()->isGoBack(); }), 1, 0},
      {"-14 silenced", false, 39, 14, false, 1, flag([](M m, M, T) { return !m.canActiveSkill(); }), 1, 0},
      {"-15 slowed", false, 40, 15, false, 1, monsterValue(&QXMonster::getSpeedEffect), -30, 0},
      {"-15 explodes", false, 40, 15, false, 1, dealtToOther, 0, 30},
      {"-16 no attack", false, 41, 16, true, 1, flag([](M, M, T t) { return t.isTowerCannotAttack(); }), 1, 0},
      {"-17 bumping", false, 42, 17, false, 1, dealtToOther, 500, 500},  // 10 % of 8000, at most 500, once
      {"-18 base speed", false, 43, 18, false, 5,
       [](M m, M, T) { return std::round(m.getCurrentBaseSpeed() * 1000) / 1000; }, 0.2, 1},
      {"-19 area", false, 44, 19, false, 13, dealtToOther, 15, 15},
      {"-20 go back at death", false, 46, 20, false, 1,
       flag([](M, M o, T) { return o.getSceneObjectMoveDriver()->isGoBack(); }), 0, 0},
      {"-21 delayed hit", false, 47, 21, false, 1, dealtToOwner, 0, 30},
      {"-23 buff duration", false, 54, 23, false, 1, monsterValue(&QXSceneObject::getBuffLastTimeEffect), -30, 0},
      {"-24 debuff duration", false, 53, 24, false, 1, monsterValue(&QXSceneObject::getDeBuffLastTimeEffect), 30, 0},
      {"-25 damage effect", false, 52, 25, false, 1, monsterValue(&QXMonster::getMonsterDamageEffect), 30, 0},
      {"-27 debuff multiple", false, 58, 27, false, 1, monsterValue(&QXMonster::getDeBuffMultipleEffect), 30, 0},
      {"-28 image", false, 59, 28, false, 1, flag([](M m, M, T) { return m.getMovie("m_dash") != nullptr; }), 1, 0},
  };
  // "m_dash" exists in the replacement set and not in the monster's own, so finding that movie
  // tells which of the two the monster is showing.
  addClasses(battletest::classes({battletest::clipClass("dash_clip", 2), battletest::clipClass("own_clip", 2),
                                  R"({ "name": "monster_dash", "children": [)"
                                  R"( { "name": "m_dash", "class": "dash_clip" } ] })",
                                  R"({ "name": "monster_own", "children": [ { "name": "m_br", "class": "own_clip" } ] })"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = monster(100, 100);
    // Stands 20 pixels from the owner, well inside the range of 60 set below, so area effects
    // reach it.
    auto other = monster(120, 100);
    auto t = tower();
    // The image types need a set of the monster's own to go back to when the buff leaves.
    if (c.type == BuffConst::BUFF_TYPE_CHANGE_MONSTER_IMAGE)
      m->setClipMap(cache().createManyByDefinition("monster_own"));
    const std::shared_ptr<QXSceneObject> owner = c.onTower ? std::shared_ptr<QXSceneObject>(t) : m;
    std::shared_ptr<QXBaseBuff> b;
    // Types without a row get one built by hand. This constructor takes no owner; the buff meets
    // its owner in addBuff.
    if (c.id == 0) {
      b = c.positive ? std::shared_ptr<QXBaseBuff>(std::make_shared<QXBuff>(QXBaseBuff::Row{c.type, 1, 1, 0, 0, 0}))
                     : std::make_shared<QXDebuff>(QXBaseBuff::Row{c.type, 1, 1, 0, 0, 0});
    } else {
      b = c.positive ? std::shared_ptr<QXBaseBuff>(std::make_shared<QXBuff>(c.id, "", owner))
                     : std::make_shared<QXDebuff>(c.id, "", owner);
    }
    ASSERT_EQ(b->buffType(), c.type);
    // Every case receives all settings, and a type reads those it needs. Attacker and duration are
    // set before addBuff, so the buff is complete when it takes effect.
    b->effectValue = 30;
    b->range = 60;
    b->settlementTime = c.type == 17 || c.type == 18 ? 25 : 500;
    b->hurtMonsterHPPercent = 10;
    b->maxAttack = 500;
    b->assetsClassName = "monster_dash";
    b->setAttacker(t);
    b->setLastTime(1000);
    owner->addBuff(b);
    ticks(c.on);
    EXPECT_DOUBLE_EQ(c.read(*m, *other, *t), c.whileOn) << "in effect";
    // Adds a full lifetime to the ticks already run, so the buff is over in all cases. For those
    // read at tick 13 this passes tick 26 as well, where a second hit would fall if the buff
    // outlived tick 25.
    ticks(25);
    EXPECT_FALSE(b->activity());
    EXPECT_DOUBLE_EQ(c.read(*m, *other, *t), c.after) << "after it ran out";
    // The next case puts its monsters on the same two spots, so this pair has to leave first.
    m->dispose();
    other->dispose();
  }
}

TEST_F(BuffEffectsTest, OnePeriodicDebuffAttacksEveryThirteenTicksFromItsStart) {
  auto m = monster(100, 100);
  auto poison = make<QXDebuff>(23, m, 2000, 45);
  poison->settlementTime = QXGlobaldef::SKILL_SETTLEMENT_TIME;
  // 45 per second over half a second is 22.5, cut to 22.
  EXPECT_EQ(poison->getHurtValue(), 22);
  m->addBuff(poison);
  std::vector<int> at;
  // Single steps show on which tick each hit lands. The buff lives 2000 / 40 = 50 ticks, so the
  // hits at 13, 26 and 39 fit and a fourth at 52 would come too late.
  for (int i = 1; i <= 50; ++i) {
    const auto before = attacker->hits.size();
    ticks(1);
    if (attacker->hits.size() != before) at.push_back(i);
  }
  EXPECT_EQ(at, (std::vector<int>{13, 26, 39}));
  for (const auto& [target, value] : attacker->hits) EXPECT_EQ(value, 22);
  EXPECT_EQ(m->getCurrentHP(), 8000 - 3 * 22);
  // No period (or a negative one from a creator): no settlements at all.
  for (const std::int32_t period : {0, -500}) {
    auto still = monster(300, 300);
    auto none = make<QXDebuff>(24, still, 2000, 45);
    none->settlementTime = period;
    still->addBuff(none);
    ticks(30);
    EXPECT_FALSE(none->hasSettlementTimer()) << period;
    EXPECT_EQ(attacker->dealtTo(*still), 0) << period;
  }
}

TEST_F(BuffEffectsTest, OverlappingPoisonsEachAttackWithTheirOwnTimers) {
  auto m = monster(100, 100);
  // Three poison ids with separate rows, all in effect at once with none waiting. Each hits for 10
  // x 500 / 1000 = 5, which makes the 15 after 13 ticks.
  for (std::int32_t id : {23, 24, 25}) {
    auto p = make<QXDebuff>(id, m, 2000, 10);
    p->settlementTime = 500;
    m->addBuff(p);
    EXPECT_TRUE(m->isBuffInEffect(p)) << id;
  }
  ticks(13);
  EXPECT_EQ(attacker->hits.size(), 3u);
  EXPECT_EQ(attacker->dealtTo(*m), 15);
  // Two poisons of one id overlap as well.
  auto again = make<QXDebuff>(23, m, 2000, 10);
  again->settlementTime = 500;
  m->addBuff(again);
  ticks(13);
  // The three older poisons hit for the second time on the same tick as the new one hits for the
  // first, which adds four. Each counts its 13 ticks from its own start.
  EXPECT_EQ(attacker->hits.size(), 3u + 4u);
  m->setDead(true);
  // The next round would fall due here, well within the 50 ticks the poisons last, so the count
  // stays at 7 because of the death and not because they ran out.
  ticks(13);
  EXPECT_EQ(attacker->hits.size(), 7u) << "a poison on a dead monster attacks no more";
}

// Two buffs with one overlap key, even from different families, do not act together. The first
// ends at tick 10; the second is added at tick 4 and lives 20 ticks, so it acts from 10 to 24, and
// its waiting time counts against its duration.
TEST_F(BuffEffectsTest, CoverRowsWaitAcrossFamiliesAndTakeOverForWhatIsLeft) {
  auto m = monster(100, 100);
  auto positive = make<QXBuff>(20, m, 400, 30);   // key 8-4, 10 ticks
  auto negative = make<QXDebuff>(51, m, 800, 30);  // key 8-4, 20 ticks
  EXPECT_EQ(positive->getOverlapKey(), negative->getOverlapKey());
  m->addBuff(positive);
  ticks(4);
  m->addBuff(negative);
  EXPECT_EQ(m->getArmorEffect(), 30) << "the later one waits";
  ticks(6);
  EXPECT_EQ(m->getArmorEffect(), -30) << "it takes over when the first ends";
  ticks(13);
  EXPECT_EQ(m->getArmorEffect(), -30);
  ticks(1);
  EXPECT_EQ(m->getArmorEffect(), 0) << "ended 20 ticks after it was added, not after it took effect";
  // A second slow of one key never lowers the speed twice.
  auto a = make<QXDebuff>(13, m, 1000, 30);
  auto b = make<QXDebuff>(14, m, 1000, 30);
  m->addBuff(a);
  m->addBuff(b);
  EXPECT_EQ(m->getSpeedEffect(), -30);
  ticks(25);
  EXPECT_EQ(m->getSpeedEffect(), 0);
}

TEST_F(BuffEffectsTest, EndCallbackRunsOnceBeforeRemovalAndNeverForAnEarlyRemoval) {
  auto m = monster(100, 100);
  std::vector<std::string> log;
  auto ends = make<QXDebuff>(13, m, 400, 30);
  // Captures by reference: a copy of ends inside the callback it stores would make the buff hold
  // itself and keep it from being freed.
  ends->setOnBuffEnd([&](QXBaseBuff& b) {
    log.push_back("end");
    EXPECT_EQ(&b, ends.get());
    EXPECT_EQ(m->getBuffList()->size(), 1u) << "still listed";
  });
  auto removed = make<QXDebuff>(26, m, 400);
  removed->setOnBuffEnd([&](QXBaseBuff&) { log.push_back("removed"); });
  m->addBuff(ends);
  m->addBuff(removed);
  // Takes the second buff out before its first tick, so the list holds just one entry when the
  // other's end callback looks at it. The 30 ticks that follow run past tick 10, where its own
  // callback would have been due.
  m->removeBuffByType(BuffConst::BUFF_TYPE_STOP_MONSTER_MOVE);
  ticks(30);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

TEST_F(BuffEffectsTest, ASoldTowersPoisonStillLandsAndCreditsIt) {
  auto m = monster(100, 100, 30);
  // A weak pointer lets the test watch the tower's lifetime without prolonging it.
  std::weak_ptr<RecordingTower> gone;
  {
    auto sold = tower("u2");
    gone = sold;
    auto p = std::make_shared<QXDebuff>(23, "u2", m);
    p->effectValue = 40;
    p->settlementTime = 500;
    p->setAttacker(sold);
    p->setLastTime(2000);
    m->addBuff(p);
    // Sold: out of the battle, inactive, nothing of the scene holds it.
    sold->setActivity(false);
    // Together with leaving this block, this drops the other holders of the tower, so what remains
    // is the buff's hold on its attacker.
    scene->towerList().clear();
    attacker = nullptr;
  }
  ticks(13);
  EXPECT_EQ(m->getCurrentHP(), 10);
  EXPECT_EQ(userDamage["u2"], 20);
  ASSERT_FALSE(gone.expired()) << "the poison holds its attacker";
  EXPECT_EQ(gone.lock()->damageStatistics(), 20);
  // The second hit of 40 x 500 / 1000 = 20 meets the 10 hit points left and kills. The death
  // clears the monster's buffs, and with them goes the last hold on the tower.
  ticks(13);
  EXPECT_TRUE(m->dead());
  EXPECT_EQ(killers, (std::vector<std::string>{"u2"})) << "the kill goes to the sold tower";
  EXPECT_TRUE(gone.expired()) << "released with the last buff that held it";
}

TEST_F(BuffEffectsTest, AnInactiveOwnerIsNeitherRestoredNorHitOnLeaving) {
  auto m = monster(100, 100);
  auto other = monster(110, 100);
  auto slow = make<QXDebuff>(13, m, 400, 30);
  auto explode = make<QXDebuff>(40, m, 400, 300);
  explode->range = 60;
  auto delayed = make<QXDebuff>(47, m, 400, 200);
  for (const auto& b : {slow, explode, delayed}) m->addBuff(b);
  // Both slows act at once, as types 6 and 15 have different keys: -30 - 300 = -330.
  EXPECT_EQ(m->getSpeedEffect(), -330);
  m->setDead(true);
  // Covers the 10 ticks of the 400 ms buffs and the 20 of type 15. They still leave the list on
  // time, but with a dead owner they skip what they would do on leaving.
  ticks(25);
  EXPECT_EQ(m->getBuffList()->size(), 0u);
  EXPECT_EQ(m->getSpeedEffect(), -330) << "a dead monster keeps its changed values";
  EXPECT_TRUE(attacker->hits.empty()) << "no explosion, no delayed hit";
  // Killed: its buffs go with it, nothing undone either.
  auto armour = make<QXDebuff>(19, other, 4000, 5);
  other->addBuff(armour);
  other->hurt(attacker.get(), "u1", 1e6, 0);
  // The buff had 4000 ms, or 100 ticks, to run. It ends within the killing call, without a tick,
  // and the armour change of -5 stays.
  EXPECT_FALSE(armour->activity());
  EXPECT_EQ(other->getArmorEffect(), -5);
}

// The owner stands at distance 0, near at 50 and far at 100, against a range of 60. The explosion
// comes when the buff runs out, at tick 20, although 1000 ms were asked for.
TEST_F(BuffEffectsTest, ExplosionHitsEveryActiveMonsterInRangeTheOwnerIncluded) {
  auto m = monster(100, 100);
  auto near = monster(150, 100);
  auto far = monster(200, 100);
  auto b = make<QXDebuff>(40, m, 1000, 300);
  b->range = 60;
  m->addBuff(b);
  // One tick before the end the slow is still in effect; the next tick both lifts it and sets off
  // the explosion.
  ticks(19);
  EXPECT_EQ(m->getSpeedEffect(), -300);
  ticks(1);
  EXPECT_EQ(m->getSpeedEffect(), 0);
  EXPECT_EQ(attacker->dealtTo(*m), 300);
  EXPECT_EQ(attacker->dealtTo(*near), 300);
  EXPECT_EQ(attacker->dealtTo(*far), 0);
  EXPECT_EQ(b->attacker(), nullptr) << "forgotten after the explosion";
}

// The damage is 10 percent of the target's hit points with a ceiling of 500: 800 becomes 500 for
// big, while small takes 100. The owner is left out, unlike in the explosion.
TEST_F(BuffEffectsTest, BumpingHurtsEachOtherMonsterOnceAndLeavesThemInPlay) {
  auto m = monster(100, 100);
  auto big = monster(120, 100, 8000);
  auto small = monster(100, 130, 1000);
  auto b = make<QXDebuff>(42, m, 1000);
  b->range = 60;
  b->settlementTime = 25;
  b->hurtMonsterHPPercent = 10;
  b->maxAttack = 500;
  m->addBuff(b);
  // Long enough for the whole life of 25 ticks. The short settlement time would allow many hits,
  // so the exact totals show that each monster was hurt a single time.
  ticks(30);
  EXPECT_EQ(attacker->dealtTo(*big), 500);
  EXPECT_EQ(attacker->dealtTo(*small), 100);
  EXPECT_EQ(attacker->dealtTo(*m), 0);
  EXPECT_TRUE(big->activity() && small->activity());
}

TEST_F(BuffEffectsTest, RegainedSpeedRisesByOneTwentyFifthEachTick) {
  row->speed = 2.5;
  auto m = monster(100, 100);
  auto b = make<QXDebuff>(43, m, 1000);
  b->settlementTime = 25;
  m->addBuff(b);
  EXPECT_EQ(m->getCurrentBaseSpeed(), 0);
  for (int i = 1; i <= 24; ++i) {
    ticks(1);
    EXPECT_NEAR(m->getCurrentBaseSpeed(), 2.5 * i / 25, 1e-9) << i;
  }
  ticks(1);
  EXPECT_EQ(m->getCurrentBaseSpeed(), 2.5);
}

TEST_F(BuffEffectsTest, DeathSettlementsSpreadGoBackAndHitOnlyForTheKillingTower) {
  auto carrier = monster(100, 100);
  auto near = monster(130, 100);
  auto far = monster(300, 100);
  // Doubles the length of debuffs on this monster, so the buff it receives shows whether its
  // duration went through the formula again: 2000 x 2 = 4000.
  near->addDeBuffLastTimeEffect(100);
  auto spread = make<QXDebuff>(46, carrier, 2000);
  spread->range = 60;
  carrier->addBuff(spread);
  // The kill settles the debuff inside this call; no tick runs before the checks.
  carrier->hurt(attacker.get(), "u1", 1e6, 0);
  ASSERT_NE(near->getBuffList(), nullptr);
  const auto goBack = near->getBuffList()->front();
  EXPECT_EQ(goBack->buffType(), BuffConst::BUFF_TYPE_GO_BACK_MONSTER);
  EXPECT_EQ(goBack->lastTime(), 4000) << "2000 ms again through the formula, with the new owner's bonus";
  EXPECT_TRUE(near->getSceneObjectMoveDriver()->isGoBack());
  // A monster that has never been given a buff has no list at all, so null here proves that the
  // spread did not reach 200 pixels. One whose buffs have ended has an empty list instead.
  EXPECT_EQ(far->getBuffList(), nullptr);

  // Id 45 settles only when its own tower kills.
  auto other = tower("u2");
  // A stranger kills first and the neighbour takes nothing; then the buff's own attacker kills and
  // the neighbour takes 45. Each pass makes a new pair, so the sum read for its neighbour starts
  // at 0.
  for (const auto& killer : {other, attacker}) {
    auto victim = monster(200, 200, 10);
    auto neighbour = monster(210, 200);
    auto area = make<QXDebuff>(45, victim, 4000, 45);
    area->range = 60;
    victim->addBuff(area);
    killer->attackSceneObject(*victim, 1e6, 0);
    EXPECT_EQ(attacker->dealtTo(*neighbour), killer == attacker ? 45 : 0);
  }
}

TEST_F(BuffEffectsTest, AMissingDefaultClipShowsNothingAndTheBuffStillActs) {
  // The fixture's class space has no "common" classes.
  auto m = monster(100, 100);
  const auto picture = QXGlobalFunction::getDefaultBuffBitmapMovie(BuffConst::BUFF_TYPE_MONSTER_POISON_HURT);
  EXPECT_EQ(picture, nullptr);
  // A null picture is accepted and leaves the buff with nothing to show; the poison still hits for
  // 10 x 500 / 1000 = 5 at tick 13.
  auto p = std::make_shared<QXDebuff>(23, "u1", m, picture);
  p->effectValue = 10;
  p->settlementTime = 500;
  p->setAttacker(attacker);
  p->setLastTime(1000);
  m->addBuff(p);
  EXPECT_FALSE(p->canBeAddChild());
  ticks(13);
  EXPECT_EQ(attacker->dealtTo(*m), 5);
}

TEST_F(BuffEffectsTest, AClipShowsOnTheOwnersHeadPointWhileInEffect) {
  // The gravity point is the spot of the picture that is laid on the owner's head point, so the
  // picture stands at the difference of the two: 20 - 15 = 5 and 5 - 20 = -15.
  const std::string points =
      R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 15, "y": 20 })"
      R"(, { "name": "mc_logic_headPoint", "kind": "point", "x": 0, "y": 0 })"
      R"(, { "name": "mc_logic_abovePoint", "kind": "point", "x": 0, "y": 0 })";
  addClasses(battletest::classes(
      {battletest::clipClass("buff_picture", 4, 30, 20, points),
       battletest::clipClass("body", 2, 40, 60, R"(, { "name": "mc_headPoint", "kind": "point", "x": 20, "y": 5 })"),
       R"({ "name": "monster_body", "children": [ { "name": "defaultName", "class": "body" } ] })"}));
  auto m = monster(100, 100);
  m->setClipMap(cache().createManyByDefinition("monster_body"));
  auto slow = std::make_shared<QXDebuff>(13, "", m, cache().createByDefinition("buff_picture"));
  slow->effectValue = 30;
  slow->setLastTime(400);
  m->addBuff(slow);
  ASSERT_TRUE(slow->canBeAddChild());
  // A reference into the buff, which slow keeps alive, so it can still be read after the buff has
  // left its owner.
  const auto& picture = slow->picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->parent(), &m->aboveLayer()) << "the clip carries the logic-above point";
  EXPECT_EQ(picture->x(), 20 - 15);
  EXPECT_EQ(picture->y(), 5 - 20);
  EXPECT_TRUE(picture->isPlaying());
  EXPECT_EQ(m->getSpeedEffect(), -30);
  // 400 ms are 10 ticks. The end takes the picture off the layer and stops it as well as restoring
  // the speed.
  ticks(10);
  EXPECT_EQ(picture->parent(), nullptr);
  EXPECT_FALSE(picture->isPlaying());
  EXPECT_EQ(m->getSpeedEffect(), 0);
}

// The family decides whether the type acts: as a debuff type 16 stops the tower's attack, as a
// positive buff it does nothing. Removal goes by type alone and takes both.
TEST_F(BuffEffectsTest, APositiveNoAttackBuffChangesNothingButGoesWithItsType) {
  auto t = tower();
  auto mark = std::make_shared<QXBuff>(71, "", t);
  mark->setLastTime(4000);
  t->addBuff(mark);
  EXPECT_FALSE(t->isTowerCannotAttack());
  t->removeBuffByType(BuffConst::BUFF_TYPE_STOP_WARRIOR_ATTACK);
  EXPECT_EQ(t->getBuffList()->size(), 0u);
  EXPECT_FALSE(mark->activity());
}

// A missing row reads as type 0, which changes nothing, but the buff is still listed and timed and
// ends after its 10 ticks like the others.
TEST_F(BuffEffectsTest, AnIdWithoutARowMakesABuffThatChangesNothing) {
  auto m = monster(100, 100);
  auto b = std::make_shared<QXDebuff>(73, "", m);
  EXPECT_EQ(b->buffType(), 0);
  b->effectValue = 30;
  b->setLastTime(400);
  m->addBuff(b);
  EXPECT_EQ(m->getSpeedEffect(), 0);
  ticks(10);
  EXPECT_FALSE(b->activity());
}

}  // namespace
