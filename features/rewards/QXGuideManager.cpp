/*
 * Leads the player through a task's guide by moving an arrow from area to area. onCheckPopPanel()
 * parses the steps and starts them, onStageClick() judges each click, and both move on through
 * advance(), which either plays the hints of the area just left or calls showStep(). They share
 * one GuideState: index is the step to show, current the area in use, and currentFrom the step
 * that area was copied from. The overlays exist only when init() found a stage, so their pointers
 * are tested before use.
 */
#include "features/rewards/QXGuideManager.h"

#include <string>

#include "core/QXContext.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/QXGuideSteps.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/screens/QXLineTaskInfoComponent.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "templates/QXGuideTemplate.h"
#include "templates/QXTaskTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXComponent.h"
#include "ui/QXGuideArrowComponent.h"
#include "ui/QXGuidePassiveComponent.h"
#include "ui/QXUiContext.h"

namespace {
// Four separate objects so that each registration gets an id of its own from an address; the
// values are not used.
const char kCheck = 0, kPassive = 0, kTaskView = 0, kTaskViewDone = 0;
// Where the arrow points while the line task dialog shows a task with a guide.
constexpr std::string_view DIALOG_AREA = "310,373,132,42,1,";

// The guide's state for the whole run.
struct GuideState {
  std::vector<QXGuideAreaInfo> steps;
  bool stepsRead = false;
  std::int32_t index = -1;
  // Set by the first stage click during a guide and not lowered again. advance() plays hints only
  // once it is set.
  bool clicked = false;
  std::string taskState{QXSingleTaskLineInfo::STATE_ING};
  std::optional<QXGuideAreaInfo> current;
  // The step the current area was taken from (its hints play once), -1 for none.
  std::int32_t currentFrom = -1;
  // The current area is the line task dialog's award button.
  bool onDialog = false;
};

GuideState& state() { return QXContext::current().slot<GuideState>(); }

// The whole part before the first underscore must match: "btn_ok" and plain "btn" count,
// "button_ok" does not, as its head is "button".
bool countedName(std::string_view name) {
  const std::string_view head = name.substr(0, name.find('_'));
  return head == "btn" || head == "mc" || head == "txt" || head == "item" || head == "list" || head == "loader";
}
}  // namespace

// The account is kept by address and must live until remove(). Call remove() before another
// init(), since the overlay pointers are overwritten here without taking the old overlays off the
// stage.
void QXGuideManager::init(const QXUserInfo& account, ModalCount modalCount) {
  account_ = &account;
  modalCount_ = std::move(modalCount);
  const auto& stage = QXUiContext::current().stage;
  if (stage) {
    arrow_ = QXComponent::create<QXGuideArrowComponent>();
    // The arrow gets a function, not a copy of the area, so it can read whatever area is current
    // when it asks.
    arrow_->setAreaSource([] { return state().current; });
    passive_ = QXComponent::create<QXGuidePassiveComponent>();
    stage->popUpManager().addPopUp(arrow_, false, runtime::display::PopUpChildList::PopUp);
    stage->popUpManager().addPopUp(passive_, false, runtime::display::PopUpChildList::PopUp);
    stageClick_ = stage->on(runtime::display::EventType::Click, [this](runtime::display::Event& event) { onStageClick(event); });
  }
  bus_.registerFunction(QXGlobaldef::CHECK_POP_PANEL, QXFunctionId{this, &kCheck},
                        [this](const QXFunctionArgs&) { onCheckPopPanel(); });
  bus_.registerFunction(QXGuidePassiveComponent::PASSIVE_GUIDE_COMPLETE, QXFunctionId{this, &kPassive},
                        [this](const QXFunctionArgs&) { onPassiveComplete(); });
  bus_.registerFunction(QXLineTaskInfoComponent::TASK_VIEW_OPEN, QXFunctionId{this, &kTaskView},
                        [this](const QXFunctionArgs& args) { onTaskViewOpen(args.get<std::shared_ptr<QXSingleTaskLineInfo>>(0)); });
  bus_.registerFunction(QXLineTaskInfoComponent::AWARD_OR_CLOSE_EXECUTED, QXFunctionId{this, &kTaskViewDone},
                        [this](const QXFunctionArgs&) { onTaskViewClosed(); });
}

// Takes down handlers and overlays but leaves GuideState alone, so the step index and the parsed
// steps are still there for the next init().
void QXGuideManager::remove() {
  bus_.close();
  stageClick_.reset();
  if (const auto& stage = QXUiContext::current().stage) {
    if (arrow_) stage->popUpManager().removePopUp(*arrow_);
    if (passive_) {
      passive_->dispose();
      stage->popUpManager().removePopUp(*passive_);
    }
  }
  arrow_.reset();
  passive_.reset();
  account_ = nullptr;
  modalCount_ = nullptr;
}

bool QXGuideManager::isInGuide() const { return arrow_ && arrow_->visible(); }
std::int32_t QXGuideManager::getCurrentStep() { return state().index; }
const std::optional<QXGuideAreaInfo>& QXGuideManager::currentGuideArea() { return state().current; }

void QXGuideManager::onCheckPopPanel() {
  if (account_ == nullptr || (modalCount_ && modalCount_() > 0)) return;
  GuideState& s = state();
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (account_->lineTasksInfo && registry && registry->guideLoader) {
    for (const auto& line : account_->lineTasksInfo->taskLines) {
      const std::int32_t guideId = line->taskTemplate ? line->taskTemplate->guide_id : 0;
      const auto row = guideId > 0 ? registry->guideLoader->getValue(guideId) : nullptr;
      if (!row) continue;
      // The steps are parsed again on each re-arming, which also brings back hints that advance()
      // had removed from the old list.
      s.steps = QXGuideSteps::parse(row->step_info.value_or(""), guideId);
      s.stepsRead = true;
      s.taskState = line->state;
      // A finished line clears the guide and the search goes on. If no later line has a guide row,
      // taskState stays finished and the test after the loop ends the call. If no line had a row
      // at all, the earlier steps and state remain in force.
      if (line->state == QXSingleTaskLineInfo::STATE_FINISH) {
        clear();
        continue;
      }
      if (line->state == QXSingleTaskLineInfo::STATE_NEW) clear();
      break;
    }
  }
  if (s.taskState != QXSingleTaskLineInfo::STATE_ING) return;
  // Re-arming in the middle of a guide makes the step before the current one the area just left,
  // so its hints can still play. At index 2, current becomes steps[1]; advance() then raises the
  // index from -1 to 0, plays those hints if there was a click, and step 0 follows.
  if (s.index >= 1 && static_cast<std::size_t>(s.index - 1) < s.steps.size()) {
    s.current = s.steps[static_cast<std::size_t>(s.index - 1)];
    s.currentFrom = s.index - 1;
    s.onDialog = false;
  }
  s.index = -1;
  advance();
}

void QXGuideManager::onTaskViewOpen(const std::shared_ptr<QXSingleTaskLineInfo>& line) {
  if (!line || !line->taskTemplate || line->taskTemplate->guide_id <= 0) return;
  GuideState& s = state();
  // The constant reads as x 310, y 373, width 132, height 42 and direction code 1, which is RIGHT;
  // nothing follows the fifth comma, so the text is empty. currentFrom is -1 because this area
  // comes from no step, and index is left as it was.
  s.current = QXGuideSteps::parseArea(std::string(DIALOG_AREA));
  s.currentFrom = -1;
  s.onDialog = true;
  runtime::trace(runtime::LogLevel::Info, "[ui]guide points at the line task dialog");
  if (arrow_) {
    arrow_->moveToCurrent();
    arrow_->showArrow();
  }
}

// The dialog's closing has re-armed a running guide already; otherwise the
// arrow would stay on the button that is gone.
void QXGuideManager::onTaskViewClosed() {
  // showStep() lowers onDialog, so a guide that was re-armed in the meantime is not cleared here.
  if (state().onDialog) clear();
}

void QXGuideManager::advance() {
  GuideState& s = state();
  // Raised before the hints are considered, so onPassiveComplete() has only to show the step.
  // Callers therefore set the index to one less than the step they want.
  ++s.index;
  if (passive_ && passive_->isProcessing()) {
    passive_->dispose();
    passive_->hide();
  }
  if (s.current && s.current->hasPassiveGuide() && s.clicked && passive_) {
    // The hints are removed from the current area and from the step it was copied from, so jumping
    // back to that step does not play them again. The explicit clear() is needed because a
    // moved-from vector has no guaranteed content.
    auto hints = std::make_shared<std::vector<QXGuideAreaInfo>>(std::move(s.current->passiveGuideInfos));
    s.current->passiveGuideInfos.clear();
    if (s.currentFrom >= 0 && static_cast<std::size_t>(s.currentFrom) < s.steps.size())
      s.steps[static_cast<std::size_t>(s.currentFrom)].passiveGuideInfos.clear();
    if (arrow_) arrow_->hideArrow();
    passive_->show();
    runtime::trace(runtime::LogLevel::Info, "[ui]guide hints " + std::to_string(hints->size()));
    passive_->startShowStep(std::move(hints));
    return;
  }
  showStep();
}

void QXGuideManager::showStep() {
  GuideState& s = state();
  // Running past the last step is how a guide ends; an empty step list ends here at once.
  if (s.index < 0 || static_cast<std::size_t>(s.index) >= s.steps.size()) {
    clear();
    return;
  }
  s.current = s.steps[static_cast<std::size_t>(s.index)];
  s.currentFrom = s.index;
  s.onDialog = false;
  const QXGuideAreaInfo& area = *s.current;
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]guide step " + std::to_string(s.index) + " at " + std::to_string(static_cast<int>(area.x)) + "," +
                     std::to_string(static_cast<int>(area.y)) + " " + std::to_string(static_cast<int>(area.width)) + "x" +
                     std::to_string(static_cast<int>(area.height)) + " " + area.arrowDirection);
  if (arrow_) {
    arrow_->moveToCurrent();
    arrow_->showArrow();
  }
}

void QXGuideManager::onPassiveComplete() {
  if (passive_) {
    passive_->dispose();
    passive_->hide();
  }
  showStep();
}

void QXGuideManager::jump(std::int32_t step) {
  // advance() adds the one back: a jump to step 2 stores 1, and a jump to step 0 stores -1. Hints
  // of the area being left still play first.
  state().index = step - 1;
  advance();
}

// Ends the guide on display but keeps steps, stepsRead, taskState and clicked. With current empty,
// stage clicks are ignored until an area is set again.
void QXGuideManager::clear() {
  GuideState& s = state();
  const bool wasActive = s.current.has_value();
  s.index = -1;
  s.current.reset();
  s.currentFrom = -1;
  s.onDialog = false;
  if (arrow_) arrow_->hideArrow();
  if (passive_) {
    passive_->dispose();
    passive_->hide();
  }
  if (wasActive) runtime::trace(runtime::LogLevel::Info, "[ui]guide cleared");
}

void QXGuideManager::onStageClick(runtime::display::Event& event) {
  GuideState& s = state();
  if (!s.current) return;
  s.clicked = true;
  const auto& stage = QXUiContext::current().stage;
  if (!stage) return;
  // Areas are compared in the application's coordinates, so the pointer is converted from stage
  // coordinates first.
  const runtime::display::Point at = stage->application().globalToLocal(stage->pointer());
  if (QXSession::sceneState() != QXGlobaldef::SELF) {
    clear();
    return;
  }
  const std::string_view name = QXComponent::targetName(event);
  // Such clicks leave the guide untouched, neither moving it on nor clearing it.
  if (name.empty() || name == "btn_task_close" || !countedName(name)) return;
  if (s.current->contains(at.x, at.y) && name != "btn_close") {
    advance();
    return;
  }
  // Step 0 is a valid target, hence the test for >= 0.
  if (const std::int32_t to = s.current->containsRollBack(at.x, at.y); to >= 0) {
    jump(to);
    return;
  }
  // These two names end the guide without re-arming it, unlike other clicks outside the area.
  if (name == "mc_base_layer" || name == "mc_item_btn_0") {
    clear();
    return;
  }
  // Covers the times when current is not the step at index: while hints play, index already names
  // the next step, and while the dialog is open, current is its button. A click on the indexed
  // step's own area then counts as well.
  if (s.stepsRead && s.index >= 0 && static_cast<std::size_t>(s.index) < s.steps.size() &&
      s.steps[static_cast<std::size_t>(s.index)].contains(at.x, at.y) && name != "btn_close") {
    advance();
    return;
  }
  clear();
  onCheckPopPanel();
}
