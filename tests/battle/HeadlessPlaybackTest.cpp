// The same clips played with no renderer and with one drawing every tick
// must report the same frames, labels, key points and sizes at every tick:
// what timing reads comes from the bundle's data, never from pictures.
#include <gtest/gtest.h>

#include <sstream>

#include "battle/objects/AbstractAnimation.h"
#include "battle/objects/BaseAnimation.h"
#include "core/QXSession.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "tests/battle/AnimationFixture.h"

namespace {

using battletest::classes;
using battletest::clipClass;

// The leading comma makes this a continuation: it is spliced into a class description behind
// entries already written, so it is not valid JSON by itself.
const std::string kMarkers =
    R"(, { "name": "mc_shootPoint", "kind": "point", "x": 50, "y": 10, "step": [-1, 1] },
         { "name": "mc_gravityPoint", "kind": "point", "x": 30, "y": 58 })";

// Drives a clip map from the tick number alone, with no clock or random input, so two runs given
// the same ticks ask for the same frames.
class PlaybackWalker final : public AbstractAnimation {
 public:
  // The clip changes every 9 ticks and the flip every 7, so the two drift apart and all four pairs
  // occur by tick 14: tick 0 is walk 0, tick 7 walk 1, tick 9 attack 1 and tick 14 attack 0.
  void tick(int t) {
    const std::string& name = (t / 9) % 2 == 0 ? walk : attack;
    playFrame(name, (t / 7) % 2, 0);
    update(t);
  }
  std::string walk = "walk", attack = "attack";
};

// What one run leaves for comparison: a line of text per tick, and the bytes the cache held at the
// end.
struct Playback {
  std::vector<std::string> ticks;
  std::size_t heldBytes = 0;
};

// Builds a whole world of its own for each call, so the second run inherits nothing from the
// first. The flag decides two things, whether the cache rasterises and whether the stage is drawn;
// everything else must stay common to both runs or the comparison loses its meaning.
Playback play(bool withRenderer) {
  Playback run;
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  QXProxyTimerManager::init(loop);
  BitmapClipManager::init();
  BitmapClipManager& cache = *BitmapClipManager::instance();
  cache.setRasterising(withRenderer);
  runtime::assets::ClassSpace space;
  const auto built = runtime::assets::buildBundle(classes(
      {clipClass("Fx", 30, 60, 60, kMarkers, R"({ "frame_hit": 12, "frame_end": 30 })"),
       clipClass("Unit_walk", 8, 60, 60, kMarkers, R"({ "frame_step": 4 })"), clipClass("Unit_attack", 12, 60, 60, kMarkers),
       R"({ "name": "Unit", "children": [ { "name": "walk", "class": "Unit_walk" }, { "name": "attack", "class": "Unit_attack" } ] })",
       R"({ "name": "strip_Unit_attack", "kind": "strip", "cells": 6, "size": [60, 60] })"}));
  // The bundle is turned into zip bytes and read back before use, so the clips come from the
  // serialised form and not from the built objects.
  space.add(*runtime::assets::readBundle(runtime::assets::bundleToZip(built)).bundle);
  QXSession::fightLoaderContext() = &space;
  loop.advance(40);

  auto stage = runtime::display::Stage::make();
  auto fx = std::make_shared<BaseAnimation>(cache.createByDefinition("Fx"));
  fx->setBitmapDataScale(1.5);
  auto walker = std::make_shared<PlaybackWalker>();
  walker->setClipMap(cache.createManyByDefinition("Unit"));
  walker->setPosition(200, 100);
  stage->application().addChild(fx);
  stage->application().addChild(walker);
  // Stays -1 until the caching callback stores the tick it ran on. The value is printed in each
  // line, so caching must also finish on the same tick in both runs.
  int cachedAt = -1;
  cache.createByDefinition("Fx")->cacheBitmapData([&] { cachedAt = QXProxyTimerManager::toolInstance().getCurrentTick(); }, 1.5);
  fx->play();
  runtime::render::Canvas canvas(800, 480);
  for (int t = 0; t < 80; ++t) {
    loop.advance(40);
    walker->tick(t);
    // Drawing comes before the values are read, so a renderer that disturbed playback would show
    // up in this tick's line.
    if (withRenderer) runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::Low);
    const auto& current = walker->getCurrentMovieName();
    // Index of the frame before the current one, wrapping at the start: with 8 frames, frame 3
    // gives 2 and frame 0 gives 7. Adding the total first keeps the left side of % from going
    // negative; the clip must have at least one frame.
    const int drawnIndex = (walker->getFrame(current) + walker->getTotalFrame(current) - 1) % walker->getTotalFrame(current);
    const auto shoot = walker->getMovie(current)->getPointOnFrame("mc_shootPoint", drawnIndex, walker->type());
    const auto gravity = fx->getGravityPoint(true);
    std::ostringstream line;
    // The caching tick stands last on the line because the final check of the test searches for it
    // together with the line break.
    line << "fx " << fx->getFrame(AbstractAnimation::DEFAULT_NAME) << " '" << fx->getCurrentFrameName() << "' "
         << fx->getPixelsWidth() << "x" << fx->getPixelsHeight() << " g(" << gravity.x << "," << gravity.y << ")"
         << " | " << current << " " << walker->getFrame(current) << " '" << walker->getCurrentFrameName() << "' flip "
         << walker->type() << " shoot(" << (shoot ? shoot->x : -1) << "," << (shoot ? shoot->y : -1) << ") "
         << walker->getPixelsWidth() << " last " << walker->isLastFrame(current) << " | cached " << cachedAt;
    run.ticks.push_back(line.str());
  }
  // Read before dispose, while the cache still has what the run put into it.
  run.heldBytes = cache.heldBytes();
  cache.dispose();
  return run;
}

TEST(HeadlessPlayback, ReportsTheSameFramesLabelsAndKeyPointsWithAndWithoutARenderer) {
  const Playback headless = play(false);
  const Playback rendered = play(true);
  ASSERT_EQ(headless.ticks.size(), rendered.ticks.size());
  for (std::size_t t = 0; t < headless.ticks.size(); ++t) EXPECT_EQ(headless.ticks[t], rendered.ticks[t]) << "tick " << t;
  EXPECT_EQ(headless.heldBytes, 0u) << "a headless run rasterises nothing";
  EXPECT_GT(rendered.heldBytes, 0u) << "the renderer drew the frames it showed";
  // The run does reach labels, both flips, the strip clip and the caching's end.
  const std::string all = [&] {
    // Searching the headless text is enough, since its lines have just been compared with the
    // rendered ones.
    std::string s;
    for (const auto& line : headless.ticks) s += line + "\n";
    return s;
  }();
  EXPECT_NE(all.find("'frame_hit'"), std::string::npos);
  EXPECT_NE(all.find("'frame_step'"), std::string::npos);
  EXPECT_NE(all.find("flip 1"), std::string::npos);
  EXPECT_NE(all.find("attack"), std::string::npos);
  // Early lines may still say -1, so only the last 200 characters are searched. The 80 lines are
  // far longer than that, which the unsigned subtraction relies on.
  EXPECT_EQ(all.find("cached -1\n", all.size() - 200), std::string::npos) << "caching finished within the run";
}

}  // namespace
