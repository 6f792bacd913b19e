/*
 * Runs QXGameUi against a test stage and checks the effects where they land: the component
 * manager, the pop-up and tool-tip layers, the stage settings and the scroll messages. Screens are
 * opened by class name through a registry, so a class must be registered before it can be opened.
 * Alerts answer through a callback in a later event, which is why the tests call settle() before
 * they read the answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "runtime/display/TextBox.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXGameUi.h"
#include "ui/QXScrollMessage.h"

namespace {

using runtime::amf::Value;

class NoticeScreen : public QXComponent {};

class GameUi : public uitest::UiFixture {
 protected:
  QXGameUi ui{std::make_shared<QXTraceGameUi>()};
};

TEST_F(GameUi, OpensRegisteredClassesByNameOnly) {
  QXComponentClasses::instance().registerClass<NoticeScreen>("QXNoticeComponent");
  ui.openComponent("componentNotice", "QXNoticeComponent", Value::array({Value(1)}), false, "popup");
  auto screen = QXCompomentManager::getComponentById("componentNotice");
  // No settle() is needed in between: with no skin to load, the screen is there as soon as
  // openComponent() returns.
  ASSERT_TRUE(screen);
  EXPECT_NE(dynamic_cast<NoticeScreen*>(screen.get()), nullptr);
  EXPECT_EQ(screen->parent(), &stage->popUps());
  EXPECT_EQ(stage->popUpManager().modalCount(), 0u);  // opened non-modal, and it loads no skin
  ui.openComponent("componentOther", "QXNobodyRegisteredThis", Value(), true, "parent");
  EXPECT_FALSE(QXCompomentManager::hasComponent("componentOther"));
  // The second id was never opened; the list call has to pass over it.
  ui.closeComponentList({"componentNotice", "componentOther"});
  EXPECT_FALSE(QXCompomentManager::hasComponent("componentNotice"));
}

TEST_F(GameUi, TheStageSetUpLowersTheQualityAndLetsAWideStageSmooth) {
  stage->resize(1280, 720);
  // The stored flag is off so that the width alone can turn smoothing on. Once the stage is set
  // up, either one is enough: more than 960 wide, or the stored flag.
  QXSession::setBITMAP_SMOOTHING(false);
  EXPECT_EQ(stage->quality(), runtime::display::StageQuality::High);
  EXPECT_FALSE(QXSession::BITMAP_SMOOTHING()) << "no application on the stage yet: the stored flag";
  ui.setUpStage();
  EXPECT_EQ(stage->quality(), runtime::display::StageQuality::Low);
  EXPECT_TRUE(QXSession::BITMAP_SMOOTHING()) << "1280 pixels wide";
  stage->resize(960, 576);
  EXPECT_FALSE(QXSession::BITMAP_SMOOTHING()) << "960 is not wider than 960";
  QXSession::setBITMAP_SMOOTHING(true);
  EXPECT_TRUE(QXSession::BITMAP_SMOOTHING());
  // Tab moves nothing: the field keeps the focus and its text.
  auto field = std::make_shared<runtime::display::TextBox>();
  field->setInput(true);
  stage->application().addChild(field);
  // The field needs the focus before textInput(), which types into whatever holds it.
  stage->setFocus(field);
  stage->textInput("ab");
  stage->keyDown(9);
  EXPECT_EQ(&stage->focus(), field.get());
  EXPECT_EQ(field->text(), "ab");
}

TEST_F(GameUi, MessagesAlertsAndPopUpsGoToTheRealLayers) {
  // The message layers must exist before the first scrollWarn().
  ui.initMessageLayers();
  ui.scrollWarn("连接HTTP成功!");
  ASSERT_EQ(QXScrollMessage::lineCount(), 1u);
  EXPECT_EQ(QXScrollMessage::lineAt(0)->label->parent(), &stage->toolTips());
  // Without the "alert" row the address cannot be formed, and with the row
  // the skin file is missing: either way no modal dialog stays behind and the
  // caller hears an answer (a close).
  std::vector<int> answers;
  ui.showGameAlert(QXAlert::SYSTEM_DIALOG, "系统提示", "您确定要退出游戏？", [&](int code) { answers.push_back(code); });
  EXPECT_EQ(stage->popUpManager().count(), 0u);
  EXPECT_TRUE(answers.empty()) << "answered as a later event";
  settle();
  EXPECT_EQ(answers, std::vector<int>{QXAlert::NO});
  // With the row in place the dialog opens and stays modal while its skin is being fetched; the
  // failure shows only after settle().
  setPreloadRows("alert\talert.zip\t1\t2\n");
  ui.showGameAlert(QXAlert::SYSTEM_DIALOG, "系统提示", "您确定要退出游戏？", [&](int code) { answers.push_back(code); });
  EXPECT_EQ(stage->popUpManager().modalCount(), 1u);
  settle();  // no alert skin in this run: the dialog goes and the player is told
  EXPECT_EQ(stage->popUpManager().modalCount(), 0u);
  // The success message from the start of the test plus the one about the failed skin.
  EXPECT_EQ(QXScrollMessage::lineCount(), 2u);
  EXPECT_NE(QXScrollMessage::lineAt(1)->text, "assetLoadFailed") << "a readable text, not the key";
  EXPECT_EQ(answers, (std::vector<int>{QXAlert::NO, QXAlert::NO}));
  auto box = std::make_shared<runtime::display::Group>();
  box->graphics().beginFill(0xffffff);
  box->graphics().drawRect(0, 0, 200, 100);
  ui.addPopUp(box, true);
  // Centred on the 800 x 480 stage: (800 - 200) / 2 = 300 and (480 - 100) / 2 = 190.
  EXPECT_EQ(box->x(), 300);
  EXPECT_EQ(box->y(), 190);
  ui.removePopUp(*box);
  EXPECT_EQ(box->parent(), nullptr);
  EXPECT_EQ(stage->popUpManager().count(), 0u);
}

}  // namespace
