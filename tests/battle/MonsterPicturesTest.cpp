// Monster pictures and marks on the shipped monster and common bundles: the
// clip dictionary of the asset, the death clip and its timing, the "maiMeng"
// clip, the image swap with its offset, the grey filter, the badge and head
// icon, the resistance marks, the focus mark, the bar's debug text, re-filing
// at disposal and the mover's world built from a map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/JewBox.h"
#include "battle/scene/MonsterMoveWorld.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXMonsterSkillTask.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/display/Filters.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/MonsterRows.h"

namespace {

using battletest::readSourceFile;

using battletest::levelWorld;
using battletest::resistance;
using battletest::road;

// Writes to the fixture's log when it is asked for the death timing, which puts the skill in order
// with the entries of the battle hooks. The log is held by plain pointer and must outlive the
// task.
class DeathTask final : public QXMonsterSkillTask {
 public:
  explicit DeathTask(std::vector<std::string>& log) : log_(&log) {}
  bool activeSkill(int timing, std::int32_t) override {
    if (timing != QXGlobaldef::SKILL_CAST_TIMING_DEAD) return false;
    log_->push_back("death skill");
    return true;
  }
  void resetLastActiveSkillTick(std::int32_t) override {}

 private:
  std::vector<std::string>* log_;
};

// Builds monsters on the real bundle files and replaces the battle around them with hooks that
// write to a log. The tests read the order of report, refile and removal from that log.
class MonsterPicturesTest : public battletest::BattleFixture {
 protected:
  MonsterPicturesTest() {
    // Loaded before any monster is made, since a monster finds its clips by the asset name formed
    // from assets_id, such as "monster_13001".
    for (const char* bundle : {"common", "monster_13001", "monster_13002", "uiPictures"})
      addClasses(readSourceFile(std::string("content/bundles/") + bundle + ".json"));
    // A process-wide setting that points into this fixture; the destructor sets it back to null so
    // that no later test is left with a dangling pointer.
    QXSession::commonLoaderContext() = &space_;
    // The hooks capture this, so they must not be called once the fixture is gone.
    hooks->currentTick = [this] { return tick(); };
    hooks->onMonsterDead = [this](const std::string&, QXMonster&, QXTower*) {
      log.push_back("report");
      return 5;
    };
    hooks->removeMonster = [this](QXMonster&) { log.push_back("removed"); };
    hooks->refileMonster = [this](QXMonster&) { log.push_back("refile"); };
    row->speed = 1;
    row->life_damage = 1;
    row->assets_id = 13001;
  }
  ~MonsterPicturesTest() override { QXSession::commonLoaderContext() = nullptr; }

  // A monster with 100 life on a straight road. The road's cells are listed from its end, so this
  // one starts at 0_3 and walks towards 0_0. The row is shared, so a test changes its fields
  // before it calls make.
  std::shared_ptr<QXMonster> make(int box = QXMonster::NONE) {
    return std::make_shared<QXMonster>(hooks, 100, road({{0, 0}, {0, 1}, {0, 2}, {0, 3}}), row, 5, 0, box, levelWorld());
  }
  // Two steps of the mover: the monster stands on its road and shows a frame.
  static void walk(QXMonster& m, int from) {
    // Runs the ticks from, from + 1 and from + 2, so after walk(m, 1) the next unused tick is 4,
    // where later loops go on. The mover steps before the update, so the update sees the new
    // place.
    for (int t = from; t < from + 3; ++t) {
      m.getSceneObjectMoveDriver()->step(t);
      m.update(t);
    }
  }

  // Monsters share this object and do not copy it, so a hook replaced in the middle of a test also
  // takes effect for a monster already made.
  std::shared_ptr<QXMonster::Battle> hooks = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<QXMonsterTemplate> row = std::make_shared<QXMonsterTemplate>();
  std::vector<std::string> log;
};

TEST_F(MonsterPicturesTest, ClipsComeFromTheMonsterAssetAndKeyPointsFromTheWalkClip) {
  auto m = make();
  EXPECT_EQ(m->getSourceName(), "monster_13001");
  ASSERT_NE(m->clipMap(), nullptr);
  for (const char* name : {"m_tr", "m_br", "maiMeng"}) EXPECT_NE(m->getMovie(name), nullptr) << name;
  // The head and gravity points are those of "m_br" (48 x 40, gravity at (24, 38)).
  EXPECT_EQ(m->getGravityPoint(false).x, 24);
  EXPECT_EQ(m->getGravityPoint(false).y, 38);
  // Walking south-west: "m_br" mirrored, the points mirrored in the clip's box.
  auto sw = std::make_shared<QXMonster>(hooks, 100, road({{2, 0}, {1, 0}, {0, 0}}), row, 5, 0, QXMonster::NONE, levelWorld());
  // The road is walked from 0_0 to 2_0, the row rising, which is south-west on the screen.
  walk(*sw, 1);
  EXPECT_EQ(sw->getCurrentMovieName(), "m_br");
  EXPECT_EQ(sw->type(), 1);
  // The head point shows the mirroring, x becoming 48 - 28 = 20. The gravity point could not: at
  // 24 it is the middle of the 48 pixel box and mirrors onto itself.
  EXPECT_EQ(sw->getHeadPoint(false).x, 48 - 28);
  EXPECT_TRUE(sw->getPixels()->visible());
}

TEST_F(MonsterPicturesTest, DeathClipPlaysToItsEndBeforeTheMonsterLeaves) {
  for (bool ownClip : {false, true}) {
    log.clear();
    auto m = make();
    m->addSkillTask(std::make_shared<DeathTask>(log));
    // The death clip runs on battle ticks, so the monster is put on the clock by hand here; the
    // test takes it off again below.
    battleClock().addTask(*m);
    if (ownClip) m->setDeadBitmapMovie(cache().createByDefinition("common.Positive9"));  // 8 frames
    m->hurt(nullptr, "u", 1000, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"report", "death skill"})) << "still in the scene while it plays";
    ASSERT_NE(m->deadAnimation(), nullptr);
    EXPECT_EQ(m->deadAnimation()->clip()->source(), ownClip ? "common.Positive9" : "DefaultDieMonsterSmallAnim");
    EXPECT_FALSE(m->activity());
    EXPECT_FALSE(m->getPixels()->visible());
    const int frames = ownClip ? 8 : 10;
    // The first frame is drawn inside hurt, so a clip of n frames ends after n - 1 ticks: 9 for
    // the default clip's 10 frames, 7 for the 8 of the own clip. One tick before that the monster
    // must still be there.
    ticks(frames - 2);
    EXPECT_FALSE(m->isDisposed()) << ownClip;
    ticks(1);  // the last frame (the first was drawn at once)
    EXPECT_TRUE(m->isDisposed()) << ownClip;
    EXPECT_FALSE(m->visible());
    EXPECT_EQ(log, (std::vector<std::string>{"report", "death skill", "refile", "removed"})) << ownClip;
    battleClock().removeTask(*m);
    // More ticks after the end would add entries if the finished clip released the monster again.
    ticks(2);
    EXPECT_EQ(log.size(), 4u) << "released once";
  }
}

// A death skill that morphs the monster (disposes it for its successor).
class MorphTask final : public QXMonsterSkillTask {
 public:
  // A plain pointer back to the monster: the task is handed to that same monster, and a shared
  // pointer would let the two keep each other alive.
  explicit MorphTask(QXMonster& m) : m_(&m) {}
  bool activeSkill(int timing, std::int32_t) override {
    if (timing != QXGlobaldef::SKILL_CAST_TIMING_DEAD) return false;
    // Disposes the monster while its own hurt call is still running, so the code after the skill
    // must notice that the monster is already gone.
    m_->dispose();
    return true;
  }
  void resetLastActiveSkillTick(std::int32_t) override {}

 private:
  QXMonster* m_;
};

TEST_F(MonsterPicturesTest, MonsterMorphedAtDeathPlaysNoDeathClipAndIsReleasedOnce) {
  auto m = make();
  m->addSkillTask(std::make_shared<MorphTask>(*m));
  m->hurt(nullptr, "u", 1000, 0);
  EXPECT_EQ(m->deadAnimation(), nullptr);
  // Longer than the default death clip's 10 frames, so a clip started by mistake would have ended
  // by now and shown up as a second release.
  ticks(12);
  EXPECT_EQ(log, (std::vector<std::string>{"report", "refile", "removed"}));
}

TEST_F(MonsterPicturesTest, MaiMengHoldsTheMonsterAndRefusesDebuffsWhileItPlays) {
  auto m = make();
  walk(*m, 1);
  m->playMaiMengAnimation();
  ASSERT_NE(m->maiMengAnimation(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"refile"}));
  EXPECT_EQ(m->maiMengAnimation()->parent(), &m->aboveLayer()) << "the clip carries mc_logic_abovePoint";
  EXPECT_FALSE(m->getPixels()->visible());
  auto debuff = std::make_shared<QXDebuff>(QXBaseBuff::Row{6, 1, 1, 0, 0, 1000});
  m->addBuff(debuff);
  // The list may be null as long as no buff was ever accepted; both states count as empty.
  EXPECT_EQ(m->getBuffList() ? m->getBuffList()->size() : 0u, 0u);
  const double x = m->x();
  // Goes on from walk's last tick. The mover is stepped directly, so only the hold of the playing
  // clip can keep x unchanged.
  for (int t = 4; t < 10; ++t) m->getSceneObjectMoveDriver()->step(t);
  EXPECT_EQ(m->x(), x) << "held while the clip plays";
  ticks(11);  // 12 frames, the first drawn at once
  ASSERT_FALSE(m->isDisposed());
  // The finished clip is hidden, not dropped, so the pointer stays valid after the monster walks
  // on.
  ASSERT_NE(m->maiMengAnimation(), nullptr);
  EXPECT_FALSE(m->maiMengAnimation()->visible());
  EXPECT_TRUE(m->getPixels()->visible());
  // The same debuff object is accepted now: the earlier refusal depended on the clip, not on the
  // debuff.
  m->addBuff(debuff);
  EXPECT_EQ(m->getBuffList()->size(), 1u);
  for (int t = 10; t < 14; ++t) m->getSceneObjectMoveDriver()->step(t);
  EXPECT_NE(m->x(), x) << "walks again";

  row->assets_id = 13002;  // an asset without the clip: nothing at all
  auto plain = make();
  // Cleared after the monster is made, so an entry found below could come only from the call under
  // test.
  log.clear();
  plain->playMaiMengAnimation();
  EXPECT_EQ(plain->maiMengAnimation(), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(MonsterPicturesTest, ImageSwapKeepsThePlaceAndASecondSwapIsIgnored) {
  auto m = make();
  walk(*m, 1);
  auto* mover = m->getSceneObjectMoveDriver();
  const double x = mover->getLogicX(), y = mover->getLogicY();
  const auto own = m->clipMap();
  // The bat's figure is smaller: its gravity point lies elsewhere in its box.
  const auto bat = cache().createManyByDefinition("monster_13002");
  // Both gravity points are read with the monster's present mirroring; with different flips their
  // difference would mean nothing.
  const int flip = m->type();
  const auto from = own->at(m->getCurrentMovieName())->getPoint("mc_gravityPoint", flip);
  const auto to = bat->at(m->getCurrentMovieName())->getPoint("mc_gravityPoint", flip);
  m->changeBitmapMovie(bat);
  EXPECT_EQ(m->clipMap(), bat);
  // The mover shifts against the difference of the gravity points, so the figure keeps its spot on
  // the ground. If the point went from x 24 to x 20, the mover's x would grow by 4.
  EXPECT_DOUBLE_EQ(mover->getLogicX(), x - (to.x - from.x));
  EXPECT_DOUBLE_EQ(mover->getLogicY(), y - (to.y - from.y));
  EXPECT_EQ(m->getGravityPoint(false).x, from.x) << "key points stay the monster's own";
  // Were a second swap taken, the bat's clips could be mistaken for the monster's own and restored
  // in their place.
  m->changeBitmapMovie(cache().createManyByDefinition("monster_13001"));
  EXPECT_EQ(m->clipMap(), bat) << "ignored while a swap is in force";
  m->restoreBitmapMovie();
  EXPECT_EQ(m->clipMap(), own);
  EXPECT_DOUBLE_EQ(mover->getLogicX(), x);
  EXPECT_DOUBLE_EQ(mover->getLogicY(), y);
  // A shift undone twice would push the monster off its road by the same difference again.
  m->restoreBitmapMovie();  // without a swap: nothing
  EXPECT_DOUBLE_EQ(mover->getLogicX(), x);
}

TEST_F(MonsterPicturesTest, KeyPointsFollowTheWalkClipAsTheRoadTurnsAndAsTheImageSwaps) {
  // Walk clips whose gravity points differ, so that a kept answer of the other clip shows.
  addClasses(R"({ "classes": [
    { "name": "Up", "size": [40, 40], "frames": 4, "children": [
      { "name": "mc_gravityPoint", "kind": "point", "x": 10, "y": 30 } ] },
    { "name": "Down", "size": [40, 40], "frames": 4, "children": [
      { "name": "mc_gravityPoint", "kind": "point", "x": 24, "y": 38 } ] },
    { "name": "monster_13901", "size": [40, 40], "children": [
      { "name": "m_tr", "class": "Up" }, { "name": "m_br", "class": "Down" } ] },
    { "name": "monster_13902", "size": [40, 40], "children": [
      { "name": "m_tr", "class": "Down" }, { "name": "m_br", "class": "Up" } ] } ] })");
  row->assets_id = 13901;
  // South-east along the row (m_br), then north-east (m_tr).
  auto m = std::make_shared<QXMonster>(hooks, 100, road({{0, 1}, {1, 1}, {1, 0}}), row, 5, 0, QXMonster::NONE,
                                       levelWorld());
  // Read afresh from the clip of the moment, 24 for m_br and 10 for m_tr, so it cannot share a
  // stale answer with the monster.
  const auto expected = [&] { return m->getMovie(m->currentAnimationName())->getPoint("mc_gravityPoint", 0); };
  std::vector<std::string> walked;
  for (int t = 1; t < 80 && !m->isDisposed(); ++t) {
    m->getSceneObjectMoveDriver()->step(t);
    // Notes a clip only when it changes, which leaves one entry for each stretch of road.
    if (walked.empty() || walked.back() != m->currentAnimationName()) walked.push_back(m->currentAnimationName());
    // Asked on each step, so that an answer kept from m_br would be caught on the first tick after
    // the turn.
    EXPECT_EQ(m->getGravityPoint(false).x, expected().x) << "tick " << t << " on " << m->currentAnimationName();
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"m_br", "m_tr"}));
  // A swapped image keeps the monster's own key points; back from it, a new dictionary is read again.
  m->changeBitmapMovie(cache().createManyByDefinition("monster_13902"));
  EXPECT_EQ(m->getGravityPoint(false).x, 10) << "the monster's own m_tr";
  m->restoreBitmapMovie();
  m->setClipMap(cache().createManyByDefinition("monster_13902"));
  EXPECT_EQ(m->getGravityPoint(false).x, 24) << "the new dictionary's m_tr";
}

TEST_F(MonsterPicturesTest, PetrifiedMonsterIsGreyAndFrozen) {
  auto m = make();
  walk(*m, 1);
  m->setPetrifaction(true);
  ASSERT_EQ(m->filters().size(), 1u);
  // get_if returns null when the filter is of another kind, which the next check turns into a
  // failure before the matrix is read.
  const auto* grey = std::get_if<runtime::display::ColorMatrixFilter>(&m->filters()[0]);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->matrix, QXGlobaldef::BLACK_WHITE_FILTER);
  // Taken once the monster is petrified; the four ticks that follow would advance a running clip.
  const int frame = m->getFrame(m->getCurrentMovieName());
  for (int t = 4; t < 8; ++t) {
    m->getSceneObjectMoveDriver()->step(t);
    m->update(t);
  }
  EXPECT_EQ(m->getFrame(m->getCurrentMovieName()), frame);
  m->setPetrifaction(false);
  EXPECT_TRUE(m->filters().empty());
}

TEST_F(MonsterPicturesTest, BadgeOrHeadIconOverTheHead) {
  row->head_icon = 3001;
  auto gold = make(QXMonster::GOLD);
  auto* badge = dynamic_cast<JewBox*>(gold->headMark().get());
  ASSERT_NE(badge, nullptr) << "a box monster shows its badge, not the head icon";
  ASSERT_NE(badge->clip(), nullptr);
  // The 22 pixel badge is centred over the 48 pixel wide clip, which puts its left edge at 13.
  EXPECT_EQ(badge->x(), (48 - 22) / 2.0);
  EXPECT_EQ(badge->y(), gold->getHeadPoint(false).y - 20);
  EXPECT_FALSE(badge->mouseEnabled());
  auto plain = make();
  ASSERT_NE(plain->headMark(), nullptr);
  // Centred by the holder's width of 32, not the picture's 48, so the left edge is at 8.
  EXPECT_EQ(plain->headMark()->x(), (48 - 32) / 2.0);
  EXPECT_EQ(plain->headMark()->width(), 32) << "the 48 x 48 picture fitted into the 32 x 32 holder";
  row->head_icon = 0;
  EXPECT_EQ(make()->headMark(), nullptr);
}

TEST_F(MonsterPicturesTest, ResistanceMarksAndTheIconHolder) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<QXMonsterResistanceTemplate>> rows;
    std::size_t positives, icons;
  } cases[] = {
      {"none", {}, 0, 0},
      {"one positive loops", {resistance(9, 1, "common.Positive9")}, 1, 0},
      {"two positives take turns, two icons",
       {resistance(9, 1, "common.Positive9"), resistance(6, 1, "common.Positive6"), resistance(8, 2, "common.Negative8"),
        resistance(11, 2, "common.Negative11"), resistance(12, 2, "")},
       2, 2},
  };
  for (const auto& c : cases) {
    auto m = make();
    // The first case sets no map at all, so endCreate must also cope with a monster that has no
    // resistances.
    if (!c.rows.empty()) {
      auto map = std::make_shared<QXMonster::ResistanceMap>();
      for (const auto& r : c.rows) (*map)[r->buff_type] = r;
      m->setMonsterResistanceTemplateMap(map);
    }
    // The marks are built in this call, so the map has to be set before it.
    m->endCreate(nullptr);
    const auto& marks = m->marks();
    EXPECT_EQ(marks.positiveMarks().size(), c.positives) << c.name;
    EXPECT_EQ(marks.negativeIconCount(), c.icons) << c.name;
    // The holder exists even with no icon to show; its slots are then simply hidden.
    ASSERT_NE(marks.negativeHolder(), nullptr) << c.name;
    auto* list = dynamic_cast<runtime::display::Group*>(marks.negativeHolder()->childByName("mc_iconList"));
    ASSERT_NE(list, nullptr);
    for (std::size_t i = 0; i < 3; ++i)  // the holder's three slots
      EXPECT_EQ(list->childByName("mc_icon_" + std::to_string(i))->visible(), i < c.icons) << c.name << " slot " << i;
    // The holder's gravity child lies on the monster's head point.
    EXPECT_EQ(marks.negativeHolder()->x() + 21, m->getHeadPoint(false).x);
    // Without a positive mark there is nothing to cycle, and positiveMarks()[0] below would read
    // past the end of an empty list.
    if (c.positives == 0) continue;
    const auto& first = marks.positiveMarks()[0];
    EXPECT_EQ(first->parent(), &m->belowLayer());
    // A single mark starts over after its cycle. With two, the first leaves the layer and the
    // second takes its place, so only one of them is attached at a time.
    ticks(8);  // one cycle of an 8-frame mark
    if (c.positives == 1) {
      EXPECT_EQ(marks.positiveIndex(), 0) << c.name;
      EXPECT_TRUE(first->isPlaying()) << "a single mark loops";
    } else {
      EXPECT_EQ(marks.positiveIndex(), 1) << c.name;
      EXPECT_EQ(first->parent(), nullptr);
      EXPECT_EQ(marks.positiveMarks()[1]->parent(), &m->belowLayer());
    }
    // Disposal hides the marks but keeps the objects, which is why they can still be read here.
    m->dispose();
    EXPECT_FALSE(marks.negativeHolder()->visible());
    for (const auto& mark : marks.positiveMarks()) EXPECT_FALSE(mark->visible());
  }
}

TEST_F(MonsterPicturesTest, FocusMarkIsMadeOnceAndHiddenAtDeath) {
  auto m = make();
  const auto children = m->numChildren();
  m->showBeingAimedLogo();
  m->showBeingAimedLogo();
  // The second call reuses the mark made by the first, so the monster gains one child and not two.
  EXPECT_EQ(m->numChildren(), children + 1);
  ASSERT_NE(m->marks().focusMark(), nullptr);
  EXPECT_EQ(m->marks().focusMark()->x() + 12, m->getHeadPoint(false).x);
  m->hurt(nullptr, "u", 1000, 0);
  EXPECT_FALSE(m->marks().focusMark()->visible());
}

// Dying or leaving the road hides the layers about the body; a monster that
// never used them gets none, and a layer first asked for afterwards starts hidden.
TEST_F(MonsterPicturesTest, LeavingHidesTheLayersWithoutMakingThem) {
  for (const bool dies : {true, false}) {
    for (const bool usedLayer : {false, true}) {
      const std::string c = std::string(dies ? "dies" : "leaves") + (usedLayer ? ", layer used" : ", no layer");
      auto m = make();
      auto mark = std::make_shared<runtime::display::Group>();
      if (usedLayer) m->addObjectChild(mark, true);
      // Counted after the optional layer is made, so a further child could come only from the
      // monster's leaving.
      const auto children = m->numChildren();
      if (dies) {
        m->hurt(nullptr, "u", 1000, 0);
      } else {
        m->dispose();
      }
      // Compared before the layers are asked for, because belowLayer() and aboveLayer() make a
      // missing layer and would change the count themselves.
      EXPECT_EQ(m->numChildren(), children) << c << ": hiding makes no layer";
      EXPECT_FALSE(m->belowLayer().visible()) << c << ": made hidden";
      EXPECT_FALSE(m->aboveLayer().visible()) << c;
    }
  }
}

TEST_F(MonsterPicturesTest, BarDebugTextFollowsTheSwitch) {
  for (bool debug : {false, true}) {
    // Set before the monster is made, so the switch already holds when its health bar first
    // appears.
    hooks->showMonsterHP = debug;
    auto m = make();
    m->hurt(nullptr, "u", 10, 0);
    const auto* txt = m->healthBar()->txt();
    if (!debug) {
      EXPECT_EQ(txt, nullptr);
      continue;
    }
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->htmlText(), "<font color = '#ff0000'>90/100</font>");
  }
}

TEST_F(MonsterPicturesTest, WorldFromTheMapPlacesTheGravityPointOnTheCell) {
  auto rows = battletest::loadGrid(battletest::readGridFixture("grid_fixture.txt"));
  auto map = std::make_shared<MapData>(6, 6);
  map->createGrids(rows->getValueMap());
  auto m = std::make_shared<QXMonster>(hooks, 100, road({{3, 5}, {3, 4}, {3, 3}}), row, 5, 0, QXMonster::NONE,
                                       MonsterMoveWorld::make(map, 1000));
  // The first step puts the monster on 3_3, the cell listed last, where its road begins.
  m->getSceneObjectMoveDriver()->step(1);
  const auto layout = map->getGridLayoutPoint(3, 3);
  // The gravity point lies on the centre of the cell's diamond.
  EXPECT_DOUBLE_EQ(m->x() + 24, 1000 / 2.0 + layout.x);
  // 24 and 38 are the gravity point of the walk clip, added because x and y give the picture's
  // corner.
  EXPECT_DOUBLE_EQ(m->y() + 38, 150 + 12 + layout.y);
  EXPECT_EQ(m->getSceneObjectMoveDriver()->getCurrentGrid(), map->getGridAt(3, 3).get());
  // Re-filing through the scene files it into a depth strip; a gone scene is left alone.
  hooks->refileMonster = MonsterMoveWorld::refileIn(scene);
  // Playing the clip re-files the monster, as the log test above shows, so this reaches the hook
  // just replaced and gives the monster a parent.
  m->playMaiMengAnimation();
  EXPECT_NE(m->parent(), nullptr);
  // Texts rise from the head point in the scene.
  hooks->showText = MonsterMoveWorld::showTextIn(scene);
  // Also the index of the next child added at the end, which is how the new text is found below.
  const auto before = scene->numChildren();
  m->hurt(nullptr, "u", 1000, 0);  // the drop text, 20 pixels up
  ASSERT_EQ(scene->numChildren(), before + 1);
  const auto head = m->getHeadPoint(true);
  EXPECT_DOUBLE_EQ(scene->childAt(before)->y(), head.y - 20);
  // The temporary scene is destroyed at the end of this statement, so the hook is left with a
  // scene that is gone. The dispose that follows calls it and must get through.
  hooks->refileMonster = MonsterMoveWorld::refileIn(std::make_shared<QXScene>());
  m->dispose();
}

}  // namespace
