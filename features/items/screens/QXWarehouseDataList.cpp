/*
 * Draws the warehouse rows and reacts to the pointer over them. Rows carry only entries, which are
 * keys into the stores, so drawing and tips both look the record up when they need it, and a
 * record that is gone gives no look and no tip. With an option menu the list also listens for
 * clicks on the stage, dropping that subscription when its clip leaves and renewing it when the
 * clip returns. Both pointer handlers find their row through rowOf.
 */
#include "features/items/screens/QXWarehouseDataList.h"

#include <string>

#include "battle/objects/QXEquipmentInfo.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "features/items/QXItemInfo.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/LootTipView.h"
#include "features/items/screens/WarehouseEntries.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "ui/QXToolTipManager.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Node;
using Kind = WarehouseEntries::Kind;

namespace {

constexpr std::string_view kRowPrefix = "mc_list_item";
constexpr std::string_view kLootNameColour = "#7f623f";

// What a row displays, whatever kind of record is behind it; lookOf fills it so that
// createItemContent needs no cases of its own.
struct RowLook {
  std::string_view directory;
  std::int32_t assetId = 0;
  std::string name;
  std::string colour;
  std::string times;  // empty: hidden
};

std::optional<RowLook> lookOf(const Value& entry, const ItemScreenServices& stores) {
  switch (WarehouseEntries::kindOf(entry)) {
    case Kind::Equipment: {
      const auto piece = WarehouseEntries::pieceOf(entry, stores);
      if (!piece || !piece->baseData) return std::nullopt;
      const auto& row = *piece->baseData;
      return RowLook{"equipment", row.assets_id, row.name.value_or(""),
                     QXGlobalFunction::gainTextFormatColor(row.quality).value_or("#ffffff"),
                     "Lv" + std::to_string(piece->lvl)};
    }
    case Kind::Soul: {
      const auto stack = WarehouseEntries::stackOf(entry, stores);
      const auto row = stack ? stack->soulRow() : nullptr;
      if (!row) return std::nullopt;
      return RowLook{QXGlobaldef::ITEM_ASSETS_ID, row->assets_id, row->name.value_or(""),
                     QXGlobalFunction::SoulTextFormatColor(row->quality).value_or("#ffffff"),
                     "×" + std::to_string(stack->num)};
    }
    case Kind::Card:
    case Kind::Preference: {
      const auto stack = WarehouseEntries::stackOf(entry, stores);
      const auto row = stack ? stack->sundryRow() : nullptr;
      if (!row) return std::nullopt;
      return RowLook{QXGlobaldef::ITEM_ASSETS_ID, row->assets_id, row->name.value_or(""),
                     QXGlobalFunction::gainTextFormatColor(row->quality).value_or("#ffffff"),
                     "×" + std::to_string(stack->num)};
    }
    case Kind::Loot: {
      const auto loot = WarehouseEntries::lootOf(entry, stores);
      const auto row = loot ? loot->getTemplate() : nullptr;
      if (!row) return std::nullopt;
      // A loot's number is its countToMerge: 3 shows as ×3, while 0 leaves the text empty and so
      // hides the field.
      return RowLook{QXGlobaldef::DECORATION_ASSETS_ID, row->assets_id, row->name.value_or(""),
                     std::string(kLootNameColour),
                     loot->countToMerge == 0 ? std::string() : "×" + std::to_string(loot->countToMerge)};
    }
    case Kind::None: break;
  }
  return std::nullopt;
}

void showTip(const Value& entry, const ItemScreenServices& stores) {
  switch (WarehouseEntries::kindOf(entry)) {
    case Kind::Loot:
      if (const auto loot = WarehouseEntries::lootOf(entry, stores)) QXToolTipManager::showLootInfoTip(LootTipView{*loot});
      break;
    case Kind::Soul:
      if (const auto stack = WarehouseEntries::stackOf(entry, stores))
        if (const auto row = stack->soulRow()) QXToolTipManager::showSoulDataTip(*row);
      break;
    case Kind::Card:
      if (const auto stack = WarehouseEntries::stackOf(entry, stores))
        if (const auto row = stack->sundryRow()) QXToolTipManager::showMagicCardTip(*row);
      break;
    case Kind::Equipment:
      if (const auto piece = WarehouseEntries::pieceOf(entry, stores)) QXToolTipManager::showEquipTip(*piece);
      break;
    // Preference stacks and unknown entries have no tip.
    default: break;
  }
}

}  // namespace

QXWarehouseDataList::QXWarehouseDataList(std::shared_ptr<Group> listClip, std::shared_ptr<Clip> optionMenu,
                                         const ItemScreenServices& stores, ClickFn clickCallBack, PageFn pageCallBack)
    : QXTileList(std::move(listClip), std::move(clickCallBack), std::move(pageCallBack)),
      optionMenu_(std::move(optionMenu)),
      stores_(stores) {
  // The parameter of the same name has been moved into the base class by now, so the clip must be
  // read through the accessor.
  const auto& clip = this->listClip();
  if (!clip) return;
  over_ = clip->on(EventType::MouseOver, [this](Event& e) { onRowOver(e); });
  if (!optionMenu_) return;
  // The target test lets only the list clip's own arrival count, not that of a clip inside it.
  added_ = clip->on(EventType::AddedToStage, [this](Event& e) {
    if (e.target() == this->listClip().get()) listenToStage();
  });
  removed_ = clip->on(EventType::RemovedFromStage, [this](Event& e) {
    if (e.target() == this->listClip().get()) stageClick_ = {};
  });
  // A clip already on the stage at construction gets no arrival event, so the first subscription
  // is tried here; off the stage the call does nothing.
  listenToStage();
}

QXWarehouseDataList::~QXWarehouseDataList() = default;

void QXWarehouseDataList::listenToStage() {
  const auto& clip = listClip();
  if (!clip || clip->stage() == nullptr) return;
  // There is one slot for the stage subscription, so a repeated call replaces the former one
  // rather than adding a second handler.
  stageClick_ = clip->stage()->on(EventType::Click, [this](Event& e) { onStageClick(e); });
}

Clip* QXWarehouseDataList::rowOf(Node* node) const {
  const auto& clip = listClip();
  // The pointer may be on something inside a row, such as its icon, so the walk climbs the parents
  // until it meets a clip that has the row prefix, lies in this list and holds data. Reaching the
  // list clip or running out of parents gives null, which is also the outcome for a row slot
  // without a record.
  for (; node != nullptr && clip && node != clip.get(); node = node->parent()) {
    auto* row = dynamic_cast<Clip*>(node);
    if (row != nullptr && row->name().rfind(kRowPrefix, 0) == 0 && clip->contains(row) &&
        row->property("data") != nullptr)
      return row;
  }
  return nullptr;
}

void QXWarehouseDataList::onStageClick(Event& event) {
  if (!optionMenu_) return;
  Clip* row = rowOf(event.target());
  // A row without an enabled property counts as enabled.
  if (row == nullptr || !QXUiFunction::property<bool>(*row, "enabled", true)) {
    optionMenu_->setVisible(false);
    return;
  }
  QXToolTipManager::hide();
  if (Group* page = optionMenu_->parent()) {
    // The menu goes to the row's top right corner, converted through stage coordinates because row
    // and menu have different parents. Unscaled, with the page at (100, 50) and a 200 wide row at
    // (20, 60) in it, the corner is (320, 110) on the stage and (220, 60) in the page.
    const auto at = page->globalToLocal(row->localToGlobal({row->width(), 0}));
    optionMenu_->setPosition(at.x, at.y);
  }
  optionMenu_->setVisible(true);
}

void QXWarehouseDataList::onRowOver(Event& event) {
  if (Clip* row = rowOf(event.target()))
    showTip(QXUiFunction::property<Value>(*row, "data", Value()), stores_);
}

void QXWarehouseDataList::createItemContent(const Value& entry, Clip& item) {
  Group* head = SkinParts::group(item, "loader_warrior_head");
  auto* name = SkinParts::field(item, "txt_lvl_field");
  auto* times = SkinParts::field(item, "txt_times");
  const auto look = lookOf(entry, stores_);
  // Without a record or its template the row's parts stay as they are.
  if (!look) return;
  if (head)
    UIAssetLoader::load(*head, QXGlobalFunction::getDirectoryVersion(look->directory, look->assetId,
                                                                     QXGlobaldef::ASSET_TYPE_GIF));
  if (name) name->setHtmlText("<font color=\"" + look->colour + "\">" + QXUiFunction::boldText(look->name) + "</font>");
  if (times) {
    times->setVisible(!look->times.empty());
    times->setText(look->times);
  }
}
