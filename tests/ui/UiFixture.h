#pragma once
// One run of the interface per case: a context, a test-mode loop driving the
// stage's frames, an asset loader over a temporary directory of skins built
// with the bundle builder, the preload table that names them, and a local cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Loop.h"
#include "runtime/Store.h"
#include "runtime/assets/AssetLoader.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "templates/QXAssetPreloadTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPicture.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiStartup.h"

namespace uitest {

class UiFixture : public testsupport::ContextFixture {
 protected:
  UiFixture() {
    frame_ = loop.onFrame([this] { stage->enterFrame(loop.nowMs()); });
    QXSession::commonLoaderContext() = &shared_;
    QXAssetClassLoader::install(&services_);
    QXUiStartup::install(context_, stage, &loop);
    QXTemplateDataManager::init();
    QXTemplateDataManager::instance()->directoryVersionLoader =
        std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(tables::TableBytes{"id\turl\tversion\nmovie\t\t1\n"},
                                                                   nullptr);
    setPreloadRows("");
    QXSession::localCache() = std::make_shared<QXLocalCacheUtil>(store_);
  }
  ~UiFixture() override {
    QXAssetClassLoader::install(nullptr);
    QXUiContext::current().loop = nullptr;
    // The stage goes before the loop that its screens' timers run on.
    QXUiContext::current().stage.reset();
  }

  // Rows "id<TAB>file" of the preload table, one a line.
  void setPreloadRows(const std::string& rows) {
    QXTemplateDataManager::instance()->preloadLoader = std::make_shared<QXTextLoader<QXAssetPreloadTemplate>>(
        tables::TableBytes{"id\turl\tversion\ttype\n" + rows}, nullptr);
  }
  // Builds a skin from its description into "<file>" of the skin directory.
  // The skin parts a shipped description includes, from content/bundles.
  static std::string contentPart(const std::string& name) { return testsupport::sourceFile("content/bundles/" + name); }
  void writeSkin(const std::string& file, const std::string& description) {
    const auto zip = runtime::assets::bundleToZip(runtime::assets::buildBundle(description, contentPart));
    std::ofstream out(dir_.path() / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
  }
  // Lets posted work (skin arrivals) run.
  void settle() {
    for (int i = 0; i < 10 && loop.runPending() > 0; ++i) {
    }
  }
  void frames(int n) { loop.advance(40 * n); }

  // A click in the middle of the node, through the stage's input router.
  void click(const runtime::display::Node& node) {
    const auto box = node.bounds(nullptr);
    const auto p = node.localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
    stage->pointerMove(p.x, p.y);
    stage->pointerDown(p.x, p.y);
    stage->pointerUp(p.x, p.y);
    settle();
  }

  // The stage drawn headless into a PNG file beside the test executable.
  std::filesystem::path writeScreenshot(const char* file) {
    runtime::render::Canvas canvas(800, 480);
    runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
    const auto path = testsupport::testPicturePath(file);
    EXPECT_TRUE(canvas.writePng(path.string()));
    std::cout << "screenshot: " << path << "\n";
    return path;
  }

  // The program's shared class space, where loaded skins put their classes.
  runtime::assets::ClassSpace& sharedSpace() { return shared_; }
  // Classes of a bundle description into the shared class space (the movies
  // preloaded at start-up).
  void addShared(const std::string& description) {
    auto read =
        runtime::assets::readBundle(runtime::assets::bundleToZip(runtime::assets::buildBundle(description, contentPart)));
    if (read.bundle) shared_.add(*read.bundle);
  }

  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  std::shared_ptr<runtime::display::Stage> stage = runtime::display::Stage::make();

 private:
  testsupport::TempDir dir_;
  runtime::assets::DirectoryFileSource files_{{dir_.path()}};
  runtime::assets::AssetLoader loader_{[this](std::function<void()> fn) { loop.post(std::move(fn)); }, &files_};
  runtime::assets::ClassSpace shared_;
  QXAssetClassLoader::Services services_{&loader_};
  runtime::Store store_{dir_.path() / "localData.db"};
  runtime::Subscription frame_;
};

// The node of that instance name anywhere below root, or null.
inline runtime::display::Node* find(runtime::display::Node& root, std::string_view name) {
  std::vector<std::shared_ptr<runtime::display::Node>> all;
  runtime::display::collectSubtree(root, all);
  for (auto& n : all)
    if (n->name() == name) return n.get();
  return nullptr;
}

}  // namespace uitest
