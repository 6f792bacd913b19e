/*
 * Checks how pictures, warrior figures and the loot pack are laid out on screen, and when they are
 * rebuilt. The layout rules are tested first as plain functions over case tables. A live layer is
 * then driven by keys sent through QXFunctionManager, reading its data from callbacks the test can
 * change between keys. The picture tests load real files from a temporary application directory,
 * so a result is looked at only after settle() has let the pending read finish.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/objects/BmdLoader.h"
#include "battle/objects/PictureBox.h"
#include "features/account/UILoader.h"
#include "features/account/hud/LootPackShape.h"
#include "features/account/hud/UserWarriorDisplayer.h"
#include "features/warriors/QXWarriorInfo.h"
#include "launcher/QXAppFile.h"
#include "runtime/render/Canvas.h"
#include "templates/QXLootTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace mainscenetest;
using runtime::display::Group;

TEST(PictureFitRule, PicturesAreNeverEnlargedAndStandCentredOnTheBottom) {
  struct Case {
    double w, h;
    PictureFit expected;
  };
  // In a 100 by 100 box, 60x40 keeps its size and gets x = (100 - 60) / 2 = 20 and y = 100 - 40 =
  // 60. 200x100 is halved to 100x50, which leaves 50 free above it. 100x200 becomes 50x100 with 25
  // free on either side.
  const Case cases[] = {{60, 40, {20, 60, 60, 40}},
                        {200, 100, {0, 50, 100, 50}},
                        {100, 200, {25, 0, 50, 100}},
                        {200, 200, {0, 0, 100, 100}}};
  for (const Case& c : cases) {
    const PictureFit fit = PictureBox::fit(c.w, c.h, 100, 100);
    EXPECT_DOUBLE_EQ(fit.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(fit.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(fit.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(fit.height, c.expected.height) << c.w << "x" << c.h;
  }
}

// Supplies a small loot table and builders for loots and warriors, so the cases depend on no
// shipped table.
class ManorFigures : public MainSceneFixture {
 protected:
  ManorFigures() {
    // Loots 1 to 6 belong to package 7, loot 11 to package 3, and 20 to 24 to package 0. Package 7
    // has six loots so that a list one too long can still be of a single package.
    QXTemplateDataManager::instance()->lootLoader = std::make_shared<QXTextLoader<QXLootTemplate>>(
        tables::TableBytes{"loot_id\tpackage_id\n1\t7\n2\t7\n3\t7\n4\t7\n5\t7\n6\t7\n11\t3\n20\t0\n21\t0\n22\t0\n23\t0\n24\t0\n"},
        nullptr);
  }
  // The star level rises by one per loot, so lowestStar is the minimum of the list and belongs to
  // its first entry: five ids with lowestStar 2 get stars 2 to 6. The second field is simply the
  // index, which keeps it distinct when an id repeats.
  static std::vector<QXLootInfo> loots(std::vector<std::int32_t> ids, std::int32_t lowestStar = 2) {
    std::vector<QXLootInfo> out;
    for (std::size_t i = 0; i < ids.size(); ++i) out.push_back({ids[i], static_cast<std::int32_t>(i), lowestStar + static_cast<std::int32_t>(i)});
    return out;
  }
  static std::shared_ptr<QXWarriorInfo> warrior(std::int32_t id) {
    auto w = std::make_shared<QXWarriorInfo>();
    w->setWarriorID(id);
    return w;
  }
};

TEST_F(ManorFigures, AtMostFourWarriorsStandAtTheSlotsInListOrder) {
  UserWarriorDisplayer layer({});
  // The same layer takes both lists, so the second pass also shows that an update replaces the
  // earlier figures: after 2 and then 6 warriors there are 4 shapes, not 6.
  for (const std::size_t count : {std::size_t{2}, std::size_t{6}}) {
    std::vector<std::shared_ptr<QXWarriorInfo>> list;
    for (std::size_t i = 0; i < count; ++i) list.push_back(warrior(static_cast<std::int32_t>(10001 + i)));
    layer.updateWarriors(list);
    const auto shapes = layer.warriorShapes();
    // This has to be an ASSERT, since the loop below indexes SLOTS by shape number and must not
    // run past the four slots.
    ASSERT_EQ(shapes.size(), std::min<std::size_t>(count, 4)) << count << " warriors";
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      EXPECT_DOUBLE_EQ(shapes[i]->x(), UserWarriorDisplayer::SLOTS[i].x);
      EXPECT_DOUBLE_EQ(shapes[i]->y(), UserWarriorDisplayer::SLOTS[i].y);
    }
  }
  layer.dispose();
  EXPECT_TRUE(layer.warriorShapes().empty());
}

TEST_F(ManorFigures, APackNeedsFiveLootsOfOnePackage) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> ids;
    std::int32_t lowestStar;
    std::optional<std::string> className;
  };
  // Five loots is an exact count, as both four and six give no name. The name ends in the package
  // number followed by a digit that follows the lowest star: package 7 gives 71 for star 2 and 72
  // for star 3. Five loots of package 0 are refused even though they agree with each other.
  const Case cases[] = {
      {"four loots", {1, 2, 3, 4}, 2, std::nullopt},
      {"six loots", {1, 2, 3, 4, 5, 6}, 2, std::nullopt},
      {"two packages", {1, 2, 3, 4, 11}, 2, std::nullopt},
      {"package 0", {20, 21, 22, 23, 24}, 2, std::nullopt},
      {"package 7, lowest star 2", {1, 2, 3, 4, 5}, 2, "MC_Package_71"},
      {"package 7, lowest star 3", {1, 2, 3, 4, 5}, 3, "MC_Package_72"},
      {"a star the formula refuses", {1, 2, 3, 4, 5}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto list = loots(c.ids, c.lowestStar);
    // Passing one list twice makes every loot count as decorated, so only the number, package and
    // stars decide the result.
    EXPECT_EQ(LootPackShape::packClassName(list, list), c.className) << c.what;
  }
  EXPECT_EQ(LootPackShape::packClassName(loots({1, 2, 3, 4, 5}), {}), std::nullopt) << "no decorated loot of the package";
}

TEST_F(ManorFigures, TheLayerRebuildsOnTheBusKeysFromItsServices) {
  std::vector<std::shared_ptr<QXWarriorInfo>> ready{warrior(10001)};
  std::vector<QXLootInfo> decorated = loots({1, 2, 3, 4, 5});
  UserWarriorDisplayer::Services services;
  // Both callbacks capture by reference, so a change to ready or decorated shows up in the layer
  // only when the next key makes it ask again.
  services.recruited = [&] { return ready; };
  services.decoratedLoots = [&] { return decorated; };
  UserWarriorDisplayer layer(services);
  QXFunctionManager::instance().executeFunction(UserWarriorDisplayer::LOOT_DECORATE_COMPLETE);
  ASSERT_NE(layer.lootPack(), nullptr);
  EXPECT_EQ(layer.lootPack()->className(), "MC_Package_71");
  EXPECT_DOUBLE_EQ(layer.lootPack()->x(), UserWarriorDisplayer::PACK_POSITION.x);
  ready.push_back(warrior(10002));
  QXFunctionManager::instance().executeFunction(UserWarriorDisplayer::RECRUIT_WARRIOR);
  EXPECT_EQ(layer.warriorShapes().size(), 2u);
  // Child 0 is drawn first, at the back. The pack was built before this second warrior arrived, so
  // its place has to survive a rebuild of the warriors alone.
  EXPECT_EQ(layer.childAt(0), layer.lootPack()) << "rebuilt warriors stand over the pack";
  // Four decorated loots are left, one short of a pack, so the next key has to remove the existing
  // pack rather than keep it.
  decorated.pop_back();
  QXFunctionManager::instance().executeFunction(UserWarriorDisplayer::LOOT_MERGE_COMPLETE);
  EXPECT_EQ(layer.lootPack(), nullptr);
  layer.dispose();
  QXFunctionManager::instance().executeFunction(UserWarriorDisplayer::RECRUIT_WARRIOR);
  EXPECT_TRUE(layer.warriorShapes().empty()) << "a disposed layer hears no key";
}

class PictureFiles : public MainSceneFixture {
 protected:
  // The 200 by 100 picture is written before the file service is pointed at the directory, and the
  // tests refer to it by its path relative to that root.
  PictureFiles() {
    std::filesystem::create_directories(app_.path() / "rsc");
    runtime::render::Canvas canvas(200, 100);
    EXPECT_TRUE(canvas.writePng((app_.path() / "rsc" / "wide.png").string()));
    QXAppFile::setFiles(std::make_shared<runtime::Files>(runtime::FileSettings{app_.path(), storage_.path()}));
  }
  // The file service is static and would outlive the test. The destructor body runs before app_
  // and storage_ are destroyed, so the service is dropped while its directories still exist.
  ~PictureFiles() override { QXAppFile::setFiles(nullptr); }
  // The filled rectangle gives the group a measurable size; an empty group would have no box to
  // fit a picture into.
  static std::shared_ptr<Group> holder(double w, double h, double scale = 1) {
    auto g = std::make_shared<Group>();
    g->graphics().beginFill(0x336699);
    g->graphics().drawRect(0, 0, w, h);
    g->graphics().endFill();
    g->setScaleX(scale);
    g->setScaleY(scale);
    return g;
  }
  testsupport::TempDir app_;
  testsupport::TempDir storage_;
};

TEST_F(PictureFiles, AFileIsFittedIntoTheHolderBoxOnlyFromTheApplicationFiles) {
  // 200 at scale 0.5 covers 100 on screen, which becomes the loader's box. The 200x100 picture is
  // then fitted to 100x50 and stands at y = 50. The file on disk has no query in its name, so the
  // part from the question mark on takes no part in finding it.
  auto box = holder(200, 200, 0.5);
  auto loader = UILoader::load(*box, "rsc/wide.png?ver=2");
  EXPECT_DOUBLE_EQ(box->scaleX(), 1) << "the holder keeps its on-screen footprint at scale 1";
  EXPECT_DOUBLE_EQ(loader->boxWidth(), 100);
  EXPECT_EQ(loader->view(), nullptr) << "the read completes later";
  settle();
  ASSERT_NE(loader->view(), nullptr);
  EXPECT_DOUBLE_EQ(loader->view()->width(), 100);
  EXPECT_DOUBLE_EQ(loader->view()->height(), 50);
  EXPECT_DOUBLE_EQ(loader->view()->y(), 50);
  // The same holder is reused after a successful load, so these cases also show that the earlier
  // picture is gone and that the footprint of 100 does not shrink with repeated loads.
  for (const char* address : {"../wide.png", "/etc/hostname", "http://127.0.0.1/rsc/wide.png", "rsc/missing.png"}) {
    auto other = UILoader::load(*box, address);
    settle();
    EXPECT_EQ(other->view(), nullptr) << address;
    EXPECT_EQ(box->numChildren(), 1u);
    EXPECT_DOUBLE_EQ(box->width(), 100) << "the empty holder keeps its footprint";
  }
  // No settle() comes between the two loads, so the first read is still pending when its loader is
  // replaced.
  auto gone = UILoader::load(*box, "rsc/wide.png");
  UILoader::load(*box, "");
  settle();
  EXPECT_EQ(gone->view(), nullptr) << "a replaced loader shows nothing when its read arrives";
}

}  // namespace
