/*
 * Opens the task dialog with a finished task and a frame label, clicks or hovers its parts, and
 * checks what it shows, announces and requests. The fixture listens to the dialog's events and
 * writes them to keys in order of arrival, while requests are caught in sent. The label given at
 * opening picks between a frame with the task's texts and one with its awards. Closing goes
 * through a button, and the event that follows carries the task line, or null when the dialog was
 * opened without data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXFunctionScope.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/screens/QXLineTaskInfoComponent.h"
#include "features/rewards/screens/TaskScreenClasses.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/TextBox.h"
#include "data/QXLocalMessage.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXToolTip.h"

namespace {

using namespace mainscenetest;
using Dialog = QXLineTaskInfoComponent;
using Line = std::shared_ptr<QXSingleTaskLineInfo>;

// The main line's first task, finished: "通过关卡" the first tollgate, gift 1001.
Value finishedFirstTask() {
  return Value::object({{"lineId", 1}, {"nowStep", 0}, {"taskComplete", -16}, {"taskId", 1}, {"value", 0}});
}

class LineTaskDialog : public MainSceneFixture {
 protected:
  // The gift table and message texts are loaded from the content, so the texts compared below come
  // from real rows. Sender and listeners are in place before a dialog opens, since opening it
  // already announces an event.
  LineTaskDialog() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.giftLoader, "gift_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    for (std::string_view key : {Dialog::TASK_VIEW_OPEN, Dialog::AWARD_OR_CLOSE_EXECUTED})
      listen.registerFunction(key, QXFunctionId{&tag_, &tag_}, [this, key](const QXFunctionArgs& args) {
        const auto line = args.get<Line>(0);
        // A null line is recorded as "null" and not skipped, so an event without data can still be
        // told from no event.
        keys.push_back(std::string(key) + ":" + (line ? std::to_string(line->lineId) : std::string("null")));
      });
    listen.registerFunction(QXGlobaldef::MAIN_MENU_ADDED, QXFunctionId{&tag_, &tag_},
                            [this](const QXFunctionArgs&) { keys.emplace_back(QXGlobaldef::MAIN_MENU_ADDED); });
    writeSkin("TaskNPCDialog.zip", testsupport::sourceFile("content/bundles/TaskNPCDialog.json"));
    writeSkin("ToolTipAsset.zip", testsupport::sourceFile("content/bundles/ToolTipAsset.json"));
    setScreenRows("TaskNPCDialog\tTaskNPCDialog.zip\t1\t2\nToolTipAsset\tToolTipAsset.zip\t1\t2\n");
    TaskScreenClasses::registerAll();
  }

  // The parameters go in as an array, first the task and then the frame label. The returned
  // pointer does not own the dialog and is not to be used after a button has closed it.
  Dialog* open(std::string_view label) {
    QXCompomentManager::open(ComponentType::COMPONENT_LINE_TASK_INFO,
                             *QXComponentClasses::instance().find("QXLineTaskInfoComponent"),
                             Value::array({finishedFirstTask(), Value(std::string(label))}));
    settle();
    return dynamic_cast<Dialog*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_LINE_TASK_INFO).get());
  }
  static runtime::display::Node* part(const Dialog& dialog, std::string_view name) {
    return uitest::find(*dialog.mainClip(), name);
  }
  static std::string html(const Dialog& dialog, std::string_view name) {
    auto* box = dynamic_cast<runtime::display::TextBox*>(part(dialog, name));
    return box ? box->htmlText() : std::string("<none>");
  }
  // Aims at the middle of the node. The box is measured in the node's own space, so its centre
  // must be converted to stage coordinates before the pointer moves there.
  void hover(const runtime::display::Node& node) {
    const auto box = node.bounds(nullptr);
    const auto p = node.localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
    stage->pointerMove(p.x, p.y);
    settle();
  }

  const char tag_ = 0;
  QXFunctionScope listen;
  std::vector<std::string> keys;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

struct ButtonCase {
  const char* label;
  const char* button;
  bool asksAward;
  std::vector<std::string> keys;  // from the open on
};

// Each of these buttons closes the dialog and announces it once. What differs is the rest:
// btn_task_close brings the main menu back before the closing event, and btn_award is alone in
// sending a request, with the line's id.
TEST_F(LineTaskDialog, EachButtonClosesTheDialogAndAnnouncesIt) {
  const ButtonCase cases[] = {
      {"frame_info", "sbtn_close", false, {"taskViewOpen:1", "awardOrCloseExecuted:1"}},
      {"frame_info", "btn_task_close", false, {"taskViewOpen:1", "mainMenuAdded", "awardOrCloseExecuted:1"}},
      {"frame_award", "btn_award", true, {"taskViewOpen:1", "awardOrCloseExecuted:1"}},
      {"frame_award", "btn_task_close", false, {"taskViewOpen:1", "mainMenuAdded", "awardOrCloseExecuted:1"}},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.button);
    // Cleared before the open, because the opening event is the first entry expected in every row.
    keys.clear();
    sent.clear();
    Dialog* dialog = open(c.label);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->mainClip());
    EXPECT_EQ(dialog->mainClip()->currentLabel(), c.label);
    ASSERT_NE(part(*dialog, c.button), nullptr);
    click(*part(*dialog, c.button));
    EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_LINE_TASK_INFO));
    EXPECT_EQ(keys, c.keys);
    // An ASSERT, since the entry is read just below and must exist.
    ASSERT_EQ(sent.size(), c.asksAward ? 1u : 0u);
    if (c.asksAward) {
      EXPECT_EQ(sent[0].first, QXUpwardProtocol::TASK_AWARD);
      EXPECT_EQ(sent[0].second["lineId"].toInt(), 1);
    }
  }
}

// The award button exists in this frame too, although the award list does not; its position on the
// stage is fixed here because something outside the dialog points at it.
TEST_F(LineTaskDialog, TheTaskFrameDescribesTheTask) {
  Dialog* dialog = open(Dialog::FRAME_INFO);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->line());
  EXPECT_EQ(dialog->line()->taskId, 1);
  EXPECT_EQ(html(*dialog, "txt_task_name"), "<b>初入森林</b>");
  EXPECT_EQ(html(*dialog, "txt_task_target"), "<b>通过关卡第一章 森林入口</b>");
  EXPECT_EQ(html(*dialog, "txt_task_description"), "<font face='WenQuanYi Zen Hei'>完成第一场战斗</font>");
  EXPECT_NE(part(*dialog, "loader_task_icon"), nullptr);
  EXPECT_EQ(part(*dialog, "mc_award_list"), nullptr) << "the award list belongs to the other frame";
  const auto award = part(*dialog, "btn_award")->localToGlobal({0, 0});
  EXPECT_EQ(award.x, 310) << "the guide's arrow points at the award button";
  EXPECT_EQ(award.y, 373);
  writeScreenshot("line_task_dialog_info.png");
}

TEST_F(LineTaskDialog, TheAwardFrameListsTheGiftKeepsItAndNamesEachEntryOnHover) {
  // Emptied first, so that a list found afterwards must come from this dialog and not from an
  // earlier one.
  QXSession::awards() = Value::null();
  Dialog* dialog = open(Dialog::FRAME_AWARD);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(html(*dialog, "txt_task_name"), "<b>初入森林</b>");
  EXPECT_EQ(part(*dialog, "txt_task_target"), nullptr) << "the task texts belong to the other frame";
  // A reference to the session's value, not a copy: the checks below compare the dialog's texts
  // with the list as it is kept.
  const Value& kept = QXSession::awards();
  ASSERT_TRUE(kept.isArray());
  ASSERT_GE(kept.size(), 2u) << "gold and silver at least";
  EXPECT_EQ(kept[std::size_t{0}]["cls"].text(), "Gold");
  auto* first = part(*dialog, "mc_award_0");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->visible());
  EXPECT_EQ(html(*dialog, "txt_award_name").find(kept[std::size_t{0}]["type"].text()) != std::string::npos, true);

  // Taken before the hover, so the picture shows the frame without a tip.
  writeScreenshot("line_task_dialog_award.png");
  hover(*first);
  ASSERT_NE(QXToolTip::currentTip(), nullptr) << "hovering an entry names its award";
  // The tip's first line has to contain the same award name as the first kept entry, which ties
  // the hovered clip to its place in the list.
  auto* line = dynamic_cast<runtime::display::TextBox*>(QXToolTip::getCurrentSubChild("txt_0"));
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->htmlText().find(kept[std::size_t{0}]["type"].text()), std::string::npos);
  hover(*part(*dialog, "txt_task_name"));
  EXPECT_EQ(QXToolTip::currentTip(), nullptr) << "leaving the entry hides it";
}

// Null parameters give neither task nor label, so the dialog falls back to the task frame with
// empty texts.
TEST_F(LineTaskDialog, WithoutItsDataTheDialogShowsAnEmptyTaskFrame) {
  QXCompomentManager::open(ComponentType::COMPONENT_LINE_TASK_INFO,
                           *QXComponentClasses::instance().find("QXLineTaskInfoComponent"), Value::null());
  settle();
  auto* dialog = dynamic_cast<Dialog*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_LINE_TASK_INFO).get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->mainClip()->currentLabel(), Dialog::FRAME_INFO);
  EXPECT_EQ(html(*dialog, "txt_task_name"), "");
  EXPECT_EQ(html(*dialog, "txt_task_target"), "");
  // Even without a line the button closes the dialog and announces it, but no request may go out,
  // as there is no line id to send.
  click(*part(*dialog, "btn_award"));
  EXPECT_TRUE(sent.empty()) << "no line, no award request";
  EXPECT_EQ(keys, (std::vector<std::string>{"taskViewOpen:null", "awardOrCloseExecuted:null"}));
}

}  // namespace
