/*
 * Fills the rank-up popup once, when its view is built, from the tree level the knight holds at
 * that moment. It registers no callbacks, so a later level change does not alter an open popup.
 */
#include "features/adventure/screens/QXTruthTreeLvlUpComponent.h"

#include <string>

#include "enum/ComponentType.h"
#include "features/adventure/QXClassInfoManager.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTreeRankTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

QXTruthTreeLvlUpComponent::QXTruthTreeLvlUpComponent(KnightScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXTruthTreeLvlUpComponent::initializeView() {
  QXBaseComponent::initializeView();
  if (!mainClip() || services_.knight == nullptr) return;
  const auto& view = *mainClip();
  // The level must already be the raised one when the popup opens. A level without a rank row
  // gives an empty name and no bonuses.
  const auto rank = QXGlobalFunction::getTreeRankByLvl(services_.knight->treeLevel());
  // Held in a local because the loop below takes pointers into it.
  const auto bonuses = rank ? rank->nodeProperties() : std::vector<TreeNodeProperty>{};
  if (auto* name = SkinParts::field(view, "txt_tree_name")) name->setHtmlText("<b>" + (rank ? rank->name.value_or("") : "") + "</b>");
  // Runs over the slots, not the bonuses, so unused ones are blanked: two bonuses fill slots 0 and
  // 1 and clear 2 and 3. A fifth bonus would not be shown.
  for (int i = 0; i < SHOWN_BONUSES; ++i) {
    const bool shown = static_cast<std::size_t>(i) < bonuses.size();
    const TreeNodeProperty* bonus = shown ? &bonuses[static_cast<std::size_t>(i)] : nullptr;
    if (auto* box = SkinParts::field(view, "txt_name_" + std::to_string(i)))
      box->setText(bonus ? bonus->propertyName.value_or("") : "");
    if (auto* box = SkinParts::field(view, "txt_property_" + std::to_string(i)))
      box->setText(bonus ? "+" + QXClassInfoManager::valueText(bonus->type, bonus->value) : "");
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]truth tree rank up: " + (rank ? rank->name.value_or("") : ""));
}

void QXTruthTreeLvlUpComponent::onMouseClick(Event& event) {
  if (targetName(event) == "btn_confirm") QXCompomentManager::close(ComponentType::COMPONENT_TRUTH_TREE_LVLUP);
}
