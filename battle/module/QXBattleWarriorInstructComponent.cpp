/*
 * Fills a card skin from two template rows: the prompt row handed to open, and the warrior row
 * found through its warrior_id. The view is filled in initializeView, so the row has to be in row_
 * by then. Both ways out, a button click and a failed skin load, end by executing the same bus
 * key, which lets the waiting battle go on.
 */
#include "battle/module/QXBattleWarriorInstructComponent.h"

#include <string>
#include <utility>

#include "battle/module/ScreenParts.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "runtime/Log.h"
#include "runtime/display/Group.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"

using runtime::display::Group;
using ScreenParts::find;
using ScreenParts::setHtml;
using ScreenParts::showLabel;

namespace {
// Gives the figure's holder as a shared Group, or null when the skin has no "loader_head" or it is
// not a group. The static cast relies on the asGroup check before it.
std::shared_ptr<Group> headOf(runtime::display::Node* root) {
  runtime::display::Node* head = find(root, "loader_head");
  return head != nullptr && head->asGroup() != nullptr
             ? std::static_pointer_cast<Group>(head->shared_from_this())
             : nullptr;
}
}  // namespace

QXBattleWarriorInstructComponent::QXBattleWarriorInstructComponent() {
  setAssetId("BattleWarriorInstructPanel");
  setAssetName("BattleWarriorInstructPanel");
}

std::shared_ptr<QXBattleWarriorInstructComponent> QXBattleWarriorInstructComponent::open(
    std::shared_ptr<const QXTollgatePromptTemplate> row) {
  auto screen = QXCompomentManager::open<QXBattleWarriorInstructComponent>(ComponentType::COMPONENT_BATTLE_WARRIOR_INSTRUCT);
  if (screen) screen->row_ = std::move(row);
  return screen;
}

void QXBattleWarriorInstructComponent::initializeView() {
  QXBaseComponent::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  // Without a row the skin is only positioned and its texts are left as they are.
  if (!row_) return;
  runtime::display::Node* root = mainClip().get();
  if (const auto warrior = tables::lookup(&QXTemplateDataManager::warriorLoader, row_->warrior_id)) {
    setHtml(root, "txt_warrior_name", warrior->name.value_or(""));
    // The property number picks a frame label, so property 3 shows "frame_3"; the quality
    // background works the same way with the quality string.
    showLabel(root, "mc_property", "frame_" + std::to_string(warrior->property));
    if (runtime::display::Node* property = find(root, "mc_property")) property->setMouseEnabled(false);
    QXGlobalFunction::loadWarriorImageAnimation(headOf(root), warrior->assets_id);
    showLabel(root, "mc_quality_bg", "frame_" + warrior->qualityString());
    // The cast makes to_string print a whole number, without decimals.
    setHtml(root, "txt_attack", std::to_string(static_cast<long long>(warrior->attack_value.getValue())));
    setHtml(root, "txt_skill", std::to_string(warrior->skill_value));
    setHtml(root, "txt_hp", std::to_string(warrior->hit_point));
    setHtml(root, "txt_defense", std::to_string(warrior->defence_value));
  } else {
    // Only the name has a substitute in the prompt row; the figure and the four values are left
    // untouched, and the two texts below are set in either case.
    runtime::trace(runtime::LogLevel::Warn,
                   "[QXBattleWarriorInstructComponent]no warrior row " + std::to_string(row_->warrior_id));
    setHtml(root, "txt_warrior_name", row_->warrior_name.value_or(""));
  }
  setHtml(root, "txt_skill_desc", "<b>" + row_->warrior_skill_description.value_or("") + "</b>");
  setHtml(root, "txt_forte", row_->forteString().value_or(""));
  runtime::trace(runtime::LogLevel::Info, "[battle]warrior prompt shown " + std::to_string(row_->warrior_id));
}

// Clicks on anything but the two buttons are ignored. The key is executed after the close call, so
// its listeners run once the card has been told to go.
void QXBattleWarriorInstructComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name != "btn_close" && name != "btn_return") return;
  QXCompomentManager::close(ComponentType::COMPONENT_BATTLE_WARRIOR_INSTRUCT);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::BATTLE_WARRIOR_INSTRUCT_CLOSE);
}

void QXBattleWarriorInstructComponent::closeComponent() {
  // Hands the figure loader id 0 while the clip can still be reached, before the base class
  // closes. The check covers a card that closes before its skin is there.
  if (mainClip()) QXGlobalFunction::loadWarriorImageAnimation(headOf(mainClip().get()), 0);
  QXBaseComponent::closeComponent();
}

// No button can be pressed without a skin, so the key the buttons would have executed is sent from
// here.
void QXBattleWarriorInstructComponent::loadErrorHandler() {
  QXBaseComponent::loadErrorHandler();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::BATTLE_WARRIOR_INSTRUCT_CLOSE);
}
