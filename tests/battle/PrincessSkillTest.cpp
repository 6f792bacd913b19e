// Princess skills on an open battle: the passive rolls after a shot (their
// order of draws), each passive kind's effect at the end of its clip, each
// active kind's effect on the labelled frames of its hurt animation or bombs,
// and the bottom bar's slots (the cool-down, the forced-wave credit, a paid
// clear, operation 4 and the launch ticks of the battle state).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/module/QXBattleRecordSources.h"
#include "battle/module/QXFightData.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/module/QXPrincessPaidUse.h"
#include "battle/scene/QXSceneParams.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "battle/objects/QXEquipmentInfo.h"
#include "battle/objects/QXPrincess.h"
#include "battle/replay/BattleInput.h"
#include "battle/scene/QXPrincessUIList.h"
#include "battle/skills/QXBaseBuff.h"
#include "battle/skills/QXPrincessInitiativeSkill.h"
#include "battle/skills/QXPrincessPassiveSkill.h"
#include "enum/BuffConst.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTruthTreeTemplate.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "templates/RegistryLookup.h"
#include "tests/battle/RecordObjects.h"
#include "tests/battle/SkillFixture.h"
#include "tests/support/TestPicture.h"

namespace {

using namespace battletest;
using runtime::amf::Value;

// A skill asset whose child "skill" (or hurt animation) has `frames` frames.
std::string skillAsset(int assets, int frames, const std::string& hurtLabels) {
  const std::string n = std::to_string(assets);
  return classes({clipClass("S" + n + "_skill", frames), clipClass("S" + n + "_buff", 2),
                  clipClass("S" + n + "_cut", 3), clipClass("S" + n + "_hurt", 5, 40, 30, "", hurtLabels),
                  R"({ "name": "princess_skill_)" + n + R"(", "size": [40, 30], "children": [
                       { "name": "skill", "class": "S)" + n + R"(_skill" }, { "name": "buff", "class": "S)" + n +
                      R"(_buff" }, { "name": "skillStatus", "class": "S)" + n + R"(_buff" },
                       { "name": "mc_cutscenes", "class": "S)" + n + R"(_cut" },
                       { "name": "mc_hurtAnimation", "class": "S)" + n + R"(_hurt" },
                       { "name": "mc_buff", "class": "S)" + n + R"(_buff" },
                       { "name": "mc_around", "class": "S)" + n + R"(_cut" } ] })",
                  clipClass("princess_skill_bomp_" + n, 4, 20, 20, "", R"({ "frame_hit": 2 })")});
}

class PrincessSkillTest : public SkillFixture {
 protected:
  PrincessSkillTest() {
    QXSession::localUserID() = "u1";
    QXBattleWarriorSources::install(std::make_shared<QXBattleRecordSources>(fightData, princesses));
    fightData.addFightData(std::make_shared<QXFightData>(Value::object({{"userId", Value("u1")}})));
    QXScene::Params params;
    params.mapWidth = 800;
    params.mapHeight = 480;
    params.formulas = [this](std::string_view name, const FormulaArgs& args) -> double {
      if (name == "princess_skill_trigger") {
        const double code = args.at("princess_skill_base_trigger");
        triggerArgs = args;
        rolled.push_back(static_cast<int>(code));
        return code >= fireFrom ? 1.0 : 0.0;  // rows of that probability and more always fire
      }
      if (name == "princess_active_skill_cool_down") return coolDownAnswer;
      return 0;
    };
    scene->init(params);
    addClasses(R"({ "classes": [
      { "name": "P_stand", "size": [20, 20], "frames": 2, "children": [ { "name": "mc_gravityPoint", "kind": "point", "x": 10, "y": 20 } ] },
      { "name": "princess_image_6002", "size": [20, 20], "children": [
          { "name": "mc_stand", "class": "P_stand" }, { "name": "mc_initiativeSkill", "class": "P_stand" },
          { "name": "mc_passiveSkill", "class": "P_stand" } ] },
      { "name": "Circle", "size": [30, 30], "frames": 4 },
      { "name": "ImageHolder", "size": [60, 60], "children": [ { "name": "mc_gravityPoint", "kind": "point", "x": 30, "y": 50 } ] },
      { "name": "PrincessSlot", "size": [120, 60], "children": [
          { "name": "mc_princessImage", "class": "ImageHolder" },
          { "name": "mc_magicCircle", "class": "Circle" },
          { "name": "mc_progress", "kind": "shape", "size": [100, 8], "color": "#00ff00" } ] },
      { "name": "PrincessList", "size": [300, 60], "children": [
          { "name": "mc_princess_0", "class": "PrincessSlot" }, { "name": "mc_princess_1", "class": "PrincessSlot", "x": 130 } ] }
    ] })");
  }
  ~PrincessSkillTest() override { QXSession::localUserID().reset(); }

  // princess_info and princess_skill_info rows (skill rows: id, is_active, type, a, b, c, d, assets, cool_down, probability).
  void rows(const std::string& princessRows, const std::string& skillRows) {
    auto& r = *QXTemplateDataManager::instance();
    r.princessLoader = std::make_shared<QXTextLoader<QXPrincessTemplate>>(
        tables::TableBytes{"id\tname\tassets_id\tactive_skill_id\tpassive_skill1_id\tpassive_skill2_id\n" + princessRows},
        [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
    r.princessSkillLoader = std::make_shared<QXTextLoader<QXPrincessSkillTemplate>>(
        tables::TableBytes{"id\tis_active\ttype\tvalue_a\tvalue_b\tvalue_c\tvalue_d\tassets_id\tcool_down\t"
                           "skill_probability\teffect_value\tfix_value\n" +
                           skillRows},
        [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
  }
  void princessesOf(const char* user, std::initializer_list<Value> list) { princesses.addArray(user, Value::array(list)); }
  static Value princess(int userPrincessId, int princessId, int p1, int p2) {
    return Value::object({{"userPrincessId", Value(userPrincessId)}, {"princessId", Value(princessId)},
                          {"skill1Point", Value(p1)}, {"skill2Point", Value(p2)}});
  }

  // Every buff (type:effect) and the HP lost, per monster.
  std::string effects(const std::vector<std::shared_ptr<QXMonster>>& list) {
    std::ostringstream out;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (const auto* buffs = list[i]->getBuffList())
        for (const auto& b : *buffs) out << "m" << i << " " << b->buffType() << ":" << b->effectValue << "; ";
      if (!list[i]->isFullHP()) out << "m" << i << " -" << list[i]->getMaxHP() - list[i]->getCurrentHP() << "; ";
    }
    return out.str();
  }

  QXFightDataManager fightData;
  QXFightPrincessInfoManager princesses;
  std::vector<int> rolled;
  FormulaArgs triggerArgs;  // of the last trigger roll
  double coolDownAnswer = 0;
  int fireFrom = 50;
};

TEST_F(PrincessSkillTest, RollsPrincessesInListOrderThenSlotOneThenTwoAndSkippedSlotsDrawNothing) {
  // Skill probability is the case's code: 50 and more fire, below 50 miss.
  rows("1\tA\t6002\t0\t81\t82\n2\tB\t6002\t0\t83\t84\n3\tC\t6002\t0\t85\t86\n",
       "81\t2\t8\t10\t0\t0\t0\t1\t0\t51\t0\t0\n82\t2\t8\t10\t0\t0\t0\t1\t0\t12\t0\t0\n"
       "83\t2\t8\t10\t0\t0\t0\t1\t0\t13\t0\t0\n84\t2\t11\t10\t0\t0\t0\t1\t0\t54\t0\t0\n"
       "85\t1\t8\t10\t0\t0\t0\t1\t0\t55\t0\t0\n86\t2\t8\t10\t0\t0\t0\t1\t0\t56\t0\t0\n");
  // By user princess id: B (id 5) before A (id 7); C's slot 1 is an active row, A's slot 2 is closed.
  princessesOf("u1", {princess(7, 1, 1, 0), princess(5, 2, 3, 1), princess(9, 3, 2, 0)});
  auto t = skillTower(record(10001));
  auto m = monster(100, 100);
  draws.clear();
  EXPECT_TRUE(scene->activeAllPrincessPassiveSkill("u1", *m, *t));
  EXPECT_EQ(rolled, (std::vector<int>{13, 54, 51}));
  EXPECT_EQ(draws, (std::vector<std::string>{"princess", "princess", "princess"}));

  rolled.clear();
  draws.clear();
  EXPECT_FALSE(scene->activeAllPrincessPassiveSkill("u2", *m, *t));  // no princesses
  EXPECT_TRUE(draws.empty());
}


// The trigger chance's inputs, each from its own source and each a value of
// its own, so that a swapped or dropped one shows: the row's probability, the
// user's halo of kind 16 (value_a times its points), the user's towers, the
// warrior's trigger souls (soul type 1 serves effect 7; a princess-skill soul
// of type 3 does not), the truth tree (the open trigger leaf of the user's
// level; a closed one and a leaf of another kind add nothing), the warrior's trigger
// talents (type 16), the tower's own trigger effect and the manor level of
// the user's fight data.
TEST_F(PrincessSkillTest, TheTriggerChanceTakesEachOfItsEightInputsFromItsOwnSource) {
  auto& registry = *QXTemplateDataManager::instance();
  rows("", "81\t2\t8\t10\t0\t0\t0\t1\t0\t51\t0\t0\n83\t3\t16\t4\t0\t0\t0\t1\t0\t0\t0\t0\n");
  registry.princessLoader = std::make_shared<QXTextLoader<QXPrincessTemplate>>(
      tables::TableBytes{"id\tname\tassets_id\tactive_skill_id\tpassive_skill1_id\tpassive_skill2_id\tpassive_skill3_id\n"
                         "1\tA\t6002\t0\t81\t0\t83\n"},
      [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
  registry.equipmentInfoLoader = std::make_shared<QXTextLoader<QXEquipInfoTemp>>(
      tables::TableBytes{"equipment_id\tname\ttype\tquality\n1001\t木剑\t1\t1\n"}, nullptr);
  registry.itemSoulInfoTemplateLoader = std::make_shared<QXTextLoader<QXItemSoulInfoTemplate>>(
      tables::TableBytes{"id\tname\ttype\tvalue\n2102\t公主之魂\t3\t6\n2103\t触发之魂\t1\t9\n"}, nullptr);
  registry.talentSkillLoader = std::make_shared<QXTextLoader<QXWarriorTalentTemplate>>(
      tables::TableBytes{"id\tname\ttype\tvalue_a\n61\t爱心\t16\t5\n62\t勇气\t13\t8\n"}, nullptr);
  princessesOf("u1", {Value::object({{"userPrincessId", Value(7)}, {"princessId", Value(1)}, {"skill1Point", Value(1)},
                                     {"skill3Point", Value(3)}})});
  registry.truthTreeLoader = std::make_shared<QXTextLoader<QXTruthTreeTemplate>>(
      tables::TableBytes{"id\tlvl\tindex\ttype\tvalue\n1\t1\t0\t1\t13\n2\t1\t1\t1\t100\n3\t1\t2\t2\t40\n"},
      [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
  // Tree level 1 with leaves 0 and 2 open (the first 16 bits, high first).
  const Value tree = Value::byteArray({1, 0xA0, 0x00});
  fightData.addFightData(std::make_shared<QXFightData>(
      Value::object({{"userId", Value("u1")}, {"manorLvl", Value(23)}, {"truthOfTree", tree}})));
  auto worn = record(10001);
  worn->updateEquip(QXEquipmentInfo::create(recordtest::equipment(1, 1, 1001, 1, {2103, 2102, 2103})));
  worn->setTalents(61, 62, 0, 0);
  auto t = skillTower(worn);
  t->addPrincessPassiveSkillTriggerEffect(7);
  for (int i = 0; i < 2; ++i) scene->battleSceneData().addUserTowerCount("u1");
  auto m = monster(100, 100);

  EXPECT_TRUE(scene->activeAllPrincessPassiveSkill("u1", *m, *t));
  const FormulaArgs expected{{"princess_skill_base_trigger", 51},
                             {"princess_skill_trigger_add", 12},
                             {"warrior_count", 2},
                             {"soul_princess_skill_trigger_effect", 18},
                             {"tree_princess_trigger", 13},
                             {"talent_effect", 5},
                             {"tower_effect", 7},
                             {"user_lvl", 23}};
  EXPECT_EQ(triggerArgs, expected);
}

TEST_F(PrincessSkillTest, PassiveKindsApplyTheirEffectAtTheEndOfTheSkillClip) {
  struct Case {
    int kind;
    double a, b, c;
    const char* effect;
  } cases[] = {
      {8, 200.7, 0, 0, "m0 -200; "},                        // nearest the end: all tie, the first listed
      {11, 125, 0, 0, "m1 -125; "},                         // least HP
      {15, 30, 2000, 50, "m1 6:30; m1 -50; "},              // least HP: damage, then the slow (type 6)
      {20, 10, 5000, 0, "m2 8:10; "},                       // the shot's monster: armour down
      {14, 60, 200, 0, "m1 10:0; m2 10:0; "},               // stop around the shot's monster (m2), m1 within 60
      {18, 300, 0, 0, nullptr},                             // random target: petrify on whoever was drawn
      {17, 50, 1500, 0, "m0 12:0; m0 9:50; "},              // random (this draw of seed 12345 picks m0): walk back, poison
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::ostringstream table;
    table << "81\t2\t" << c.kind << "\t" << c.a << "\t" << c.b << "\t" << c.c << "\t0\t" << 900 + c.kind
        << "\t0\t60\t0\t0\n";
    rows("1\tA\t6002\t0\t81\t0\n", table.str());
    addClasses(skillAsset(900 + c.kind, 5, "{}"));
    auto t = skillTower(record(10001));
    auto m0 = monster(100, 100, 8000), m1 = monster(300, 100, 500), m2 = monster(340, 100, 8000);
    std::vector<std::shared_ptr<QXMonster>> list{m0, m1, m2};
    const auto row81 = tables::lookup(&QXTemplateDataManager::princessSkillLoader, 81);
    ASSERT_TRUE(scene->activePrincessPassiveSkill("u1", 1, row81, 1, *m2, *t));
    ticks(3);
    EXPECT_EQ(effects(list), "") << "before the clip's last frame";
    ticks(1);
    if (c.effect) {
      EXPECT_EQ(effects(list), c.effect);
    } else {
      EXPECT_NE(effects(list).find(" 11:0"), std::string::npos) << effects(list);
    }
    for (auto& m : list) {
      m->removeObjectAllDebuff();
      std::erase(scene->monsterList(), m);
      scene->removeSceneObject(*m);
    }
    std::erase(scene->towerList(), t);
  }
}

TEST_F(PrincessSkillTest, ActiveKindsActOnTheLabelledFramesOfTheHurtAnimation) {
  // The hurt animation's frames 2 and 4 carry labels; kind 6 acts on "frame_end" only.
  struct Case {
    int kind;
    double a, b, c;
    const char* labels;
    const char* effect;
  } cases[] = {
      // 15 % of max HP on each of the two labelled frames, none on the others.
      {1, 15, 0, 10000, R"({ "frame_hurt_0": 2, "frame_end": 4 })", "m0 -2400; m1 -150; "},
      {3, 10, 5000, 0, R"({ "frame_hurt_0": 3 })", "m0 10:0; m0 -800; m1 10:0; m1 -50; "},  // stop
      {5, 900000, 0, 0, R"({ "frame_hurt_0": 3 })", "m0 14:0; m1 14:0; "},                   // silence
      {7, 30, 100, 10000, R"({ "frame_hurt_0": 3 })", "m0 28:0; m0 6:30; m0 8:100; m0 14:0; m1 28:0; m1 6:30; m1 8:100; m1 14:0; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::ostringstream table;
    table << "101\t1\t" << c.kind << "\t" << c.a << "\t" << c.b << "\t" << c.c << "\t0\t80" << c.kind
        << "\t60000\t0\t0\t0\n";
    rows("1\tA\t6002\t101\t0\t0\n", table.str());
    addClasses(skillAsset(800 + c.kind, 5, c.labels));
    auto m0 = monster(100, 100, 8000), m1 = monster(300, 100, 500);
    std::vector<std::shared_ptr<QXMonster>> list{m0, m1};
    scene->launchPrincessSkill("u1", 1, 101);
    EXPECT_FALSE(scene->sceneMouseEnabled);
    ticks(12);
    EXPECT_EQ(effects(list), c.effect);
    EXPECT_TRUE(scene->sceneMouseEnabled);
    for (auto& m : list) {
      m->removeObjectAllDebuff();
      std::erase(scene->monsterList(), m);
      scene->removeSceneObject(*m);
    }
  }
}

TEST_F(PrincessSkillTest, GlowingHeavenSpeedsUpTheTowersOfEveryParticipantOnEachLabelledFrame) {
  rows("1\tA\t6002\t101\t0\t0\n", "101\t1\t4\t75\t10000\t0\t0\t804\t60000\t0\t0\t0\n");
  addClasses(skillAsset(804, 5, R"({ "frame_hurt_0": 3 })"));
  auto own = skillTower(record(10001), 0, 100, "u1"), partner = skillTower(record(10002), 60, 100, "u2");
  scene->launchPrincessSkill("u2", 1, 101);  // a partner's cast plays on this client too
  ticks(12);
  for (const auto& t : {own, partner}) {
    ASSERT_TRUE(t->getBuffList());
    ASSERT_EQ(t->getBuffList()->size(), 1u);
    EXPECT_EQ(t->getBuffList()->front()->buffType(), QXBaseBuff::rowOf(BuffConst::BUFF_ID_7).type);
    EXPECT_EQ(t->getBuffList()->front()->effectValue, 75);
    t->removeObjectAllBuff();
  }
}

TEST_F(PrincessSkillTest, MermaidSongStaggersItsSlowsOneTickApartFromFrameEnd) {
  rows("1\tA\t6002\t101\t0\t0\n", "101\t1\t6\t30\t18\t3000\t0\t806\t60000\t0\t0\t0\n");
  addClasses(skillAsset(806, 5, R"({ "frame_hurt_0": 2, "frame_end": 4 })"));
  std::vector<std::shared_ptr<QXMonster>> list;
  for (int i = 0; i < 3; ++i) list.push_back(monster(100 + 40 * i, 100, 1000));
  std::vector<int> slowedAt(3, 0);
  scene->launchPrincessSkill("u1", 1, 101);
  for (int t = 0; t < 20; ++t) {
    ticks(1);
    for (int i = 0; i < 3; ++i)
      if (!slowedAt[i] && list[i]->getBuffList() && !list[i]->getBuffList()->empty()) slowedAt[i] = tick();
  }
  ASSERT_GT(slowedAt[0], 0);
  EXPECT_EQ(slowedAt[1], slowedAt[0] + 1);
  EXPECT_EQ(slowedAt[2], slowedAt[0] + 2);
  EXPECT_EQ(list[0]->getBuffList()->front()->buffType(), BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT_AND_EXPLOD);
  EXPECT_EQ(list[0]->getBuffList()->front()->effectValue, 180);  // 18 % of 1000
  for (auto& m : list) m->removeObjectAllDebuff();
}

TEST_F(PrincessSkillTest, BombsGoToTheMonstersNearestTheEndByIndexModuloCount) {
  rows("1\tA\t6002\t101\t0\t0\n", "101\t1\t2\t30\t0\t10000\t0\t802\t60000\t0\t0\t0\n");
  addClasses(skillAsset(802, 5, "{}"));
  struct Case {
    int monsters;
    const char* effect;
  } cases[] = {
      {1, "m0 -9600; "},                                      // all four bombs on the one monster
      {3, "m0 -4800; m1 -300; m2 -300; "},                    // the first of three takes two
      {5, "m0 -2400; m1 -300; m2 -300; m3 -300; "},           // only the four nearest the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monsters);
    std::vector<std::shared_ptr<QXMonster>> list;
    for (int i = 0; i < c.monsters; ++i) list.push_back(monster(100 + 30 * i, 100, i == 0 ? 8000 : 1000));
    bool ended = false;
    auto skill = std::make_shared<QXPrincessInitiativeSkill>(
        tables::lookup(&QXTemplateDataManager::princessSkillLoader, 101), nullptr);
    skill->setSkillFun([&] { ended = true; });
    skill->active("u1");
    ticks(10);
    EXPECT_EQ(effects(list), c.effect);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(scene->sceneMouseEnabled);
    for (auto& m : list) {
      std::erase(scene->monsterList(), m);
      scene->removeSceneObject(*m);
    }
  }
}

// The battle module's display: the scene, moved by its centring, under the
// HUD, and the layer above the HUD that the active skills' overlays go on.
struct ModuleLayers {
  explicit ModuleLayers(QXScene& onModule) : scene(onModule) {
    module->addChild(scene.shared_from_this());
    module->addChild(hud);
    module->addChild(above);
    scene.setPosition(-200, -60);
    scene.hooks.aboveUILayer = [this] { return above.get(); };
  }
  ~ModuleLayers() {
    scene.hooks.aboveUILayer = nullptr;
    module->removeChild(scene);
    scene.setPosition(0, 0);
  }
  // Where a picture's gravity point is drawn on the stage.
  static runtime::display::Point drawnAt(BaseAnimation& shown) {
    const auto g = shown.getGravityPoint(false);
    return shown.localToGlobal(g);
  }
  runtime::display::Point drawnAt(QXMonster& m) { return scene.localToGlobal(m.getGravityPoint(true)); }
  QXScene& scene;
  std::shared_ptr<runtime::display::Group> module = std::make_shared<runtime::display::Group>();
  std::shared_ptr<runtime::display::Group> hud = std::make_shared<runtime::display::Group>();
  std::shared_ptr<runtime::display::Group> above = std::make_shared<runtime::display::Group>();
};

TEST_F(PrincessSkillTest, ActiveSkillsPlayAboveTheHudAndTheirPicturesLandOnTheirMonsters) {
  // Kind 1 plays a cut-scene, kind 2 drops its bombs: both on an overlay over the HUD.
  for (const int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    std::ostringstream table;
    table << "101\t1\t" << kind << "\t30\t0\t10000\t0\t81" << kind << "\t60000\t0\t0\t0\n";
    rows("1\tA\t6002\t101\t0\t0\n", table.str());
    addClasses(skillAsset(810 + kind, 5, "{}"));
    ModuleLayers layers(*scene);
    auto m0 = monster(400, 200, 8000), m1 = monster(460, 260, 8000);
    auto skill = std::make_shared<QXPrincessInitiativeSkill>(
        tables::lookup(&QXTemplateDataManager::princessSkillLoader, 101), nullptr);
    skill->active("u1");
    ASSERT_EQ(layers.above->numChildren(), 1u) << "the overlay";
    EXPECT_GT(layers.module->childIndex(*layers.above), layers.module->childIndex(*layers.hud));
    auto* overlay = layers.above->childAt(0)->asGroup();
    ASSERT_NE(overlay, nullptr);
    ASSERT_GT(overlay->numChildren(), 0u);
    if (kind == 2) {
      // The bombs beside the skill's own "mc_around".
      std::vector<runtime::display::Point> drawn, targets{layers.drawnAt(*m0), layers.drawnAt(*m1)};
      for (std::size_t i = 0; i < overlay->numChildren(); ++i)
        if (auto* bomb = dynamic_cast<BaseAnimation*>(overlay->childAt(i))) drawn.push_back(ModuleLayers::drawnAt(*bomb));
      EXPECT_EQ(drawn.size(), std::size_t{QXPrincessInitiativeSkill::BOMB_COUNT});
      for (const auto& at : drawn)
        EXPECT_TRUE(at == targets[0] || at == targets[1])
            << "a bomb drawn at " << at.x << "," << at.y << ", its monsters at " << targets[0].x << ","
            << targets[0].y << " and " << targets[1].x << "," << targets[1].y;
    }
    ticks(14);
    EXPECT_EQ(layers.above->numChildren(), 0u) << "the overlay leaves the layer when the skill ends";
    for (auto& m : {m0, m1}) {
      m->removeObjectAllDebuff();
      std::erase(scene->monsterList(), m);
      scene->removeSceneObject(*m);
    }
  }
}

TEST_F(PrincessSkillTest, APassiveSkillsPictureLandsOnItsMonsterWhereverTheSceneStands) {
  rows("1\tA\t6002\t0\t81\t0\n", "81\t2\t8\t200\t0\t0\t0\t908\t0\t60\t0\t0\n");
  addClasses(skillAsset(908, 5, "{}"));
  ModuleLayers layers(*scene);
  auto t = skillTower(record(10001));
  auto m0 = monster(400, 200, 8000);
  const std::size_t before = scene->numChildren();
  ASSERT_TRUE(scene->activePrincessPassiveSkill(
      "u1", 1, tables::lookup(&QXTemplateDataManager::princessSkillLoader, 81), 1, *m0, *t));
  ASSERT_EQ(scene->numChildren(), before + 1);
  auto& shown = dynamic_cast<BaseAnimation&>(*scene->childAt(scene->numChildren() - 1));
  const auto at = ModuleLayers::drawnAt(shown), target = layers.drawnAt(*m0);
  EXPECT_EQ(at, target) << "drawn at " << at.x << "," << at.y << ", the monster at " << target.x << "," << target.y;
  ticks(6);
  std::erase(scene->monsterList(), m0);
  scene->removeSceneObject(*m0);
  std::erase(scene->towerList(), t);
}

class PrincessSlotTest : public PrincessSkillTest {
 protected:
  PrincessSlotTest() {
    rows("1\tA\t6002\t101\t0\t0\n", "101\t1\t5\t900000\t0\t0\t0\t805\t30000\t0\t0\t0\n");
    addClasses(skillAsset(805, 5, "{}"));
    princessesOf("u1", {princess(3, 1, 0, 0)});
    coolDownAnswer = 1234;  // below the floor: 60000 ms
    scene->setPrincessListClip(instance("PrincessList"));
    scene->updatePrincessList();
    slot = scene->getPrincessUI(1);
  }
  // Taps the ready princess and runs the clock until she is ready again; the ticks it took.
  int coolDownTicks() {
    int n = 0;
    while (!slot->getPrincess()->canSkill && n < 5000) {
      ticks(1);
      ++n;
    }
    return n;
  }
  std::shared_ptr<QXPrincessUI> slot;
};

TEST_F(PrincessSlotTest, FillsSlotsInOrderAndLeavesASlotWithoutAPrincessAlone) {
  ASSERT_TRUE(slot);
  EXPECT_EQ(scene->princessUIList()->slots().size(), 2u);
  EXPECT_TRUE(scene->getPrincess(0));
  EXPECT_FALSE(scene->getPrincess(1));
  EXPECT_FALSE(scene->getPrincess(2));
  EXPECT_EQ(slot->getPrincessSkillCoolingTime(), QXPrincessUI::PRINCESS_INITIATIVE_SKILL_MIN_COOLTIME);
  EXPECT_EQ(slot->getPrincess()->name(), "PrincessInScene");
}

TEST_F(PrincessSlotTest, ACoolDownOf60000MsIsReadyOnThe1500thTickAndACreditShortensIt) {
  slot->click();
  ASSERT_EQ(scene->userOperations().size(), 1u);
  EXPECT_EQ(scene->userOperations()[0]->tickCount, tick() + 8);
  EXPECT_FALSE(slot->getPrincess()->canSkill);
  EXPECT_EQ(scene->battleSceneData().usePrincessSkillTimes, 1);
  slot->click();  // not ready: refused
  EXPECT_EQ(scene->userOperations().size(), 1u);
  ticks(1);  // the slot's first tick on the clock: elapsed 0
  const int first = tick();
  EXPECT_EQ(coolDownTicks(), 1500);
  EXPECT_EQ(tick(), first + 1500);
  EXPECT_EQ(slot->progress()->width(), slot->progressWidth());

  // Given to a ready slot the credit is dropped at the next launch.
  slot->setNextBatchCompensateTime(3000);
  slot->click();
  ticks(1);
  EXPECT_EQ(coolDownTicks(), 1500);
  // Given to a cooling slot it is taken in at its next tick: 75 ticks sooner.
  slot->click();
  ticks(101);
  slot->setNextBatchCompensateTime(3000);
  EXPECT_EQ(100 + coolDownTicks(), 1500 - 75);
}

TEST_F(PrincessSlotTest, APaidClearKeepsLastTickSoTheNextCoolDownCountsFromTheFirstLaunch) {
  slot->click();
  ticks(1);
  const int began = tick();
  EXPECT_EQ(slot->lastTick, began);
  ticks(500);  // 20000 ms into the cool-down
  slot->click(true, std::string("k1"));
  EXPECT_EQ(slot->lastTick, began);
  EXPECT_FALSE(slot->getPrincess()->canSkill);
  coolDownTicks();
  EXPECT_EQ(tick(), began + 1500);  // 60000 ms after the first launch's cool-down began
  EXPECT_EQ(scene->battleSceneData().usePrincessSkillTimes, 2);
}

TEST_F(PrincessSlotTest, OperationFourLaunchesAtItsTickAndRecordsTheLaunchTickACreditMovesBack) {
  slot->click();
  const int at = tick() + 8;
  ticks(8);
  scene->onExecuteUserOperation(tick());  // the fight timer's step
  const BattleData::PrincessSkillKey key{"u1", 1, 101};
  ASSERT_EQ(scene->battleSceneData().getPrincessSkillLaunchTick(key), at);
  EXPECT_EQ(slot->getPrincess()->movieName(), QXPrincess::ANIMATION_NAME_INITIATIVE_SKILL);
  scene->compensatePrincessCD(3001);  // 75.025 ticks, rounded up
  EXPECT_EQ(scene->battleSceneData().getPrincessSkillLaunchTick(key), at - 76);
}

// A recorded or scripted skill is played as the slot's tap: stamped at the
// tick it is played (8 ticks ahead, as the player's), so it runs on time and
// counts no desync, and refused while she cools down.
TEST_F(PrincessSlotTest, AScriptedSkillIsHerTapAtItsOwnTickAndWaitsForTheCoolDown) {
  ticks(100);
  UserOperation asked;
  asked.type = UserOperation::USER_OPERATION_TIYE_USE_PRINCESS_SKILL;
  asked.userId = "u1";
  asked.princessId = 1;
  asked.skillId = 101;
  const struct {
    int ticksBefore;
    std::int32_t princessId;
    bool taken;
  } cases[] = {
      {0, 1, true},      // ready
      {200, 1, false},   // cooling: 60000 ms are 1500 ticks
      {1400, 1, true},   // ready again
      {0, 2, false},     // no princess in that slot
  };
  std::size_t queued = 0;
  for (const auto& c : cases) {
    ticks(c.ticksBefore);
    SCOPED_TRACE("tick " + std::to_string(tick()) + ", princess " + std::to_string(c.princessId));
    UserOperation op = asked;
    op.princessId = c.princessId;
    EXPECT_EQ(BattleInput::play(*scene, op), c.taken);
    const auto& queue = scene->userOperations();
    ASSERT_EQ(queue.size(), queued + (c.taken ? 1 : 0));
    if (!c.taken) continue;
    const int at = tick() + 8;
    EXPECT_EQ(queue.back()->tickCount, at);
    EXPECT_EQ(queue.back()->skillId, 101);
    ticks(8);
    scene->onExecuteUserOperation(tick());  // the fight timer's step
    EXPECT_EQ(scene->battleSceneData().getPrincessSkillLaunchTick({"u1", 1, 101}), at);
    queued = queue.size();
  }
  EXPECT_EQ(scene->desyncCount(), 0);
}

TEST_F(PrincessSlotTest, AClickWhileTheSceneInputIsOffSendsNothingButKeepsItsPaidFlag) {
  scene->setSceneMouseEnabled(false);
  slot->click(true);
  EXPECT_TRUE(slot->canClearSkillCD);
  EXPECT_TRUE(scene->userOperations().empty());
  scene->setSceneMouseEnabled(true);
  slot->click();
  EXPECT_FALSE(slot->canClearSkillCD);
  EXPECT_EQ(scene->userOperations().size(), 1u);
}

TEST_F(PrincessSlotTest, APaidUseGoesThroughTheServersAnswerOnceAndARefusalLeavesTheButtonAsItWas) {
  std::vector<std::int32_t> asked, shownGold;
  int sent = 0, refreshed = 0;
  std::function<void()> agree;
  QXPrincessPaidUse paid({.slotAt = [this](std::size_t i) {
                            const auto& slots = scene->princessUIList()->slots();
                            return i < slots.size() ? slots[i] : nullptr;
                          },
                          .askGold = [&](std::int32_t gold, std::function<void()> yes) {
                            asked.push_back(gold);
                            agree = std::move(yes);
                          },
                          .setGold = [&](std::int32_t gold) { shownGold.push_back(gold); },
                          .send = [&] { ++sent; },
                          .updatePrincessSkillBtn = [&] { ++refreshed; }},
                         [](std::string_view name, const FormulaArgs& args) {
                           EXPECT_EQ(name, "princess_active_skill_gold");
                           return 20 + 20 * args.at("num") + args.at("user_lv");
                         },
                         12);
  paid.clickPrincessSkillButton(0);  // ready: a plain launch, nothing paid
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(scene->userOperations().size(), 1u);
  EXPECT_EQ(refreshed, 1);
  ticks(1);

  paid.clickPrincessFigure(*slot);  // cooling: the price is asked first
  ASSERT_EQ(asked, (std::vector<std::int32_t>{32}));
  EXPECT_EQ(sent, 0);
  agree();
  EXPECT_EQ(sent, 1);
  paid.clickPrincessSkillButton(0);  // while the answer is awaited
  EXPECT_EQ(asked.size(), 1u);

  // Refused: the wait ends, the slot still cools, a new tap asks again.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::BUTTON_MOUSEENABLE_STATE, Value::object({}));
  EXPECT_FALSE(paid.waiting());
  EXPECT_FALSE(slot->getPrincess()->canSkill);
  EXPECT_TRUE(shownGold.empty());
  paid.clickPrincessSkillButton(0);
  agree();
  EXPECT_EQ(sent, 2);

  const auto reply = Value::object({{"result", Value(888)}, {"usedCount", Value(1)}, {"gold", Value(480)},
                                    {"key", Value("k1")}});
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::IMMED_USE_PRINCESS), reply);
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::IMMED_USE_PRINCESS), reply);
  EXPECT_EQ(shownGold, (std::vector<std::int32_t>{480})) << "taken once, shown once";
  EXPECT_EQ(paid.usedCount(), 1);
  EXPECT_EQ(scene->userOperations().size(), 2u) << "one paid launch";
  EXPECT_EQ(paid.getGold(), 52);

  // An answer for an index without a princess: count and gold, no launch.
  paid.clickPrincessSkillButton(1);
  agree();
  QXFunctionManager::instance().executeFunction(
      std::to_string(QXDownwardProtocol::IMMED_USE_PRINCESS),
      Value::object({{"result", Value(888)}, {"usedCount", Value(2)}, {"gold", Value(440)}, {"key", Value("k2")}}));
  EXPECT_EQ(paid.usedCount(), 2);
  EXPECT_EQ(shownGold.back(), 440);
  EXPECT_EQ(scene->userOperations().size(), 2u);

  // No answer at all: the wait ends after 10 s of the interface clock.
  paid.clickPrincessSkillButton(0);
  agree();
  EXPECT_TRUE(paid.waiting());
  ticks(QXPrincessPaidUse::REPLY_TIMEOUT_TOOL_TICKS);
  EXPECT_FALSE(paid.waiting());
}

}  // namespace

namespace {

using namespace battletest;

// The princess art and rows in content/ carry what the skills read.
class ContentPrincessSkillTest : public PrincessSkillTest {
 protected:
  ContentPrincessSkillTest() {
    auto& r = *QXTemplateDataManager::instance();
    const auto fail = [](const std::string& error) { ADD_FAILURE() << error; };
    r.princessLoader = std::make_shared<QXTextLoader<QXPrincessTemplate>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/princess_info.txt")}, [] {}, true,
        fail);
    r.princessSkillLoader = std::make_shared<QXTextLoader<QXPrincessSkillTemplate>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/princess_skill_info.txt")}, [] {},
        true, fail);
    addClasses(testsupport::sourceFile("content/bundles/princessSkills.json"));
  }
};

TEST_F(ContentPrincessSkillTest, TheDemoPrincessRollsHerTwoPassivesAndCastsHerActiveSkill) {
  fireFrom = 0;
  princessesOf("u1", {princess(3, 1, 1, 1)});
  auto m0 = monster(100, 100, 10000), m1 = monster(200, 100, 400);
  auto t = skillTower(record(10001));
  // The demo princess's slots: the shot nearest the end (m0 of the tie) and the smart knife (least HP: m1).
  EXPECT_TRUE(scene->activeAllPrincessPassiveSkill("u1", *m0, *t));
  EXPECT_EQ(rolled, (std::vector<int>{10, 10}));
  for (auto& m : {m0, m1}) m->addHP(m->getMaxHP());

  // Her active skill (meteor shower, 15 % of max HP on each of its two labelled frames).
  scene->launchPrincessSkill("u1", 1, 701);
  ticks(60);
  EXPECT_EQ(effects({m0, m1}), "m0 -3000; m1 -120; ");
  EXPECT_TRUE(scene->sceneMouseEnabled);
}

}  // namespace

namespace {

using namespace battletest;

// The demo princess in her slot, cooling after her meteor shower, with the
// shower's hurt animation over the darkened field: drawn headless to
// princess_skill.png for a person to look at.
class PrincessScreenshot : public ContentPrincessSkillTest {};

TEST_F(PrincessScreenshot, TheCoolingSlotAndTheMeteorShowerAreDrawn) {
  cache().setRasterising(true);
  auto stage = runtime::display::Stage::make();
  stage->application().addChild(scene);
  auto list = instance("PrincessList");
  list->setPosition(20, 400);
  stage->application().addChild(list);
  princessesOf("u1", {princess(3, 1, 1, 1)});
  coolDownAnswer = 60000;
  scene->setPrincessListClip(list);
  scene->updatePrincessList();
  auto m0 = monster(300, 200, 10000), m1 = monster(420, 260, 400);
  const auto slot = scene->getPrincessUI(1);
  ASSERT_TRUE(slot);
  slot->click();
  ticks(8);
  scene->onExecuteUserOperation(tick());  // the launch
  ticks(2);
  EXPECT_FALSE(scene->sceneMouseEnabled) << "the cut-scene plays";
  ticks(24);  // into the hurt animation
  runtime::render::Canvas canvas(800, 480);
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  EXPECT_TRUE(canvas.writePng(testsupport::testPicturePath("princess_skill.png").string()));
  const double width = slot->progress()->width();
  EXPECT_GT(width, 0);
  EXPECT_LT(width, slot->progressWidth()) << "the bar grows while she cools";
}

}  // namespace
