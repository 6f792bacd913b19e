/*
 * Draws a list of item ids as warrior cards, going from the item row through its effect_value to
 * the warrior row. initializeView feeds the opening data to showCards, the same public method that
 * takes a later list, so a redraw must reset whatever the previous list left in a slot. The number
 * of cards shown is bounded by the slots in the skin, not by the list.
 */
#include "features/warriors/screens/QXWarriorsRewardComponent.h"

#include <string>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXGlobaldef.h"
#include "features/warriors/screens/WarriorCard.h"
#include "runtime/Log.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;

QXWarriorsRewardComponent::QXWarriorsRewardComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXWarriorsRewardComponent::initializeView() {
  QXBaseComponent::initializeView();
  showCards(data()[0]);
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXWarriorsRewardComponent::showCards(const Value& cards) {
  Group* warriors = mainClip() ? SkinParts::group(*mainClip(), "mc_warriors") : nullptr;
  if (warriors == nullptr) return;
  SkinParts::quiet(warriors);
  // A value that is not an array counts as an empty list, so the loop still runs and hides the
  // slots.
  const std::size_t count = cards.isArray() ? cards.size() : 0;
  std::string shown;
  for (std::size_t i = 0;; ++i) {
    auto* slot = SkinParts::group(*warriors, "mc_item_" + std::to_string(i));
    // Slot names must run from 0 without a gap, because the first missing one ends the loop;
    // entries beyond the last slot are not shown.
    if (slot == nullptr) break;
    // Slots past the end of the list read as 0. With three slots and the list [7, 0], slot 0 looks
    // up item 7 while slots 1 and 2 are hidden.
    const std::int32_t card = i < count ? cards[i].toInt() : 0;
    slot->setVisible(card > 0);
    if (card <= 0) continue;
    const auto item = tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, card);
    const auto warrior = item ? tables::lookup(&QXTemplateDataManager::warriorLoader, item->effect_value) : nullptr;
    auto* name = SkinParts::field(*slot, "txt_name");
    auto* head = SkinParts::group(*slot, "mc_head");
    // The slot was already made visible above, so name and picture are blanked here to keep an
    // earlier card from showing through.
    if (!warrior) {
      // A card the tables do not know: its slot stays empty.
      if (name != nullptr) name->setText("");
      if (head != nullptr) BmdLoader::load(*head, nullptr);
      continue;
    }
    if (name != nullptr) name->setHtmlText("<b>" + WarriorCard::nameHtml(*warrior) + "</b>");
    if (auto* quality = dynamic_cast<Clip*>(slot->childByName("mc_quality_bg")))
      quality->gotoAndStop(std::string_view("frame_" + warrior->qualityString()));
    if (head != nullptr)
      BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                    std::to_string(warrior->big_picture_id)));
    // Collects slot:warrior pairs for the trace, such as " 0:12 2:40"; hidden and unknown cards
    // add nothing.
    shown += " " + std::to_string(i) + ":" + std::to_string(warrior->warrior_id);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior cards shown" + (shown.empty() ? std::string(" none") : shown));
}

void QXWarriorsRewardComponent::onMouseClick(Event& event) {
  if (targetName(event) == "btn_close") QXCompomentManager::close(ID);
}
