#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiLinkUi.h"
#include "enum/ComponentType.h"
#include "core/QXContext.h"
#include "core/IPlayerNotice.h"

namespace {

using runtime::amf::Value;
using uitest::find;

constexpr const char* kAlertSkin = R"({"classes":[{"name":"alert.GameAlert","size":[360,200],"alpha":0,"children":[
  {"name":"mc_systemDialog","class":"DialogKind"},
  {"name":"mc_rechargeDialog","class":"RechargeKind"},
  {"name":"mc_goldConsumption","class":"GoldKind"}]},
 {"name":"DialogKind","size":[360,200],"color":"#2d3e50","children":[
  {"name":"txt_title","kind":"text","x":20,"y":10,"size":[320,30],"text":"skin title"},
  {"name":"txt_content","kind":"text","x":20,"y":60,"size":[320,60],"text":"skin text"},
  {"name":"btn_yes","kind":"button","x":60,"y":140,"size":[90,36],"color":"#2e8b57"},
  {"name":"btn_no","kind":"button","x":210,"y":140,"size":[90,36],"color":"#a83232"}]},
 {"name":"RechargeKind","size":[360,200],"color":"#503e2d","children":[
  {"name":"txt_title","kind":"text","x":20,"y":10,"size":[320,30],"text":"充值"},
  {"name":"btn_recharge","kind":"button","x":60,"y":140,"size":[90,36]}]},
 {"name":"CheckBox","frames":2,"size":[24,24],"color":"#ffffff","labels":{"frame_selected":1,"frame_unselected":2},
  "children":[{"name":"mc_tick","kind":"clip","x":4,"y":4,"size":[16,16],"color":"#00aa00","frames":[1,1]}]},
 {"name":"GoldKind","size":[360,200],"color":"#3e2d50","children":[
  {"name":"txt_title","kind":"text","x":20,"y":10,"size":[320,30]},
  {"name":"txt_content","kind":"text","x":20,"y":50,"size":[320,30]},
  {"name":"txt_gold","kind":"text","x":20,"y":90,"size":[100,30]},
  {"name":"mc_checkBox","class":"CheckBox","x":20,"y":120},
  {"name":"btn_yes","kind":"button","x":60,"y":150,"size":[90,36]},
  {"name":"btn_no","kind":"button","x":210,"y":150,"size":[90,36]}]}]})";

class Alerts : public uitest::UiFixture {
 protected:
  Alerts() {
    setPreloadRows("alert\talert.zip\t1\t2\n");
    writeSkin("alert.zip", kAlertSkin);
  }
  std::vector<int> codes;
  QXAlert::Callback record() {
    return [this](int code) { codes.push_back(code); };
  }
  QXAlert& top() { return dynamic_cast<QXAlert&>(*stage->popUps().childAt(stage->popUps().numChildren() - 1)); }
  static Value prompt(bool notPrompt) {
    return Value::object({{"name", Value("buyEnergy")}, {"isNotPrompt", Value(notPrompt)}, {"labelField", Value("")}});
  }
  bool stored() const {
    Value v = QXSession::localCache()->getData("buyEnergy");
    return v.isObject() && v["isNotPrompt"].toBool();
  }
};

TEST_F(Alerts, KindsShowTheirTextsAndAnswerWithTheirCodes) {
  struct Case {
    std::string_view kind;
    const char* button;
    int code;
    const char* titleShown;
  };
  const Case cases[] = {{QXAlert::SYSTEM_DIALOG, "btn_yes", QXAlert::YES, "问题"},
                        {QXAlert::SYSTEM_DIALOG, "btn_no", QXAlert::NO, "问题"},
                        {QXAlert::RECHARGE_DIALOG, "btn_recharge", QXAlert::RECHARGE, "充值"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.button);
    codes.clear();
    QXAlert::showGameAlert(c.kind, "问题", "要离开战斗吗？", record());
    settle();
    QXAlert& dialog = top();
    ASSERT_NE(dialog.kindClip(), nullptr);
    EXPECT_EQ(dynamic_cast<runtime::display::TextBox*>(find(dialog, "txt_title"))->text(), c.titleShown);
    EXPECT_EQ(dialog.x(), (800 - dialog.width()) / 2);
    auto* button = find(dialog, c.button);
    click(*button);
    click(*button);  // a double click answers once
    EXPECT_EQ(codes, std::vector<int>{c.code});
    EXPECT_EQ(dialog.stage(), nullptr);
  }
}

TEST_F(Alerts, UnknownKindStaysEmptyUntilClosed) {
  QXAlert::showGameAlert("mc_noSuchKind", "t", "x", record());
  settle();
  EXPECT_EQ(top().kindClip(), nullptr);
  EXPECT_EQ(stage->popUpManager().modalCount(), 1u);
  QXAlert::closeGameAlert();
  EXPECT_EQ(stage->popUpManager().modalCount(), 0u);
}

TEST_F(Alerts, TwoDialogsAnswerSeparatelyAndOnlyTheNewestIsTracked) {
  std::vector<int> older, newer;
  QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, "a", "a", [&](int c) { older.push_back(c); });
  QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, "b", "b", [&](int c) { newer.push_back(c); });
  settle();
  auto& layer = stage->popUps();
  auto* first = dynamic_cast<QXAlert*>(layer.childAt(1));
  ASSERT_NE(first, nullptr);
  // The newer dialog's veil covers the older one: its button is pressed by a direct event.
  runtime::display::Event press(runtime::display::EventType::Click);
  stage->dispatch(*find(*first, "btn_yes"), press);
  EXPECT_EQ(older, std::vector<int>{QXAlert::YES});
  EXPECT_TRUE(newer.empty());
  EXPECT_EQ(stage->popUpManager().modalCount(), 1u);
  QXAlert::closeGameAlert();
  EXPECT_EQ(stage->popUpManager().modalCount(), 0u);
  EXPECT_TRUE(newer.empty());
}

TEST_F(Alerts, GoldPromptIsStoredUnlessTheBoxIsUnticked) {
  struct Case {
    int toggles;
    bool storedAfter;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.toggles);
    QXSession::localCache()->removeData("buyEnergy");
    QXAlert::showGameAlert(QXAlert::GOLD_CONSUMPTION, "花费", "购买体力", record(), {Value(20), prompt(false)});
    settle();
    QXAlert& dialog = top();
    EXPECT_TRUE(stored());  // ticked at once
    for (int i = 0; i < c.toggles; ++i) click(*find(dialog, "mc_checkBox"));
    click(*find(dialog, "btn_no"));
    EXPECT_EQ(stored(), c.storedAfter);
  }
}

TEST_F(Alerts, PromptAlreadyDeclinedAnswersYesAtOnce) {
  QXAlert::showGameAlert(QXAlert::GOLD_CONSUMPTION, "t", "x", record(), {Value(5), prompt(true)});
  EXPECT_EQ(codes, std::vector<int>{QXAlert::YES});
  EXPECT_EQ(stage->popUps().numChildren(), 0u);
  QXAlert::showGameAlert(QXAlert::GOLD_CONSUMPTION, "t", "x", {}, {Value(5), prompt(true)});
  EXPECT_EQ(stage->popUpManager().modalCount(), 1u);  // without a callback the dialog shows
}

class Scrolling : public uitest::UiFixture {
 protected:
  static double y(std::size_t i) { return QXScrollMessage::lineAt(i)->label->y(); }
};

TEST_F(Scrolling, EmptyTextsShowNothing) {
  QXScrollMessage::warn("");
  QXScrollMessage::normal("");
  EXPECT_EQ(QXScrollMessage::lineCount(), 0u);
  EXPECT_FALSE(QXScrollMessage::running());
}

TEST_F(Scrolling, LinesRiseSlowerByTwoPixelsPerLineAheadAndAtLeastOne) {
  for (int i = 0; i < 12; ++i) QXScrollMessage::normal("消息" + std::to_string(i));
  frames(1);
  // First step: 20 - 2 i, never under 1.
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(y(i), 350 - std::max(1.0, 20.0 - 2.0 * static_cast<double>(i)));
  }
  EXPECT_EQ(QXScrollMessage::lineAt(0)->label->x(), 400 - 3 * 24 / 2.0);
}

TEST_F(Scrolling, RepeatedTextRestartsItsLineInItsFirstStyle) {
  QXScrollMessage::warn("金币不足");
  QXScrollMessage::normal("其他");
  frames(5);
  EXPECT_LT(y(0), 350);
  QXScrollMessage::normal("金币不足");
  ASSERT_EQ(QXScrollMessage::lineCount(), 2u);
  EXPECT_EQ(QXScrollMessage::lineAt(1)->text, "金币不足");
  EXPECT_EQ(y(1), 350);
  EXPECT_EQ(QXScrollMessage::lineAt(1)->label->alpha(), 1);
  EXPECT_EQ(QXScrollMessage::lineAt(1)->type.textColor, QXScrollMessage::WARN.textColor);
}

TEST_F(Scrolling, LastFadedLineDetachesTheFrameHandler) {
  QXScrollMessage::warn("一行");
  frames(10);
  EXPECT_EQ(QXScrollMessage::lineAt(0)->status, QXScrollMessage::SHOWING);
  frames(200);
  EXPECT_EQ(QXScrollMessage::lineCount(), 0u);
  EXPECT_FALSE(QXScrollMessage::running());
  EXPECT_EQ(stage->toolTips().numChildren(), 0u);
}

}  // namespace

namespace {

class Notices : public uitest::UiFixture {};

class ArenaScreen : public QXComponent {};

TEST_F(Notices, CoreAndLinkMessagesReachTheRealScreens) {
  QXContext::current().playerNotice().showScrollWarning("askAllowCache");
  ASSERT_EQ(QXScrollMessage::lineCount(), 1u);
  EXPECT_EQ(QXScrollMessage::lineAt(0)->text, "askAllowCache");  // no table here: the key shows
  EXPECT_EQ(QXScrollMessage::lineAt(0)->type.textColor, QXScrollMessage::WARN.textColor);

  int waitClosed = 0;
  QXUiLinkUi link([&] { ++waitClosed; });
  link.scrollWarn("服务器异常");
  link.scrollWarn("");
  EXPECT_EQ(QXScrollMessage::lineCount(), 2u);
  link.closeWaitWindow();
  EXPECT_EQ(waitClosed, 1);
  QXCompomentManager::open<ArenaScreen>(ComponentType::COMPONENT_ARENA, Value::null(), true, "parent", false);
  QXCompomentManager::open<ArenaScreen>("keep", Value::null(), true, "parent", false);
  link.closeArenaScreen();
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_ARENA));
  QXCompomentManager::closeComponentList({"never", "keep"});
  EXPECT_FALSE(QXCompomentManager::hasComponent("keep"));
}

}  // namespace
