/*
 * Checks the display helpers on small node trees built in memory, from frame stepping and button
 * looks to colours, list selection, picture transforms and warrior figures. clipDef describes
 * clips with a chosen number of frames, labels and an optional nested clip, which ClipFactory
 * creates. For the figures, a fake source is placed in the current context before any request. It
 * holds back each completion callback until the test calls finish(), so the test decides the order
 * in which loads end.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/QXFigureAnimation.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "runtime/display/BitmapView.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/PixmapOps.h"
#include "tests/support/ContextFixture.h"

namespace {

using namespace runtime::display;

// Each create() makes a new Clip, while the constant definition is shared between them.
class ClipFactory final : public NodeFactory {
 public:
  explicit ClipFactory(std::shared_ptr<const ClipDef> def) : def_(std::move(def)) {}
  std::shared_ptr<Node> create() const override { return std::make_shared<Clip>(def_); }

 private:
  std::shared_ptr<const ClipDef> def_;
};

// A clip of `frames` frames holding, on every frame, one instance of `inner` (if any).
std::shared_ptr<const ClipDef> clipDef(int frames, std::shared_ptr<const ClipDef> inner = nullptr,
                                       std::map<std::string, int, std::less<>> labels = {}) {
  std::vector<InstanceDef> instances;
  // One list of placements for each frame; without an inner clip they stay empty.
  std::vector<std::vector<Placement>> placements(static_cast<std::size_t>(frames));
  if (inner) {
    instances.push_back({1, "inner", std::make_shared<ClipFactory>(inner)});
    // The same placement goes on every frame, so "inner" is a child whichever frame the outer clip
    // shows.
    for (auto& f : placements) f.push_back(Placement{0});
  }
  return std::make_shared<ClipDef>(std::move(instances), std::move(placements), std::move(labels));
}

using GlobalFunctionDisplay = testsupport::ContextFixture;

// Frame 5 of 3 is out of range and becomes 1. The loop then asks for outer frames 2, 3 and 2, and
// each call moves the two-frame inner clip on by one: from 1 to 2, back to 1, and to 2 again.
TEST_F(GlobalFunctionDisplay, ShowFrameWrapsAndStepsNestedClipsOneFrameEachCall) {
  auto outer = std::make_shared<Clip>(clipDef(3, clipDef(2)));
  QXGlobalFunction::showFrame(outer.get(), 5);
  EXPECT_EQ(outer->currentFrame(), 1) << "past the last frame becomes 1";
  auto* inner = dynamic_cast<Clip*>(outer->childByName("inner"));
  ASSERT_NE(inner, nullptr);
  std::vector<int> seen{inner->currentFrame()};
  for (int i = 0; i < 3; ++i) {
    QXGlobalFunction::showFrame(outer.get(), 2 + i % 2);
    seen.push_back(inner->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(outer->currentFrame(), 2);
  QXGlobalFunction::showFrame(nullptr, 1);  // nothing for null
}

// The two helpers disable in different ways. enabledButton greys a picture or clip and leaves its
// mouse flags alone, or switches off a real Button; enableMCButton goes to the labelled frame and
// sets both mouse flags.
TEST_F(GlobalFunctionDisplay, ButtonsGreyAndEnable) {
  auto picture = std::make_shared<BitmapView>(runtime::render::createPixmap(2, 2, 0xFFFF0000));
  // Turned on first, so the later check can tell "left alone" from "was off anyway".
  picture->setMouseEnabled(true);
  QXGlobalFunction::enabledButton(picture.get(), false);
  ASSERT_EQ(picture->filters().size(), 1u);
  const auto* grey = std::get_if<ColorMatrixFilter>(&picture->filters()[0]);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->matrix, QXGlobaldef::BLACK_WHITE_FILTER);
  EXPECT_TRUE(picture->mouseEnabled()) << "a plain picture only changes its look";

  auto clip = std::make_shared<Clip>(clipDef(2, nullptr, {{"frame_normal", 1}, {"frame_disabled", 2}}));
  // Neither filter is the grey one, which shows that enabling empties the whole list.
  clip->setFilters({BlurFilter{}, GlowFilter{}});
  QXGlobalFunction::enabledButton(clip.get(), true);
  EXPECT_TRUE(clip->filters().empty()) << "also filters other code set";
  QXGlobalFunction::enabledButton(clip.get(), false);
  EXPECT_FALSE(QXGlobalFunction::isEnabled(*clip));
  EXPECT_TRUE(clip->mouseEnabled()) << "its mouse flags stay";

  QXGlobalFunction::enableMCButton(clip.get(), false);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_FALSE(clip->mouseEnabled());
  EXPECT_FALSE(clip->mouseChildren());
  // The second argument defaults to enabling.
  QXGlobalFunction::enableMCButton(clip.get());
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_TRUE(QXGlobalFunction::isEnabled(*clip));

  auto button = std::make_shared<Button>();
  QXGlobalFunction::enabledButton(button.get(), false);
  EXPECT_FALSE(button->enabled());
}

// Unknown qualities are answered differently: some helpers return nullopt, which the caller must
// handle, others a fallback colour such as "#000000" for equip quality 99. The texts are compared
// exactly, including the mixed case of the hex digits.
TEST_F(GlobalFunctionDisplay, ColoursAndTexts) {
  EXPECT_EQ(QXGlobalFunction::SoulTextFormatColor(0), std::nullopt);
  EXPECT_EQ(QXGlobalFunction::SoulTextFormatColor(9), "#ff8421");
  EXPECT_EQ(QXGlobalFunction::SoulTextFormatColor(12), "#ffffff");
  EXPECT_EQ(QXGlobalFunction::gainTextFormatColor(6), std::nullopt);
  EXPECT_EQ(QXGlobalFunction::gainTextFormatColor(1), "#7f623f");
  EXPECT_EQ(QXGlobalFunction::getItemColor(1), "#000000");
  EXPECT_EQ(QXGlobalFunction::getItemColor(3), "#0033FF");
  EXPECT_EQ(QXGlobalFunction::getEquipColor(6), "#f20A3c");
  EXPECT_EQ(QXGlobalFunction::getEquipColor(99), "#000000");
  EXPECT_EQ(QXGlobalFunction::handBookTextFormatColor(4, "书"), "<font color = '#ffb424'><b>书</b></font>");
  EXPECT_EQ(QXGlobalFunction::handBookTextFormatColor(7, "x"), "<font color = '#fafafa'><b>x</b></font>");

  TextBox field;
  // Starts with another size and colour and with bold on, so changed and kept settings can be told
  // apart.
  field.setFormat(20, 0x123456, true);
  QXGlobalFunction::setTextFormat(&field, "金币", 0xFF0000, 14);
  EXPECT_EQ(field.text(), "金币");
  EXPECT_EQ(field.format().color, 0xFF0000u);
  EXPECT_EQ(field.format().size, 14);
  EXPECT_TRUE(field.format().bold) << "other settings unchanged";
  const GlowFilter glow = QXGlobalFunction::getPicGlowFileter(0x00FF00);
  EXPECT_EQ(glow.strength, 150);
  EXPECT_EQ(glow.alpha, 0.8);
}

TEST_F(GlobalFunctionDisplay, ClickSelectTouchesOnlyTheNumberedItems) {
  auto list = std::make_shared<Group>();
  // Has the same frame labels as the items, so its name is what sets it apart. If the helper took
  // in every child, it would get a `selected` property too.
  auto background = std::make_shared<Clip>(clipDef(2, nullptr, {{"frame_up", 1}, {"frame_down", 2}}));
  background->setName("bg");
  list->addChild(background);
  std::vector<std::shared_ptr<Clip>> items;
  for (int i = 0; i < 4; ++i) {
    auto item = std::make_shared<Clip>(clipDef(2, nullptr, {{"frame_up", 1}, {"frame_down", 2}}));
    item->setName("mc_list_item_" + std::to_string(i));
    list->addChild(item);
    items.push_back(item);
  }
  QXGlobalFunction::clickSelectWarrior(*items[2]);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[static_cast<std::size_t>(i)]->currentFrame(), i == 2 ? 2 : 1);
    // Unselected items must carry `selected` as false, not lack it: the property is dereferenced
    // here, and any_cast throws if it holds anything but a bool.
    EXPECT_EQ(std::any_cast<bool>(*items[static_cast<std::size_t>(i)]->property("selected")), i == 2);
  }
  EXPECT_EQ(background->property("selected"), nullptr);
  EXPECT_EQ(background->currentFrame(), 1);
}

TEST_F(GlobalFunctionDisplay, FlipAndRotatePictures) {
  auto p = runtime::render::createPixmap(3, 2);
  std::vector<std::uint32_t> px = p->pixels();
  // Pixels are indexed as y * width + x, with a width of 3. The flip moves (0,0) to (2,0), index
  // 2, while (1,1) lies in the middle column and keeps its place, index 4, and its
  // half-transparent value.
  px[0] = 0xFFFF0000;
  px[3 + 1] = 0x80800000;
  p->setPixels(px);
  auto flipped = QXGlobalFunction::flipBitmapData(*p);
  EXPECT_EQ(flipped->pixels()[2], 0xFFFF0000u);
  EXPECT_EQ(flipped->pixels()[3 + 1], 0x80800000u);
  EXPECT_EQ(flipped->pixels()[0], 0u);

  auto square = runtime::render::createPixmap(30, 40, 0xFF00FF00);
  auto turned = QXGlobalFunction::createRotateBitmapData(*square, 90);
  // The side comes from the diagonal, 50, so the picture fits at any angle.
  EXPECT_EQ(turned->width(), 52);  // sqrt(900 + 1600) + 2
  const auto ink = runtime::render::opaqueBounds(*turned);
  ASSERT_TRUE(ink);
  // Turned by 90 degrees about the centre: 40 wide, 30 high, centred.
  EXPECT_NEAR(ink->width, 40, 1);
  EXPECT_NEAR(ink->height, 30, 1);
  // 26 is the middle of the 52 wide result. The tolerance of one pixel allows for edges that fall
  // between pixels.
  EXPECT_NEAR(ink->x + ink->width / 2.0, 26, 1);
  Matrix m;
  QXGlobalFunction::setRotateMatrix(m, 30, 40, 0);
  EXPECT_EQ(m.tx, 11);  // (52 - 30) / 2
  // (52 - 40) / 2, the same centring for the height.
  EXPECT_EQ(m.ty, 6);
}

// Figure loads wait until the test completes them, in any order.
class FakeFigure final : public QXFigureAnimation {
 public:
  explicit FakeFigure(int towerId) : id(towerId) {}
  void play() override { playing = true; }
  void stop() override { playing = false; }
  // Subtracted from the marker's position (40, 70), this puts the figure at (35, 60).
  Point gravityPoint() const override { return {5, 10}; }
  // Tells which request produced the figure.
  int id;
  bool playing = false;
};

// load() only records: `loads` keeps each URL for counting, `pending` the callback waiting under
// it. A second load of a URL that is still pending would replace the first callback.
class FakeSource final : public QXFigureSource {
 public:
  std::optional<std::string> warriorUrl(int id) override {
    // The one id this source has no URL for.
    if (id == 404) return std::nullopt;
    return "towers/tower_" + std::to_string(id) + ".swf?ver=1";
  }
  void load(const std::string& url, std::function<void(Movie)> done) override {
    loads.push_back(url);
    pending[url] = std::move(done);
  }
  std::shared_ptr<QXFigureAnimation> warriorFigure(const Movie& movie, int id, const std::string&) override {
    // An empty movie yields no figure.
    return movie ? std::make_shared<FakeFigure>(id) : nullptr;
  }
  std::shared_ptr<QXFigureAnimation> classFigure(const Movie&, const std::string&) override {
    return std::make_shared<FakeFigure>(-1);
  }
  // Completes the load of this id. It must be pending, or at() throws, and it must have a URL,
  // since the optional is dereferenced unchecked.
  void finish(int id) {
    const std::string url = *warriorUrl(id);
    auto done = std::move(pending.at(url));
    // Erased before the callback runs, so a load of the same URL started from inside it would keep
    // its new entry.
    pending.erase(url);
    // warriorFigure only tests the movie for null, so any object will do.
    done(std::make_shared<int>(id));
  }
  std::vector<std::string> loads;
  std::map<std::string, std::function<void(Movie)>> pending;
};

class WarriorFigures : public testsupport::ContextFixture {
 protected:
  // Members are initialised before this body runs, so holder and source already exist. The source
  // must be in the context's slot before the first request looks for it.
  WarriorFigures() {
    holder->graphics().beginFill(0);
    holder->graphics().drawRect(0, 0, 100, 80);
    auto marker = std::make_shared<Group>();
    marker->setName("mc_gravityPoint");
    marker->setPosition(40, 70);
    holder->addChild(marker);
    QXContext::current().slot<QXFigureSourceSlot>().source = source;
  }
  // The marker is passed over by the cast. The pointers are owned by the holder and last only
  // while the figures stay its children.
  std::vector<FakeFigure*> figures() const {
    std::vector<FakeFigure*> out;
    for (const auto& c : holder->children())
      if (auto* f = dynamic_cast<FakeFigure*>(c.get())) out.push_back(f);
    return out;
  }
  std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
  std::shared_ptr<Group> holder = std::make_shared<Group>();
};

// 9 replaces 7 as the wanted id while both loads are open. When 7 arrives it no longer matches, so
// the holder keeps a single figure.
TEST_F(WarriorFigures, TheLatestRequestWinsWhateverOrderTheLoadsFinish) {
  QXGlobalFunction::loadWarriorImageAnimation(holder, 7);
  QXGlobalFunction::loadWarriorImageAnimation(holder, 9);
  source->finish(9);
  source->finish(7);  // the older request arrives last and is dropped
  const auto shown = figures();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->id, 9);
  EXPECT_TRUE(shown[0]->playing);
  EXPECT_EQ(shown[0]->x(), 35) << "its gravity point on the marker";
  EXPECT_EQ(shown[0]->y(), 60);
  EXPECT_FALSE(holder->mouseEnabled());
  EXPECT_NE(holder->childByName("mc_gravityPoint"), nullptr) << "other children stay";
}

// The second request for 7 comes while the first is still loading and starts nothing. Later,
// neither 0 nor 404 has anything to load, so the count stays at 1.
TEST_F(WarriorFigures, TheSameIdTwiceLoadsOnceAndZeroClears) {
  QXGlobalFunction::loadWarriorImageAnimation(holder, 7);
  QXGlobalFunction::loadWarriorImageAnimation(holder, 7);
  EXPECT_EQ(source->loads.size(), 1u);
  source->finish(7);
  ASSERT_EQ(figures().size(), 1u);
  // Shares ownership, so the figure can still be examined after the holder has let it go.
  auto old = std::dynamic_pointer_cast<FakeFigure>(holder->children().back());
  ASSERT_TRUE(old);
  QXGlobalFunction::loadWarriorImageAnimation(holder, 0);
  EXPECT_TRUE(figures().empty());
  EXPECT_FALSE(old->playing);
  QXGlobalFunction::loadWarriorImageAnimation(holder, 404);  // no asset row: cleared as 0
  EXPECT_TRUE(figures().empty());
  EXPECT_EQ(source->loads.size(), 1u);
}

}  // namespace
