/*
 * Puts equipment and soul icons into display holders and finds which numbered clip a pressed node
 * lies in. Both icon functions reduce their row to a pointer to its picture id and share one
 * loading path, which drawSlot also uses through showPiece.
 */
#include "features/warriors/screens/EquipmentPictures.h"

#include <charconv>

#include "battle/objects/PictureBox.h"
#include "battle/objects/QXEquipmentInfo.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobaldef.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSoulInfoTemplate.h"

namespace EquipmentPictures {

namespace {

// The id comes as a pointer so that null can mean "no picture" without reserving an id value.
void show(runtime::display::Group& holder, std::string_view directory, const std::int32_t* assetId) {
  if (assetId == nullptr) {
    PictureBox::prepare(holder);
    return;
  }
  UIAssetLoader::load(holder, QXGlobalFunction::getDirectoryVersion(directory, *assetId, QXGlobaldef::ASSET_TYPE_GIF));
}

}  // namespace

void showPiece(runtime::display::Group& holder, const QXEquipmentInfo* piece) {
  show(holder, QXGlobaldef::EQUIPMENT_ASSETS_ID, piece && piece->baseData ? &piece->baseData->assets_id : nullptr);
}

void showSoul(runtime::display::Group& holder, const QXItemSoulInfoTemplate* soul) {
  show(holder, QXGlobaldef::ITEM_ASSETS_ID, soul ? &soul->assets_id : nullptr);
}

void drawSlot(runtime::display::Group& slot, const QXEquipmentInfo* piece) {
  if (auto* holder = dynamic_cast<runtime::display::Group*>(slot.childByName("mc_loader"))) {
    // The holder and its picture take no mouse events of their own.
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    showPiece(*holder, piece);
  }
  // The label follows the piece, not the picture: a piece without baseData has neither icon nor
  // label.
  if (runtime::display::Node* empty = slot.childByName("txt_equip")) empty->setVisible(piece == nullptr);
}

// Climbs from NODE to the root. With prefix "mc_equip_" and count 6, "mc_equip_3" gives 3, while
// "mc_equip_", "mc_equip_3a" and "mc_equip_9" are passed over and the search goes on with the
// parent.
int indexOf(const runtime::display::Node* node, std::string_view prefix, int count) {
  for (; node != nullptr; node = node->parent()) {
    const std::string& name = node->name();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    int index = -1;
    const auto [end, error] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), index);
    if (error == std::errc() && end == name.data() + name.size() && index >= 0 && index < count) return index;
  }
  return -1;
}

}  // namespace EquipmentPictures
