/*
 * Tells a tap from a held press on one altar slot with a timer that pointer-down starts and that
 * release or roll-out resets. If it runs out, the slot gives up its loot to the drag callback; a
 * click shows the tip, which a second timer hides.
 */
#include "features/items/screens/DecoLootItem.h"

#include <string>

#include "core/QXCoreServices.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/LootTipView.h"
#include "runtime/Log.h"
#include "ui/QXToolTipManager.h"

using runtime::display::EventType;

DecoLootItem::DecoLootItem(std::shared_ptr<runtime::display::Clip> clip, std::int32_t slot, StartDrag startDrag)
    : pos(slot),
      type(slot),
      clip_(std::move(clip)),
      startDrag_(std::move(startDrag)),
      press_(QXCoreServices::loop(), PRESS_MS, 1),
      tipHide_(QXCoreServices::loop(), TIP_MS, 1) {
  listeners_.push_back(press_.onComplete([this] {
    if (!info_) return;
    // Copied first, because clearing the slot destroys the loot that the callback still needs.
    const QXLootInfo loot = *info_;
    setInfo(std::nullopt);
    runtime::trace(runtime::LogLevel::Info, "[ui]altar drag starts loot " + std::to_string(loot.lootId) + " from slot " +
                                                std::to_string(pos));
    if (startDrag_) startDrag_(*this, loot);
  }));
  listeners_.push_back(tipHide_.onComplete([] { QXToolTipManager::hide(); }));
  // Without a clip the slot still holds a loot but hears no pointer.
  if (!clip_) return;
  // The slot's picture and text take no pointer: the slot clip itself is pressed.
  clip_->setMouseChildren(false);
  listeners_.push_back(clip_->on(EventType::MouseDown, [this](auto&) { onDown(); }));
  listeners_.push_back(clip_->on(EventType::MouseUp, [this](auto&) { cancelPress(); }));
  listeners_.push_back(clip_->on(EventType::RollOut, [this](auto&) { cancelPress(); }));
  listeners_.push_back(clip_->on(EventType::Click, [this](auto&) { onTap(); }));
  setInfo(std::nullopt);
}

void DecoLootItem::setInfo(std::optional<QXLootInfo> loot) {
  info_ = std::move(loot);
  // The slot's own copy takes this slot's position, whatever position the loot came with.
  if (info_) info_->pos = pos;
  if (!clip_) return;
  EnhanceSkin::lootPicture(*clip_, "mc_loader", info_ ? &*info_ : nullptr);
  EnhanceSkin::html(*clip_, "txt_open_lvl",
                    info_ ? "<b><font color='#dddddd'>Lv" + std::to_string(info_->lvl) + "</font></b>" : std::string());
}

void DecoLootItem::onDown() {
  press_.reset();
  press_.start();
}

void DecoLootItem::cancelPress() { press_.reset(); }

void DecoLootItem::onTap() {
  if (!info_) {
    QXToolTipManager::hide();
    return;
  }
  // Restarting gives a second tap the full 2000 ms instead of what was left from the first.
  tipHide_.reset();
  QXToolTipManager::showLootInfoTip(LootTipView{*info_});
  tipHide_.start();
}
