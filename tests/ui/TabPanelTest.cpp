#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXSubPanel.h"
#include "ui/QXTabPanel.h"

namespace {

using runtime::amf::Value;
using runtime::display::Group;
using uitest::find;

constexpr int kTabs = 8;

// Eight tabs, each a clip with its "btn_menu<i>" button, over a content area;
// `barExtra` adds children of the menu bar after the tabs.
std::string tabPanelSkin(const std::string& barExtra = "") {
  std::string classes;
  std::string tabs;
  for (int i = 0; i < kTabs; ++i) {
    const std::string n = std::to_string(i);
    classes += R"({"name":"Tab)" + n + R"(","frames":2,"size":[60,30],"labels":{"frame_normal":1,"frame_disabled":2},
      "children":[{"name":"btn_menu)" + n + R"(","kind":"button","x":5,"y":5,"size":[50,20]}]},)";
    tabs += std::string(i ? "," : "") + R"({"name":"mc_menu_)" + n + R"(","class":"Tab)" + n + R"(","x":)" +
            std::to_string(i * 64) + "}";
  }
  return R"({"classes":[)" + classes + R"({"name":"MenuBar","background":false,"children":[)" + tabs + barExtra + R"(]},
    {"name":"Container","size":[500,300],"color":"#222222"},
    {"name":"LoadingBar","size":[160,40],"color":"#888888","children":[{"name":"txt_tips","kind":"text","size":[160,40]}]},
    {"name":"TabPanel","size":[520,360],"color":"#334455","children":[
      {"name":"mc_menu_bar","class":"MenuBar"},
      {"name":"mc_container","class":"Container","x":10,"y":40},
      {"name":"btn_close","kind":"button","x":480,"y":330,"size":[30,20]}]}]})";
}

struct PageLog {
  int created = 0;
  int closed = 0;
  std::vector<int> updates;
};
PageLog* pageLog = nullptr;

class TestPage : public QXSubPanel {
 public:
  TestPage() {
    if (pageLog) ++pageLog->created;
  }
  void update(int index) override {
    if (pageLog) pageLog->updates.push_back(index);
  }
  void closeComponent() override {
    QXSubPanel::closeComponent();
    if (pageLog) ++pageLog->closed;
  }
};

class TestTabPanel : public QXTabPanel {
 public:
  TestTabPanel() {
    setAssetUrl("tabs.zip");
    setAssetName("TabPanel");
    setDataList({{QXSubPanelInfo::of<TestPage>(), "pageA", "PageA"},
                 {QXSubPanelInfo::of<TestPage>(), "pageA", "PageA"},
                 {QXSubPanelInfo::of<TestPage>(), "pageB", "PageB"}});
  }

 protected:
  void initializeView() override {
    if (data().isArray()) {
      initViewIndex = data()[0].toInt();
      initViewData = data()[1];
    }
    QXTabPanel::initializeView();
    QXCompomentManager::adjustComponentPosition(*this);
    if (afterInit) afterInit(*this);
  }

 public:
  // Runs while the first page is still loading.
  static inline std::function<void(TestTabPanel&)> afterInit;
};

class TabPanels : public uitest::UiFixture {
 protected:
  TabPanels() {
    pageLog = &log;
    setPreloadRows("pageA\tpageA.zip\t1\t2\npageB\tpageB.zip\t1\t2\n");
    writeSkin("tabs.zip", tabPanelSkin());
    writeSkin("pageA.zip", R"({"classes":[{"name":"PageA","size":[480,280],"color":"#556677"}]})");
    writeSkin("pageB.zip", R"({"classes":[{"name":"PageB","size":[480,280],"color":"#775566"}]})");
  }
  ~TabPanels() override {
    pageLog = nullptr;
    TestTabPanel::afterInit = nullptr;
  }

  std::shared_ptr<TestTabPanel> open(Value data = Value::array({Value(0), Value("first")})) {
    auto panel = QXCompomentManager::open<TestTabPanel>("tabs", std::move(data));
    settle();
    return panel;
  }
  Group& container(TestTabPanel& panel) { return dynamic_cast<Group&>(*find(*panel.mainClip(), "mc_container")); }
  void clickTab(TestTabPanel& panel, int i) { click(*find(*panel.mainClip(), "btn_menu" + std::to_string(i))); }
  runtime::display::Clip& tab(TestTabPanel& panel, int i) {
    return dynamic_cast<runtime::display::Clip&>(*find(*panel.mainClip(), "mc_menu_" + std::to_string(i)));
  }
  PageLog log;
};

TEST_F(TabPanels, FirstPageLoadsBehindTheWaitClipAndTakesItsPlace) {
  bool checked = false;
  TestTabPanel::afterInit = [&](TestTabPanel& loading) {
    checked = true;
    auto* wait = container(loading).childByName("loadingBar");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(dynamic_cast<runtime::display::TextBox&>(*find(*wait, "txt_tips")).text(), "opening");
    EXPECT_EQ(wait->x(), 500 / 2 - 160 / 4);  // a quarter of its width, as the art expects
    EXPECT_EQ(wait->y(), (300 - 40) / 2);
    EXPECT_FALSE(loading.subLoadComplete);
    clickTab(loading, 2);  // ignored while the page loads
    EXPECT_EQ(loading.viewIndex(), 0);
  };
  auto panel = open(Value::array({Value(0), Value("first")}));
  EXPECT_TRUE(checked);
  EXPECT_TRUE(panel->subLoadComplete);
  EXPECT_EQ(container(*panel).childByName("loadingBar"), nullptr);
  ASSERT_NE(container(*panel).childByName("mc_view"), nullptr);
  EXPECT_EQ(panel->currentSubPanel()->data().toText(), "first");
  EXPECT_EQ(tab(*panel, 0).currentLabel(), "frame_disabled");
  EXPECT_EQ(tab(*panel, 1).currentLabel(), "frame_normal");
  EXPECT_EQ(log.updates, std::vector<int>{0});
}

TEST_F(TabPanels, TabClicksByCase) {
  auto panel = open();
  auto firstPage = panel->currentSubPanel();
  struct Step {
    int tab;
    int viewIndex;
    int created;
    std::vector<int> updates;
  };
  // Shared skin: only update; no record: page stays with update; same tab: nothing.
  const Step steps[] = {{1, 1, 1, {0, 1}}, {3, 3, 1, {0, 1, 3}}, {3, 3, 1, {0, 1, 3}}, {7, 7, 1, {0, 1, 3, 7}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tab);
    clickTab(*panel, s.tab);
    EXPECT_EQ(panel->viewIndex(), s.viewIndex);
    EXPECT_EQ(log.created, s.created);
    EXPECT_EQ(log.updates, s.updates);
  }
  EXPECT_EQ(panel->currentSubPanel(), firstPage);
  EXPECT_EQ(firstPage->data().toText(), "first");  // a shared page keeps its data

  panel->setMenuItemEnable(2, false);
  clickTab(*panel, 2);  // hidden: not hit, not chosen
  EXPECT_EQ(panel->viewIndex(), 7);
  panel->setMenuItemEnable(2, true);
  clickTab(*panel, 2);  // another skin: the old page closes, a new one loads
  EXPECT_EQ(log.closed, 1);
  EXPECT_EQ(log.created, 2);
  settle();
  clickTab(*panel, 0);  // back: a new page, and the first page's data is not given again
  settle();
  EXPECT_EQ(log.created, 3);
  EXPECT_TRUE(panel->currentSubPanel()->data().isNull());
  EXPECT_EQ(container(*panel).numChildren(), 2u);  // background and one page clip
}

TEST_F(TabPanels, FirstIndexBeyondTheLastTabShowsTheLast) {
  auto panel = open(Value::array({Value(42)}));
  EXPECT_EQ(panel->viewIndex(), kTabs - 1);
}

TEST_F(TabPanels, EveryChildOfTheMenuBarCountsAsATab) {
  // A bar that also holds an unnamed piece of art has nine tabs by count, and
  // the ninth has no tab clip: a first index beyond them shows nothing.
  struct Case {
    const char* barExtra;
    int first;
    int shown;
    int pagesMade;
  };
  const Case cases[] = {
      {"", 42, kTabs - 1, 1},
      {R"(,{"name":"","kind":"shape","size":[520,2],"color":"#ffffff"})", 42, -1, 0},
      {R"(,{"name":"","kind":"shape","size":[520,2],"color":"#ffffff"})", kTabs - 1, kTabs - 1, 1},
  };
  for (const Case& c : cases) {
    log = {};
    sharedSpace().clear();  // the skin's classes as this case writes them
    writeSkin("tabs.zip", tabPanelSkin(c.barExtra));
    auto panel = open(Value::array({Value(c.first)}));
    EXPECT_EQ(panel->viewIndex(), c.shown) << c.barExtra << " " << c.first;
    EXPECT_EQ(log.created, c.pagesMade) << c.barExtra << " " << c.first;
    QXCompomentManager::close("tabs");
    settle();
  }
}

TEST_F(TabPanels, ClosingWhileThePageLoadsLeavesNoClipBehind) {
  std::shared_ptr<runtime::display::Node> area;
  TestTabPanel::afterInit = [&](TestTabPanel& loading) {
    area = container(loading).shared_from_this();
    QXCompomentManager::close("tabs");
  };
  open(Value::array({Value(0)}));
  EXPECT_EQ(log.closed, 1);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->asGroup()->childByName("mc_view"), nullptr);
  EXPECT_TRUE(log.updates.empty());
}

TEST_F(TabPanels, BtnCloseInsideThePanelClosesIt) {
  auto panel = open();
  click(*find(*panel->mainClip(), "btn_close"));
  EXPECT_FALSE(QXCompomentManager::hasComponent("tabs"));
  EXPECT_EQ(log.closed, 1);
}

// Closing drops the page, its clip, the main clip and the tab list.
TEST_F(TabPanels, ClosingDropsPageClipsAndTabs) {
  auto panel = open();
  ASSERT_TRUE(panel->mainClip());
  ASSERT_TRUE(panel->currentSubPanel());
  panel->closeComponent();
  EXPECT_FALSE(panel->mainClip());
  EXPECT_FALSE(panel->currentSubPanel());
  EXPECT_TRUE(panel->dataList().empty());
}

// A panel that goes while its page's clip is awaited, without being closed
// (its owner simply lets it go), leaves nothing on the bus that would reach it.
TEST_F(TabPanels, APanelThatGoesUnclosedLeavesNoWaitOnTheBus) {
  writeSkin("pageA.zip", R"({"classes":[]})");  // the page's class never comes
  auto panel = std::make_shared<TestTabPanel>();
  panel->setData(Value::array({Value(0), Value("first")}));
  panel->loadAsset();
  settle();
  ASSERT_TRUE(panel->currentSubPanel());
  EXPECT_FALSE(panel->subLoadComplete);
  panel.reset();
  auto stray = std::make_shared<runtime::display::Clip>(std::make_shared<runtime::display::ClipDef>(std::vector<runtime::display::InstanceDef>{}, std::vector<std::vector<runtime::display::Placement>>{std::vector<runtime::display::Placement>{}}, std::map<std::string, int, std::less<>>{}));
  QXFunctionManager::instance().executeFunction(QXBaseComponent::ASSET_LOAD_COMPLETE, stray);  // ASan: no use after free
}

}  // namespace
