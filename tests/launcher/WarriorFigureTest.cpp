// Warrior figures end to end: the tower tables and tower movies of the
// sample content, the asset class loader, the bitmap cache and the one-clip
// animation, as the display helpers show them in a holder of a screen.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/objects/BaseAnimationFigure.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/OptimizedBitmapClip.h"
#include "core/QXContext.h"
#include "core/QXFigureAnimation.h"
#include "core/QXGlobalFunction.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "launcher/QXAssetClassLoader.h"
#include "launcher/QXAssetFigureSource.h"
#include "runtime/Loop.h"
#include "runtime/assets/AssetLoader.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readWhole;

template <class Row>
std::shared_ptr<QXTextLoader<Row>> table(const char* file) {
  return std::make_shared<QXTextLoader<Row>>(
      tables::TableBytes{readWhole(fs::path(QX_APPDIR) / "rsc/settings/res_version_data" / file)}, nullptr);
}

class WarriorFigure : public ::testing::Test {
 protected:
  WarriorFigure() {
    QXSession::commonLoaderContext() = &shared_;
    QXAssetClassLoader::install(&services_);
    QXProxyTimerManager::init(loop_);
    BitmapClipManager::init();
    QXTemplateDataManager::init();
    QXTemplateDataManager::instance()->towerSourceLoader = table<QXTowerSourceTemplate>("tower_res_info.txt");
    QXTemplateDataManager::instance()->directoryVersionLoader = table<QXDirectoryVersionTemplate>("directoryVersion.txt");
    QXContext::current().slot<QXFigureSourceSlot>().source = std::make_shared<QXAssetFigureSource>();
    holder_->graphics().beginFill(0x202020);
    holder_->graphics().drawRect(0, 0, 120, 140);
    loop_.advance(40);
  }
  ~WarriorFigure() override {
    BitmapClipManager::instance()->dispose();
    QXAssetClassLoader::install(nullptr);
  }
  void runLoads() {
    for (int i = 0; i < 20 && !posted_.empty(); ++i) {
      auto fn = std::move(posted_.front());
      posted_.pop_front();
      fn();
    }
  }
  BaseAnimationFigure* figure() const {
    for (const auto& child : holder_->children())
      if (auto* f = dynamic_cast<BaseAnimationFigure*>(child.get())) return f;
    return nullptr;
  }

  testsupport::TempDir storage_;
  runtime::assets::DirectoryFileSource files_{{storage_.path(), QX_APPDIR}};
  std::deque<std::function<void()>> posted_;
  runtime::assets::AssetLoader loader_{[this](std::function<void()> fn) { posted_.push_back(std::move(fn)); }, &files_};
  runtime::assets::ClassSpace shared_;
  QXAssetClassLoader::Services services_{&loader_};
  runtime::ManualClock clock_;
  runtime::Loop loop_{clock_};
  QXContext context_;
  QXContext::Scope scope_{context_};
  std::shared_ptr<runtime::display::Group> holder_ = std::make_shared<runtime::display::Group>();
};

TEST_F(WarriorFigure, AWarriorsTowerFigureIsLoadedCutFromItsStripsAndPlayed) {
  QXSession::cacheVersion() = "7.";
  QXFigureSource& source = *QXContext::current().slot<QXFigureSourceSlot>().source;
  EXPECT_EQ(source.warriorUrl(10001), "rsc/res/towers/tower_10001.zip?ver=7.1_1.0.0");
  EXPECT_EQ(source.warriorUrl(404), std::nullopt) << "no asset row";

  QXGlobalFunction::loadWarriorImageAnimation(holder_, 10001);
  runLoads();
  BaseAnimationFigure* shown = figure();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->animation()->isPlaying());
  // Its gravity point (the art's marker at 40, 90) lies on the holder's middle.
  EXPECT_DOUBLE_EQ(shown->x() + 40, 60);
  EXPECT_DOUBLE_EQ(shown->y() + 90, 70);
  auto* strip = dynamic_cast<OptimizedBitmapClip*>(shown->animation()->clip().get());
  ASSERT_NE(strip, nullptr) << "a figure is cut from the movie's strip";
  EXPECT_EQ(strip->source(), "tower_10001_s_br");
  EXPECT_DOUBLE_EQ(strip->width(), 80) << "the content's strip is laid at the game's pitch";

  const int before = shown->animation()->getFrame(AbstractAnimation::DEFAULT_NAME);
  loop_.advance(40 * 3);
  EXPECT_EQ(shown->animation()->getFrame(AbstractAnimation::DEFAULT_NAME), (before + 3) % strip->totalFrames());

  // Drawn, the figure shows the strip's art (not the red gap picture) on the holder.
  runtime::render::Canvas canvas(120, 140);
  runtime::render::Renderer().draw(*holder_, canvas, runtime::display::Matrix{}, runtime::render::Quality::Low);
  const auto picture = canvas.toPixmap();
  const auto middle = runtime::render::rgbaAt(*picture, 60, 60);
  EXPECT_EQ(middle.a, 255);
  EXPECT_FALSE(middle.r == 255 && middle.g == 0 && middle.b == 0) << "red: no strip was found";
  EXPECT_NE(middle, runtime::render::rgbaAt(*picture, 2, 2)) << "the figure covers the holder's background";
  if (const char* dir = std::getenv("QX_SCREENSHOT_DIR")) canvas.writePng(std::string(dir) + "/warrior_figure.png");

  // A second request for the same warrior loads nothing; another one replaces it.
  const std::shared_ptr<BaseAnimation> first = shown->animation();
  QXGlobalFunction::loadWarriorImageAnimation(holder_, 10001);
  EXPECT_TRUE(posted_.empty());
  QXGlobalFunction::loadWarriorImageAnimation(holder_, 10002);
  runLoads();
  ASSERT_NE(figure(), nullptr);
  EXPECT_EQ(figure()->animation()->clip()->source(), "tower_10002_s_br");
  EXPECT_FALSE(first->isPlaying()) << "the old figure stopped";
}

}  // namespace
