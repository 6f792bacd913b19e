/*
 * Takes screens through their life, from QXCompomentManager::open through skin loading and clicks
 * to closing, and checks the hooks, the layers and the shared waiting bar. A recording screen
 * writes its steps into a journal owned by the fixture, so tests can compare their exact order.
 * Skins arrive only when the loop runs, so the state right after open differs from the state after
 * settle, and several tests check both. Tests keep their own shared pointer to a screen, so it can
 * still be examined after the manager has let it go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXLoadingProgressBar.h"
#include "ui/QXScrollMessage.h"

namespace {

using runtime::amf::Value;
using uitest::find;

// Points at the steps of the running fixture and is null otherwise, in which case note drops the
// step.
std::vector<std::string>* journal = nullptr;

void note(const std::string& step) {
  if (journal != nullptr) journal->push_back(step);
}

// A screen that writes down each step of its life.
class RecordingScreen : public QXBaseComponent {
 public:
  RecordingScreen() {
    setAssetUrl("panel.zip");
    setAssetName("TestPanel");
  }
  // Asks about the id panel, whatever id this screen was opened under, to show whether it is still
  // registered when the event goes out.
  void onCheckPopPanel() { note(std::string("checkPopPanel:") + (QXCompomentManager::hasComponent("panel") ? "open" : "gone")); }
  void onAssetLoaded(const std::shared_ptr<runtime::display::Clip>&) { note("assetLoadComplete"); }
  int clicks = 0;
  int overs = 0, outs = 0, keys = 0;

 protected:
  void registerCallBacks() override {
    note("registerCallBacks");
    QXFunctionManager::instance().registerFunction<&RecordingScreen::onCheckPopPanel>(QXGlobaldef::CHECK_POP_PANEL, this);
    QXFunctionManager::instance().registerFunction<&RecordingScreen::onAssetLoaded>(ASSET_LOAD_COMPLETE, this);
  }
  // Only the load handler goes here. The CHECK_POP_PANEL one stays registered, so it still runs
  // after this hook during a close, and the expected journals rely on that.
  void removeCallBacks() override {
    note("removeCallBacks");
    QXFunctionManager::instance().removeFunction<&RecordingScreen::onAssetLoaded>(ASSET_LOAD_COMPLETE, this);
  }
  void initializeView() override {
    QXBaseComponent::initializeView();
    note("initializeView:" + data()[0].toText());
  }
  void onMouseClick(Event& e) override {
    // The base handler must run, or btn_close would no longer close the screen. It runs first, so
    // clicks may be raised on a closed screen, kept alive by the test's shared pointer.
    QXBaseComponent::onMouseClick(e);
    ++clicks;
  }
  void onMouseOver(Event&) override { ++overs; }
  void onMouseOut(Event&) override { ++outs; }
  void onKeyboard(Event&) override { ++keys; }
};

// Has an address but no asset name, so its skin loads without giving it a main clip.
class EmptyNamedScreen : public QXBaseComponent {
 public:
  EmptyNamedScreen() { setAssetUrl("panel.zip"); }
  bool initialized = false;

 protected:
  void initializeView() override { initialized = true; }
};

class Screens : public uitest::UiFixture {
 protected:
  Screens() {
    journal = &steps;
    writeSkin("panel.zip", R"({"classes":[{"name":"TestPanel","size":[300,200],"color":"#335577","children":[
      {"name":"btn_close","kind":"button","x":260,"y":10,"size":[30,30],"color":"#aa0000"},
      {"name":"btn_ok","kind":"button","x":100,"y":150,"size":[80,30],"color":"#00aa00"}]}]})");
  }
  // Runs before steps is destroyed and before the base fixture's teardown, so a step noted later
  // cannot reach a dead vector.
  ~Screens() override { journal = nullptr; }
  std::vector<std::string> steps;
};

TEST_F(Screens, LifeRunsItsStepsInOrderAndCheckPopPanelStillSeesTheId) {
  auto screen = QXCompomentManager::open<RecordingScreen>("panel", Value::array({Value("first")}));
  ASSERT_TRUE(screen);
  EXPECT_TRUE(QXLoadingProgressBar::isOpen());
  EXPECT_FALSE(screen->isLoadComplete());  // the skin arrives in a later event
  settle();
  EXPECT_FALSE(QXLoadingProgressBar::isOpen());
  ASSERT_TRUE(screen->mainClip());
  QXCompomentManager::close("panel");
  EXPECT_FALSE(QXCompomentManager::hasComponent("panel"));
  // checkPopPanel:open comes last: the id stays registered until that event has gone out, though
  // removeCallBacks has run by then.
  EXPECT_EQ(steps, (std::vector<std::string>{"registerCallBacks", "assetLoadComplete", "initializeView:first",
                                             "removeCallBacks", "checkPopPanel:open"}));
  EXPECT_TRUE(screen->data().isNull());
  EXPECT_EQ(screen->getObject("TestPanel"), nullptr);  // off the stage: no more skin objects
}

TEST_F(Screens, OpenTwiceKeepsTheOldScreenAndData) {
  auto first = QXCompomentManager::open<RecordingScreen>("panel", Value::array({Value("old")}));
  auto other = QXCompomentManager::open<RecordingScreen>("other", Value::array({Value("x")}));
  // The id is taken, so this returns the screen already open, drops the new data and brings that
  // screen to the front.
  auto again = QXCompomentManager::open<RecordingScreen>("panel", Value::array({Value("new")}));
  EXPECT_EQ(first, again);
  EXPECT_EQ(again->data()[0].toText(), "old");
  auto& layer = stage->parentPopUps();
  EXPECT_EQ(layer.childAt(layer.numChildren() - 1), first.get());  // brought to front
  EXPECT_TRUE(QXCompomentManager::swapComponents("panel", "other"));
  EXPECT_FALSE(QXCompomentManager::swapComponents("panel", "never"));
}

TEST_F(Screens, SwappingScreensOfTheTwoLayersTradesTheirPlaces) {
  settle();
  // The last argument picks the layer, parentPopUps or popUps; the one before it makes the screen
  // modal.
  auto low = QXCompomentManager::open<RecordingScreen>("panel", Value::array({Value("a")}), true, "parent");
  auto high = QXCompomentManager::open<RecordingScreen>("high", Value::array({Value("b")}), false, "popup");
  settle();
  // Later entries can then come only from the swap. The settle before it also removes the waiting
  // bar, which would add to modalCount.
  steps.clear();
  EXPECT_TRUE(QXCompomentManager::swapComponents("panel", "high"));
  EXPECT_EQ(low->parent(), &stage->popUps());
  EXPECT_EQ(high->parent(), &stage->parentPopUps());
  EXPECT_TRUE(steps.empty()) << "neither screen left the stage";
  EXPECT_EQ(stage->popUpManager().modalCount(), 1u);
  // The veil sits one index below its screen, so it covers what is behind the screen but not the
  // screen.
  EXPECT_EQ(stage->popUps().childIndex(*low), stage->popUps().childIndex(*stage->popUps().childByName("modalWindow")) + 1)
      << "the modal screen's veil came with it";
  EXPECT_TRUE(QXCompomentManager::swapComponents("high", "panel")) << "and back";
  EXPECT_EQ(low->parent(), &stage->parentPopUps());
  QXCompomentManager::close("panel");
  EXPECT_EQ(stage->popUpManager().modalCount(), 0u);
  EXPECT_EQ(stage->popUps().numChildren(), 1u) << "only the other screen is left";
  EXPECT_FALSE(QXCompomentManager::swapComponents("panel", "high")) << "one of them is closed";
}

TEST_F(Screens, EmptyScreenSitsAtTheStageCentre) {
  // Without settle there is no skin and so no size, and the screen's origin itself lands on the
  // centre.
  auto screen = QXCompomentManager::open<RecordingScreen>("panel");
  EXPECT_EQ(screen->x(), 400);
  EXPECT_EQ(screen->y(), 240);
}

TEST_F(Screens, RechargeIdIsRefusedWithItsMessageEveryTime) {
  // The second round must end like the first, with one message line and not two.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(QXCompomentManager::open<RecordingScreen>(ComponentType::COMPONENT_RECHARGE), nullptr);
    EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_RECHARGE));
    ASSERT_EQ(QXScrollMessage::lineCount(), 1u);
    EXPECT_EQ(QXScrollMessage::lineAt(0)->text, "本次测试，充值暂未开放！");
  }
  EXPECT_TRUE(steps.empty());
}

TEST_F(Screens, CloseBeforeTheSkinArrivesLeavesTheLateArrivalWithoutEffect) {
  auto screen = QXCompomentManager::open<RecordingScreen>("panel", Value::array({Value("a")}));
  // Closed between request and arrival: the journal lacks assetLoadComplete and initializeView, so
  // the late skin is dropped.
  QXCompomentManager::close("panel");
  settle();
  EXPECT_EQ(steps, (std::vector<std::string>{"registerCallBacks", "removeCallBacks", "checkPopPanel:open"}));
  EXPECT_FALSE(screen->mainClip());
  EXPECT_FALSE(screen->isLoadComplete());
}

TEST_F(Screens, ClicksReachTheHooksAndBtnCloseClosesTheScreen) {
  auto screen = QXCompomentManager::open<RecordingScreen>("panel", Value::array({Value("a")}));
  settle();
  click(*find(*screen->mainClip(), "btn_ok"));
  EXPECT_EQ(screen->clicks, 1);
  EXPECT_TRUE(QXCompomentManager::hasComponent("panel"));
  click(*find(*screen->mainClip(), "btn_close"));
  EXPECT_FALSE(QXCompomentManager::hasComponent("panel"));
  EXPECT_EQ(stage->popUpManager().count(), 0u);  // the modal veil went with it
}

TEST_F(Screens, PointerAndKeysReachTheHooksUntilTheScreenCloses) {
  auto screen = QXCompomentManager::open<RecordingScreen>("panel", Value::array({Value("a")}));
  settle();
  auto& ok = *find(*screen->mainClip(), "btn_ok");
  const auto p = ok.localToGlobal({10, 10});
  stage->pointerMove(p.x, p.y);
  stage->pointerMove(1, 1);
  // Keys go to the focused node, so the button needs focus for the key to travel up to the
  // screen's hook.
  stage->setFocus(ok.shared_from_this());
  stage->keyDown(13);
  EXPECT_EQ(screen->overs, 1);
  EXPECT_EQ(screen->outs, 1);
  EXPECT_EQ(screen->keys, 1);
  auto clip = screen->mainClip();
  screen->closeComponent();  // handlers off; the clip stays where it is
  stage->keyDown(13);
  EXPECT_EQ(screen->keys, 1);
  EXPECT_EQ(screen->mainClip(), clip);
}

TEST_F(Screens, BtnCloseOfAnUnregisteredScreenChangesNothing) {
  auto screen = QXComponent::create<RecordingScreen>();
  // Put on the stage directly, so the manager knows no id for it. btn_close, clear and close then
  // find nothing to remove.
  stage->popUpManager().addPopUp(screen, false);
  screen->loadAsset();
  settle();
  click(*find(*screen->mainClip(), "btn_close"));
  EXPECT_EQ(screen->stage(), stage.get());
  QXCompomentManager::clear(*screen);
  QXCompomentManager::close("never");
  EXPECT_EQ(screen->stage(), stage.get());
}

TEST_F(Screens, ASecondArrivalReplacesTheMainClipWithLiveHandlers) {
  auto screen = QXCompomentManager::open<RecordingScreen>("panel", Value::array({Value("a")}));
  settle();
  auto old = screen->mainClip();
  screen->loadAsset();
  settle();
  ASSERT_TRUE(screen->mainClip());
  EXPECT_NE(screen->mainClip(), old);
  EXPECT_EQ(old->stage(), nullptr);
  EXPECT_EQ(screen->numChildren(), 1u);
  click(*find(*screen->mainClip(), "btn_ok"));
  // Exactly 1: handlers attached twice would count one click as two.
  EXPECT_EQ(screen->clicks, 1);
}

TEST_F(Screens, WaitingBarCreepsAndOnlyRises) {
  QXLoadingProgressBar::open();
  // The creep adds 1 percent per 1000 units of loop time, so 3000 gives 3.
  loop.advance(3000);
  EXPECT_EQ(QXLoadingProgressBar::percent(), 3);
  QXLoadingProgressBar::update(0.5);
  QXLoadingProgressBar::update(0.4);
  EXPECT_EQ(QXLoadingProgressBar::percent(), 50);
  loop.advance(30000);
  EXPECT_EQ(QXLoadingProgressBar::percent(), 50);  // the creep stops at 20 and never goes back
  QXLoadingProgressBar::close();
  // A second close finds no bar and changes nothing.
  QXLoadingProgressBar::close();
  EXPECT_EQ(stage->popUpManager().count(), 0u);
}

TEST_F(Screens, EmptyAssetNameInitialisesWithoutAMainClip) {
  int announced = 0;
  // A lambda has no object or method to identify it, so the address of a local fills both halves
  // of the id.
  QXFunctionManager::instance().registerFunction(QXBaseComponent::ASSET_LOAD_COMPLETE, QXFunctionId{&announced, &announced},
                                                 [&](const QXFunctionArgs&) { ++announced; });
  auto screen = QXCompomentManager::open<EmptyNamedScreen>("empty");
  settle();
  EXPECT_TRUE(screen->initialized);
  EXPECT_FALSE(screen->mainClip());
  EXPECT_EQ(announced, 0);
}

TEST_F(Screens, GetObjectWaitsForTheSkinAndMakesNewInstances) {
  auto screen = QXComponent::create<EmptyNamedScreen>();
  std::vector<std::string> got;
  // Before the skin arrives the call returns null and keeps the callback with its arguments, to be
  // run during settle.
  EXPECT_EQ(screen->getObject("TestPanel", [&](const std::vector<Value>& a) { got.push_back(a[0].toText()); },
                              {Value("late")}),
            nullptr);
  stage->popUpManager().addPopUp(screen, false);
  screen->loadAsset();
  settle();
  EXPECT_EQ(got, std::vector<std::string>{"late"});  // the pending callback ran after arrival
  auto a = screen->getObject("TestPanel");
  auto b = screen->getObject("TestPanel");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_THROW(screen->getObject("NoSuchClass"), std::invalid_argument);
}

TEST_F(Screens, OneArrivalClosesTheSharedWaitingBar) {
  writeSkin("slow.zip", R"({"classes":[{"name":"SlowPanel"}]})");
  std::shared_ptr<QXComponent> second;
  // Both flags start as the opposite of what is expected, so the checks fail if the handler never
  // runs.
  bool barOpen = true;
  bool secondLoaded = true;
  QXFunctionManager::instance().registerFunction(
      QXBaseComponent::ASSET_LOAD_COMPLETE, QXFunctionId{&barOpen, &barOpen}, [&](const QXFunctionArgs&) {
        barOpen = QXLoadingProgressBar::isOpen();
        secondLoaded = second->isLoadComplete();
      }, true);
  QXCompomentManager::open<RecordingScreen>("panel");
  second = QXCompomentManager::open("slow", [] {
    // Replaces the address and name set by the constructor before the manager starts the load.
    auto s = QXComponent::create<RecordingScreen>();
    s->setAssetUrl("slow.zip");
    s->setAssetName("SlowPanel");
    return s;
  });
  EXPECT_TRUE(QXLoadingProgressBar::isOpen());
  settle();
  // When the first skin arrived the bar was gone, the second screen still loading.
  EXPECT_FALSE(barOpen);
  EXPECT_FALSE(secondLoaded);
  EXPECT_TRUE(second->isLoadComplete());
}

TEST_F(Screens, ASkinThatCannotBeReadClosesTheScreenAndTellsThePlayer) {
  auto make = [] {
    auto s = QXComponent::create<EmptyNamedScreen>();
    s->setAssetUrl("missing.zip");
    return s;
  };
  QXCompomentManager::open("broken", make);
  EXPECT_EQ(stage->popUpManager().modalCount(), 2u);  // the screen and the waiting bar
  // The failed load takes down the bar, the screen's id and both veils, and leaves a single
  // message line.
  settle();
  EXPECT_FALSE(QXLoadingProgressBar::isOpen());
  EXPECT_FALSE(QXCompomentManager::hasComponent("broken"));
  EXPECT_EQ(stage->popUpManager().modalCount(), 0u);
  ASSERT_EQ(QXScrollMessage::lineCount(), 1u);
  EXPECT_EQ(QXScrollMessage::lineAt(0)->text, "资源加载失败，请稍后再试");
}

TEST_F(Screens, AssetIdWinsOverTheArgumentAndNoAddressStartsNothing) {
  // The first column is the id, the second the archive. nothere.zip is never written, so a load
  // through the argument could not complete.
  setPreloadRows("screenA\tpanel.zip\t1\t2\nalert\tnothere.zip\t1\t2\n");
  auto screen = QXComponent::create<RecordingScreen>();
  // Clears the constructor's panel.zip, or the load could succeed by address and prove nothing
  // about the id.
  screen->setAssetUrl("");
  screen->setAssetId("screenA");
  stage->popUpManager().addPopUp(screen, false);
  screen->loadAsset("alert");
  settle();
  EXPECT_TRUE(screen->isLoadComplete());

  auto none = QXComponent::create<EmptyNamedScreen>();
  none->setAssetUrl("");
  none->loadAsset();
  settle();
  EXPECT_FALSE(none->isLoadComplete());
  auto unknown = QXComponent::create<EmptyNamedScreen>();
  unknown->setAssetUrl("");
  // With no address and no id loadAsset returns quietly; an id that has no row throws.
  unknown->setAssetId("noRow");
  EXPECT_THROW(unknown->loadAsset(), std::runtime_error);
}

}  // namespace

TEST_F(Screens, WaitingBarUncoversItsTrackAndTheMarkerRidesTheMaskEdge) {
  // Has to come before open, since the parts looked up below belong to this skin.
  addShared(R"({"classes":[{"name":"LoadingProgressBar","size":[300,60],"color":"#333333","children":[
    {"name":"txt_percent","kind":"text","x":120,"y":5,"size":[60,20],"text":"0%"},
    {"name":"mc_wide","kind":"clip","x":10,"y":34,"size":[280,12],"color":"#f0c040"},
    {"name":"mc_mask","kind":"clip","x":10,"y":34,"size":[280,12],"color":"#ffffff"},
    {"name":"mc_rabbit","kind":"clip","x":0,"y":22,"size":[20,20],"color":"#ffffff"}]}]})");
  auto& bar = QXLoadingProgressBar::open();
  auto* label = dynamic_cast<runtime::display::TextBox*>(find(bar, "txt_percent"));
  runtime::display::Node* mask = find(bar, "mc_mask");
  runtime::display::Node* marker = find(bar, "mc_rabbit");
  ASSERT_TRUE(label != nullptr && mask != nullptr && marker != nullptr);
  // The track shows only where the mask lies over it, so sliding the mask right uncovers it from
  // the left.
  EXPECT_EQ(find(bar, "mc_wide")->mask().get(), mask);
  struct Case {
    double fraction;
    const char* text;
    double maskX;
  };
  // mask x = track x - mask width + fraction x track width; marker x = mask x + mask width - 10 - 10
  const Case cases[] = {{0, "0%", -270}, {0.25, "25%", -200}, {0.2, "25%", -200}, {1, "100%", 10}, {1.5, "100%", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    QXLoadingProgressBar::update(c.fraction);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_DOUBLE_EQ(mask->x(), c.maskX);
    EXPECT_DOUBLE_EQ(marker->x(), c.maskX + 280 - 20);
  }
  QXLoadingProgressBar::close();
}
