/*
 * Shows the player's task lines as entries and the details of one chosen line beside them. rebuild
 * copies the stored lines into entries_ and picks current_, select changes current_ on a click,
 * and both end in showDetails, which draws only from current_. The line objects are shared with
 * the task proxy, so marking a line as seen here changes it for every reader. closeComponent tells
 * the menu, marks the remaining new lines as seen and lets go of all lines.
 */
#include "features/rewards/screens/TaskComponent.h"

#include <string>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "features/rewards/screens/TaskTexts.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXTaskTemplate.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using SkinParts::field;
using SkinParts::group;

namespace {
const char kTaskRefresh = 0;
constexpr std::string_view ITEM_PREFIX = "mc_task_item_";
// Timeline frames of an entry clip, which count from 1.
enum Frame : int { NORMAL = 1, HOVERED = 2, SELECTED = 3 };

// Null when there is no proxy or it holds no lines; callers must check.
std::shared_ptr<QXLineTasksInfo> storedLines() {
  QXTaskSystemProxy* proxy = QXTaskSystemProxy::instance();
  return proxy ? proxy->lines() : nullptr;
}
}  // namespace

TaskComponent::TaskComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

Clip* TaskComponent::item(std::size_t k) const {
  return mainClip() ? dynamic_cast<Clip*>(mainClip()->childByName(std::string(ITEM_PREFIX) + std::to_string(k))) : nullptr;
}

void TaskComponent::initializeView() {
  QXBaseComponent::initializeView();
  for (std::size_t k = 0; k < ENTRIES; ++k)
    if (Clip* entry = item(k)) {
      entry->gotoAndStop(NORMAL);
      // With its children switched off, the entry itself is the target of clicks and hovers
      // anywhere on it.
      entry->setMouseChildren(false);
      entry->setHandCursor(true);
    }
  // Registered before the first rebuild and closed in closeComponent. The same message is also
  // sent by select, so this screen redraws itself through it as well.
  bus_.registerFunction(QXGlobaldef::NEW_LINE_TASK_COMPLETE, QXFunctionId{this, &kTaskRefresh},
                        [this](const QXFunctionArgs&) { rebuild(); });
  rebuild();
  QXCompomentManager::adjustComponentPosition(*this);
}

// Keeps the chosen line across a refresh by comparing line ids, not pointers, since the stored
// objects may have been replaced.
void TaskComponent::rebuild() {
  const auto lines = storedLines();
  const std::size_t count = lines ? lines->linesLength() : 0;
  std::shared_ptr<QXSingleTaskLineInfo> keep;
  for (std::size_t k = 0; k < ENTRIES; ++k) {
    Clip* entry = item(k);
    // A count of 0 also stands for no stored lines, so lines is not touched when it is null.
    // Entries past the count are emptied and hidden.
    entries_[k].line = k < count ? lines->taskLines[k] : nullptr;
    if (entry == nullptr) continue;
    entry->setVisible(entries_[k].line != nullptr);
    if (!entries_[k].line) continue;
    const QXSingleTaskLineInfo& line = *entries_[k].line;
    if (current_ && line.lineId == current_->lineId) keep = entries_[k].line;
    if (auto* type = dynamic_cast<Clip*>(entry->childByName("mc_type")))
      type->gotoAndStop(line.isMainLine() ? "frame_main" : "frame_branch");
    if (auto* name = field(*entry, "txt_task_name"))
      name->setText(line.taskTemplate ? line.taskTemplate->name.value_or("") : std::string());
    if (auto* state = dynamic_cast<Clip*>(entry->childByName("mc_state")))
      state->gotoAndStop(line.state == QXSingleTaskLineInfo::STATE_FINISH ? "frame_finish" : "frame_ing");
  }
  current_ = keep ? keep : (count > 0 ? lines->taskLines.front() : nullptr);
  runtime::trace(runtime::LogLevel::Info, "[ui]task screen " + std::to_string(count) + " lines");
  showDetails();
}

// Must cope with current_ or its template being null: the texts are then cleared and the award bar
// is hidden.
void TaskComponent::showDetails() {
  if (!mainClip()) return;
  Group& skin = *mainClip();
  const QXTaskTemplate* task = current_ ? current_->taskTemplate.get() : nullptr;
  if (auto* desc = field(skin, "txt_desc"))
    desc->setHtmlText(task ? "<b>" + task->description.value_or("") + "</b>" : std::string());
  if (auto* condition = field(skin, "txt_condition"))
    condition->setHtmlText(current_ ? "<b>" + TaskTexts::objectiveText(*current_) + "</b>" : std::string());
  Group* bar = group(skin, "mc_award");
  if (bar != nullptr) bar->setVisible(task != nullptr);
  if (task != nullptr && bar != nullptr) QXAwardUtil::showMCAwardBar(bar, task->giftTemplate().get());
  // Exactly one of the two buttons is shown: the award button for a finished task, otherwise
  // "btn_task", which closes the screen.
  const bool claimable = current_ && current_->taskComplete == QXSingleTaskLineInfo::TASK_FINISHED;
  if (auto* award = skin.childByName("btn_award")) award->setVisible(claimable);
  if (auto* close = skin.childByName("btn_task")) close->setVisible(!claimable);
  if (current_)
    runtime::trace(runtime::LogLevel::Info, "[ui]task screen line " + std::to_string(current_->lineId) + " task " +
                                                std::to_string(current_->taskId) + (claimable ? " claimable" : " running"));
}

// Climbs from the node to the entry that holds it and returns that entry's index, or ENTRIES for
// none. Only one digit below ENTRIES counts, so "mc_task_item_12" gives ENTRIES and a result below
// ENTRIES can index entries_ directly.
std::size_t TaskComponent::entryOf(const Node* node) const {
  for (; node != nullptr; node = node->parent()) {
    const std::string& name = node->name();
    if (!name.starts_with(ITEM_PREFIX)) continue;
    const std::string index = name.substr(ITEM_PREFIX.size());
    if (index.size() != 1 || index[0] < '0' || index[0] >= '0' + static_cast<char>(ENTRIES)) return ENTRIES;
    return static_cast<std::size_t>(index[0] - '0');
  }
  return ENTRIES;
}

void TaskComponent::select(std::size_t k) {
  // An entry without a line cannot be chosen, so current_ is never set to null here.
  if (!entries_[k].line) return;
  for (std::size_t i = 0; i < ENTRIES; ++i) {
    entries_[i].down = i == k;
    if (Clip* entry = item(i)) entry->gotoAndStop(i == k ? SELECTED : NORMAL);
  }
  current_ = entries_[k].line;
  if (current_->state == QXSingleTaskLineInfo::STATE_NEW) {
    if (Clip* entry = item(k))
      if (auto* state = dynamic_cast<Clip*>(entry->childByName("mc_state"))) state->gotoAndStop("frame_ing");
    // The state changes before the message goes out, so listeners that read the line find it
    // already in progress. It also means the message is sent only on the first selection of a new
    // line.
    current_->state = QXSingleTaskLineInfo::STATE_ING;
    QXFunctionManager::instance().executeFunction(QXGlobaldef::NEW_LINE_TASK_COMPLETE);
  }
  showDetails();
}

void TaskComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  // Entries are tested before button names, so a click inside an entry only selects it.
  if (const std::size_t k = entryOf(event.target()); k < ENTRIES) {
    select(k);
  } else if (name == "btn_award") {
    if (current_)
      if (QXTaskSystemProxy* proxy = QXTaskSystemProxy::instance()) proxy->taskAwardRequest(current_->lineId);
  } else if (name == "btn_task" || name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_TASK);
  }
}

void TaskComponent::onMouseOver(Event& event) {
  const std::size_t hovered = entryOf(event.target());
  if (hovered == ENTRIES) return;
  // All entries are set, not just the hovered one, so no other entry keeps the hover frame; the
  // selected one keeps its own.
  for (std::size_t i = 0; i < ENTRIES; ++i)
    if (Clip* entry = item(i)) entry->gotoAndStop(entries_[i].down ? SELECTED : (i == hovered ? HOVERED : NORMAL));
}

void TaskComponent::onMouseOut(Event& event) {
  const std::size_t left = entryOf(event.target());
  if (left == ENTRIES) return;
  if (Clip* entry = item(left)) entry->gotoAndStop(entries_[left].down ? SELECTED : NORMAL);
}

void TaskComponent::closeComponent() {
  // Closed first, because the loop below sends the very message that would make this closing
  // screen rebuild.
  bus_.close();
  QXFunctionManager& bus = QXFunctionManager::instance();
  if (QXTaskSystemProxy* proxy = QXTaskSystemProxy::instance())
    bus.executeFunction(QXGlobaldef::MAIN_MENU_ADDED, proxy->openInfoList());
  if (const auto lines = storedLines())
    for (const auto& line : lines->taskLines)
      if (line->state == QXSingleTaskLineInfo::STATE_NEW) {
        line->state = QXSingleTaskLineInfo::STATE_ING;
        bus.executeFunction(QXGlobaldef::NEW_LINE_TASK_COMPLETE);
      }
  if (mainClip())
    if (Group* bar = group(*mainClip(), "mc_award")) QXAwardUtil::removeMCAwardBar(bar);
  current_.reset();
  for (Entry& entry : entries_) entry = Entry{};
  QXBaseComponent::closeComponent();
}
