// The monster skill objects: the angry bear's tower draw, its charge and
// strike, the hypnosis pollen's key frame, and the morph's replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/skills/QXDebuff.h"
#include "battle/skills/summons/QXAngryBear.h"
#include "battle/skills/summons/QXHypnosisPollen.h"
#include "battle/skills/summons/QXMorph.h"
#include "battle/objects/QXTowerBattle.h"
#include "enum/BuffConst.h"
#include "security/QXRandomSeed.h"
#include "tests/battle/MonsterSkillFixture.h"

namespace {

using MS = QXMonsterSkill;

// A clip class of `frames` frames with an optional label and a gravity point.
std::string skillClipClass(const std::string& name, int frames, const std::string& label = "", int labelFrame = 0) {
  // With no label the clip gets an empty "labels" object, otherwise one entry:
  // skillClipClass("bear_end", 4, "frame_key", 2) yields {"frame_key": 2}. Frames are counted from
  // 1, so a label at 3 is reached two ticks after a cast that draws frame 1.
  std::string labels = label.empty() ? "{}" : "{\"" + label + "\": " + std::to_string(labelFrame) + "}";
  return "{\"name\": \"" + name + "\", \"size\": [40, 40], \"color\": \"#884422\", \"frames\": " +
         std::to_string(frames) + ", \"labels\": " + labels +
         ", \"children\": [{\"name\": \"mc_gravityPoint\", \"kind\": \"point\", \"x\": 20, \"y\": 38}]}";
}
// Each pair is a child's instance name and the class it shows. Several children may share a class,
// and the separator goes in only once the list has an entry, so the JSON stays valid for one child
// or many.
std::string asset(const std::string& name, const std::vector<std::pair<std::string, std::string>>& children) {
  std::string list;
  for (const auto& [child, cls] : children)
    list += (list.empty() ? "" : ", ") + std::string("{\"name\": \"") + child + "\", \"class\": \"" + cls + "\"}";
  return "{\"name\": \"" + name + "\", \"size\": [40, 40], \"color\": \"#000000\", \"children\": [" + list + "]}";
}

class MonsterSkillObjectsTest : public battletest::MonsterSkillFixture {
 protected:
  // The recorder replaces the scene's sound callback and captures the fixture, so the order and
  // number of entries in `sounds` show which casts were heard.
  MonsterSkillObjectsTest() {
    scene->towerBattle()->playSound = [this](const std::string& sound) { sounds.push_back(sound); };
  }
  // The frame counts set the timings the bear tests rely on: 3 frames of preparation, a label on
  // frame 2 of the end clip and another on frame 2 of the effect. Both facings use the same clips,
  // so the timings do not depend on which way the monster looks.
  void bearArt() {
    addClasses("{\"classes\": [" +
               asset(MS::ANGRY_BEAR_ASSET, {{"skill_prepare_br", "bear_prepare"},
                                            {"skill_prepare_tr", "bear_prepare"},
                                            {"storage_capacity_br", "bear_charge"},
                                            {"storage_capacity_tr", "bear_charge"},
                                            {"skill_end_br", "bear_end"},
                                            {"skill_end_tr", "bear_end"},
                                            {"buff", "bear_buff"},
                                            {"effect", "bear_effect"}}) +
               ", " + skillClipClass("bear_prepare", 3) + ", " + skillClipClass("bear_charge", 2) + ", " +
               skillClipClass("bear_end", 4, "frame_key", 2) + ", " + skillClipClass("bear_buff", 2) + ", " +
               skillClipClass("bear_effect", 3, "frame_key", 2) + "]}");
  }
  // A tower on a cell of its own (towers are removed by their cell).
  std::shared_ptr<battletest::RecordingTower> standingTower(double x) {
    // Tower and cell are linked both ways before the tower is used, because its removal goes
    // through the cell. The y of 100 matches the casters' own.
    auto t = tower();
    auto cell = std::make_shared<QXGrid>(nullptr);
    cell->tower = t;
    t->setCurrentGrid(cell);
    towerCells.push_back(cell);
    t->setPosition(x, 100);
    return t;
  }
  // The map's cells, which the map would forget at the battle's end.
  ~MonsterSkillObjectsTest() override {
    // A cell is given a shared pointer to its tower, so the links are cut here, while the
    // fixture's own members still exist.
    for (const auto& cell : towerCells) cell->tower = nullptr;
  }
  std::vector<std::string> sounds;
  std::vector<std::shared_ptr<QXGrid>> towerCells;
};

TEST_F(MonsterSkillObjectsTest, BearDrawsIndexOfNMinusOneAndRoarsOnEveryCast) {
  bearArt();
  auto caster = monster(0, 100);
  // Casting before any tower stands also protects the later draws: had the empty list used up a
  // number, the twin generator below would be one step behind.
  cast(skill(MS::SKILL_TYPE_LUO_XIONG, 0), *caster);
  EXPECT_FALSE(caster->getSummons()) << "no tower: no bear";
  EXPECT_TRUE(sounds.empty()) << "and no roar";
  EXPECT_EQ(seed->getCount(), 0) << "an empty list draws nothing";

  auto first = standingTower(100);
  auto second = standingTower(200);
  auto third = standingTower(300);
  // The twin starts from the battle's seed and is advanced by hand, once for each expected draw,
  // so the test can work out the index without touching the battle's own count.
  QXRandomSeed twin(12345);
  const double r = twin.rand();
  cast(skill(MS::SKILL_TYPE_LUO_XIONG, 0), *caster);
  auto bear = std::dynamic_pointer_cast<QXAngryBear>(caster->getSummons());
  ASSERT_TRUE(bear);
  EXPECT_EQ(seed->getCount(), 1);
  // The index is the whole part of (n - 1) * r. With three towers and r = 0.7 that is 1.4, so
  // index 1; for r below 1 the result is 0 or 1, never 2.
  EXPECT_EQ(bear->currentTower(), scene->towerList()[static_cast<std::size_t>(2 * r)]);
  EXPECT_NE(bear->currentTower(), third) << "the last of three is never drawn";

  // A repeated cast still roars but must not touch the generator, since an extra draw would shift
  // every later random choice in the battle.
  cast(skill(MS::SKILL_TYPE_LUO_XIONG, 0), *caster);
  EXPECT_EQ(caster->getSummons(), bear) << "a charging bear is not replaced";
  EXPECT_EQ(seed->getCount(), 1) << "and nothing more is drawn";
  EXPECT_EQ(sounds, (std::vector<std::string>{"bear_roar", "bear_roar"}));

  // Two more casters in one pass draw in the order they cast, one draw each.
  auto left = monster(-300, 100);
  auto right = monster(300, 100);
  // Declarators are initialised from left to right, so r2 is the number for the first caster and
  // r3 for the second. Casting in the other order would swap them.
  const double r2 = twin.rand(), r3 = twin.rand();
  cast(skill(MS::SKILL_TYPE_LUO_XIONG, 0), *left);
  cast(skill(MS::SKILL_TYPE_LUO_XIONG, 0), *right);
  EXPECT_EQ(seed->getCount(), 3);
  const auto bearOf = [](QXMonster& m) { return std::dynamic_pointer_cast<QXAngryBear>(m.getSummons()); };
  ASSERT_TRUE(bearOf(*left) && bearOf(*right));
  // The factor stays 2 for both casters: a tower already picked by one bear remains in the list,
  // so two bears may end up with the same tower.
  EXPECT_EQ(bearOf(*left)->currentTower(), scene->towerList()[static_cast<std::size_t>(2 * r2)]);
  EXPECT_EQ(bearOf(*right)->currentTower(), scene->towerList()[static_cast<std::size_t>(2 * r3)]);
  (void)first;
  (void)second;
}

TEST_F(MonsterSkillObjectsTest, BearChargesFiftyTicksThenStrikesItsTowerWithoutRefund) {
  bearArt();
  auto caster = monster(0, 100);
  auto only = standingTower(100);
  // Taken before the cast, so any energy given back when the tower is removed would show as a
  // difference at the end.
  const std::int32_t energy = scene->fightPower();
  cast(skill(MS::SKILL_TYPE_LUO_XIONG, 0), *caster);
  auto bear = std::dynamic_pointer_cast<QXAngryBear>(caster->getSummons());
  ASSERT_TRUE(bear);
  // With one tower the index is (1 - 1) * r = 0 whatever is drawn, so this test needs no twin
  // generator.
  EXPECT_EQ(bear->currentTower(), only);
  EXPECT_TRUE(caster->isCanNotAddDebuff());
  EXPECT_FALSE(caster->getPixels()->visible());
  ticks(2);  // the preparation's three frames, the first drawn at the cast
  EXPECT_TRUE(bear->isCharging());
  // Counted from the cast, preparation ends at tick 2 and the charge runs on from there: tick 51
  // is still charging, tick 52 is not.
  ticks(49);
  EXPECT_TRUE(bear->isCharging()) << "the charge lasts 50 ticks";
  EXPECT_TRUE(only->activity());
  ticks(1);
  EXPECT_FALSE(bear->isCharging());
  ticks(2);  // the end clip's "frame_key" starts the strike, the effect's removes the tower
  EXPECT_FALSE(only->activity());
  EXPECT_TRUE(scene->towerList().empty());
  EXPECT_EQ(scene->fightPower(), energy) << "no refund";
  // All of this holds by tick 54. The monster's own state must come back together with the bear's
  // end, or it would stay hidden and closed to debuffs.
  EXPECT_TRUE(bear->isDisposed());
  EXPECT_FALSE(caster->getSummons());
  EXPECT_FALSE(caster->isCanNotAddDebuff()) << "the monster takes debuffs again";
  EXPECT_TRUE(caster->getPixels()->visible());
}

TEST_F(MonsterSkillObjectsTest, CalmedBearSparesItsTowerAndAReleasedMonsterEndsItsBear) {
  bearArt();
  auto caster = monster(0, 100);
  auto only = standingTower(100);
  cast(skill(MS::SKILL_TYPE_LUO_XIONG, 0), *caster);
  auto bear = std::dynamic_pointer_cast<QXAngryBear>(caster->getSummons());
  ASSERT_TRUE(bear);
  // Tick 10 lies inside the charge, which spans ticks 2 to 51, so the bear is calmed before it can
  // strike.
  ticks(10);
  bear->setActivity(false);  // the well's water
  // This runs to tick 90, well past tick 54, where an active bear would have removed the tower.
  ticks(80);
  EXPECT_TRUE(bear->isDisposed());
  EXPECT_TRUE(only->activity());

  auto other = monster(500, 100);
  cast(skill(MS::SKILL_TYPE_LUO_XIONG, 0), *other);
  auto second = std::dynamic_pointer_cast<QXAngryBear>(other->getSummons());
  ASSERT_TRUE(second);
  // No tick has passed since the cast, so the monster goes while its bear is still preparing. The
  // 100 ticks that follow would expose a strike left behind on the clock.
  other->dispose();
  EXPECT_TRUE(second->isDisposed()) << "the monster's release ends its bear";
  ticks(100);
  EXPECT_TRUE(only->activity());
}

TEST_F(MonsterSkillObjectsTest, InvincibilityFollowsItsPreparationByWalkingDirection) {
  bearArt();
  auto standing = monster(0, 100);
  // The third argument is the effect's length in milliseconds. At 40 ms a tick, 1000 ms makes the
  // 25 ticks waited for at the end.
  cast(skill(MS::SKILL_TYPE_INVINCIBLE, 0, 1000), *standing);
  ticks(5);
  EXPECT_FALSE(standing->isInvincible()) << "no road step yet: no preparation, nothing";
  EXPECT_TRUE(standing->getPixels()->visible());

  auto walking = walker({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
  walking->endCreate(&battleClock());
  battleClock().addTask(*walking);
  // The preparation clip is picked by walking direction, so the cast has to wait for the first
  // road step. The limit of 200 turns a monster that never moves into a failed assertion instead
  // of an endless loop.
  for (int i = 0; i < 200 && walking->getSceneObjectMoveDriver()->getCurrentMoveDirection() == 0; ++i) ticks(1);
  ASSERT_NE(walking->getSceneObjectMoveDriver()->getCurrentMoveDirection(), 0);
  cast(skill(MS::SKILL_TYPE_INVINCIBLE, 0, 1000), *walking);
  EXPECT_FALSE(walking->getPixels()->visible()) << "hidden behind its preparation";
  // Read after the cast, so the comparison covers just the tick spent preparing.
  const auto x = walking->x();
  ticks(1);
  EXPECT_EQ(walking->x(), x) << "it stands while preparing";
  EXPECT_FALSE(walking->isInvincible());
  ticks(1);  // the preparation's last frame
  EXPECT_TRUE(walking->isInvincible());
  EXPECT_TRUE(walking->getPixels()->visible());
  ticks(25);
  EXPECT_FALSE(walking->isInvincible()) << "1000 ms later";
}

TEST_F(MonsterSkillObjectsTest, PollenGivesItsDebuffOnFramKeyAndHoldsTheMonsterForTheClip) {
  addClasses("{\"classes\": [" +
             asset(MS::POLLEN_ASSET, {{"attack_br", "pollen_attack"}, {"attack_tr", "pollen_attack"}}) + ", " +
             skillClipClass("pollen_attack", 6, "fram_key", 3) + ", " + skillClipClass(MS::POLLEN_BUFF_CLIP, 2) + "]}");
  auto caster = monster(0, 100);
  cast(skill(MS::SKILL_TYPE_CUI_MIAN_HUA_FENG, 0, 3000), *caster);
  EXPECT_FALSE(caster->isCanNotAddDebuff()) << "no towers: nothing happens";

  std::vector<std::shared_ptr<battletest::RecordingTower>> towers;
  // Four towers, one of them switched off before the cast, show that the pollen reaches all the
  // active ones at once instead of drawing one like the bear.
  for (int i = 0; i < 4; ++i) towers.push_back(standingTower(100.0 * i));
  towers[3]->setActivity(false);
  cast(skill(MS::SKILL_TYPE_CUI_MIAN_HUA_FENG, 0, 3000), *caster);
  EXPECT_TRUE(caster->isCanNotAddDebuff());
  EXPECT_FALSE(caster->getPixels()->visible());
  ticks(1);  // frame 2 drawn
  EXPECT_FALSE(towers[0]->isTowerCannotAttack());
  ticks(1);  // frame 3: "fram_key"
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(towers[i]->isTowerCannotAttack()) << i;
  EXPECT_FALSE(towers[3]->isTowerCannotAttack()) << "an inactive tower gets none";
  ticks(1);
  // The cast draws frame 1, so tick 3 draws frame 4 and tick 4 draws frame 5 of 6, where the
  // monster is let go.
  EXPECT_TRUE(caster->isCanNotAddDebuff()) << "held to the second-to-last frame";
  ticks(1);  // frame 5 drawn: the next is the last
  EXPECT_FALSE(caster->isCanNotAddDebuff());
  EXPECT_TRUE(caster->getPixels()->visible());
}

// Only the label's spelling differs from the test above. It is matched letter for letter, so
// renaming it in the code or in the art alone would silently take the debuff away.
TEST_F(MonsterSkillObjectsTest, PollenWithoutTheLabelGivesNothingButStillHoldsTheMonster) {
  addClasses("{\"classes\": [" +
             asset(MS::POLLEN_ASSET, {{"attack_br", "pollen_attack"}, {"attack_tr", "pollen_attack"}}) + ", " +
             skillClipClass("pollen_attack", 6, "frame_key", 3) + "]}");
  auto caster = monster(0, 100);
  auto t = standingTower(100);
  cast(skill(MS::SKILL_TYPE_CUI_MIAN_HUA_FENG, 0, 3000), *caster);
  // Frame 3 was drawn at tick 2, so by tick 3 a debuff would already have been given.
  ticks(3);
  EXPECT_FALSE(t->isTowerCannotAttack()) << "the label is \"fram_key\"";
  EXPECT_TRUE(caster->isCanNotAddDebuff());
  ticks(2);
  EXPECT_FALSE(caster->isCanNotAddDebuff());
}

TEST_F(MonsterSkillObjectsTest, MorphReplacesTheMonsterTwoCellsBackAtFullHitPointsOnce) {
  addClasses("{\"classes\": [" + skillClipClass("monster_summons_13001", 5, "frame_effect", 3) + "]}");
  // Road indexes fall towards 0 at the road's end, so two cells back means index + 2, limited to
  // the start cell: 1 becomes 3, while 4 on a road of five cells stays 4.
  struct Case {
    const char* name;
    std::int32_t index;
    std::int32_t expected;
  } cases[] = {{"mid-road", 1, 3}, {"not yet off its first cell", 4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto old = walker({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    old->setRoadPathIndex(c.index);
    old->hurt(nullptr, "u1", 88, 0);  // 12 of 100 left
    // The last argument is the template id of the replacement, checked further down as 99.
    cast(skill(MS::SKILL_TYPE_CHANGE_TO_ANOTHER_MONSTER, 0, 99), *old);
    auto morph = std::dynamic_pointer_cast<QXMorph>(old->getSummons());
    ASSERT_TRUE(morph);
    EXPECT_TRUE(old->isCanNotAddDebuff());
    cast(skill(MS::SKILL_TYPE_CHANGE_TO_ANOTHER_MONSTER, 0, 99), *old);
    EXPECT_EQ(old->getSummons(), morph) << "one morph at a time";
    ticks(3);
    EXPECT_FALSE(old->visible()) << "hidden from \"frame_effect\"";
    EXPECT_FALSE(old->isDisposed());
    ticks(1);  // the last frame
    EXPECT_TRUE(old->isDisposed());
    EXPECT_TRUE(morph->isDisposed());
    // This is a reference into the scene's list, good only while the list stays unchanged, so
    // disposing the replacement comes last. It also clears the scene for the next case.
    const auto& next = scene->monsterList().back();
    EXPECT_EQ(next->getMonsterTemplateID(), 99);
    EXPECT_EQ(next->getMaxHP(), 100);
    EXPECT_EQ(next->getCurrentHP(), 100) << "full hit points";
    EXPECT_EQ(next->getCurrentRoadPathIndex(), c.expected);
    EXPECT_EQ(std::count(scene->monsterList().begin(), scene->monsterList().end(), old), 0);
    next->dispose();
  }
}

TEST_F(MonsterSkillObjectsTest, MonsterReleasedDuringTheTransformTakesTheMorphAndIsNotReplaced) {
  addClasses("{\"classes\": [" + skillClipClass("monster_summons_13001", 5, "frame_effect", 3) + "]}");
  auto old = walker({{0, 0}, {0, 1}, {0, 2}});
  cast(skill(MS::SKILL_TYPE_CHANGE_TO_ANOTHER_MONSTER, 0, 99), *old);
  auto morph = std::dynamic_pointer_cast<QXMorph>(old->getSummons());
  ASSERT_TRUE(morph);
  // The count includes the old monster. Its death alone gives before - 1; a replacement would
  // bring the number back up to `before`.
  const auto before = scene->monsterList().size();
  ticks(2);
  // Tick 2 is halfway through the transform, which would otherwise hand over at tick 4; the ten
  // ticks below run past that point.
  old->hurt(nullptr, "u1", 500, 0);  // no death clip here: released at once
  EXPECT_TRUE(morph->isDisposed());
  ticks(10);
  EXPECT_EQ(scene->monsterList().size(), before - 1) << "no replacement";

  auto missing = walker({{0, 0}, {0, 1}, {0, 2}});
  cast(skill(MS::SKILL_TYPE_CHANGE_TO_ANOTHER_MONSTER, 0, 4242), *missing);
  EXPECT_FALSE(missing->getSummons()) << "a row that does not exist: no morph";
}

}  // namespace
