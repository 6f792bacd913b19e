/*
 * Covers what the player is told and asked: modal dialogs, message lines that rise and fade, and
 * core warnings that end up as such lines. The dialog tests show an alert, let its skin settle,
 * press a button by name and compare the codes its callback recorded. The line tests step frames
 * and read position, style and status from QXScrollMessage. The last test follows a warning from
 * the core notice interface to a line, with and without a text table, and then closes screens by a
 * list of names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IPlayerNotice.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "tests/ui/AlertSkin.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"

namespace {

using runtime::amf::Value;
using uitest::find;

class Alerts : public uitest::UiFixture {
 protected:
  Alerts() {
    setPreloadRows("alert\talert.zip\t1\t2\n");
    writeSkin("alert.zip", uitest::kAlertSkin);
  }
  // Answers in the order they came, so a test can check both the code and how often the callback
  // ran.
  std::vector<int> codes;
  // The callback holds a pointer to the fixture and must not be called after the test has ended.
  QXAlert::Callback record() {
    return [this](int code) { codes.push_back(code); };
  }
  // The newest dialog is the last child of the pop-up layer. Call this only while one is open:
  // with no children the index would be out of range.
  QXAlert& top() { return dynamic_cast<QXAlert&>(*stage->popUps().childAt(stage->popUps().numChildren() - 1)); }
  // Has the same shape as the cached entry, and its name is the key that stored() reads.
  static Value prompt(bool notPrompt) {
    return Value::object({{"name", Value("buyEnergy")}, {"isNotPrompt", Value(notPrompt)}, {"labelField", Value("")}});
  }
  // After removeData there is no object under the key, so the type is checked before the flag; a
  // missing entry counts as not stored.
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
  // The recharge dialog shows its own title and ignores the "问题" passed in, while the system
  // dialog shows the caller's.
  const Case cases[] = {{QXAlert::SYSTEM_DIALOG, "btn_yes", QXAlert::YES, "问题"},
                        {QXAlert::SYSTEM_DIALOG, "btn_no", QXAlert::NO, "问题"},
                        {QXAlert::RECHARGE_DIALOG, "btn_recharge", QXAlert::RECHARGE, "充值"}};
  int popChecks = 0;
  // The counter's address serves as the identity of this registration.
  QXFunctionManager::instance().registerFunction(QXGlobaldef::CHECK_POP_PANEL, QXFunctionId{&popChecks, &popChecks},
                                                 [&](const QXFunctionArgs&) { ++popChecks; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.button);
    codes.clear();
    // The handler stays registered through all cases, so the count must start again for each.
    popChecks = 0;
    QXAlert::showGameAlert(c.kind, "问题", "要离开战斗吗？", record());
    settle();
    auto held = top().shared_from_this();  // kept past its removal for the checks below
    QXAlert& dialog = top();
    ASSERT_NE(dialog.kindClip(), nullptr);
    EXPECT_EQ(dynamic_cast<runtime::display::TextBox*>(find(dialog, "txt_title"))->text(), c.titleShown);
    // Centred on a stage 800 wide.
    EXPECT_EQ(dialog.x(), (800 - dialog.width()) / 2);
    auto* button = find(dialog, c.button);
    click(*button);
    click(*button);  // a double click answers once
    EXPECT_EQ(codes, std::vector<int>{c.code});
    EXPECT_EQ(dialog.stage(), nullptr);
    EXPECT_EQ(popChecks, 1);  // leaving the stage runs "checkPopPanel" once
  }
}

TEST_F(Alerts, UnknownKindStaysEmptyUntilClosed) {
  QXAlert::showGameAlert("mc_noSuchKind", "t", "x", record());
  settle();
  EXPECT_EQ(top().kindClip(), nullptr);
  // A dialog of an unknown kind still blocks the game as a modal pop-up although it shows nothing,
  // so it has to be closed from code.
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
  // Each dialog lies above its own veil, so the layer holds veil, older dialog, veil, newer
  // dialog, and index 1 is the older one.
  auto* first = dynamic_cast<QXAlert*>(layer.childAt(1));
  ASSERT_NE(first, nullptr);
  // The newer dialog's veil covers the older one: its button is pressed by a direct event.
  runtime::display::Event press(runtime::display::EventType::Click);
  stage->dispatch(*find(*first, "btn_yes"), press);
  EXPECT_EQ(older, std::vector<int>{QXAlert::YES});
  EXPECT_TRUE(newer.empty());
  EXPECT_EQ(stage->popUpManager().modalCount(), 1u);
  // Answering the older dialog must not make the manager forget the newer one: this call still
  // finds it. Closing from code removes the dialog without running its callback.
  QXAlert::closeGameAlert();
  EXPECT_EQ(stage->popUpManager().modalCount(), 0u);
  EXPECT_TRUE(newer.empty());
}

TEST_F(Alerts, GoldPromptIsStoredOnlyWithYesAndATickedBox) {
  struct Case {
    int toggles;
    const char* answer;
    bool storedAfter;
  };
  // The box starts ticked, so an even number of clicks leaves it ticked and an odd number clears
  // it. Two clicks and yes store the choice, one click and yes do not, and no stores nothing even
  // with a ticked box.
  for (const Case c : {Case{0, "btn_yes", true}, Case{1, "btn_yes", false}, Case{2, "btn_yes", true},
                       Case{3, "btn_yes", false}, Case{0, "btn_no", false}, Case{2, "btn_no", false}}) {
    SCOPED_TRACE(std::to_string(c.toggles) + c.answer);
    // An earlier case may have stored true, which would spoil the checks made before the answer.
    QXSession::localCache()->removeData("buyEnergy");
    QXAlert::showGameAlert(QXAlert::GOLD_CONSUMPTION, "花费", "购买体力", record(), {Value(20), prompt(false)});
    settle();
    auto held = top().shared_from_this();  // kept past its removal for the checks below
    QXAlert& dialog = top();
    EXPECT_FALSE(stored());  // showing the dialog stores nothing
    for (int i = 0; i < c.toggles; ++i) click(*find(dialog, "mc_checkBox"));
    EXPECT_FALSE(stored());  // nor does the box
    click(*find(dialog, c.answer));
    EXPECT_EQ(stored(), c.storedAfter);
  }
}

TEST_F(Alerts, PromptAlreadyDeclinedAnswersYesAtOnce) {
  // There is no settle() before the check: the callback must already have run with YES when the
  // call returns, and no dialog is made.
  QXAlert::showGameAlert(QXAlert::GOLD_CONSUMPTION, "t", "x", record(), {Value(5), prompt(true)});
  EXPECT_EQ(codes, std::vector<int>{QXAlert::YES});
  EXPECT_EQ(stage->popUps().numChildren(), 0u);
  // With nobody to receive the YES, the stored choice cannot be applied for the caller, so the
  // question is asked after all.
  QXAlert::showGameAlert(QXAlert::GOLD_CONSUMPTION, "t", "x", {}, {Value(5), prompt(true)});
  EXPECT_EQ(stage->popUpManager().modalCount(), 1u);  // without a callback the dialog shows
}

class Scrolling : public uitest::UiFixture {
 protected:
  // Lines start at 350 and rise, so a smaller value means further up. The index must be below
  // lineCount().
  static double y(std::size_t i) { return QXScrollMessage::lineAt(i)->label->y(); }
};

TEST_F(Scrolling, EmptyTextsShowNothing) {
  QXScrollMessage::warn("");
  QXScrollMessage::normal("");
  EXPECT_EQ(QXScrollMessage::lineCount(), 0u);
  // Empty texts must not start the frame handler either.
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
  // "消息0" has three characters of 24 pixels, so it is 72 wide and starts at 400 - 36 = 364.
  EXPECT_EQ(QXScrollMessage::lineAt(0)->label->x(), 400 - 3 * 24 / 2.0);
}

TEST_F(Scrolling, LabelsAreCentredByTheirLength) {
  struct Case {
    std::string text;
    double width;
  };
  // The width is 24 per character, not per byte: four Chinese characters give 96. Forty letters
  // give 960, so that label starts at 400 - 480 = -80.
  const Case cases[] = {{"ab", 48}, {"金币不足", 96}, {std::string(40, 'x'), 960}};
  for (const Case& c : cases) QXScrollMessage::normal(c.text);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].text);
    const auto& label = *QXScrollMessage::lineAt(i)->label;
    EXPECT_EQ(label.boxWidth(), cases[i].width);
    EXPECT_EQ(label.x(), 400 - cases[i].width / 2);  // a long one reaches past both edges
    EXPECT_EQ(label.y(), 350);
    EXPECT_FALSE(label.mouseEnabled());
  }
}

TEST_F(Scrolling, RepeatedTextRestartsItsLineInItsFirstStyle) {
  QXScrollMessage::warn("金币不足");
  QXScrollMessage::normal("其他");
  frames(5);
  EXPECT_LT(y(0), 350);
  QXScrollMessage::normal("金币不足");
  // The repeated text does not add a third line. Its old line moves behind the other one and
  // starts again from the bottom at full opacity.
  ASSERT_EQ(QXScrollMessage::lineCount(), 2u);
  EXPECT_EQ(QXScrollMessage::lineAt(1)->text, "金币不足");
  EXPECT_EQ(y(1), 350);
  EXPECT_EQ(QXScrollMessage::lineAt(1)->label->alpha(), 1);
  // The line keeps the warning colour it was first shown with, although the repeat asked for the
  // normal style.
  EXPECT_EQ(QXScrollMessage::lineAt(1)->type.textColor, QXScrollMessage::WARN.textColor);
}

TEST_F(Scrolling, LastFadedLineDetachesTheFrameHandler) {
  QXScrollMessage::warn("一行");
  frames(10);
  EXPECT_EQ(QXScrollMessage::lineAt(0)->status, QXScrollMessage::SHOWING);
  // Long enough for the line to finish rising and fading; the last line to go must also stop the
  // frame handler and leave no label in the tool-tip layer.
  frames(200);
  EXPECT_EQ(QXScrollMessage::lineCount(), 0u);
  EXPECT_FALSE(QXScrollMessage::running());
  EXPECT_EQ(stage->toolTips().numChildren(), 0u);
}

}  // namespace

namespace {

class Notices : public uitest::UiFixture {};

// An empty screen is enough here, since the test only asks whether a component is open.
class ArenaScreen : public QXComponent {};

TEST_F(Notices, CoreWarningsRiseAndListsCloseOnlyOpenScreens) {
  QXContext::current().playerNotice().showScrollWarning("askAllowCache");
  ASSERT_EQ(QXScrollMessage::lineCount(), 1u);
  EXPECT_EQ(QXScrollMessage::lineAt(0)->text, "askAllowCache");  // no table here: the key shows
  EXPECT_EQ(QXScrollMessage::lineAt(0)->type.textColor, QXScrollMessage::WARN.textColor);
  // Installs a small tab-separated table with a header row and one message. The same key now gives
  // the table's text, so the lookup is made at the time of each warning.
  QXTemplateDataManager::instance()->localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
      tables::TableBytes{"id\tmessageValue\naskAllowCache\t请允许本地缓存\n"}, nullptr);
  QXContext::current().playerNotice().showScrollWarning("askAllowCache");
  // The translated text differs from the key shown before, so it gets a line of its own and does
  // not restart the first.
  ASSERT_EQ(QXScrollMessage::lineCount(), 2u);
  EXPECT_EQ(QXScrollMessage::lineAt(1)->text, "请允许本地缓存");

  QXCompomentManager::open<ArenaScreen>(ComponentType::COMPONENT_ARENA, Value::null(), true, "parent", false);
  QXCompomentManager::open<ArenaScreen>("keep", Value::null(), true, "parent", false);
  // "never" was not opened and is passed over without stopping the rest of the list, while "keep"
  // is not listed and stays open.
  QXCompomentManager::closeComponentList({"never", std::string(ComponentType::COMPONENT_ARENA)});
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_ARENA));
  EXPECT_TRUE(QXCompomentManager::hasComponent("keep"));
  QXCompomentManager::closeComponentList({"never", "keep"});
  EXPECT_FALSE(QXCompomentManager::hasComponent("keep"));
}

}  // namespace
