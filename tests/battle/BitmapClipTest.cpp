/*
 * Checks how animation clips, and the cache that makes them, produce, share and release frame
 * pictures. The tests register small class definitions, ask the cache for a clip by name and read
 * its per-frame records, which hold no picture until compress, getBitmapData or the ticked caching
 * job draws one. Some clips draw their own art and others are cut from a prepared strip of cells;
 * the later tests cover both kinds. Cache, tick clock and class space come from the fixture, so
 * cases that need fresh clips dispose the cache first.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/objects/BitmapClip.h"
#include "battle/objects/OptimizedBitmapClip.h"
#include "core/QXSession.h"
#include "runtime/render/PixmapOps.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/battle/AnimationFixture.h"
#include "tests/runtime/LogCapture.h"

namespace {

using battletest::classes;
using battletest::clipClass;
using runtime::display::Point;

class BitmapClipTest : public battletest::AnimationFixture {};

// Which frame's picture each index shows, produced in the given order.
std::vector<int> pictureSources(BitmapClip& clip, const std::vector<int>& order) {
  // Drawing happens here, in the caller's order; the loop below then reads pictures that already
  // exist, so its own order cannot influence who shares with whom.
  for (int i : order) clip.getBitmapData(i)->compress();
  std::vector<int> sources;
  for (int i = 0; i < clip.totalFrames(); ++i) {
    auto picture = clip.getBitmapData(i)->picture();
    // A frame counts as its own source unless an earlier index holds the very same picture object.
    // Comparing pointers, not pixels, is what tells sharing from two equal drawings. If 4 and 5
    // share one picture, both report 4.
    int source = i;
    for (int j = 0; j < i; ++j)
      if (clip.getBitmapData(j)->picture() == picture) {
        source = j;
        break;
      }
    sources.push_back(source);
  }
  return sources;
}

// Sharing starts above 25 frames. In the 30-frame clip, index 27 shows the picture of 26, but 29,
// though odd, is the last and draws its own. The 25-frame clip draws all of its frames.
TEST_F(BitmapClipTest, LongClipsDrawEvenFramesAndTheLastOddFramesShowTheFrameBefore) {
  addClasses(classes({clipClass("Long", 30), clipClass("Short", 25)}));
  struct Case {
    const char* clip;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"Long", {}},          // produced in play order
      {"Long", {5, 7, 27}},  // an odd first frame draws the frame before it, not itself
      {"Short", {}},
  };
  for (const Case& c : cases) {
    // Without this the second "Long" case would get the clip of the first, with its pictures
    // already made, and the odd-first order would test nothing.
    cache().dispose();
    auto clip = cache().createByDefinition(c.clip);
    std::vector<int> order = c.order;
    // The remaining frames follow in play order, so every index has been produced by the time
    // sources are compared. Frames named in the case come up a second time, which must leave their
    // pictures as they are.
    for (int i = 0; i < clip->totalFrames(); ++i) order.push_back(i);
    const auto sources = pictureSources(*clip, order);
    for (int i = 0; i < clip->totalFrames(); ++i) {
      const bool reuses = clip->totalFrames() > 25 && i % 2 == 1 && i != clip->totalFrames() - 1;
      EXPECT_EQ(sources[static_cast<std::size_t>(i)], reuses ? i - 1 : i) << c.clip << " index " << i;
    }
  }
}

// The held size is the full size divided by the scale and cut to whole pixels, and the shown size
// is the held size times the scale. At 1.5 a width of 100 is held as 66 and shown as 99, so a
// pixel can be lost; at 4 it is held as 25 and shown as 100. A scale of 0 leaves the picture at
// full size.
TEST_F(BitmapClipTest, ScaledFramesAreHeldSmallAndShownAtFullSize) {
  addClasses(classes({R"({ "name": "Box", "size": [100, 60], "color": "#00ff00" })",
                      R"({ "name": "Faint", "size": [50, 50], "color": "#00ff00", "alpha": 0.1 })"}));
  struct Case {
    const char* clip;
    double scale;
    int heldW, heldH;
    double shownW, shownH, x, y;
  };
  const Case cases[] = {
      {"Box", 0, 100, 60, 100, 60, 0, 0},
      {"Box", 1.5, 66, 40, 99, 60, 0, 0},
      {"Box", 4, 25, 15, 100, 60, 0, 0},
      {"Faint", 0, 1, 1, 1, 1, 0, 0},  // every pixel below 0x20 alpha: a 1 x 1 picture at (0, 0)
  };
  for (const Case& c : cases) {
    cache().dispose();
    auto record = cache().createByDefinition(c.clip)->getBitmapData(0, true, c.scale);
    // The sizes below are those of the drawn picture, so the record has to be drawn before they
    // are read.
    record->compress();
    EXPECT_EQ(record->width(), c.heldW) << c.clip << " at " << c.scale;
    EXPECT_EQ(record->height(), c.heldH) << c.clip << " at " << c.scale;
    EXPECT_DOUBLE_EQ(record->bitmapWidth(), c.shownW) << c.clip << " at " << c.scale;
    EXPECT_DOUBLE_EQ(record->bitmapHeight(), c.shownH) << c.clip << " at " << c.scale;
    EXPECT_DOUBLE_EQ(record->locateX(), c.x);
    EXPECT_DOUBLE_EQ(record->locateY(), c.y);
  }
}

TEST_F(BitmapClipTest, RecordsAreMadeWithoutDrawingAndCarryTheLabels) {
  // Labels are given by frame number counted from 1, while records are indexed from 0: "frame_hit"
  // at 3 sits on record 2, and getFrameIndex still answers 3.
  addClasses(classes({clipClass("Labelled", 6, 40, 30, "", R"({ "frame_hit": 3, "frame_end": 6 })")}));
  auto clip = cache().createByDefinition("Labelled");
  std::vector<std::string> labels;
  for (int i = 0; i < 6; ++i) labels.emplace_back(clip->getBitmapData(i)->frameName());
  EXPECT_EQ(labels, (std::vector<std::string>{"", "", "frame_hit", "", "", "frame_end"}));
  EXPECT_EQ(clip->getFrameIndex("frame_hit"), 3);
  // Reading names from all six records must not have drawn any of them, which is why this check
  // comes after the loop.
  EXPECT_EQ(cache().heldBytes(), 0u) << "nothing drawn until something shows a frame";
  EXPECT_FALSE(clip->getBitmapData(2)->hasPicture());
}

// In a box of 80 x 40 a horizontal flip turns x into 80 - x, so 30 becomes 50 and 70 becomes 10,
// with y unchanged. A vertical flip is answered like a missing point: the middle (40, 20) and a
// log line.
TEST_F(BitmapClipTest, KeyPointsMirrorInsideTheBoxAndAMissingOneGivesTheMiddle) {
  addClasses(classes({clipClass("Marked", 2, 80, 40,
                                R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 30, "y": 12 })"
                                R"(, { "name": "mc_shootPoint", "kind": "point", "x": 70, "y": 5 })")}));
  auto clip = cache().createByDefinition("Marked");
  runtimetest::LogCapture log;
  struct Case {
    const char* name;
    int flip;
    Point expected;
    bool logged;
  };
  const Case cases[] = {
      {"mc_gravityPoint", BitmapClip::TYPE_NONE, {30, 12}, false},
      {"mc_gravityPoint", BitmapClip::FLIP_TYPE_HORIZONTAL, {50, 12}, false},
      {"mc_gravityPoint", BitmapClip::FLIP_TYPE_VERTICAL, {40, 20}, true},
      {"mc_headPoint", BitmapClip::TYPE_NONE, {40, 20}, true},
      {"mc_headPoint", BitmapClip::TYPE_NONE, {40, 20}, true},  // asked again: still logged, still the middle
      // Points found before are kept by flip and by name.
      {"mc_shootPoint", BitmapClip::FLIP_TYPE_HORIZONTAL, {10, 5}, false},
      {"mc_gravityPoint", BitmapClip::TYPE_NONE, {30, 12}, false},
      {"mc_shootPoint", BitmapClip::TYPE_NONE, {70, 5}, false},
      {"mc_gravityPoint", BitmapClip::FLIP_TYPE_HORIZONTAL, {50, 12}, false},
      {"mc_shootPoint", BitmapClip::FLIP_TYPE_HORIZONTAL, {10, 5}, false},
  };
  for (const Case& c : cases) {
    // The log grows over the whole loop, so each case is judged by the lines it added itself.
    const std::size_t before = log.lines().size();
    EXPECT_EQ(clip->getPoint(c.name, c.flip), c.expected) << c.name << " flip " << c.flip;
    EXPECT_EQ(log.lines().size() > before, c.logged) << c.name << " flip " << c.flip;
  }
  EXPECT_TRUE(clip->hasPoint("mc_gravityPoint"));
  EXPECT_FALSE(clip->hasPoint("mc_headPoint"));
  // By frame: the moving part stands one pixel further on each frame.
  EXPECT_EQ(clip->getPointOnFrame("mc_part", 1, 0), (Point{1, 0}));
  // The flip works on frame points too: 80 - 1 = 79.
  EXPECT_EQ(clip->getPointOnFrame("mc_part", 1, 1), (Point{79, 0}));
  // Unlike getPoint, the lookup by frame has no fallback to the middle; an unknown name gives an
  // empty result.
  EXPECT_EQ(clip->getPointOnFrame("mc_nothing", 1, 0), std::nullopt);
}

// Ten frames take ten ticks, and the callback comes on the eleventh. The timing must be the same
// whether or not pictures are drawn, so that code waiting for the callback runs on the same tick
// in both modes.
TEST_F(BitmapClipTest, IncrementalCachingCompletesOnTheTickAfterTheLastFrame) {
  addClasses(classes({clipClass("Ten", 10)}));
  for (const bool drawing : {false, true}) {
    cache().dispose();
    cache().setRasterising(drawing);
    auto clip = cache().createByDefinition("Ten");
    int done = 0, doneAt = -1;
    const int start = toolClock().getCurrentTick();
    // The tick is stored relative to the start because the clock runs on across both passes of the
    // loop.
    clip->cacheBitmapData([&] { doneAt = toolClock().getCurrentTick() - start, ++done; }, 0);
    int again = 0;
    // The first job has not had a tick yet, but this second request still calls back before it
    // returns and does not wait for that job.
    clip->cacheBitmapData([&] { ++again; }, 0);
    EXPECT_EQ(again, 1) << "a clip cached before completes at once";
    ticks(10);
    EXPECT_TRUE(clip->hasFinishCacheBitmap());
    // All frames are cached by now, yet the callback is still one tick away; finishing and
    // reporting are separate steps.
    EXPECT_EQ(done, 0);
    ticks(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doneAt, 11);
    ticks(3);
    EXPECT_EQ(done, 1) << "once only";
    EXPECT_EQ(cache().heldBytes() > 0, drawing) << "a headless run draws nothing, in the same ticks";
    EXPECT_FALSE(clip->getBitmapData(0)->cropped()) << "cached frames keep the whole picture";
  }
}

TEST_F(BitmapClipTest, ADisposedClipsCachingJobTouchesNothing) {
  addClasses(classes({clipClass("Ten", 10)}));
  cache().setRasterising(true);
  auto clip = cache().createByDefinition("Ten");
  int done = 0;
  clip->cacheBitmapData([&] { ++done; }, 0);
  // Three of ten frames are done when the cache is disposed. The twenty ticks after that are more
  // than the eleven a whole job needs, so a job still running would have called back.
  ticks(3);
  cache().dispose();
  ticks(20);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(clip->disposed());
  EXPECT_EQ(clip->sourceClip(), nullptr);
}

// Asking twice for one asset gives the same bucket and so the same clips. A child becomes a strip
// clip when a class named "strip_" plus its clip name exists: here s_bl has one and s_br does not.
TEST_F(BitmapClipTest, BucketsAreSharedAndAFailedAssetIsNotKept) {
  addClasses(classes({clipClass("tower_7_s_br", 4), clipClass("tower_7_s_bl", 4),
                      R"({ "name": "tower_7", "size": [10, 10], "children": [
                           { "name": "s_br", "class": "tower_7_s_br" }, { "name": "s_bl", "class": "tower_7_s_bl" },
                           { "name": "label", "kind": "shape" } ] })",
                      R"({ "name": "strip_tower_7_s_bl", "kind": "strip", "cells": 8, "size": [100, 80] })"}));
  auto first = cache().createManyByDefinition("tower_7");
  auto second = cache().createManyByDefinition("tower_7");
  EXPECT_EQ(first, second);
  ASSERT_EQ(first->size(), 2u) << "shapes are skipped";
  EXPECT_EQ(first->at("s_br"), second->at("s_br"));
  EXPECT_EQ(first->at("s_br")->source(), "tower_7_s_br");
  EXPECT_EQ(dynamic_cast<OptimizedBitmapClip*>(first->at("s_br").get()), nullptr);
  EXPECT_NE(dynamic_cast<OptimizedBitmapClip*>(first->at("s_bl").get()), nullptr) << "its strip class exists";

  EXPECT_THROW(cache().createManyByDefinition("tower_8"), std::runtime_error);
  // The one bucket counted is that of tower_7. Had the failure been stored, the request after the
  // class arrives would not succeed.
  EXPECT_EQ(cache().bucketCount(), 1u) << "a failed asset is not stored";
  addClasses(classes({R"({ "name": "tower_8", "size": [10, 10], "children": [ { "name": "s_br", "kind": "clip" } ] })"}));
  EXPECT_EQ(cache().createManyByDefinition("tower_8")->size(), 1u) << "a later request tries again";

  EXPECT_THROW(cache().createByDefinition("Nothing"), std::runtime_error);
  // This step comes last, since lookups fail from here on. The class asked for next was registered
  // above, so the error can be put down to the missing context.
  QXSession::fightLoaderContext() = nullptr;
  EXPECT_THROW(cache().createByDefinition("tower_7_s_br"), std::runtime_error) << "no loader context";
}

TEST_F(BitmapClipTest, DisposeEmptiesTheCacheAndLaterRequestsBuildNewClips) {
  addClasses(classes({clipClass("One", 3)}));
  // Holding the old clip also keeps its address taken, so the inequality checks below cannot be
  // upset by a new clip landing in the same place.
  auto before = cache().createByDefinition("One");
  EXPECT_EQ(cache().createByDefinition("One"), before);
  before->getBitmapData(0)->compress();
  cache().dispose();
  EXPECT_TRUE(before->disposed());
  EXPECT_FALSE(before->getBitmapData(0)->getBitmapData()) << "a disposed clip draws nothing";
  auto after = cache().createByDefinition("One");
  EXPECT_NE(after, before);
  EXPECT_EQ(after->totalFrames(), 3);
  // Removing one clip by name disposes it just as emptying the whole cache does, and the next
  // request builds another.
  cache().removeBitmapMovie("One");
  EXPECT_TRUE(after->disposed());
  EXPECT_NE(cache().createByDefinition("One"), after);
}

TEST_F(BitmapClipTest, AStripMirrorsItsKeyPointsInsideItsCell) {
  addClasses(classes({clipClass("Art", 1, 100, 80, R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 30, "y": 12 })"),
                      R"({ "name": "strip_Art", "kind": "strip", "cells": 4, "size": [60, 40] })"}));
  auto strip = space_.picture("strip_Art");
  ASSERT_TRUE(strip);
  // Key points are filed when the box is set: the strip's cell, not the art's
  // box. (Small, as every clip made widens the reach of gravity points for the whole run.)
  OptimizedBitmapClip clip("Art", strip, instance("Art"), 4);
  // Guards the test itself: with a cell as wide as the art's 100 pixels, mirroring in the wrong
  // box would give the same result. The art's box would put the point at 100 - 30 = 70.
  ASSERT_NE(clip.width(), 100.0);
  EXPECT_EQ(clip.getPoint("mc_gravityPoint", BitmapClip::TYPE_NONE), (Point{30, 12}));
  EXPECT_EQ(clip.getPoint("mc_gravityPoint", BitmapClip::FLIP_TYPE_HORIZONTAL), (Point{clip.width() - 30, 12}));
}

// Cells lie one pixel apart, so eight cells of 100 make a strip of 8 x 101 = 808, and a cell's
// width is the pitch less 1. A frame count of 0 stands for 8 cells. Each cell serves two frame
// indexes, hence totals of 16 and 12.
TEST_F(BitmapClipTest, StripCellsAreCutAtTheirPitchInAnyOrder) {
  addClasses(classes({clipClass("Art", 1, 100, 80),
                      R"({ "name": "strip_Art", "kind": "strip", "cells": 8, "size": [100, 80], "color": "#204060" })"}));
  auto strip = space_.picture("strip_Art");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->width(), 808) << "cells laid at the pitch the game cuts them at";
  struct Case {
    int frames;
    int total;
  };
  for (const Case c : {Case{0, 16}, Case{6, 12}}) {
    OptimizedBitmapClip clip("Art", strip, instance("Art"), c.frames);
    EXPECT_EQ(clip.totalFrames(), c.total);
    EXPECT_DOUBLE_EQ(clip.width(), 808.0 / clip.frames() - 1);
  }
  // The cell count comes from the frame-info row of the clip id.
  QXTemplateDataManager::init();
  QXTemplateDataManager::instance()->frameInfoLoader =
      std::make_shared<QXTextLoader<QXFrameInfoTemplate>>(tables::TableBytes{"id\tframe\nArt\t6\n"}, nullptr);
  EXPECT_EQ(OptimizedBitmapClip::framesOf("Art"), 6);
  EXPECT_EQ(OptimizedBitmapClip::framesOf("Other"), 8) << "no row: 8 cells";
  // With the row in place "Art" would be cut into 6 cells. Taking the loader away brings back 8,
  // which the width of 100 and the loop over cells 0 to 7 depend on.
  QXTemplateDataManager::instance()->frameInfoLoader.reset();
  cache().setRasterising(true);
  auto clip = std::dynamic_pointer_cast<OptimizedBitmapClip>(cache().createByDefinition("Art"));
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->width(), 100);
  EXPECT_EQ(clip->getBitmapData(6), clip->getBitmapData(7)) << "two indexes per cell";
  // A strip clip answers an unknown label with its last index, 15 of 0 to 15.
  EXPECT_EQ(clip->getFrameIndex("anything"), 15);
  // The last cell first: the strip stays until every cell is cut.
  for (int cell : {7, 3, 0, 1, 2, 4, 5, 6}) {
    ASSERT_TRUE(clip->bmpdata()) << "strip released too early, before cell " << cell;
    // Cell n is reached through index 2n, so cell 7 is index 14; its twin 15 shares the record and
    // needs no cut of its own.
    auto record = clip->getBitmapData(cell * 2);
    auto picture = record->getBitmapData();
    ASSERT_TRUE(picture);
    // The cell's top-left pixel is the strip's pixel at x = 100 * cell.
    EXPECT_EQ(runtime::render::rgbaAt(*picture, 0, 0).r,
              runtime::render::rgbaAt(*strip, 100 * cell + static_cast<int>(record->locateX()), 0).r)
        << "cell " << cell;
  }
  EXPECT_FALSE(clip->bmpdata()) << "every cell cut: the strip goes";
}

TEST_F(BitmapClipTest, ClipsOfTheCallersOwnInstanceAndRedStrips) {
  addClasses(classes({clipClass("Fig_a", 4), clipClass("Fig_b", 4),
                      R"({ "name": "Fig", "children": [ { "name": "a", "class": "Fig_a" }, { "name": "b", "class": "Fig_b" } ] })",
                      R"({ "name": "strip_fig_a", "kind": "strip", "cells": 4, "size": [20, 20] })"}));
  auto live = instance("Fig");
  auto plain = cache().createManyByClip("plain", live);
  EXPECT_EQ(dynamic_cast<OptimizedBitmapClip*>(plain->at("a").get()), nullptr) << "without a context";
  auto strips = cache().createManyByClip("fig", instance("Fig"), &space_);
  // Borrowed pointers: the bucket in strips keeps both clips alive for the checks below.
  auto* a = dynamic_cast<OptimizedBitmapClip*>(strips->at("a").get());
  auto* b = dynamic_cast<OptimizedBitmapClip*>(strips->at("b").get());
  ASSERT_TRUE(a && b);
  // Four cells of 20 pixels at a pitch of 21 give 84.
  EXPECT_EQ(a->bmpdata()->width(), 84);
  EXPECT_EQ(b->bmpdata()->width(), 80) << "the gap in the art shows as a red 80 x 20 strip";
  EXPECT_EQ(runtime::render::rgbaAt(*b->bmpdata(), 5, 5), (runtime::render::Rgba{255, 0, 0, 255}));
  auto one = cache().createByClip("mine", instance("Fig_a"));
  EXPECT_EQ(cache().createByClip("mine", instance("Fig_b")), one) << "the first clip given wins";
}

}  // namespace
