/*
 * Puts a loot's picture into a named holder of a skin, doing nothing when the skin has no such
 * holder.
 */
#include "features/items/screens/EnhanceSkin.h"

#include "battle/objects/PictureBox.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobaldef.h"
#include "features/items/QXLootInfo.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXLootTemplate.h"

void EnhanceSkin::lootPicture(const runtime::display::Group& skin, std::string_view name, const QXLootInfo* loot) {
  runtime::display::Group* holder = SkinParts::group(skin, name);
  if (holder == nullptr) return;
  const auto row = loot ? loot->getTemplate() : nullptr;
  // A loot whose template row is not found is treated like no loot, so no earlier loot's picture
  // is left standing for it.
  if (!row) {
    PictureBox::prepare(*holder);
    return;
  }
  UIAssetLoader::load(*holder, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DECORATION_ASSETS_ID, row->assets_id,
                                                                     QXGlobaldef::ASSET_TYPE_GIF));
}
