/*
 * Paints the day's tasks, activity bar and award boxes from the account data, and turns a click on
 * an enabled box into the award dialog. Opening prepares the pager and the boxes, registers for
 * the daily data event, sends a request and paints once with what the account already holds; each
 * later event runs showDaily again. The pager is given list positions, and paintTask reads the
 * task itself from the account. A box's frame label carries its state, so the click handler
 * decides by the frame that showDaily set.
 */
#include "features/princess/screens/QXDailyTaskInfoComponent.h"

#include <algorithm>
#include <string>

#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/princess/QXDailyTaskInfo.h"
#include "features/princess/QXPrincessTaskProxy.h"
#include "features/princess/screens/DailyBoxes.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXDailyTaskTemplate.h"
#include "templates/QXTaskTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::field;
using SkinParts::group;

namespace {
// Only the address matters: together with this it forms the id of the registration, and the value
// 0 is not read.
const char kDaily = 0;
constexpr std::string_view BOX_PREFIX = "mc_box_";
}  // namespace

QXDailyTaskInfoComponent::QXDailyTaskInfoComponent(PrincessScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN_CLASS));
}

void QXDailyTaskInfoComponent::initializeView() {
  QXBaseComponent::initializeView();
  if (Group* list = mainClip() ? group(*mainClip(), "mc_daily_task_list") : nullptr)
    tasks_ = std::make_unique<QXPageController>(std::dynamic_pointer_cast<Group>(list->shared_from_this()),
                                                [this](Node& row, const Value& index) { paintTask(row, index); });
  if (Group* bar = mainClip() ? group(*mainClip(), "mc_treasure_bar") : nullptr)
    for (std::int32_t k = 0; k < DailyBoxes::COUNT; ++k)
      if (auto* box = dynamic_cast<Clip*>(bar->childByName(std::string(BOX_PREFIX) + std::to_string(k)))) {
        // With mouse events off for its children, the box itself becomes the event target.
        // onMouseClick depends on that, as it reads the box number from the target's name and
        // casts the target to a Clip.
        box->setMouseChildren(false);
        box->setHandCursor(true);
      }
  // Registered before the request goes out, so that an answer finds the handler in place.
  bus_.registerFunction(QXPrincessTaskProxy::CURRENT_DAILY_INFO_COMPLETE, QXFunctionId{this, &kDaily},
                        [this](const QXFunctionArgs&) { showDaily(); });
  if (services_.proxy) services_.proxy->getPrincessRequest();
  showDaily();
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXDailyTaskInfoComponent::showDaily() {
  const QXUserInfo* account = services_.account;
  // An empty dailyAward means there is no daily data yet, so the skin is left as it is until a
  // later event.
  if (account == nullptr || account->dailyAward.empty() || !mainClip()) return;
  Group& skin = *mainClip();
  const std::int32_t activity = account->taskActivity;
  if (Group* bar = group(skin, "mc_active_bar")) {
    // The top layer gets the share activity / FULL of the bottom layer's width. The clamp keeps it
    // from going below zero or past the bottom layer, while the score text below shows the
    // unclamped number. Half of FULL gives half the width.
    Node* top = bar->childByName("mc_top_layer");
    Node* bottom = bar->childByName("mc_bottom_layer");
    if (top != nullptr && bottom != nullptr)
      top->setWidth(bottom->width() * std::clamp(activity, 0, DailyBoxes::FULL) / DailyBoxes::FULL);
  }
  if (auto* tip = dynamic_cast<Clip*>(skin.childByName("mc_score_tip"))) tip->gotoAndStop(activity >= DailyBoxes::FULL ? 2 : 1);
  if (auto* score = field(skin, "txt_score")) score->setText(std::to_string(activity));
  // The result is read at positions 0 to COUNT - 1 in the loop below, one label for each box.
  const auto frames = DailyBoxes::frames(account->dailyAward, activity);
  if (Group* bar = group(skin, "mc_treasure_bar"))
    for (std::int32_t k = 0; k < DailyBoxes::COUNT; ++k)
      if (auto* box = dynamic_cast<Clip*>(bar->childByName(std::string(BOX_PREFIX) + std::to_string(k))))
        box->gotoAndStop(frames[static_cast<std::size_t>(k)]);
  // Positions are passed instead of tasks, so a repaint reads the account's current list.
  // paintTask checks the range in case that list has become shorter.
  std::vector<Value> indexes;
  for (std::size_t i = 0; i < account->dailyInfoList.size(); ++i) indexes.emplace_back(static_cast<std::int32_t>(i));
  if (tasks_) tasks_->update(indexes);
  std::string shown;
  // Cuts the six characters of "frame_" for the log, so "frame_enable" is written as "enable".
  // Each label must have at least six characters, or substr throws.
  for (const auto frame : frames) shown += " " + std::string(frame.substr(6));
  runtime::trace(runtime::LogLevel::Info, "[ui]daily tasks activity " + std::to_string(activity) + " boxes" + shown);
}

void QXDailyTaskInfoComponent::paintTask(Node& rowNode, const Value& index) {
  auto* row = dynamic_cast<Group*>(&rowNode);
  const QXUserInfo* account = services_.account;
  const auto at = static_cast<std::size_t>(index.toInt());
  if (row == nullptr || account == nullptr || at >= account->dailyInfoList.size()) return;
  const QXDailyTaskInfo& task = account->dailyInfoList[at];
  const auto* daily = task.dailyTaskTemplate.get();
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto taskRow = daily && registry && registry->taskLoader ? registry->taskLoader->getValue(daily->task_id) : nullptr;
  // A vurValue of -1 marks a finished task and is no count, so it is replaced by the target in the
  // progress text. With a target of 5, vurValue 3 reads "3/5" in white and -1 reads "5/5" in grey.
  // Without a task row the name is empty and the target 0.
  const bool done = task.vurValue == -1;
  const std::string colour = done ? "#888888" : "#FFFFFF";
  if (auto* name = field(*row, "txt_task_name"))
    name->setHtmlText("<font color='" + colour + "'>" + (taskRow ? taskRow->name.value_or("") : std::string()) + "</font>");
  if (auto* progress = field(*row, "txt_progress")) {
    const std::int32_t target = taskRow ? taskRow->complete_a : 0;
    progress->setHtmlText("<font color='" + colour + "'>" + std::to_string(done ? target : task.vurValue) + "/" +
                          std::to_string(target) + "</font>");
  }
  if (auto* points = field(*row, "txt_activity"))
    points->setHtmlText("<font color='" + colour + "'>+" + std::to_string(daily ? daily->activity_value : 0) + "</font>");
  if (Node* mark = row->childByName("mc_done")) mark->setVisible(done);
}

void QXDailyTaskInfoComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_DAILY_TASK_INFO);
    return;
  }
  if (!name.starts_with(BOX_PREFIX)) return;
  auto* box = dynamic_cast<Clip*>(event.target());
  // The label is the one showDaily put on the clip, so a box in another state ignores the click.
  if (box == nullptr || box->currentLabel() != "frame_enable") return;
  // Takes only the last character, so box numbers must stay a single digit. Award rows start at 1
  // where boxes start at 0: "mc_box_0" opens row 1 and "mc_box_4" opens row 5.
  const std::int32_t index = name.back() - '0';
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // Checked here because the dialog would open with nothing in it when its award row is missing.
  if (!registry || !registry->dailyAwardLoader || !registry->dailyAwardLoader->getValue(index + 1)) return;
  HudMenu::openScreen(ComponentType::COMPONENT_DAILY_TASK_AWARD, "QXDailyTaskAwardComponent",
                      Value::array({Value(index + 1)}));
}

void QXDailyTaskInfoComponent::closeComponent() {
  // The registered handler captures this and repaints the view, so the registration ends before
  // the pager and the view go.
  bus_.close();
  if (tasks_) tasks_->destroy();
  tasks_.reset();
  QXBaseComponent::closeComponent();
}
