#pragma once
// What the equipment and equip-soul pages draw alike: a piece's icon (the
// equipment row's assets_id in "equipment"), a soul's icon (the soul row's
// assets_id in "itemImages"), both GIF pictures of their directories, and
// the numbered clip ("mc_equip_3") that a press inside it belongs to.
#include <string_view>

#include "runtime/display/Group.h"

class QXEquipmentInfo;
class QXItemSoulInfoTemplate;

namespace EquipmentPictures {

// The icon of PIECE in HOLDER; an empty holder without a piece.
void showPiece(runtime::display::Group& holder, const QXEquipmentInfo* piece);
void showSoul(runtime::display::Group& holder, const QXItemSoulInfoTemplate* soul);
// A slot clip of the two pages: the piece's icon in its `mc_loader`, the
// empty-slot label `txt_equip` shown exactly while there is no piece.
void drawSlot(runtime::display::Group& slot, const QXEquipmentInfo* piece);
// The number of the clip named PREFIX + number (0 to COUNT - 1) that holds NODE, or -1.
int indexOf(const runtime::display::Node* node, std::string_view prefix, int count);

}  // namespace EquipmentPictures
