/*
 * Checks the display tree and the nodes in it: child lists and ownership in Group, geometry and
 * hit testing in Node, and the particular behaviour of Button, TextBox and Pixmap. Most tests
 * build small trees by hand and compare exact results, using a Stage only where pointer input,
 * stage coordinates or stage membership matter. The last tests look at lifetime: what children see
 * once their parents are gone, and whether the memory of one-entry lists is reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/display/BitmapView.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextBox.h"
#include "tests/runtime/display/DisplayFixtures.h"
#include "tests/support/CaseName.h"

namespace {

using namespace displaytest;

// Joins the child names bottom first without separators, so a whole order can be compared as one
// short string.
std::string names(const Group& g) {
  std::string out;
  for (const auto& c : g.children()) out += c->name();
  return out;
}

TEST(Group, OrderedChildOperations) {
  auto g = group("g");
  auto a = group("a"), b = group("b"), c = group("c"), d = group("d");
  g->addChild(a);
  g->addChild(b);
  g->addChildAt(c, 0);
  EXPECT_EQ(names(*g), "cab");
  // The child is taken out before it is appended, so "cab" becomes "cba" and the list never holds
  // a twice.
  g->addChild(a);  // again: moves to the top
  EXPECT_EQ(names(*g), "cba");
  EXPECT_TRUE(g->setChildIndex(*a, 0));
  EXPECT_EQ(names(*g), "acb");
  EXPECT_TRUE(g->swapChildren(*a, *b));
  EXPECT_EQ(names(*g), "bca");
  EXPECT_TRUE(g->swapChildrenAt(0, 2));
  EXPECT_EQ(names(*g), "acb");
  EXPECT_EQ(g->childIndex(*c), 1);
  // Asking about or acting on a node that is not a child, or an index out of range, is answered
  // with -1, false or nullptr and leaves the order alone; nothing is thrown here.
  EXPECT_EQ(g->childIndex(*d), -1);
  EXPECT_FALSE(g->setChildIndex(*d, 0));
  EXPECT_FALSE(g->swapChildrenAt(0, 3));
  EXPECT_EQ(g->childByName("c"), c.get());
  EXPECT_EQ(g->childByName("zz"), nullptr);
  EXPECT_EQ(g->childAt(7), nullptr);
  EXPECT_EQ(g->removeChild(*d), nullptr);
  // Removal hands back the owning pointer, so a caller can keep the node alive; its parent is
  // cleared by then.
  EXPECT_EQ(g->removeChildAt(1), c);
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_EQ(names(*g), "ab");
  g->removeChildren();
  EXPECT_EQ(g->numChildren(), 0u);
}

// Each child's index is asked after every kind of change: the index a child
// was last seen at must never answer once children before it moved.
TEST(Group, ChildIndexAfterEveryChange) {
  auto g = group("g"), h = group("h");
  auto a = group("a"), b = group("b"), c = group("c"), d = group("d"), e = group("e");
  // Each step starts from what the one before left: abcd, eabcd, abcd, dabc, cabd, dabc, dac, then
  // b trades places with e to give dbac, and at last nothing. Reordering the steps changes what
  // they test.
  const std::vector<std::pair<const char*, std::function<void()>>> steps{
      {"adds", [&] { for (const auto& n : {a, b, c, d}) g->addChild(n); }},
      {"adds at the bottom", [&] { g->addChildAt(e, 0); }},
      {"removes the bottom", [&] { g->removeChildAt(0); }},
      {"moves to the bottom", [&] { g->setChildIndex(*d, 0); }},
      {"swaps", [&] { g->swapChildren(*d, *c); }},
      {"swaps by index", [&] { g->swapChildrenAt(0, 3); }},
      {"takes a child to another group", [&] { h->addChild(b); }},
      {"exchanges across groups", [&] { g->addChildAt(e, 1); Group::exchangePlaces(*e, *b); }},
      {"removes all", [&] { g->removeChildren(); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    // All five nodes are asked, including those outside the group at that moment, which must give
    // -1 even if they once had an index here.
    for (const auto& n : {a, b, c, d, e}) {
      // Asked twice: the second answer comes from where the first found it.
      for (int ask = 0; ask < 2; ++ask) {
        const auto& kids = g->children();
        // A plain search of the child list gives the expected index, independent of anything
        // childIndex may remember.
        const auto at = std::find(kids.begin(), kids.end(), n);
        EXPECT_EQ(g->childIndex(*n), at == kids.end() ? -1 : static_cast<int>(at - kids.begin()))
            << name << ": " << n->name();
      }
    }
  }
}

TEST(Group, ReparentingContainsAndCycles) {
  auto root = group("root"), mid = group("mid"), leaf = group("leaf"), other = group("other");
  root->addChild(mid);
  mid->addChild(leaf);
  EXPECT_TRUE(root->contains(leaf.get()));
  // A group counts as containing itself.
  EXPECT_TRUE(root->contains(root.get()));
  EXPECT_FALSE(mid->contains(root.get()));
  // Adding to a new parent takes the node from the old one; nobody has to remove it first.
  other->addChild(leaf);
  EXPECT_EQ(leaf->parent(), other.get());
  EXPECT_EQ(mid->numChildren(), 0u);
  EXPECT_NO_THROW(leaf->addChild(group("x")));
  // The root is an ancestor of mid, so this would close a loop in the tree. Being one's own child
  // is the shortest such loop.
  EXPECT_THROW(mid->addChild(root), std::invalid_argument);
  EXPECT_THROW(mid->addChild(mid), std::invalid_argument);
  // An index beyond the end throws, unlike the quiet refusals of setChildIndex and swapChildrenAt.
  // The group is empty here, since its leaf was moved away.
  EXPECT_THROW(mid->addChildAt(group("y"), 5), std::out_of_range);
}

TEST(Node, BoundsInAnyNodesSpaceAndPointConversion) {
  auto stage = Stage::make();
  auto outer = group("outer", 100, 50);
  outer->setScale(2);
  auto inner = box("inner", 10, 10, 20, 10);
  outer->addChild(inner);
  stage->application().addChild(outer);
  EXPECT_EQ(inner->bounds(inner.get()), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(inner->bounds(outer.get()), (Rect{10, 10, 20, 10}));
  // Scaled and then shifted by outer: x = 100 + 2 * 10 = 120, y = 50 + 2 * 10 = 70, and the 20 x
  // 10 box doubles to 40 x 20.
  EXPECT_EQ(inner->bounds(stage.get()), (Rect{120, 70, 40, 20}));
  // The conversion works downwards as well: a parent's bounds can be given in its child's space,
  // which undoes both transforms.
  EXPECT_EQ(outer->bounds(inner.get()), (Rect{0, 0, 20, 10}));
  EXPECT_DOUBLE_EQ(outer->width(), 40);
  // (5, 5) in inner is (15, 15) in outer, hence 100 + 30 and 50 + 30.
  EXPECT_EQ(inner->localToGlobal({5, 5}), (Point{130, 80}));
  EXPECT_EQ(inner->globalToLocal({130, 80}), (Point{5, 5}));
  inner->setScaleX(-1);  // mirrored about its origin
  EXPECT_EQ(inner->bounds(outer.get()), (Rect{-10, 10, 20, 10}));
  inner->setScaleX(1);
  // A quarter turn swaps the sides, so 20 x 10 becomes 10 x 20. The results are compared with a
  // tolerance because the cosine of 90 degrees is not exactly zero in floating point.
  inner->setRotation(90);
  const Rect r = inner->bounds(outer.get());
  EXPECT_NEAR(r.x, 0, 1e-9);
  EXPECT_NEAR(r.width, 10, 1e-9);
  EXPECT_NEAR(r.height, 20, 1e-9);
  inner->setRotation(450);
  EXPECT_DOUBLE_EQ(inner->rotation(), 90);
}

// Rotation is kept in (-180, 180]: both ends, a turn and more either way,
// and what is not a finite angle stays as given.
TEST(Node, RotationWrapsIntoOneHalfOpenTurn) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double given, kept;
  };
  const Case cases[] = {{0, 0},       {179.5, 179.5}, {180, 180},   {-179.5, -179.5}, {-180, 180},
                        {190, -170},  {-190, 170},    {360, 0},     {540, 180},       {-540, 180},
                        {725, 5},     {inf, inf},     {-inf, -inf}};
  // One node takes all the angles in turn, so a result must depend on the given angle alone and
  // not on the rotation before it.
  Node node;
  for (const Case& c : cases) {
    node.setRotation(c.given);
    EXPECT_EQ(node.rotation(), c.kept) << c.given;
  }
  // Kept out of the table because NaN never equals itself, so EXPECT_EQ could not pass.
  node.setRotation(std::nan(""));
  EXPECT_TRUE(std::isnan(node.rotation()));
}

TEST(Node, SettingWidthScalesWhileTextBoxesResizeTheirBox) {
  auto g = box("g", 0, 0, 50, 20);
  g->setWidth(100);
  EXPECT_DOUBLE_EQ(g->scaleX(), 2);
  EXPECT_DOUBLE_EQ(g->width(), 100);
  // The new width is measured against the unscaled 50, giving 25 / 50 = 0.5, and the sign of the
  // old scale is carried over.
  g->setScaleX(-2);
  g->setWidth(25);
  EXPECT_DOUBLE_EQ(g->scaleX(), -0.5) << "keeps the mirroring";
  auto empty = group("empty");
  // With no content the natural width is zero and there is no ratio to scale by, so the request
  // leaves the scale at 1.
  empty->setWidth(10);
  EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
  TextBox t;
  t.setWidth(250);
  EXPECT_DOUBLE_EQ(t.scaleX(), 1);
  EXPECT_DOUBLE_EQ(t.width(), 250);
}

TEST(Node, ClipRectCutsBoundsAndZeroScaleHitsNothing) {
  auto g = box("g", 0, 0, 100, 100);
  g->setClipRect(Rect{0, 0, 40, 30});
  EXPECT_EQ(g->bounds(g.get()), (Rect{0, 0, 40, 30}));
  auto stage = Stage::make();
  auto z = box("z", 0, 0, 100, 100);
  // A scale of zero cannot be inverted, so no stage point maps back into the box. Even its origin,
  // where the whole box collapses, must fall through to the stage.
  z->setScale(0);
  stage->application().addChild(z);
  EXPECT_EQ(&stage->targetAt({0, 0}), stage.get());
}

TEST(Node, PropertiesHungOnANode) {
  auto n = group("item");
  // The result is a pointer to a std::any, null when the name is not set, so it has to be tested
  // before it is read. The any_cast must name the exact stored type, here int.
  EXPECT_EQ(n->property("data"), nullptr);
  n->setProperty("data", 42);
  ASSERT_NE(n->property("data"), nullptr);
  EXPECT_EQ(std::any_cast<int>(*n->property("data")), 42);
  n->removeProperty("data");
  EXPECT_EQ(n->property("data"), nullptr);
}

TEST(Button, StatesFollowThePointerWhileEnabled) {
  auto stage = Stage::make();
  // Each look has its own width, so width tells which picture is shown. The hit shape is the
  // widest and is never the shown one.
  auto button = std::make_shared<Button>(rectShape("up", 0, 0, 50, 20), rectShape("over", 0, 0, 60, 20),
                                         rectShape("down", 0, 0, 70, 20), rectShape("hit", 0, 0, 100, 20));
  button->setName("btn");
  stage->application().addChild(button);
  EXPECT_DOUBLE_EQ(button->width(), 50);
  stage->pointerMove(80, 10);  // inside the hit area, outside the up picture
  EXPECT_EQ(button->state(), Button::State::Over);
  EXPECT_DOUBLE_EQ(button->width(), 60);
  stage->pointerDown(80, 10);
  EXPECT_EQ(button->state(), Button::State::Down);
  // Released while still over the hit area, so the button returns to Over, not to Up.
  stage->pointerUp(80, 10);
  EXPECT_EQ(button->state(), Button::State::Over);
  stage->pointerMove(300, 300);
  EXPECT_EQ(button->state(), Button::State::Up);
  button->setEnabled(false);
  // This move enters the hit area, which would give Over if the button were enabled.
  stage->pointerMove(10, 10);
  EXPECT_EQ(button->state(), Button::State::Up);
  int clicks = 0;
  auto sub = button->on(EventType::Click, [&](Event&) { ++clicks; });
  click(*stage, 10, 10);
  EXPECT_EQ(clicks, 1) << "a disabled button still hears the pointer; it only keeps its look";
}

struct HtmlCase {
  const char* what;
  const char* html;
  const char* plain;
};
void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.what; }

class HtmlText : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlText, ShowsTheTextOfTheMarkup) {
  TextBox t;
  t.setHtmlText(GetParam().html);
  EXPECT_EQ(t.text(), GetParam().plain);
  // The markup is returned exactly as it was set, not rebuilt from the parsed text.
  EXPECT_EQ(t.htmlText(), GetParam().html);
  EXPECT_TRUE(t.isHtml());
}

// The odd cases fix how broken markup degrades: an unfinished tag is dropped to the end, while a
// lone ampersand or an impossible character number stays as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlText,
    ::testing::Values(HtmlCase{"font and bold", "<font color='#ff0000' size='16'><b>金币</b></font>", "金币"},
                      HtmlCase{"paragraphs", "<p align='center'>a</p><p>b</p>", "a\nb"},
                      HtmlCase{"line break", "x<br/>y", "x\ny"},
                      HtmlCase{"entities", "&lt;b&gt; &amp; &#65;&#x4e00;", "<b> & A一"},
                      HtmlCase{"bare ampersand", "a & b", "a & b"}, HtmlCase{"cut tag", "cut <font", "cut "},
                      HtmlCase{"entity out of range", "&#99999999999;", "&#99999999999;"}),
    testsupport::CaseName());

TEST(TextBox, PlainTextDropsTheHtmlAndTheDefaultMeasureIsStable) {
  TextBox t;
  // HTML is set first so that the plain text that follows has something to clear.
  t.setHtmlText("<b>x</b>");
  t.setText("abc");
  EXPECT_FALSE(t.isHtml());
  EXPECT_EQ(t.htmlText(), "");
  t.setFormat(10, 0xFFFFFF, false);
  EXPECT_DOUBLE_EQ(t.textWidth(), 18);  // three Latin characters at 0.6 of the size
  EXPECT_DOUBLE_EQ(t.textHeight(), 12);
  t.setText("中文\nab");
  // The widest line counts: two Chinese characters at the full size make 20, against 12 for the
  // two Latin ones.
  EXPECT_DOUBLE_EQ(t.textWidth(), 20);
  EXPECT_EQ(t.numLines(), 2);
  t.setText("一二三四五");
  // Two characters of 10 fit into 25 and a third does not, so five wrap as 2, 2 and 1. The text
  // width is then that of the widest wrapped line, not of the box.
  t.setWidth(25);
  t.setWordWrap(true);
  EXPECT_EQ(t.numLines(), 3);
  EXPECT_DOUBLE_EQ(t.textWidth(), 20);
}

TEST(Pixmap, AlphaHitTestNeedsDecodedPixelsInside) {
  Pixmap p(2, 1);
  EXPECT_FALSE(p.hitTest({0, 0}, 0)) << "not decoded";
  // The top byte is the alpha: 0x80 is 128 and 0x10 is 16. An alpha equal to the threshold is
  // still a hit.
  p.setPixels({0x80FFFFFFu, 0x10FFFFFFu});
  EXPECT_TRUE(p.hitTest({0.5, 0.5}, 128));
  EXPECT_FALSE(p.hitTest({1.5, 0.5}, 128));
  EXPECT_FALSE(p.hitTest({2.5, 0.5}, 0));
  // Rounding towards zero would turn -0.5 into column 0 and report a hit; the point has to count
  // as outside.
  EXPECT_FALSE(p.hitTest({-0.5, 0.5}, 0));
  p.setPixels({1u});  // wrong size: ignored
  EXPECT_TRUE(p.decoded());
  // Releasing drops the pixels but not the declared size, so layout that relies on the width is
  // not disturbed.
  p.release();
  EXPECT_FALSE(p.decoded());
  EXPECT_EQ(p.width(), 2);
}

}  // namespace

namespace {

TEST(Group, ChildrenOutlivingTheirGroupAndStageForgetThem) {
  std::shared_ptr<runtime::display::Node> kept;
  {
    auto stage = runtime::display::Stage::make();
    auto holder = displaytest::group("holder");
    auto child = displaytest::group("child");
    child->addChild(displaytest::group("grandchild"));
    holder->addChild(child);
    stage->application().addChild(holder);
    // The only reference that survives the block; the stage and the holder go at its end while the
    // child still has a parent.
    kept = child;
  }
  // The links upwards must be cleared when the parents die, or they would point at freed objects.
  // The grandchild is checked because the stage has to be forgotten by the whole subtree.
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_EQ(kept->stage(), nullptr);
  EXPECT_EQ(kept->asGroup()->childAt(0)->stage(), nullptr);
}

}  // namespace

namespace {

// A picture's inner container holds one child and one fill (its measured
// box), and every bullet and effect makes one: those one-entry lists go to
// the recycled blocks when let go, and the next such lists take them back.
TEST(Group, AListOfOneChildAndOneOfOneFillAreRecycledBlocks) {
  if (!runtime::recycling::kEnabled) GTEST_SKIP() << "every block is the heap's";
  using ChildBlocks = runtime::recycling::FreeBlocks<sizeof(std::shared_ptr<Node>), alignof(std::shared_ptr<Node>)>;
  using Fill = runtime::display::Graphics::Fill;
  using FillBlocks = runtime::recycling::FreeBlocks<sizeof(Fill), alignof(Fill)>;
  // Makes one child list and one fill list, each with a single entry, which is the size the
  // recycler is asked about below.
  const auto makePicture = [] {
    auto picture = displaytest::group("picture");
    picture->addChild(displaytest::group("pixels"));
    auto& g = picture->graphics();
    g.beginFill(0, 0);
    g.drawRect(0, 0, 10, 10);
    g.endFill();
    return picture;
  };
  auto picture = makePicture();
  // Only the addresses are kept. After the reset they no longer point at live objects and are just
  // compared.
  void* const children = const_cast<std::shared_ptr<Node>*>(picture->children().data());
  void* const fills = const_cast<Fill*>(picture->graphics().fills().data());
  picture.reset();
  // The block let go last must be the first handed out. Taking it also removes it from the free
  // list, so both are put back before the second picture is made, or it could not reuse them.
  ASSERT_EQ(ChildBlocks::take(), children);
  ASSERT_EQ(FillBlocks::take(), fills);
  ChildBlocks::keep(children);
  FillBlocks::keep(fills);
  picture = makePicture();
  EXPECT_EQ(picture->children().data(), children);
  EXPECT_EQ(picture->graphics().fills().data(), fills);
}

}  // namespace
