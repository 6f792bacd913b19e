/*
 * Follows asset bundles from a JSON description through building, packing and reading to live
 * display nodes. `buildBundle` reports a wrong description by throwing, while `readBundle` returns
 * a null bundle with an error text. A bundle that reads well is added to a `ClassSpace`, which
 * then makes nodes and hands out pictures by class name. Other tests cover manifests that must be
 * refused, clip metadata, shared and battle class spaces, path checks and included descriptions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/assets/Png.h"
#include "runtime/display/BitmapView.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "tests/runtime/assets/AssetFixtures.h"
#include "tests/support/CaseName.h"

namespace {

using namespace runtime::assets;
using namespace runtime::display;
using assettest::textBytes;

TEST(Bundle, BuiltPlaceholderArtCarriesNamesLabelsAndKeyPoints) {
  BundleResult r = readBundle(assettest::skinZip());
  ASSERT_TRUE(r.bundle) << r.error;
  ClassSpace space;
  // The description names three classes; the higher count shows that the builder defines further
  // ones for the pieces it draws.
  EXPECT_GT(space.add(*r.bundle), 3u);
  EXPECT_EQ(r.bundle->root, "GameAlert");

  auto node = space.instantiate("GameAlert");
  auto* clip = dynamic_cast<Clip*>(node.get());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->totalFrames(), 3);
  EXPECT_EQ(clip->frameOfLabel("frame_down"), 3);
  EXPECT_DOUBLE_EQ(clip->width(), 400);
  EXPECT_NE(dynamic_cast<Button*>(clip->childByName("btn_yes")), nullptr);
  auto* title = dynamic_cast<TextBox*>(clip->childByName("txt_title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "标题");
  EXPECT_DOUBLE_EQ(title->boxWidth(), 380);
  const Node* point = clip->childByName("mc_gravityPoint");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ((Point{point->x(), point->y()}), (Point{20, 40}));
  // `mc_mark` spans frames 2 to 3, so a new clip, standing on frame 1, does not hold it. Moving to
  // frame 2 brings it in.
  EXPECT_EQ(clip->childByName("mc_mark"), nullptr);
  clip->gotoAndStop(2);
  EXPECT_NE(clip->childByName("mc_mark"), nullptr);
  EXPECT_NE(dynamic_cast<Clip*>(clip->childByName("mc_part")), nullptr);

  auto again = space.instantiate("GameAlert");
  EXPECT_NE(again, node) << "a new instance each time";
}

TEST(BundleBuilder, AClipWithoutBackgroundHasOnlyItsListedChildren) {
  const BundleResult r = readBundle(bundleToZip(buildBundle(R"({ "classes": [
    { "name": "Boxed", "children": [ { "name": "mc_a", "kind": "shape" }, { "name": "mc_b", "kind": "shape" } ] },
    { "name": "Bare", "background": false,
      "children": [ { "name": "mc_a", "kind": "shape" }, { "name": "mc_b", "kind": "shape" } ] } ] })")));
  ASSERT_TRUE(r.bundle) << r.error;
  ClassSpace space;
  space.add(*r.bundle);
  const auto boxed = space.instantiate("Boxed");
  const auto bare = space.instantiate("Bare");
  ASSERT_TRUE(boxed && bare);
  // The builder puts an unnamed background beneath the listed children, making 1 + 2 = 3 here. It
  // takes index 0, so code that counts or indexes children sees them shifted by one unless
  // `background` is false.
  EXPECT_EQ(boxed->asGroup()->numChildren(), 3u);
  EXPECT_EQ(boxed->asGroup()->childAt(0)->name(), "");
  ASSERT_EQ(bare->asGroup()->numChildren(), 2u);
  EXPECT_EQ(bare->asGroup()->childAt(0)->name(), "mc_a");
}

TEST(ClassSpace, LookupsNeverThrowAndTellKinds) {
  BundleResult r = readBundle(assettest::skinZip());
  ASSERT_TRUE(r.bundle);
  ClassSpace space;
  space.add(*r.bundle);
  EXPECT_FALSE(space.hasClass("NoSuchClass"));
  // An unknown name gives null instead of an exception, and so does asking for the picture of a
  // class that is a clip.
  EXPECT_EQ(space.instantiate("NoSuchClass"), nullptr);
  EXPECT_EQ(space.picture("NoSuchClass"), nullptr);
  EXPECT_TRUE(space.isClip("GameAlert"));
  EXPECT_FALSE(space.isPicture("GameAlert"));
  EXPECT_TRUE(space.isPicture("itemImages_1001"));
  EXPECT_EQ(space.picture("GameAlert"), nullptr);
  auto pic = space.picture("itemImages_1001");
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->width(), 50);
  EXPECT_EQ(pic->height(), 40);
  ASSERT_NE(pic->encoded(), nullptr);
  EXPECT_EQ(readPngSize(*pic->encoded())->width, 50);
  // Pointers are compared: repeated lookups share one picture, and the view made from the class
  // shows that same object. Nodes differ in this, as `instantiate` makes a new one per call.
  EXPECT_EQ(space.picture("itemImages_1001"), pic) << "one shared picture";
  auto view = std::dynamic_pointer_cast<BitmapView>(space.instantiate("itemImages_1001"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->pixmap(), pic);
}

TEST(ClassSpace, BattleSeesSharedClassesAndIsClearedAloneFirstDefinitionWins) {
  ClassSpaces spaces;
  // `A` is a shape in the first bundle and a clip in the second, so its kind afterwards tells
  // which definition was kept.
  auto first = readBundle(textBytes(R"({"symbols": {"A": {"kind": "shape"}, "Shared": {"kind": "clip"}}})"));
  auto second = readBundle(textBytes(R"({"symbols": {"A": {"kind": "clip"}, "B": {"kind": "clip"}}})"));
  ASSERT_TRUE(first.bundle && second.bundle);
  spaces.shared.add(*first.bundle);
  // The result counts classes newly defined. Of `A` and `B` only `B` is new, because the battle
  // space also looks in the shared one.
  EXPECT_EQ(spaces.battle.add(*second.bundle), 1u) << "A is already defined through the shared space";
  EXPECT_FALSE(spaces.battle.isClip("A"));
  EXPECT_TRUE(spaces.battle.hasClass("Shared"));
  EXPECT_TRUE(spaces.battle.hasClass("B"));
  // Lookup goes one way only: the shared space does not see battle classes.
  EXPECT_FALSE(spaces.shared.hasClass("B"));
  // Clearing drops the battle space's own classes and leaves the shared ones reachable through it.
  spaces.battle.clear();
  EXPECT_FALSE(spaces.battle.hasClass("B"));
  EXPECT_TRUE(spaces.battle.hasClass("Shared"));
}

TEST(Bundle, TimelineOfAManifestWithMovingInstances) {
  // Both entries use id 7, which marks them as one instance that moves: x is 1 on frame 1 and 9 on
  // frames 2 and 3. `Walk` states no kind and is read as a clip.
  auto r = readBundle(textBytes(R"({"symbols": {
      "Dot": {"kind": "shape", "fills": [{"width": 2, "height": 2, "color": "#ffffff"}]},
      "Walk": {"frames": 3, "instances": [
         {"id": 7, "name": "mc_foot", "symbol": "Dot", "from": 1, "to": 1, "x": 1},
         {"id": 7, "name": "mc_foot", "symbol": "Dot", "from": 2, "to": 3, "x": 9}]}}})"));
  ASSERT_TRUE(r.bundle) << r.error;
  ClassSpace space;
  space.add(*r.bundle);
  auto walk = std::dynamic_pointer_cast<Clip>(space.instantiate("Walk"));
  ASSERT_NE(walk, nullptr);
  Node* foot = walk->childByName("mc_foot");
  ASSERT_NE(foot, nullptr);
  EXPECT_EQ(foot->x(), 1);
  walk->gotoAndStop(3);
  // The same node must survive the jump, so a pointer taken on frame 1 stays good while the clip
  // lives and still holds the instance.
  EXPECT_EQ(walk->childByName("mc_foot"), foot);
  EXPECT_EQ(foot->x(), 9);
}

// `errorPart` need only occur somewhere in the error, which ties a case to its reason without
// fixing the full wording.
struct BadCase {
  const char* what;
  std::string manifest;
  const char* errorPart;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

// For a depth of 2 this gives `[[]]`. The brackets balance, so the text is valid JSON and only its
// depth can be objected to.
std::string deep(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// The text stays short, with 6 levels of 10 entries, while L1 makes 10 shapes, L2 100 and L6
// 1,000,000. A limit on manifest size would miss it; the nodes have to be counted through the
// references.
std::string fanOut() {
  // Each level holds ten of the next: 10^6 nodes for one instance.
  std::string s = R"({"symbols": {"L0": {"kind": "shape"})";
  for (int level = 1; level <= 6; ++level) {
    s += ", \"L" + std::to_string(level) + "\": {\"instances\": [";
    for (int i = 0; i < 10; ++i) {
      // Ids run from 0 to 9 within a level, so the manifest is not refused for placing one id
      // twice.
      s += std::string(i ? "," : "") + "{\"id\": " + std::to_string(i) + ", \"symbol\": \"L" + std::to_string(level - 1) + "\"}";
    }
    s += "]}";
  }
  return s + "}}";
}

class BadManifest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadManifest, IsRefusedWithAReason) {
  const BadCase& c = GetParam();
  // Pictures are looked for beside the manifest: one real PNG, one that is not.
  SiblingReader sibling = [](std::string_view path, std::size_t) -> std::optional<Bytes> {
    // A real 4 by 4 picture, so a case that declares another size fails on the comparison and not
    // on the file.
    if (path == "ok.png") return encodeSolidPng(4, 4, 0xFFFFFFFF);
    if (path == "fake.png") return textBytes("GIF89a not a png at all....");
    // Any other name counts as absent, which the missing picture case relies on.
    return std::nullopt;
  };
  BundleResult r = readBundle(textBytes(c.manifest), sibling);
  // A refusal gives no bundle at all, not one with the faulty parts left out.
  EXPECT_EQ(r.bundle, nullptr) << c.what;
  EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.what << ": " << r.error;
}

// Some cases depend on fine differences. Spans 1 to 2 and 2 to 3 of one id collide on frame 2. One
// id for `S` on frame 1 and `T` from frame 2 never collides, yet is refused because an id stands
// for one class throughout. The 8192 by 8192 picture is really 4 by 4, so the expected "too large"
// shows that the declared size is limited before it is compared with the file. A key point span
// needs five numbers, the first two being its frames, and spans must follow one another.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadManifest,
    ::testing::Values(
        BadCase{"not JSON", "{symbols", "not a JSON object"},
        BadCase{"nested too deep", "{\"symbols\": {}, \"x\": " + deep(40) + "}", "nested too deep"},
        BadCase{"no symbols", R"({"images": {}})", "no symbols"},
        BadCase{"a clip holding itself", R"({"symbols": {"A": {"instances": [{"id": 1, "symbol": "A"}]}}})", "cycle"},
        BadCase{"buttons holding each other",
                R"({"symbols": {"A": {"kind": "button", "up": "B"}, "B": {"kind": "button", "up": "A"}}})", "cycle"},
        BadCase{"an instance that would make a million nodes", fanOut(), "too many nodes"},
        BadCase{"zero frames", R"({"symbols": {"A": {"frames": 0}}})", "frames out of range"},
        BadCase{"too many frames", R"({"symbols": {"A": {"frames": 10001}}})", "frames out of range"},
        BadCase{"label past the end", R"({"symbols": {"A": {"frames": 2, "labels": {"x": 3}}}})", "label outside"},
        BadCase{"instance of an unknown class", R"({"symbols": {"A": {"instances": [{"id": 1, "symbol": "Z"}]}}})",
                "unknown class"},
        BadCase{"instance range past the frames",
                R"({"symbols": {"S": {"kind": "shape"}, "A": {"frames": 2, "instances": [{"id": 1, "symbol": "S", "to": 3}]}}})",
                "to out of range"},
        BadCase{"an instance placed twice on one frame",
                R"({"symbols": {"S": {"kind": "shape"}, "A": {"frames": 3, "instances": [{"id": 1, "symbol": "S", "from": 1, "to": 2}, {"id": 1, "symbol": "S", "from": 2, "to": 3}]}}})",
                "placed twice"},
        BadCase{"one id of two classes",
                R"({"symbols": {"S": {"kind": "shape"}, "T": {"kind": "shape"}, "A": {"frames": 2, "instances": [{"id": 1, "symbol": "S", "to": 1}, {"id": 1, "symbol": "T", "from": 2}]}}})",
                "two classes"},
        BadCase{"a number as text", R"({"symbols": {"S": {"kind": "shape", "fills": [{"x": "1"}]}}})", "not a number"},
        BadCase{"a coordinate out of range", R"({"symbols": {"S": {"kind": "shape", "fills": [{"x": 1e300}]}}})",
                "out of range"},
        BadCase{"an unknown kind", R"({"symbols": {"S": {"kind": "script"}}})", "unknown kind"},
        BadCase{"a picture path leaving the bundle",
                R"({"images": {"i": {"file": "../ok.png", "width": 4, "height": 4}}, "symbols": {}})", "leaves"},
        BadCase{"an absolute picture path",
                R"({"images": {"i": {"file": "/etc/ok.png", "width": 4, "height": 4}}, "symbols": {}})", "leaves"},
        BadCase{"a picture of another size than declared",
                R"({"images": {"i": {"file": "ok.png", "width": 5, "height": 4}}, "symbols": {}})", "size differs"},
        BadCase{"a picture too large to accept",
                R"({"images": {"i": {"file": "ok.png", "width": 8192, "height": 8192}}, "symbols": {}})", "too large"},
        BadCase{"a picture that is no PNG",
                R"({"images": {"i": {"file": "fake.png", "width": 4, "height": 4}}, "symbols": {}})", "not a PNG"},
        BadCase{"a missing picture",
                R"({"images": {"i": {"file": "gone.png", "width": 4, "height": 4}}, "symbols": {}})", "missing"},
        BadCase{"a picture class of an unknown image", R"({"symbols": {"P": {"kind": "picture", "image": "x"}}})",
                "names no image"},
        BadCase{"a root that is no class", R"({"root": "Nope", "symbols": {}})", "root names no class"},
        BadCase{"a control character in a class name", "{\"symbols\": {\"a\\u0001\": {}}}", "bad class name"},
        BadCase{"clip meta that is no object", R"({"symbols": {"A": {"meta": 3}}})", "bad meta"},
        BadCase{"a negative clip box", R"({"symbols": {"A": {"meta": {"width": -1}}}})", "width out of range"},
        BadCase{"a key point span of four numbers",
                R"({"symbols": {"A": {"frames": 2, "meta": {"points": {"mc_p": [[1, 2, 3, 4]]}}}}})", "bad key point span"},
        BadCase{"a key point past the frames",
                R"({"symbols": {"A": {"frames": 2, "meta": {"points": {"mc_p": [[1, 3, 0, 0, 0]]}}}}})", "out of order"},
        BadCase{"key point spans out of order",
                R"({"symbols": {"A": {"frames": 4, "meta": {"points": {"mc_p": [[3, 4, 0, 0, 0], [1, 2, 0, 0, 0]]}}}}})",
                "out of order"},
        BadCase{"a key point out of range",
                R"({"symbols": {"A": {"meta": {"points": {"mc_p": [[1, 1, 1e300, 0, 0]]}}}}})", "key point out of range"}),
    testsupport::CaseName());

// Battle timing reads clip boxes and key points from the manifest: the
// builder writes them as the timeline measures, and a manifest without them
// (an older bundle) gets the same numbers measured.
TEST(Bundle, ClipMetaIsWrittenByTheBuilderAndMeasuredWhenAbsent) {
  // `step` moves a point on every frame after the first, and `frames` limits `mc_late` to frames 3
  // and 4. The button is there to show that it gets no key point.
  const BuiltBundle built = buildBundle(R"({ "classes": [
    { "name": "Walk", "size": [80, 60], "frames": 4, "children": [
      { "name": "mc_gravityPoint", "kind": "point", "x": 30, "y": 50 },
      { "name": "mc_shootPoint", "kind": "point", "x": 70, "y": 10, "step": [-2, 1] },
      { "name": "mc_late", "kind": "point", "x": 5, "y": 5, "frames": [3, 4] },
      { "name": "btn_skip", "kind": "button", "x": 0, "y": 0 } ] } ] })");
  const BundleResult withMeta = readBundle(bundleToZip(built));
  ASSERT_TRUE(withMeta.bundle) << withMeta.error;
  const auto& def = withMeta.bundle->symbols.at("Walk")->clip;
  ASSERT_TRUE(def->meta()) << "the builder writes the metadata";
  const runtime::display::ClipMeta& meta = *def->meta();
  EXPECT_EQ(meta.width, 80);
  EXPECT_EQ(meta.height, 60);
  EXPECT_FALSE(meta.hasPoint("btn_skip")) << "only mc_ markers";
  struct Case {
    const char* name;
    int frame, flip;
    std::optional<runtime::display::Point> expected;
  };
  // On frame 3 the shoot point has moved two steps: 70 - 2 * 2 = 66 and 10 + 2 * 1 = 12. Flip 1
  // mirrors x in the clip width of 80, so 66 becomes 14 and the gravity point's 30 becomes 50,
  // while y is unchanged. A frame without the marker gives `std::nullopt`, not a point at zero.
  const Case cases[] = {
      {"mc_gravityPoint", 1, 0, runtime::display::Point{30, 50}},
      {"mc_gravityPoint", 4, 1, runtime::display::Point{50, 50}},
      {"mc_shootPoint", 3, 0, runtime::display::Point{66, 12}},
      {"mc_shootPoint", 3, 1, runtime::display::Point{14, 12}},
      {"mc_shootPoint", 3, 2, std::nullopt},
      {"mc_late", 2, 0, std::nullopt},
      {"mc_late", 3, 0, runtime::display::Point{5, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(meta.pointOn(c.name, c.frame, c.flip), c.expected) << c.name << " " << c.frame;
  EXPECT_EQ(meta.firstPoint("mc_late", 0), (runtime::display::Point{5, 5})) << "the first frame that has it";

  // The same manifest with its metadata taken out measures the same.
  auto manifest = nlohmann::json::parse(built.files.front().second);
  // Only the metadata goes; the timeline stays as it was, so the measuring below has the same
  // frames to work from.
  manifest["symbols"]["Walk"].erase("meta");
  BuiltBundle stripped = built;
  const std::string text = manifest.dump();
  // The manifest is the first file of a built bundle, which both the parsing above and this
  // replacement depend on.
  stripped.files.front().second = Bytes(text.begin(), text.end());
  const BundleResult without = readBundle(bundleToZip(stripped));
  ASSERT_TRUE(without.bundle) << without.error;
  const auto& old = without.bundle->symbols.at("Walk")->clip;
  // Reading does not fill in the gap: `meta()` stays null, and a caller that needs the numbers has
  // to call `ClipMeta::measure`.
  EXPECT_EQ(old->meta(), nullptr);
  const runtime::display::ClipMeta measured = runtime::display::ClipMeta::measure(old);
  EXPECT_EQ(measured.width, meta.width);
  // Builder and measurement must agree on every point and span, or timing would depend on which of
  // the two supplied the numbers.
  EXPECT_EQ(measured.points, meta.points);
}

TEST(BundleBuilder, StripsLayTheirCellsAtTheGamesPitch) {
  const BuiltBundle built = buildBundle(R"({ "classes": [
    { "name": "strip_X", "kind": "strip", "cells": 8, "size": [100, 80] } ] })");
  const BundleResult r = readBundle(bundleToZip(built));
  ASSERT_TRUE(r.bundle) << r.error;
  const auto& picture = r.bundle->symbols.at("strip_X")->picture();
  // Eight cells at a pitch of 101 make 8 * 101 = 808 pixels. Undoing it, 808 / 8 - 1 gives back
  // the described cell width of 100.
  EXPECT_EQ(picture->width(), 808) << "cell width = strip width / cells - 1";
  EXPECT_EQ(picture->height(), 80);
}

TEST(Bundle, DamagedZipsAreRefused) {
  Bytes zip = assettest::skinZip();
  // A zip keeps its directory of entries at the end, so the first half lacks it.
  Bytes truncated(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(zip.size() / 2));
  EXPECT_EQ(readBundle(truncated).bundle, nullptr);
  // This archive is sound as a zip; it is refused for lacking the manifest, and the error must
  // name that file.
  Bytes noManifest = writeZip({{"other.json", textBytes("{}")}});
  BundleResult r = readBundle(noManifest);
  EXPECT_EQ(r.bundle, nullptr);
  EXPECT_NE(r.error.find("manifest.json"), std::string::npos) << r.error;
  // Images of a manifest read without a way to its pictures.
  BundleResult lone = readBundle(textBytes(R"({"images": {"i": {"file": "ok.png", "width": 4, "height": 4}}, "symbols": {}})"));
  // Without a sibling reader the declared picture cannot be fetched, so the whole manifest is
  // refused rather than read with a gap.
  EXPECT_EQ(lone.bundle, nullptr);
}

TEST(Bundle, ConfinedPaths) {
  for (const char* ok : {"a.png", "images/a.png", "a/b/c.zip"}) EXPECT_TRUE(isConfinedPath(ok)) << ok;
  // The check goes by spelling alone: `a/../b` would stay inside and is still refused. Empty
  // steps, as in `a//b` and `a/`, are refused too, as are backslashes and drive or scheme
  // prefixes.
  for (const char* bad : {"", "/a", "../a", "a/../b", "a//b", "./a", "a\\b", "c:/a", "http://x/a", "a/"}) {
    EXPECT_FALSE(isConfinedPath(bad)) << bad;
  }
}

}  // namespace

namespace {

TEST(BundleBuilder, WrongDescriptionsAreRefusedWithTheirReason) {
  using runtime::assets::buildBundle;
  // The second text is a part of the message that must reach whoever wrote the description. Broken
  // JSON is reported as `std::invalid_argument` like the other mistakes, so callers need to catch
  // only that type for a wrong description.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"classes": [{"name": "A", "children": [{"name": "x", "class": "Nope"}]}]})", "unknown class Nope"},
      {R"({"classes": [{"name": "A", "color": "red"}]})", "colour"},
      {R"({"classes": [{"name": "A", "kind": "sound"}]})", "unknown kind"},
      {R"({"nothing": 1})", "no classes"},
      {"not json", "bundle description"},
  };
  for (const auto& [description, reason] : cases) {
    try {
      buildBundle(description);
      // Reached only if no exception came; without it a description wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << description;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace

namespace {

// Skin parts several bundles place live once, in a shared description that
// each includes: its classes come first, as if written in the bundle.
TEST(Bundle, IncludedDescriptionsLendTheirClassesOnce) {
  using runtime::assets::buildBundle;
  // Plays the file reader: it turns an include name into the text of that description, and throws
  // for a name it does not know.
  const auto parts = [](const std::string& name) -> std::string {
    if (name == "parts/Chat.json")
      return R"({ "classes": [ { "name": "ChatView", "size": [40, 20], "children": [
        { "name": "btn_send", "kind": "button", "x": 2, "y": 2, "size": [10, 10] } ] } ] })";
    // Includes another part in turn, which one of the refused cases below needs.
    if (name == "parts/Again.json") return R"({ "include": ["parts/Chat.json"], "classes": [] })";
    throw std::runtime_error("no " + name);
  };
  // `Hall` can place `ChatView` without defining it, since the included classes are put ahead of
  // its own.
  const auto built = buildBundle(R"({ "include": ["parts/Chat.json"], "classes": [
    { "name": "Hall", "size": [100, 80], "children": [ { "name": "mc_chat_view", "class": "ChatView", "x": 50, "y": 50 } ] } ] })",
                                 parts);
  const auto read = runtime::assets::readBundle(runtime::assets::bundleToZip(built));
  ASSERT_TRUE(read.bundle) << read.error;
  runtime::assets::ClassSpace space;
  space.add(*read.bundle);
  auto hall = std::dynamic_pointer_cast<runtime::display::Group>(space.instantiate("Hall"));
  ASSERT_NE(hall, nullptr);
  auto* view = dynamic_cast<runtime::display::Group*>(hall->childByName("mc_chat_view"));
  ASSERT_NE(view, nullptr);
  // Finding the button inside the placed view shows that the included class came with its
  // children, not as an empty shell of that name.
  EXPECT_NE(view->childByName("btn_send"), nullptr) << "the included class placed whole";

  struct Bad {
    const char* description;
    const char* why;
  };
  // An included class may not be defined again, even by the bundle that includes it. Includes go
  // one level deep, and even a single name has to be given in a list.
  for (const Bad& bad : {Bad{R"({ "include": ["parts/Chat.json"], "classes": [ { "name": "ChatView" } ] })", "defined twice"},
                         Bad{R"({ "include": ["parts/Again.json"], "classes": [] })", "includes again"},
                         Bad{R"({ "include": "parts/Chat.json", "classes": [] })", "a list of names"}}) {
    try {
      buildBundle(bad.description, parts);
      ADD_FAILURE() << bad.description;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(bad.why), std::string::npos) << e.what();
    }
  }
  // With no reader passed, an include is a mistake in the description and throws
  // `std::invalid_argument`.
  EXPECT_THROW(buildBundle(R"({ "include": ["parts/Chat.json"], "classes": [] })"), std::invalid_argument)
      << "no way to read it";
  // The reader's own exception comes through with its type unchanged. `std::runtime_error` is not
  // related to `std::invalid_argument`, so callers can tell a part that could not be read from a
  // description that is wrong.
  EXPECT_THROW(buildBundle(R"({ "include": ["parts/None.json"], "classes": [] })", parts), std::runtime_error);
}

}  // namespace
