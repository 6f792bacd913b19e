/*
 * Builds the dialog from its two arguments, a line and a frame label, and then serves its buttons
 * and award tips. initializeView picks the frame and hands over to showInfo or showAwards, both of
 * which read the task through line_. The award path also replaces the session's award list. The
 * handled buttons end in closeAndAnnounce, so whatever needs the dialog or its line has to run
 * before that call.
 */
#include "features/rewards/screens/QXLineTaskInfoComponent.h"

#include <string>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "features/rewards/screens/TaskTexts.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTaskTemplate.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::field;
using SkinParts::group;

namespace {
constexpr std::string_view AWARD_ENTRY = "mc_award";

// The award the node's bar entry holds, or null off an entry.
const QXAwardItem* awardOf(const Node* node) {
  // Climbs from the node under the pointer to the nearest ancestor whose name begins with
  // "mc_award". The bar "mc_award_list" shares that prefix and is passed over, or it would be
  // taken for an entry. The climb ends at the first entry found: one without slot data gives null,
  // and so does data of another type, because the pointer form of any_cast does not throw.
  for (; node != nullptr; node = node->parent()) {
    if (!node->name().starts_with(AWARD_ENTRY) || node->name() == "mc_award_list") continue;
    const std::any* data = node->property(QXAwardUtil::SLOT_DATA);
    return data ? std::any_cast<QXAwardItem>(data) : nullptr;
  }
  return nullptr;
}

// Copies the five fields into a plain value object, so the session's list does not refer to the
// award items.
Value sessionRecord(const QXAwardItem& item) {
  return Value::object({{"type", Value(item.type)},
                        {"style", Value(item.style)},
                        {"source", Value(item.source)},
                        {"count", Value(item.count)},
                        {"cls", Value(item.cls)}});
}
}  // namespace

QXLineTaskInfoComponent::QXLineTaskInfoComponent() {
  setAssetId(std::string(SKIN_MOVIE));
  setAssetName(std::string(SKIN_CLASS));
}

void QXLineTaskInfoComponent::initializeView() {
  QXBaseComponent::initializeView();
  const Value& args = data();
  // Both arguments count only together: an array of one element leaves the line null and the label
  // empty.
  const bool given = args.isArray() && args.size() >= 2;
  // Without a line the dialog shows empty fields and asks for nothing.
  line_ = given && args[std::size_t{0}].isObject() ? QXSingleTaskLineInfo::fromWire(args[std::size_t{0}]) : nullptr;
  const std::string label(given && args[std::size_t{1}].isString() ? args[std::size_t{1}].text() : std::string_view());
  // Any label but "frame_award" falls back to the task frame; an unknown or empty one also logs
  // the warning below.
  const bool awards = label == FRAME_AWARD;
  if (mainClip()) mainClip()->gotoAndStop(awards ? FRAME_AWARD : FRAME_INFO);
  if (!line_ || (label != FRAME_INFO && !awards))
    runtime::trace(runtime::LogLevel::Warn, "[ui]line task dialog without a line and label; the task frame shown");
  const QXTaskTemplate* task = line_ ? line_->taskTemplate.get() : nullptr;
  if (mainClip())
    if (auto* name = field(*mainClip(), "txt_task_name"))
      name->setHtmlText(task ? "<b>" + task->name.value_or("") + "</b>" : std::string());
  if (awards) showAwards();
  else showInfo();
  QXCompomentManager::adjustComponentPosition(*this);
  if (line_)
    runtime::trace(runtime::LogLevel::Info, "[ui]line task dialog line " + std::to_string(line_->lineId) + " task " +
                                                std::to_string(line_->taskId) + " " + (awards ? "awards" : "info"));
  // Announced last, when the frame is filled and placed. The line passed on is null when the
  // dialog was opened without one.
  QXFunctionManager::instance().executeFunction(TASK_VIEW_OPEN, line_);
}

void QXLineTaskInfoComponent::showInfo() {
  if (!mainClip()) return;
  Group& skin = *mainClip();
  // A borrowed pointer, kept alive by line_. A task that is set also proves that line_ is set,
  // which is why the objective text below may dereference line_ after testing only task.
  const QXTaskTemplate* task = line_ ? line_->taskTemplate.get() : nullptr;
  if (Group* icon = group(skin, "loader_task_icon"); icon != nullptr && task != nullptr)
    QXUiFunction::showPicture(*icon, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::TASK_ASSETS_ID, task->assets_id,
                                                                           QXGlobaldef::ASSET_TYPE_GIF));
  if (auto* target = field(skin, "txt_task_target"))
    target->setHtmlText(task ? "<b>" + TaskTexts::objectiveText(*line_) + "</b>" : std::string());
  if (auto* description = field(skin, "txt_task_description"))
    description->setHtmlText(task ? "<font face='" + QXGlobalFunction::getLocalMessage("fontFamily") + "'>" +
                                        task->description.value_or("") + "</font>"
                                  : std::string());
}

void QXLineTaskInfoComponent::showAwards() {
  Group* bar = mainClip() ? group(*mainClip(), "mc_award_list") : nullptr;
  const QXTaskTemplate* task = line_ ? line_->taskTemplate.get() : nullptr;
  // The items are optional: without a task the bar is not filled and there is nothing to copy.
  const auto items = task ? QXAwardUtil::showMCAwardBar(bar, task->giftTemplate().get()) : std::nullopt;
  Value kept = Value::array({});
  if (items)
    for (const QXAwardItem& item : *items) kept.push(sessionRecord(item));
  // Stored even when empty, so awards kept from an earlier dialog do not stay in the session.
  QXSession::awards() = std::move(kept);
}

void QXLineTaskInfoComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "sbtn_close") {
    closeAndAnnounce();
  } else if (name == "btn_task_close") {
    // The info list is opened and announced while this dialog is still up; without the proxy the
    // button just closes it.
    if (QXTaskSystemProxy* proxy = QXTaskSystemProxy::instance())
      QXFunctionManager::instance().executeFunction(QXGlobaldef::MAIN_MENU_ADDED, proxy->openInfoList());
    closeAndAnnounce();
  } else if (name == "btn_award") {
    // The request reads line_, so it goes out before the close. The dialog closes without waiting
    // for an answer.
    if (QXTaskSystemProxy* proxy = QXTaskSystemProxy::instance(); proxy && line_) proxy->taskAwardRequest(line_->lineId);
    closeAndAnnounce();
  }
}

// After the close only the local copy and static names are used. Keep it that way, and keep this
// call the last one in each click branch, since no member may be read afterwards.
void QXLineTaskInfoComponent::closeAndAnnounce() {
  // Closing may free this dialog; its line is announced after it.
  const auto line = line_;
  QXCompomentManager::close(ComponentType::COMPONENT_LINE_TASK_INFO);
  QXFunctionManager::instance().executeFunction(AWARD_OR_CLOSE_EXECUTED, line);
}

void QXLineTaskInfoComponent::onMouseOver(Event& event) {
  if (const QXAwardItem* item = awardOf(event.target())) QXToolTip::showTextTip({item->type}, false);
}

// Hides the tip only when the pointer leaves an award entry; leaving other parts of the skin
// changes nothing.
void QXLineTaskInfoComponent::onMouseOut(Event& event) {
  if (awardOf(event.target())) QXToolTip::hide();
}

// The bar is cleared before the base class closes, while the skin can still be searched. The tip
// is hidden here too, because the dialog can close with the pointer still over an entry.
void QXLineTaskInfoComponent::closeComponent() {
  if (mainClip())
    if (Group* bar = group(*mainClip(), "mc_award_list")) QXAwardUtil::removeMCAwardBar(bar);
  QXToolTip::hide();
  QXBaseComponent::closeComponent();
}
