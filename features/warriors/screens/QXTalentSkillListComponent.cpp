/*
 * Lays the talent index rows over a fixed set of cells and marks those that suit one warrior's
 * profession. Cell number and row position are the same index in both drawing and hovering, and
 * both take the rows from indexRows(), so the tooltip belongs to the icon shown as long as the
 * table stays the same.
 */
#include "features/warriors/screens/QXTalentSkillListComponent.h"

#include <charconv>
#include <string>

#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobaldef.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorTalentIndexTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::display::Group;
using runtime::display::Node;

namespace {

constexpr std::string_view kCellPrefix = "mc_item_";

// The talent index rows in table order.
std::vector<std::shared_ptr<QXWarriorTalentIndexTemplate>> indexRows() {
  return tables::allRows(&QXTemplateDataManager::talentSkillIndexLoader);
}

// The cell a pointer is over, or -1.
int cellIndexOf(const Node* node) {
  for (; node != nullptr; node = node->parent()) {
    const std::string& name = node->name();
    if (name.rfind(kCellPrefix, 0) != 0) continue;
    // Stays -1 when no number follows the prefix, since from_chars leaves its target alone on
    // failure. "mc_item_7" gives 7. The nearest prefixed node decides, and the climb does not go
    // on past it.
    int index = -1;
    std::from_chars(name.data() + kCellPrefix.size(), name.data() + name.size(), index);
    return index;
  }
  return -1;
}

}  // namespace

QXTalentSkillListComponent::QXTalentSkillListComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXTalentSkillListComponent::initializeView() {
  QXCompomentManager::adjustComponentPosition(*this);
  const auto& skin = mainClip();
  const QXWarriorInfoManager* warriors = ManorScreenServices::current().warriors;
  // Without a manager, a data array or a matching record there is no warrior; the icons are still
  // drawn, but no cell is marked.
  const auto warrior = warriors && data().isArray() ? warriors->getItemByUserWarriorId(data()[0].toInt()) : nullptr;
  const auto row = warrior ? warrior->getTemplate() : nullptr;
  if (!skin) return;
  const auto rows = indexRows();
  std::string suited;
  for (int i = 0; i < CELL_COUNT; ++i) {
    Group* cell = SkinParts::group(*skin, std::string(kCellPrefix) + std::to_string(i));
    if (cell == nullptr) continue;
    // Makes the cell itself the pointer target instead of the parts inside it.
    cell->setMouseChildren(false);
    // With 20 rows, cells 20 to 23 get no talent, and their mark is hidden below.
    const auto talent = static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)] : nullptr;
    const bool suits = talent && row && row->profession == talent->suggest_profession;
    if (Node* tip = cell->childByName("mc_tip")) tip->setVisible(suits);
    if (suits) suited += " " + std::to_string(talent->id);
    if (Group* loader = SkinParts::group(*cell, "mc_loader"))
      UIAssetLoader::load(*loader, talent ? QXGlobalFunction::getDirectoryVersion(QXGlobaldef::TALENT_ASSETS_ID,
                                                                                  static_cast<double>(talent->assets_id),
                                                                                  QXGlobaldef::ASSET_TYPE_GIF)
                                          : std::string());
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]talent list " + std::to_string(rows.size()) + " suit" + suited);
}

void QXTalentSkillListComponent::onMouseOver(Event& event) {
  const int index = cellIndexOf(event.target());
  const auto rows = indexRows();
  // The negative test comes before the cast, which would turn -1 into a huge index. The row count
  // is tested as well: with 20 rows, cell 21 is a valid cell but has nothing to show.
  if (index < 0 || index >= CELL_COUNT || static_cast<std::size_t>(index) >= rows.size()) return;
  const auto& talent = rows[static_cast<std::size_t>(index)];
  QXToolTipManager::show(QXToolTipManager::Lines{talent->name.value_or(""), talent->description.value_or("")});
}

void QXTalentSkillListComponent::onMouseOut(Event&) { QXToolTipManager::hide(); }
