/*
 * Checks how interface pictures get into placeholders: a path or a picture goes in, and a holder
 * fitted to the placeholder's box comes out as its first child. Paths with a matching picture
 * class are served from the class space, and the others reach the file loader, which the fixture
 * replaces by a recorder. Made pictures are shared through a cache, while holders go through a
 * static pool that fills when a screen leaves the stage. The pool test therefore depends on the
 * order in which holders are loaded, replaced and removed.
 */
#include <gtest/gtest.h>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BitmapDataHolder.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXSession.h"
#include "runtime/display/Stage.h"
#include "tests/battle/AnimationFixture.h"

namespace {

using runtime::display::Group;

class InterfacePictureTest : public battletest::AnimationFixture {
 protected:
  // The class names join a kind and an id, as in itemImages_1001, and the lookups by path and by
  // type depend on that form. The file loader only notes the path, so no file is read.
  InterfacePictureTest() {
    addClasses(R"({ "classes": [
      { "name": "itemImages_1001", "kind": "picture", "size": [100, 50] },
      { "name": "warriorsImages_7", "kind": "picture", "size": [50, 40] } ] })");
    QXSession::commonLoaderContext() = &space_;
    UIAssetLoader::setFileLoader([this](Group&, const std::string& path) { files.push_back(path); });
  }
  // The drawn rectangle is what gives the group a size; without it there would be no box to fit a
  // picture into.
  static std::shared_ptr<Group> placeholder(double w, double h) {
    auto p = std::make_shared<Group>();
    p->graphics().beginFill(0x333333);
    p->graphics().drawRect(0, 0, w, h);
    p->graphics().endFill();
    return p;
  }
  // The cast to a reference throws when the first child is not a holder, so a wrong child fails
  // the test at once.
  static BmdLoader& holderIn(const Group& p) { return dynamic_cast<BmdLoader&>(*p.childAt(0)); }
  std::vector<std::string> files;
};

TEST_F(InterfacePictureTest, PicturesAreFittedNeverEnlargedAndStandOnTheBottom) {
  struct Case {
    int pw, ph;
    double bw, bh;
    double w, h, x, y;
  };
  // The scale is the smallest of 1, box width / picture width and box height / picture height; the
  // rest is centred across and left free on top. For 160x60 in 80x60 that is 0.5, giving 80x30 at
  // x 0, y 60 - 30 = 30. The 50x40 picture keeps its size, at x (80 - 50) / 2 = 15 and y 20.
  const Case cases[] = {
      {50, 40, 80, 60, 50, 40, 15, 20},
      {160, 60, 80, 60, 80, 30, 0, 30},
      {60, 120, 80, 60, 30, 60, 25, 0},
  };
  for (const Case& c : cases) {
    auto p = placeholder(c.bw, c.bh);
    BmdLoader::load(*p, std::make_shared<runtime::display::Pixmap>(c.pw, c.ph));
    const auto& view = *holderIn(*p).view();
    EXPECT_DOUBLE_EQ(view.width(), c.w) << c.pw << "x" << c.ph << " in " << c.bw << "x" << c.bh;
    EXPECT_DOUBLE_EQ(view.height(), c.h);
    EXPECT_DOUBLE_EQ(view.x(), c.x);
    EXPECT_DOUBLE_EQ(view.y(), c.y);
    EXPECT_EQ(p->numChildren(), 1u);
  }
}

TEST_F(InterfacePictureTest, PathsOfPictureFoldersComeFromTheClassSpace) {
  struct Case {
    const char* path;
    bool fromClass;
  };
  const Case cases[] = {
      {"rsc/ui_assets/item/1001.gif?ver=3", true},
      {"rsc/ui_assets/item/1002.gif?ver=3", false},  // no class: the file is loaded
      {"rsc/res/skins/Alert.zip", false},            // no picture folder
      {"", false},
  };
  for (const Case& c : cases) {
    files.clear();
    auto p = placeholder(80, 30);
    UIAssetLoader::load(*p, c.path);
    // The recorder is the witness: a path served by a class must leave the list empty, any other
    // must reach the loader.
    EXPECT_EQ(files.empty(), c.fromClass) << c.path;
    if (c.fromClass) {
      const auto& view = *holderIn(*p).view();
      // The height is taken over before fitting. The 100x50 picture in a box now 80x50 scales by
      // 0.8 to 80x40 and stands at y 10; in the former 80x30 box it would have been 60x30.
      EXPECT_DOUBLE_EQ(p->height(), 50) << "the placeholder takes the picture's height";
      EXPECT_DOUBLE_EQ(view.width(), 80);
      EXPECT_DOUBLE_EQ(view.height(), 40);
      EXPECT_DOUBLE_EQ(view.y(), 10);
    }
  }
  EXPECT_EQ(UIAssetLoader::kindOf("x/ui_assets/achievement/3.png"), "achievementImages");
  EXPECT_EQ(BitmapDataFactory::getBitmapData("itemImages_1001"), BitmapDataFactory::getBitmapData("itemImages_1001"))
      << "made once, then shared";
  EXPECT_EQ(BitmapDataFactory::getBitmapDataByType("itemImages", "404"), nullptr);
}

TEST_F(InterfacePictureTest, HoldersArePooledWhenTheirScreenClosesAndDroppedWhenReplaced) {
  auto stage = runtime::display::Stage::make();
  auto screen = std::make_shared<Group>();
  auto a = placeholder(80, 60), b = placeholder(80, 60);
  screen->addChild(a);
  screen->addChild(b);
  stage->application().addChild(screen);
  auto picture = BitmapDataFactory::getBitmapData("warriorsImages_7");
  BmdLoader::load(*a, picture);
  BmdLoader::load(*b, picture);
  // A weak pointer, so that the test itself does not keep the holder alive and expiry proves that
  // neither placeholder nor pool has it.
  std::weak_ptr<runtime::display::Node> dropped = a->children().front();
  BmdLoader* second = &holderIn(*b);
  BmdLoader::load(*a, picture);  // a placeholder reused: its first holder is dropped, not pooled
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(BmdLoader::poolSize(), 0u);
  BmdLoader* first = &holderIn(*a);
  // Removing the screen takes both placeholders off the stage, and their holders enter the pool in
  // child order, a's before b's.
  stage->application().removeChild(*screen);
  EXPECT_EQ(BmdLoader::poolSize(), 2u);
  auto c = placeholder(80, 60), d = placeholder(80, 60);
  BmdLoader::load(*c, picture);
  // A null picture still takes a holder from the pool, so this call uses up the second one.
  BmdLoader::load(*d, nullptr);
  EXPECT_EQ(&holderIn(*c), first) << "reused in the order they were pooled";
  EXPECT_EQ(&holderIn(*d), second);
  EXPECT_EQ(holderIn(*d).bmd(), nullptr) << "no picture: an empty box";
  BitmapDataFactory::disposeBmpData("warriorsImages_7");
  EXPECT_EQ(BitmapDataHolder::getBitmapData("warriorsImages_7"), nullptr);
  EXPECT_TRUE(space_.picture("warriorsImages_7")) << "the class keeps its picture";
}

}  // namespace
