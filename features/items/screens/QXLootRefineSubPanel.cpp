/*
 * Lets the player pick a loot, shows what one more star would bring and sends the refine request.
 * A row click or page change arrives at chooseEntry, and showLoot then draws the page and keeps a
 * copy in currentLoot_, which refine later reads. The proxy's answer comes back through the
 * function bus to onMerged, which reloads the list and draws the loot again. With no loot at all,
 * clearView empties the page and disables both buttons.
 */
#include "features/items/screens/QXLootRefineSubPanel.h"

#include <string>

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "enum/GoldConsumptionType.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/LootEnhanceRules.h"
#include "features/items/screens/QXLootDataList.h"
#include "features/items/screens/WarehouseEntries.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXLootTemplate.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"

using runtime::amf::Value;
using runtime::display::Group;
namespace skin = EnhanceSkin;

namespace {

// Its value is not used: its address, together with this, identifies the registration.
const char kMerged = 0;

constexpr std::string_view kLines[] = {"txt_pro_1", "txt_pro_2", "txt_pro_3"};

}  // namespace

QXLootRefineSubPanel::QXLootRefineSubPanel() = default;
QXLootRefineSubPanel::~QXLootRefineSubPanel() = default;

void QXLootRefineSubPanel::registerCallBacks() {
  bus_.registerFunction(QXLootInfoProxy::LOOT_MERGE_COMPLETE, QXFunctionId{this, &kMerged},
                        [this](const QXFunctionArgs& args) {
                          // An event whose first argument is not a loot is ignored.
                          if (args.holds<QXLootInfo>(0)) onMerged(args.get<QXLootInfo>(0));
                        });
}

void QXLootRefineSubPanel::removeCallBacks() { bus_.close(); }

// The first loot of the list is drawn first, or the empty view, so the page is filled even when
// its data names no loot. A loot named by the data then replaces it.
void QXLootRefineSubPanel::initializeView() {
  const auto& page = mainClip();
  const ItemScreenServices& stores = ItemScreenServices::current();
  if (page) {
    list_ = QXLootDataList::onPage(*page, ItemScreenServices::current(), QXLootDataList::STATE_MERGE,
                                   [this](const Value& entry) { chooseEntry(entry); });
    const auto first = WarehouseEntries::lootOf(list_ ? list_->getItemData(0) : Value::null(), stores);
    if (first) showLoot(*first);
    else clearView();
    // The page data: a loot to start on, highlighted when its row is on the page shown.
    if (const auto asked = WarehouseEntries::lootOf(data(), stores)) {
      showLoot(*asked);
      // The list knows entries by identity, so the entry from the page data cannot be used for
      // highlighting; the list's own entry of the same loot is fetched instead. When its row is on
      // another page, the loot is shown without a highlight.
      const Value row = list_ ? list_->entryOf(asked->lootId) : Value::null();
      if (!row.isNullish() && list_->pageOfData(row) == list_->curPage()) list_->downItem(row);
    }
  }
  QXSubPanel::initializeView();
}

void QXLootRefineSubPanel::chooseEntry(const Value& entry) {
  const auto loot = WarehouseEntries::lootOf(entry, ItemScreenServices::current());
  // Choosing the loot already shown draws nothing again. A change to that same loot therefore has
  // to go to showLoot directly, as onMerged does.
  if (loot && (!currentLoot_ || currentLoot_->lootId != loot->lootId)) showLoot(*loot);
}

void QXLootRefineSubPanel::clearView() {
  const auto& page = mainClip();
  if (!page) return;
  // With currentLoot_ empty, refine returns at once, so the page sends nothing even if a click
  // still arrives.
  currentLoot_.reset();
  if (Group* property = SkinParts::group(*page, "mc_merge_property"))
    for (std::string_view line : kLines) skin::text(*property, line, "");
  skin::text(*page, "txt_left_time", QXCoreServices::localMessage("residueDegree") + "：0");
  skin::text(*page, "txt_rate_suc", QXCoreServices::localMessage("successRate") + ": 0%");
  skin::text(*page, "txt_merge_cost", "");
  if (Group* asset = SkinParts::group(*page, "mc_merge_asset")) skin::lootPicture(*asset, "loader_asset", nullptr);
  QXGlobalFunction::enableMCButton(skin::clip(*page, "btn_norm_merge"), false);
  QXGlobalFunction::enableMCButton(skin::clip(*page, "btn_adv_merge"), false);
  runtime::trace(runtime::LogLevel::Info, "[ui]loot refine no loot");
}

void QXLootRefineSubPanel::showLoot(const QXLootInfo& loot) {
  const auto& page = mainClip();
  if (!page) return;
  // This copy is a snapshot: its spare count and stars stay as they are until showLoot runs again.
  currentLoot_ = loot;
  const auto row = loot.getTemplate();
  // Without a template row the maximum is 0, so no place is marked as reachable and both buttons
  // are disabled.
  const std::int32_t maxStar = row ? row->max_star : 0;
  skin::text(*page, "txt_loot_name", row && row->name ? *row->name : std::string());
  // A copy that differs in its star alone is compared with the loot to give the strength lines;
  // the stored loot is not changed.
  QXLootInfo next = loot;
  next.star = loot.star + 1;
  if (Group* property = SkinParts::group(*page, "mc_merge_property")) {
    if (Group* bar = SkinParts::group(*property, "mc_star_bar")) {
      // For a loot with 2 stars and a maximum of 4, mc_star_0 and mc_star_1 are shown,
      // mc_star_bottom_0 to mc_star_bottom_3 too, and the fifth place shows neither.
      for (int i = 0; i < MAX_STAR; ++i) {
        skin::show(*bar, "mc_star_" + std::to_string(i), i < loot.star);
        skin::show(*bar, "mc_star_bottom_" + std::to_string(i), i < maxStar);
      }
    }
    const auto lines = LootEnhanceRules::strengthLines(loot, next, loot.star < MAX_STAR);
    // Fields beyond the last line are emptied, otherwise they would keep the text of the loot
    // shown before.
    for (std::size_t i = 0; i < std::size(kLines); ++i)
      skin::html(*property, kLines[i], i < lines.size() ? lines[i] : std::string());
  }
  if (Group* asset = SkinParts::group(*page, "mc_merge_asset")) {
    skin::lootPicture(*asset, "loader_asset", &loot);
    asset->setProperty("data", WarehouseEntries::lootEntry(loot));
  }
  skin::text(*page, "txt_left_time", std::to_string(loot.countToMerge));
  const std::string rate = LootEnhanceRules::refineRateText(LootEnhanceRules::refineRate(loot));
  skin::text(*page, "txt_rate_suc", rate);
  // The price the confirmation charges, cut to an integer.
  const std::int32_t gold = runtime::cutInt32(LootEnhanceRules::refineGold(loot));
  skin::text(*page, "txt_merge_cost", std::to_string(gold));
  // The buttons depend on the stars alone. With no spare copy they stay enabled, and refine
  // answers the click with the warning.
  const bool open = loot.star < maxStar;
  QXGlobalFunction::enableMCButton(skin::clip(*page, "btn_norm_merge"), open);
  QXGlobalFunction::enableMCButton(skin::clip(*page, "btn_adv_merge"), open);
  runtime::trace(runtime::LogLevel::Info, "[ui]loot refine shows " + std::to_string(loot.lootId) + " star " +
                                              std::to_string(loot.star) + "/" + std::to_string(maxStar) + " spare " +
                                              std::to_string(loot.countToMerge) + " rate " + rate + " gold " +
                                              std::to_string(gold) + (open ? " buttons on" : " buttons off"));
}

// The list gets fresh entries because stars and spare counts may have changed. The loot carried by
// the event becomes the current one, whichever was chosen in the meantime.
void QXLootRefineSubPanel::onMerged(const QXLootInfo& loot) {
  if (!mainClip()) return;
  if (list_) list_->setData(QXLootDataList::ownLoots(ItemScreenServices::current()));
  showLoot(loot);
}

void QXLootRefineSubPanel::refine(bool isGold) {
  if (!currentLoot_) return;
  // The count comes from the copy made by showLoot, the same number the player sees on the page.
  if (currentLoot_->countToMerge == 0) {
    runtime::trace(runtime::LogLevel::Info, "[ui]loot refine refused: no spare copy");
    QXScrollMessage::warn(std::string(NO_SPARE));
    return;
  }
  QXLootInfoProxy* proxy = QXLootInfoProxy::current();
  if (proxy == nullptr) return;
  // The confirmation callback takes the id and the proxy by value and not this, so it needs
  // neither the panel nor its current choice: another loot chosen meanwhile does not change which
  // one is refined.
  const std::int32_t lootId = currentLoot_->lootId;
  if (!isGold) {
    proxy->mergeLoots(lootId, false);
    return;
  }
  // Cuts the price the same way as showLoot does; the two must stay alike or the player is charged
  // another sum than the one shown.
  QXGoldCommonUtil::consumeGold(runtime::cutInt32(LootEnhanceRules::refineGold(*currentLoot_)),
                                QXGlobalFunction::goldConsumTips(GoldConsumptionType::MERGE_LOOT),
                                [proxy, lootId] { proxy->mergeLoots(lootId, true); });
}

void QXLootRefineSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_norm_merge") refine(false);
  else if (name == "btn_adv_merge") refine(true);
}

void QXLootRefineSubPanel::onMouseOver(Event& event) {
  const std::string_view name = targetName(event);
  // Must come before the test for the prefix txt_pro_, which would match this name too.
  if (name == "txt_pro_0") {
    QXToolTip::showTextTip({QXCoreServices::localMessage("strenglevel")});
  } else if (name == "mc_star_0" || name == "mc_star_1" || name == "mc_star_2" || name == "mc_star_bar") {
    QXToolTip::showTextTip({QXCoreServices::localMessage("refine"), QXCoreServices::localMessage("maxStar")});
  } else if (const auto& page = mainClip(); page && name.starts_with("txt_pro_")) {
    Group* property = SkinParts::group(*page, "mc_merge_property");
    const auto* line = property ? SkinParts::field(*property, name) : nullptr;
    // The tip is found from the text the field now holds, since a line's place does not tell which
    // strength it shows. A missing field or a text without a key gives an empty key and no tip.
    if (const std::string_view tip = line ? LootEnhanceRules::lineTipKey(line->text()) : std::string_view(); !tip.empty())
      QXToolTip::showTextTip({QXCoreServices::localMessage(tip)});
  }
}

void QXLootRefineSubPanel::onMouseOut(Event&) { QXToolTip::hide(); }

void QXLootRefineSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The list's click callback captures this panel, so the list is released when the panel closes.
  list_.reset();
}
