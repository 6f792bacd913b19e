#pragma once
// Small lookups the enhancement pages share over their skins: texts by
// name, child clips, visibility, and a loot's or piece's picture.
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"
#include "ui/SkinParts.h"

struct QXLootInfo;

namespace EnhanceSkin {

inline void text(const runtime::display::Group& skin, std::string_view name, std::string plain) {
  if (auto* box = SkinParts::field(skin, name)) box->setText(std::move(plain));
}

inline void html(const runtime::display::Group& skin, std::string_view name, std::string markup) {
  if (auto* box = SkinParts::field(skin, name)) box->setHtmlText(std::move(markup));
}

inline runtime::display::Clip* clip(const runtime::display::Group& skin, std::string_view name) {
  return dynamic_cast<runtime::display::Clip*>(skin.childByName(name));
}

inline void show(const runtime::display::Group& skin, std::string_view name, bool visible) {
  if (auto* node = skin.childByName(name)) node->setVisible(visible);
}

// The loot's picture ("decorationImages", its row's assets_id, gif) in the
// holder NAME of SKIN; an empty holder without a loot.
void lootPicture(const runtime::display::Group& skin, std::string_view name, const QXLootInfo* loot);

}  // namespace EnhanceSkin
