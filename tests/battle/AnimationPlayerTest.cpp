#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "battle/objects/AbstractAnimation.h"
#include "battle/objects/BaseAnimation.h"
#include "battle/objects/QXSprite.h"
#include "core/QXSession.h"
#include "runtime/render/Renderer.h"
#include "tests/battle/AnimationFixture.h"

namespace {

using battletest::classes;
using battletest::clipClass;
using runtime::display::Point;

// A player that only draws when told to, as battle objects drive it.
class Player final : public AbstractAnimation {
 public:
  using AbstractAnimation::setFrame;
  std::vector<std::pair<std::string, int>> drawn;
  // A name the frame's action switches to, once (none: empty).
  std::string switchTo;

 protected:
  void enterFrameFun(const std::string& name, int index) override {
    drawn.emplace_back(name, index);
    if (!switchTo.empty()) playFrame(std::exchange(switchTo, {}));
  }
};

class AnimationPlayerTest : public battletest::AnimationFixture {
 protected:
  AnimationPlayerTest() {
    addClasses(classes({clipClass("Five", 5, 60, 40), clipClass("Three", 3, 60, 40),
                        clipClass("One", 1, 20, 20, R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 6, "y": 18 })")}));
    player->addBitmapMovie("walk", cache().createByDefinition("Five"));
    player->addBitmapMovie("hit", cache().createByDefinition("Three"));
  }
  std::shared_ptr<Player> player = std::make_shared<Player>();
};

TEST_F(AnimationPlayerTest, EachPlayFrameReleasesExactlyOneDraw) {
  player->update(0);
  EXPECT_TRUE(player->drawn.empty()) << "nothing before the first playFrame";
  player->playFrame("walk");
  player->update(0);
  player->update(0);
  EXPECT_EQ(player->drawn.size(), 1u);
  for (int i = 0; i < 6; ++i) {
    player->playFrame("walk");
    player->update(0);
    if (i == 2) {
      EXPECT_TRUE(player->isLastFrame("walk")) << "right after index 3";
    }
  }
  std::vector<int> indexes;
  for (const auto& [name, index] : player->drawn) indexes.push_back(index);
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
}

TEST_F(AnimationPlayerTest, SwitchingClipsRestartsThemAndRepeatingTheNameContinues) {
  struct Step {
    const char* name;
    int start;
    int expectedIndex;
  };
  const Step steps[] = {
      {"walk", 0, 0}, {"walk", 0, 1}, {"walk", 3, 2},  // the current name keeps its place, start or not
      {"hit", 0, 0},  {"hit", 0, 1},  {"walk", 0, 0},  // back to the first name: restarted
      {"hit", 9, 2},                                   // a start past the end is the last index
  };
  for (const Step& s : steps) {
    player->playFrame(s.name, 0, s.start);
    player->update(0);
    ASSERT_FALSE(player->drawn.empty());
    EXPECT_EQ(player->drawn.back(), (std::pair<std::string, int>{s.name, s.expectedIndex})) << s.name;
  }
  EXPECT_EQ(player->getCurrentMovieName(), "hit");
  EXPECT_EQ(player->getAnimationLength(), 0) << "nothing under the default name";
  EXPECT_EQ(player->getTotalFrame("walk"), 5);
}

TEST_F(AnimationPlayerTest, AFrameActionSwitchingToANameWithoutAClipDrawsNothingUntilItIsGiven) {
  player->playFrame("walk");
  player->update(0);
  player->switchTo = "cast";  // content that names a clip the player lacks
  player->playFrame("walk");
  player->update(0);
  EXPECT_EQ(player->getCurrentMovieName(), "cast");
  player->playFrame("cast");
  player->update(0);
  EXPECT_EQ(player->drawn.size(), 2u) << "no clip, no draw";
  player->addBitmapMovie("cast", cache().createByDefinition("Three"));
  player->playFrame("cast");
  player->update(0);
  ASSERT_EQ(player->drawn.size(), 3u);
  EXPECT_EQ(player->drawn.back(), (std::pair<std::string, int>{"cast", 0})) << "from the start it was given";
}

// The mirror follows the width of the clip played, whichever clip it was made for.
TEST_F(AnimationPlayerTest, FlipMirrorsInsideTheBoxAndOtherFlipsKeepIt) {
  player->addBitmapMovie("small", cache().createByDefinition("One"));
  struct Step {
    const char* name;
    int flip;
    double x, scaleX;
  };
  const Step steps[] = {{"walk", 1, 60, -1},  {"walk", 2, 60, -1}, {"walk", 0, 0, 1},   {"walk", 2, 0, 1},
                        {"walk", 1, 60, -1},  {"small", 1, 20, -1}, {"small", 2, 20, -1}, {"walk", 2, 20, -1},
                        {"walk", 1, 60, -1},  {"small", 2, 60, -1}, {"small", 1, 20, -1}, {"walk", 1, 60, -1}};
  for (const Step& s : steps) {
    player->playFrame(s.name, s.flip);
    player->update(0);
    EXPECT_EQ(player->innerSprite().x(), s.x) << s.name << " flip " << s.flip;
    EXPECT_EQ(player->innerSprite().scaleX(), s.scaleX) << s.name << " flip " << s.flip;
  }
  EXPECT_DOUBLE_EQ(player->getPixelsWidth(), 60) << "the player measures the clip's box";
  EXPECT_DOUBLE_EQ(player->getPixelsHeight(), 40);
}

TEST_F(AnimationPlayerTest, ADrawWithoutItsClipWaitsForTheClip) {
  player->playFrame("later");
  player->update(0);
  EXPECT_TRUE(player->drawn.empty());
  player->addBitmapMovie("later", cache().createByDefinition("Three"));
  player->update(0);
  EXPECT_EQ(player->drawn.size(), 1u) << "the released draw was kept";
}

TEST_F(AnimationPlayerTest, PlayOnceRunsCallbacksInOrderAndStopsOnTheLastFrame) {
  auto animation = std::make_shared<BaseAnimation>(cache().createByDefinition("Three"));
  std::vector<std::string> log;
  animation->addEnterFrame([&](BaseAnimation& a) { log.push_back("frame " + std::to_string(a.getFrame(AbstractAnimation::DEFAULT_NAME))); });
  animation->addLastFrameScript([&](BaseAnimation& a) { log.push_back(a.isPlaying() ? "last, playing" : "last, stopped"); });
  animation->play(true);
  EXPECT_EQ(log, (std::vector<std::string>{"frame 0"})) << "the first frame is drawn in the call";
  ticks(4);
  EXPECT_EQ(log, (std::vector<std::string>{"frame 0", "frame 1", "frame 2", "last, playing"}));
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(animation->getFrame(AbstractAnimation::DEFAULT_NAME), 0) << "ready to play again from the start";

  // A one-frame clip played once draws and stops within the call.
  auto single = std::make_shared<BaseAnimation>(cache().createByDefinition("One"));
  int frames = 0;
  single->addEnterFrame([&](BaseAnimation&) { ++frames; });
  single->play(true);
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(single->isPlaying());
}

TEST_F(AnimationPlayerTest, PlayWhilePlayingChangesNothingAndStopKeepsThePlace) {
  auto animation = std::make_shared<BaseAnimation>(cache().createByDefinition("Five"));
  std::vector<int> seen;
  animation->addEnterFrame([&](BaseAnimation& a) { seen.push_back(a.getFrame(AbstractAnimation::DEFAULT_NAME)); });
  animation->play(false, 0);
  animation->play(true, 1);  // ignored: neither once nor flip changes
  ticks(2);
  EXPECT_EQ(animation->type(), 0);
  animation->stop();
  ticks(3);
  animation->play();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3})) << "stop then play goes on from the next frame";
  // A frame script for frame 0 or past the end never runs.
  int scripts = 0;
  animation->addFrameScript(0, [&](BaseAnimation&) { ++scripts; });
  ticks(6);
  animation->addFrameScript(6, [&](BaseAnimation&) { ++scripts; });
  ticks(6);
  EXPECT_EQ(scripts, 0);
  // Clearing the battle clock leaves it stopped; play registers it again.
  battleClock().clearTimer();
  EXPECT_FALSE(animation->isPlaying());
  const std::size_t before = seen.size();
  animation->play();
  ticks(2);
  EXPECT_EQ(seen.size(), before + 3);
}

TEST_F(AnimationPlayerTest, GravityPointsComeFromTheClipOrItsMiddle) {
  auto marked = std::make_shared<BaseAnimation>(cache().createByDefinition("One"));
  marked->setPosition(100, 50);
  EXPECT_EQ(marked->getGravityPoint(false), (Point{6, 18}));
  EXPECT_EQ(marked->getGravityPoint(true), (Point{106, 68}));
  auto plain = std::make_shared<BaseAnimation>(cache().createByDefinition("Five"));
  EXPECT_EQ(plain->getGravityPoint(false), (Point{30, 20})) << "half the clip's width and height";
  EXPECT_EQ(plain->getHeadPoint(false), (Point{30, 0}));

  QXSprite sprite;
  sprite.graphics().beginFill(0);
  sprite.graphics().drawRect(0, 0, 31, 21);
  sprite.setPosition(10, 5);
  EXPECT_EQ(sprite.getHeadPoint(false), (Point{15, 0}));
  EXPECT_EQ(sprite.getHeadPoint(true), (Point{25, 5}));
  const Point& kept = sprite.getCenterPoint(true);
  sprite.setPosition(0, 0);
  sprite.getCenterPoint(true);
  EXPECT_EQ(kept, (Point{15, 10})) << "one point object, overwritten by the next call";
}

TEST_F(AnimationPlayerTest, SmoothingIsReadWhenThePlayerIsMade) {
  QXSession::setBITMAP_SMOOTHING(false);
  auto before = std::make_shared<BaseAnimation>(cache().createByDefinition("Five"));
  QXSession::setBITMAP_SMOOTHING(true);
  auto after = std::make_shared<BaseAnimation>(cache().createByDefinition("Five"));
  before->play();
  after->play();
  EXPECT_FALSE(before->getPixels()->smoothing());
  EXPECT_TRUE(after->getPixels()->smoothing());
}

// Summons act on the frame name, so it is part of the battle's course: it is
// the clip's label of exactly the frame drawn, on every round of the clip,
// for each player of one clip on its own, and whatever the picture's view is
// called (display code may name its nodes as it likes).
TEST_F(AnimationPlayerTest, TheFrameNameIsTheLabelOfTheFrameDrawn) {
  addClasses(classes({clipClass("Labelled", 4, 20, 20, "", R"({ "frame_fire": 2 })"),
                      clipClass("LastLabelled", 3, 20, 20, "", R"({ "frame_createComplete": 3 })")}));
  struct Case {
    const char* clip;
    std::vector<std::string> names;  // by frame drawn, two rounds and one frame
  };
  const Case cases[] = {
      {"Labelled", {"", "frame_fire", "", "", "", "frame_fire", "", "", ""}},
      {"LastLabelled", {"", "", "frame_createComplete", "", "", "frame_createComplete", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    auto clip = cache().createByDefinition(c.clip);
    auto first = std::make_shared<BaseAnimation>(clip), second = std::make_shared<BaseAnimation>(clip);
    std::vector<std::string> firstNames, secondNames;
    first->addEnterFrame([&](BaseAnimation& a) {
      firstNames.push_back(a.getCurrentFrameName());
      a.getPixels()->setName("view");
    });
    second->addEnterFrame([&](BaseAnimation& a) { secondNames.push_back(a.getCurrentFrameName()); });
    first->play();
    ticks(1);
    second->play();  // one frame behind
    ticks(static_cast<int>(c.names.size()) - 2);
    EXPECT_EQ(firstNames, c.names);
    EXPECT_EQ(secondNames, std::vector<std::string>(c.names.begin(), c.names.end() - 1));
  }
  auto labelled = std::make_shared<BaseAnimation>(cache().createByDefinition("Labelled"));
  EXPECT_EQ(labelled->getFrameIndex(AbstractAnimation::DEFAULT_NAME, "frame_fire"), 2);
}

// A tick only notes the frame drawn; its record is looked up when asked for.
// The record asked for after any tick is the drawn frame's own, of the clip
// drawn then: through frame steps, a clip switch, a clip replaced under the
// same name and a draw without its clip; once that clip is disposed there is
// none, while the label drawn stays.
TEST_F(AnimationPlayerTest, TheRecordAskedForIsTheOneOfTheFrameDrawnLast) {
  addClasses(classes({clipClass("LabelledThird", 4, 20, 20, "", R"({ "frame_fire": 3 })")}));
  const auto walk = player->getMovie("walk");
  const auto hit = player->getMovie("hit");
  const auto labelled = cache().createByDefinition("LabelledThird");
  struct Step {
    const char* name;
    std::shared_ptr<BitmapClip> replaceWith;  // put under the name before the tick
    std::shared_ptr<BitmapClip> expectedClip;
    int expectedIndex;
    const char* expectedLabel;
  };
  const Step steps[] = {
      {"walk", nullptr, walk, 0, ""},       {"walk", nullptr, walk, 1, ""},
      {"hit", nullptr, hit, 0, ""},         {"hit", nullptr, hit, 1, ""},
      {"hit", labelled, labelled, 2, "frame_fire"},  // the slot goes on, in the new clip
      {"missing", nullptr, labelled, 2, "frame_fire"},  // nothing drawn: the last draw stays
      {"walk", nullptr, walk, 0, ""},
  };
  EXPECT_EQ(player->getCurrentFrame(), nullptr) << "nothing before the first draw";
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.expectedIndex));
    if (s.replaceWith) player->addBitmapMovie(s.name, s.replaceWith);
    player->playFrame(s.name);
    player->update(0);
    FrameBitmapData* record = player->getCurrentFrame();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, s.expectedClip->getBitmapData(s.expectedIndex).get());
    EXPECT_EQ(record->frameIndex(), s.expectedIndex);
    EXPECT_EQ(record->frameName(), s.expectedLabel);
    EXPECT_EQ(player->getCurrentFrameName(), s.expectedLabel);
  }
  player->playFrame("hit", 0, 2);
  player->update(0);
  ASSERT_EQ(player->getCurrentFrameName(), "frame_fire");
  labelled->dispose();
  EXPECT_EQ(player->getCurrentFrame(), nullptr) << "its clip is gone";
  EXPECT_EQ(player->getCurrentFrameName(), "frame_fire") << "the label drawn stays";
  player->setFrame("hit", 2);
  player->playFrame("hit");
  player->update(0);
  EXPECT_EQ(player->drawn.back(), (std::pair<std::string, int>{"hit", 2}));
  EXPECT_EQ(player->getCurrentFrameName(), "") << "a frame drawn from the disposed clip carries no label";
}

// The record shown is made at the scale of the draw that showed it; a scale
// set later holds from the next draw on.
TEST_F(AnimationPlayerTest, TheFrameShownKeepsTheScaleItWasDrawnAt) {
  struct Step {
    double setBefore, setAfter;  // 0: none
    int index;
    double expectedScale;
  };
  const Step steps[] = {{0, 0, 0, 0}, {2, 0, 1, 2}, {0, 3, 2, 2}, {0, 0, 3, 3}, {0.5, 0.25, 4, 0.5}};
  for (const Step& s : steps) {
    if (s.setBefore > 0) player->setBitmapDataScale(s.setBefore);
    player->playFrame("walk");
    player->update(0);
    if (s.setAfter > 0) player->setBitmapDataScale(s.setAfter);
    FrameBitmapData* record = player->getCurrentFrame();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->frameIndex(), s.index);
    EXPECT_EQ(record->scale(), s.expectedScale) << "index " << s.index;
  }
}

// A name is its letters: the same text kept elsewhere continues the clip,
// and a string given new text (a prefix of the old one, too) is a new name.
TEST_F(AnimationPlayerTest, ANameIsItsTextWhereverItIsKept) {
  std::string kept = "walk";
  struct Step {
    const char* what;
    std::function<void()> give;  // plays a name
    const char* current;
    int drawn;  // the index drawn (-1: nothing drawn)
  };
  const Step steps[] = {
      {"the kept string", [&] { player->playFrame(kept); }, "walk", 0},
      {"equal text elsewhere", [&] { player->playFrame(std::string("walk")); }, "walk", 1},
      {"the kept string again", [&] { player->playFrame(kept); }, "walk", 2},
      {"new text in the kept string", [&] { player->playFrame(kept = "hit"); }, "hit", 0},
      {"a prefix", [&] { player->playFrame(kept = "wal"); }, "wal", -1},
      {"the old text back", [&] { player->playFrame(kept = "walk"); }, "walk", 0},
  };
  for (const Step& step : steps) {
    const std::size_t before = player->drawn.size();
    step.give();
    player->update(0);
    EXPECT_EQ(player->getCurrentMovieName(), step.current) << step.what;
    if (step.drawn < 0) {
      EXPECT_EQ(player->drawn.size(), before) << step.what;
    } else {
      ASSERT_EQ(player->drawn.size(), before + 1) << step.what;
      EXPECT_EQ(player->drawn.back(), (std::pair<std::string, int>{step.current, step.drawn})) << step.what;
    }
  }
}

// Coming back to a name plays the clip its dictionary holds now: a new
// dictionary's, and none once the cache has taken the clip out.
TEST_F(AnimationPlayerTest, ComingBackToANameFindsItsClipInTheDictionaryOfNow) {
  addClasses(classes({clipClass("Four", 4, 30, 30), clipClass("Two", 2),
                      R"({ "name": "asset_2", "size": [40, 30], "children": [ { "name": "walk", "class": "Four" },)"
                      R"( { "name": "hit", "class": "Two" } ] })"}));
  const auto play = [](Player& p, const char* name) {
    const std::size_t before = p.drawn.size();
    p.playFrame(name);
    p.update(0);
    return p.drawn.size() > before;
  };
  ASSERT_TRUE(play(*player, "walk"));
  ASSERT_TRUE(play(*player, "hit"));
  auto clips = std::make_shared<BitmapClipManager::Bucket>(*player->clipMap());
  (*clips)["walk"] = cache().createByDefinition("One");
  player->setClipMap(clips);
  ASSERT_TRUE(play(*player, "walk"));
  EXPECT_DOUBLE_EQ(player->getPixelsWidth(), 20) << "the new dictionary's walk";
  EXPECT_EQ(player->getTotalFrame("walk"), 1);

  auto shared = std::make_shared<Player>();
  shared->setClipMap(cache().createManyByDefinition("asset_2"));
  ASSERT_TRUE(play(*shared, "walk"));
  ASSERT_TRUE(play(*shared, "hit"));
  cache().removeManyBitmapMovie("asset_2");
  EXPECT_FALSE(play(*shared, "walk")) << "its clip left the dictionary";
  EXPECT_EQ(shared->getTotalFrame("walk"), 0);
}

// Names filed past the dictionary's size move the slots; the current name
// keeps its place in its own slot.
TEST_F(AnimationPlayerTest, FilingMoreNamesKeepsTheCurrentPlace) {
  player->playFrame("walk");
  player->update(0);
  player->playFrame("walk");
  player->update(0);
  for (const char* extra : {"a", "b", "c", "d", "e", "f", "g", "h"}) player->setFrame(extra, 1);
  EXPECT_EQ(player->getFrame("walk"), 2);
  EXPECT_EQ(player->getFrame("e"), 1);
  player->playFrame("walk");
  player->update(0);
  EXPECT_EQ(player->drawn.back(), (std::pair<std::string, int>{"walk", 2}));
  player->playFrame("walk");
  player->update(0);
  EXPECT_TRUE(player->isLastFrame("walk"));
  EXPECT_FALSE(player->isLastFrame("hit")) << "never played: index 0 of 3";
  player->resetFrame("walk");
  EXPECT_EQ(player->getFrame("walk"), 0);
}

// The playing name's next index is kept apart from the other names': every
// way of reading or setting an index agrees with a draw, whichever name plays.
TEST_F(AnimationPlayerTest, EachNamesIndexSurvivesSwitchesAndSettings) {
  struct Step {
    const char* what;
    std::function<void(Player&)> act;
    int drawn;  // the index drawn by the step (-1: none)
    int walk, hit;  // getFrame afterwards
  };
  const auto play = [](const char* name, int start = 0) {
    return [=](Player& p) {
      p.playFrame(name, 0, start);
      p.update(0);
    };
  };
  const Step steps[] = {
      {"walk", play("walk"), 0, 1, 0},
      {"walk again", play("walk"), 1, 2, 0},
      {"hit", play("hit"), 0, 2, 1},
      {"set walk, not playing", [](Player& p) { p.setFrame("walk", 4); }, -1, 4, 1},
      {"set hit, playing", [](Player& p) { p.setFrame("hit", 2); }, -1, 4, 2},
      {"hit from the set index", play("hit"), 2, 4, 0},
      {"reset hit, playing", [](Player& p) {
         p.playFrame("hit");
         p.update(0);
         p.resetFrame("hit");
       }, 0, 4, 0},
      {"back to walk restarts it", play("walk", 1), 1, 2, 0},
      {"reset walk, playing", [](Player& p) { p.resetFrame("walk"); }, -1, 0, 0},
      {"walk twice, then reset all", [](Player& p) {
         p.playFrame("walk");
         p.update(0);
         p.playFrame("walk");
         p.update(0);
         p.setFrame("hit", 2);
         p.resetAllFrame();
       }, 1, 0, 0},
      {"walk after the reset", play("walk"), 0, 1, 0},
  };
  for (const Step& step : steps) {
    const std::size_t before = player->drawn.size();
    step.act(*player);
    if (step.drawn >= 0) {
      ASSERT_GT(player->drawn.size(), before) << step.what;
      EXPECT_EQ(player->drawn.back().second, step.drawn) << step.what;
    }
    EXPECT_EQ(player->getFrame("walk"), step.walk) << step.what;
    EXPECT_EQ(player->getFrame("hit"), step.hit) << step.what;
  }
}

// The measured box is the clip's being played: it follows a switch to a clip
// of another size and a new dictionary under the same name.
TEST_F(AnimationPlayerTest, TheBoxFollowsTheClipPlayed) {
  struct Step {
    const char* what;
    std::function<void(Player&)> act;
    double width, height;
  };
  const auto play = [](const char* name) {
    return [=](Player& p) {
      p.playFrame(name);
      p.update(0);
    };
  };
  const Step steps[] = {
      {"walk", play("walk"), 60, 40},
      {"small", play("small"), 20, 20},
      {"small again", play("small"), 20, 20},
      {"walk again", play("walk"), 60, 40},
      {"walk of a new dictionary", [&](Player& p) {
         auto clips = std::make_shared<BitmapClipManager::Bucket>();
         (*clips)["walk"] = cache().createByDefinition("One");
         p.setClipMap(clips);
         p.playFrame("walk");
         p.update(0);
       }, 20, 20},
  };
  player->addBitmapMovie("small", cache().createByDefinition("One"));
  for (const Step& step : steps) {
    step.act(*player);
    EXPECT_DOUBLE_EQ(player->getPixelsWidth(), step.width) << step.what;
    EXPECT_DOUBLE_EQ(player->getPixelsHeight(), step.height) << step.what;
  }
}

// The view reads the frame from its player when something draws it: a player
// drawn only now and then shows at each drawing exactly what one drawn after
// every tick shows, through frame steps, clip switches and flips, and a view
// kept past its player still shows the player's last frame.
TEST_F(AnimationPlayerTest, APictureDrawnNowAndThenIsTheOneDrawnEveryTick) {
  auto everyTick = std::make_shared<Player>();
  auto nowAndThen = std::make_shared<Player>();
  for (auto* p : {everyTick.get(), nowAndThen.get()}) {
    p->addBitmapMovie("walk", cache().createByDefinition("Five"));
    p->addBitmapMovie("hit", cache().createByDefinition("Three"));
  }
  const auto picture = [](const runtime::display::Node& node) {
    runtime::display::Pixmap target(90, 60);
    runtime::render::Renderer().draw(node, target, runtime::display::Matrix{1, 0, 0, 1, 15, 10},
                                     runtime::render::Quality::Low);
    return target.pixels();
  };
  struct Step {
    const char* name;
    int flip;
    bool drawBoth;
  };
  const Step steps[] = {{"walk", 0, false}, {"walk", 0, false}, {"walk", 1, true},  {"walk", 1, false},
                        {"hit", 1, false},  {"hit", 0, true},   {"hit", 0, true},   {"walk", 2, false},
                        {"walk", 0, false}, {"walk", 0, false}, {"walk", 0, false}, {"hit", 1, true}};
  std::set<std::vector<std::uint32_t>> seen;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    for (auto* p : {everyTick.get(), nowAndThen.get()}) {
      p->playFrame(steps[i].name, steps[i].flip);
      p->update(0);
    }
    const auto shown = picture(*everyTick);
    seen.insert(shown);
    if (steps[i].drawBoth) {
      EXPECT_EQ(picture(*nowAndThen), shown) << "step " << i;
    }
  }
  EXPECT_GE(seen.size(), 6u) << "the frames, clips and flips look different";
  const std::shared_ptr<runtime::display::BitmapView> view = nowAndThen->getPixels();
  const auto last = picture(*view);
  nowAndThen.reset();
  EXPECT_EQ(picture(*view), last) << "the view outlived its player";
  EXPECT_NE(last, picture(runtime::display::BitmapView())) << "and shows a frame";
}

// The playing clip's length is the dictionary's: a clip taken out of the cache
// (its bucket emptied, the clip disposed) has none.
TEST_F(AnimationPlayerTest, ThePlayingClipsLengthFollowsItsDictionary) {
  addClasses(classes({clipClass("Four", 4),
                      R"({ "name": "asset_1", "size": [40, 30], "children": [ { "name": "walk", "class": "Four" } ] })"}));
  auto p = std::make_shared<Player>();
  p->setClipMap(cache().createManyByDefinition("asset_1"));
  std::vector<bool> last;
  for (int i = 0; i < 4; ++i) {
    p->playFrame("walk");
    p->update(0);
    last.push_back(p->isLastFrame("walk"));
  }
  EXPECT_EQ(last, (std::vector<bool>{false, false, true, false})) << "the next index after each draw";
  EXPECT_EQ(p->getTotalFrame("walk"), 4);
  cache().removeManyBitmapMovie("asset_1");
  EXPECT_EQ(p->getTotalFrame("walk"), 0);
  EXPECT_EQ(p->getAnimationLength("walk"), 0);
}

}  // namespace
