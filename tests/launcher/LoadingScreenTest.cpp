// The start-up bar: creeping and held at 80, the end phase, a missing skin,
// and the messages it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/QXSession.h"
#include "data/QXTextLoader.h"
#include "launcher/PreloadBackground.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/assets/AssetLoader.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "tests/support/TempDir.h"
#include "templates/QXTemplateDataManager.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/support/ContextFixture.h"

namespace {

class LoadingScreen : public testsupport::ContextFixture {
 protected:
  // Hooks the screen's callbacks to counters and replaces its random source with draw, so a test
  // decides how the bar steps.
  LoadingScreen() {
    screen->random = [this] { return draw; };
    screen->onLoadComplete = [this] { ++loadCompletes; };
    screen->onProgressEnd = [this] { ++ends; };
    screen->onTimer = [this] { ++timers; };
  }
  // Without an asset loader the skin cannot load: the screen runs bare.
  void showBare() {
    // The loop must run once after load(), since the outcome of the skin's loading arrives through
    // it.
    screen->load();
    loop.runPending();
  }
  // Advances 40 ms at a time, one tick of the bar, and stops at the first progress at or above the
  // target. The limit on steps ends the loop for a target the bar cannot reach, such as one above
  // its hold at 80.
  void tickUntil(double progress) {
    for (int i = 0; i < 100000 && screen->progress() < progress; ++i) loop.advance(40);
  }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  std::shared_ptr<PreloadBackground> screen = std::make_shared<PreloadBackground>(loop);
  // Read anew at each draw through the captured fixture, so a test can change it after the screen
  // exists.
  double draw = 0.999;
  int loadCompletes = 0;
  int ends = 0;
  int timers = 0;
};

TEST_F(LoadingScreen, MissingSkinStillShowsMessagesAndRunsTheBar) {
  // A message given before load() is discarded, not kept for later.
  screen->showMessage("dropped");  // before the screen is shown
  EXPECT_EQ(screen->message(), "");
  showBare();
  // Completion is reported even though no skin came, so a caller waiting for it goes on.
  EXPECT_EQ(loadCompletes, 1);
  EXPECT_FALSE(screen->skinned());
  screen->showMessage("开始加载...");
  EXPECT_EQ(screen->message(), "开始加载...");
  // 400 ms at 40 ms a tick makes the 10 timer calls expected below.
  loop.advance(400);
  EXPECT_EQ(timers, 10);
  EXPECT_GT(screen->progress(), 0);
}

TEST_F(LoadingScreen, WithoutStopTheBarHoldsAtEighty) {
  showBare();
  // Two minutes are 3000 ticks, far more than the bar needs to reach its hold.
  loop.advance(120000);
  EXPECT_DOUBLE_EQ(screen->progress(), 80);
  EXPECT_EQ(ends, 0);
}

TEST_F(LoadingScreen, EndPhaseSpeedDependsOnWhereTheBarIs) {
  struct Case {
    double from;
    int ticksToEnd;
  };
  // From 30 the remaining 70 take about 7 ticks, some 10 a tick; from 80 the remaining 20 take
  // about 4, some 5 a tick.
  const Case cases[] = {{30, 7}, {80, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // The callbacks set by the fixture belong to the old screen, so the new one needs its own
    // random source and end counter.
    screen = std::make_shared<PreloadBackground>(loop);
    screen->random = [this] { return draw; };
    ends = 0;
    screen->onProgressEnd = [this] { ++ends; };
    showBare();
    tickUntil(c.from);
    // Kept for the failure message: the bar may have stopped slightly past the asked value.
    const double at = screen->progress();
    screen->stopProgress();
    int ticks = 0;
    // The limit turns a bar that never ends into a failed expectation instead of a hanging test.
    while (ends == 0 && ticks < 50) {
      loop.advance(40);
      ++ticks;
    }
    // From just above `from` the step count is the one for `from`.
    EXPECT_NEAR(ticks, c.ticksToEnd, 1) << "from " << at;
    EXPECT_EQ(ends, 1);
    // Another 25 ticks at the end must neither report again nor move the bar off 100.
    loop.advance(1000);
    EXPECT_EQ(ends, 1);  // reported once
    EXPECT_DOUBLE_EQ(screen->progress(), 100);
  }
}

TEST_F(LoadingScreen, TipsOfTheStartUpCategoryRotateEveryTenSeconds) {
  struct Case {
    const char* rows;
    std::vector<std::string> shown;  // at the first call, after 250 calls, after 500
  };
  // Category 1 is the start-up category. The first table has no such row, so the tip stays empty;
  // the second has one, which stays on show because there is nothing to change to.
  const Case cases[] = {
      {"id\tcontent\tcategory\n1\t战斗提示\t2\n", {"", "", ""}},
      {"id\tcontent\tcategory\n1\t唯一提示\t1\n2\t战斗提示\t2\n", {"唯一提示", "唯一提示", "唯一提示"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    QXTemplateDataManager::init();
    QXTemplateDataManager::instance()->dynamicLoadingTips =
        std::make_shared<QXTextLoader<QXDynamicLoadingTipsTemplate>>(tables::TableBytes{c.rows}, nullptr);
    // A new screen starts its count of calls from zero. Its random source is left alone, as the
    // choice cannot vary with one fitting tip at most.
    screen = std::make_shared<PreloadBackground>(loop);
    showBare();
    std::vector<std::string> shown;
    for (int call = 0; call <= 500; ++call) {
      // Called directly, without the loop, so that the calls can be counted: 250 calls at 40 ms
      // stand for ten seconds.
      screen->updateProgress();
      if (call == 0 || call == 250 || call == 500) shown.push_back(screen->tip());
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(LoadingScreen, TwoTipsAlternate) {
  QXTemplateDataManager::init();
  QXTemplateDataManager::instance()->dynamicLoadingTips = std::make_shared<QXTextLoader<QXDynamicLoadingTipsTemplate>>(
      tables::TableBytes{"id\tcontent\tcategory\n1\t甲\t1\n2\t乙\t1\n"}, nullptr);
  showBare();
  screen->updateProgress();
  const std::string first = screen->tip();
  // With the first call above this makes 250, by which the tip must have changed; 250 more bring
  // the first one back. The draw stays at 0.999 throughout, so the change does not come from a
  // different random number.
  for (int call = 1; call < 250; ++call) screen->updateProgress();
  EXPECT_NE(screen->tip(), first);
  for (int call = 0; call < 250; ++call) screen->updateProgress();
  EXPECT_EQ(screen->tip(), first);
}

}  // namespace

// The shipped skin: the mask grows with the progress, the runner rides its
// edge and plays, and the percentage reads the whole progress.
class SkinnedLoadingScreen : public LoadingScreen {
 protected:
  // Builds the skin's bundle from its JSON description and writes it as a zip at the path where
  // the loader's file source finds it. This has to be done before load(), which the test calls
  // itself.
  SkinnedLoadingScreen() {
    std::ifstream in(std::string(QX_CONTENT_DIR) + "/bundles/EnterGameLoadingBar.json", std::ios::binary);
    const std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto zip = runtime::assets::bundleToZip(runtime::assets::buildBundle(description));
    const auto path = dir.path() / "rsc/res/asset/EnterGameLoadingBar.zip";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()),
                                                static_cast<std::streamsize>(zip.size()));
    QXSession::commonLoaderContext() = &shared;
    QXAssetClassLoader::install(&services);
  }
  // The installed pointer leads to a member of this fixture, so it is withdrawn before the members
  // are destroyed.
  ~SkinnedLoadingScreen() override { QXAssetClassLoader::install(nullptr); }
  testsupport::TempDir dir;
  runtime::assets::DirectoryFileSource files{{dir.path()}};
  // Posts its work to the test's loop, so a load makes progress when the loop is run and not
  // before.
  runtime::assets::AssetLoader loader{[this](std::function<void()> fn) { loop.post(std::move(fn)); }, &files};
  runtime::assets::ClassSpace shared;
  QXAssetClassLoader::Services services{&loader};
};

TEST_F(SkinnedLoadingScreen, TheBarGrowsWithTheProgressAndShowsItsPercentage) {
  draw = 0.5;  // steps of 0.25 below 25, then 0.1
  screen->load();
  // Loading may take several rounds of the loop; after ten without a skin the assertion below
  // fails.
  for (int i = 0; i < 10 && !screen->skinned(); ++i) loop.runPending();
  ASSERT_TRUE(screen->skinned());
  // Returns the first node of that name in the whole subtree. The pointer outlives the local list
  // because the screen still owns the node.
  auto find = [this](std::string_view name) {
    std::vector<std::shared_ptr<runtime::display::Node>> all;
    runtime::display::collectSubtree(*screen, all);
    for (const auto& n : all)
      if (n->name() == name) return n.get();
    return static_cast<runtime::display::Node*>(nullptr);
  };
  runtime::display::Node* mask = find("mc_mask");
  auto* runner = dynamic_cast<runtime::display::Clip*>(find("mc_animation"));
  auto* percent = dynamic_cast<runtime::display::TextBox*>(find("txt_percent"));
  ASSERT_TRUE(mask != nullptr && runner != nullptr && percent != nullptr);
  EXPECT_TRUE(runner->isPlaying());
  // The runner need not start at 0, so its place before the first tick is the base for the checks
  // below.
  const double startX = runner->x();
  for (const double at : {10.0, 30.0}) {
    tickUntil(at);
    SCOPED_TRACE(at);
    // The full bar is 500 wide: at a progress of 30 the mask is 150 wide and the runner has moved
    // 150 from its start.
    EXPECT_NEAR(mask->width(), screen->progress() * 500 / 100, 1e-9);
    EXPECT_NEAR(runner->x(), startX + screen->progress() * 500 / 100, 1e-9);
    EXPECT_EQ(percent->text(), std::to_string(static_cast<int>(screen->progress())) + "%");
  }
  // With steps of 0.1 the bar stops just at or above 30, and the fraction is cut off.
  EXPECT_EQ(percent->text(), "30%");
}
