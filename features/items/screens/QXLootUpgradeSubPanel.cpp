/*
 * Shows one loot at its present level beside the same loot one level higher, and sends its
 * upgrade. Choosing a list entry, or a reply arriving on the bus, leads to showLoot, which stores
 * the loot in currentLoot_ and redraws the text, cost and buttons from it. Clicks act on
 * currentLoot_, so without a shown loot the buttons do nothing. A sent upgrade changes nothing on
 * the page by itself; the new level appears when the completion key is received.
 */
#include "features/items/screens/QXLootUpgradeSubPanel.h"

#include <string>

#include "battle/objects/QXRiseWord.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/LootEnhanceRules.h"
#include "features/items/screens/QXLootDataList.h"
#include "features/items/screens/WarehouseEntries.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXLootTemplate.h"
#include "ui/QXToolTip.h"

using runtime::amf::Value;
using runtime::display::Group;
namespace skin = EnhanceSkin;

namespace {

// Only the addresses of these two objects matter: each one, paired with the panel pointer,
// identifies one bus registration. They must remain separate objects, though both hold 0.
const char kLootUpgraded = 0, kDegraded = 0;

constexpr std::string_view kUpgradeLines[] = {"txt_pro_1", "txt_pro_2", "txt_pro_3"};

QXUserInfo* upgradeAccount() { return ManorScreenServices::current().account; }

std::string costText(double cost) { return runtime::numberToText(cost); }

}  // namespace

QXLootUpgradeSubPanel::QXLootUpgradeSubPanel() = default;
QXLootUpgradeSubPanel::~QXLootUpgradeSubPanel() = default;

void QXLootUpgradeSubPanel::registerCallBacks() {
  bus_.registerFunction(QXLootInfoProxy::LOOT_UPGRADE_COMPLETE, QXFunctionId{this, &kLootUpgraded},
                        [this](const QXFunctionArgs& args) {
                          // The argument types are tested before they are read, so a call carrying
                          // anything else is ignored.
                          if (args.holds<QXLootInfo>(0) && args.holds<std::string>(1) && args.holds<std::string>(2))
                            onUpgraded(args.get<QXLootInfo>(0), args.get<std::string>(1), args.get<std::string>(2));
                        });
  bus_.registerFunction(QXLootInfoProxy::LOOT_DEGRADE_COMPLETE, QXFunctionId{this, &kDegraded},
                        [this](const QXFunctionArgs& args) {
                          if (args.holds<QXLootInfo>(0)) onDegraded(args.get<QXLootInfo>(0));
                        });
}

// Both handlers capture this, so their registrations must not outlive the panel.
void QXLootUpgradeSubPanel::removeCallBacks() { bus_.close(); }

void QXLootUpgradeSubPanel::initializeView() {
  const auto& page = mainClip();
  if (page) {
    // The upgrade animation stays stopped and hidden until onUpgraded plays it.
    if (auto* anim = skin::clip(*page, "mc_upgrade_anim")) {
      anim->stop();
      anim->setVisible(false);
    }
    list_ = QXLootDataList::onPage(*page, ItemScreenServices::current(), QXLootDataList::STATE_UPGRADE,
                                   [this](const Value& entry) { chooseEntry(entry); });
    // The page opens on the first list entry. With no list, or a first entry that resolves to no
    // loot, it is cleared instead.
    const Value first = list_ ? list_->getItemData(0) : Value::null();
    const auto loot = WarehouseEntries::lootOf(first, ItemScreenServices::current());
    if (loot) showLoot(*loot);
    else clearView();
  }
  QXSubPanel::initializeView();
}

void QXLootUpgradeSubPanel::chooseEntry(const Value& entry) {
  const auto loot = WarehouseEntries::lootOf(entry, ItemScreenServices::current());
  // Clicking the loot already shown is skipped. Redraws after a reply concern that same loot, so
  // they call showLoot directly and do not pass through this check.
  if (loot && (!currentLoot_ || currentLoot_->lootId != loot->lootId)) showLoot(*loot);
}

void QXLootUpgradeSubPanel::clearView() {
  const auto& page = mainClip();
  if (!page) return;
  // Dropping the loot is what makes later clicks harmless, since onMouseClick returns at once when
  // none is held.
  currentLoot_.reset();
  skin::text(*page, "txt_loot_name", "");
  if (Group* property = SkinParts::group(*page, "mc_upgrade_property")) {
    skin::text(*property, "txt_pro_0", "");
    for (std::string_view line : kUpgradeLines) skin::text(*property, line, "");
  }
  skin::text(*page, "txt_upgrade_cost", "");
  skin::text(*page, "txt_silver", "");
  if (Group* asset = SkinParts::group(*page, "mc_upgrade_asset")) skin::lootPicture(*asset, "loader_asset", nullptr);
  QXGlobalFunction::enableMCButton(skin::clip(*page, "btn_norm_upgrade"), false);
  QXGlobalFunction::enableMCButton(skin::clip(*page, "mc_cleanup"), false);
  runtime::trace(runtime::LogLevel::Info, "[ui]loot upgrade no loot");
}

// Stores a copy of the loot and redraws the whole page from it. Without a skin or an account it
// returns before touching currentLoot_, so the earlier loot is kept.
void QXLootUpgradeSubPanel::showLoot(const QXLootInfo& loot) {
  const auto& page = mainClip();
  QXUserInfo* player = upgradeAccount();
  if (!page || player == nullptr) return;
  currentLoot_ = loot;
  const auto row = loot.getTemplate();
  skin::text(*page, "txt_loot_name", row && row->name ? *row->name : std::string());
  // The copy differs only in its level, so the strength lines compare one loot at two levels; a
  // loot at level 4 is headed "4->5".
  QXLootInfo next = loot;
  next.lvl = loot.lvl + 1;
  if (Group* property = SkinParts::group(*page, "mc_upgrade_property")) {
    skin::html(*property, "txt_pro_0",
               "<font size = '12' color = '#654215'>" + QXCoreServices::localMessage("rank") + "：" +
                   std::to_string(loot.lvl) + "</font><font size = '12' color = '#269200'>->" +
                   std::to_string(next.lvl) + "</font>");
    const auto lines = LootEnhanceRules::strengthLines(loot, next);
    // Lines the rules did not return are blanked, so a loot with two strengths does not keep the
    // third line of the one shown before. More than three would not be drawn.
    for (std::size_t i = 0; i < std::size(kUpgradeLines); ++i)
      skin::html(*property, kUpgradeLines[i], i < lines.size() ? lines[i] : std::string());
  }
  if (Group* asset = SkinParts::group(*page, "mc_upgrade_asset")) {
    skin::lootPicture(*asset, "loader_asset", &loot);
    asset->setProperty("data", WarehouseEntries::lootEntry(loot));
  }
  // The price is that of leaving the present level: going from 4 to 5 uses the cost for level 4.
  // onMouseClick computes it the same way, and the two must agree.
  const double cost = LootEnhanceRules::upgradeCost(loot, loot.lvl);
  const std::int32_t maxLvl = QXFormulaUtil::runFormulaInt("max_loot_lv", {});
  const auto state = LootEnhanceRules::upgradeState(loot.lvl, maxLvl, player->silver(), cost, player->manorLvl);
  skin::text(*page, "txt_silver", std::to_string(player->silver()));
  if (state.costShown)
    skin::html(*page, "txt_upgrade_cost", std::string("<font size = '12' color = '") +
                                              (state.costRed ? "#FF0000" : "#FFFFFF") + "'>" + costText(cost) + "</font>");
  QXGlobalFunction::enableMCButton(skin::clip(*page, "btn_norm_upgrade"), state.upgradeEnabled);
  QXGlobalFunction::enableMCButton(skin::clip(*page, "mc_cleanup"), state.cleanupEnabled);
  // An empty tip key both clears the text and hides its background, so a tip from the previous
  // loot does not linger.
  skin::text(*page, "txt_upgrade_tip", state.tipKey.empty() ? std::string() : QXCoreServices::localMessage(state.tipKey));
  skin::show(*page, "mc_bg_tip", !state.tipKey.empty());
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]loot upgrade shows " + std::to_string(loot.lootId) + " level " + std::to_string(loot.lvl) +
                     " cost " + costText(cost) + (state.costRed ? " red" : "") +
                     (state.upgradeEnabled ? " upgrade on" : " upgrade off") +
                     (state.cleanupEnabled ? " cleanup on" : " cleanup off") +
                     (state.tipKey.empty() ? std::string() : " tip " + std::string(state.tipKey)));
}

// Plays the success effects, then redraws the page and the loot's list entry from the loot in the
// reply, which also becomes currentLoot_ for the next click.
void QXLootUpgradeSubPanel::onUpgraded(const QXLootInfo& loot, const std::string& levelText, const std::string& change) {
  const auto& page = mainClip();
  if (!page) return;
  if (auto* anim = skin::clip(*page, "mc_upgrade_anim")) {
    anim->setVisible(true);
    // The callback holds a raw pointer to the clip, which is why closeComponent cancels this
    // action before the base class closes.
    upgradeAnim_.play(*anim, "", [anim] {
      anim->stop();
      anim->setVisible(false);
    });
  }
  if (auto* button = page->childByName("btn_norm_upgrade")) {
    // The words rise from the middle of the button's top edge: for a button 80 wide that is local
    // point (40, 0), converted to global coordinates.
    const auto top = button->localToGlobal({button->width() / 2, 0});
    QXRiseWord::show(top, {levelText + "  " + change});
  }
  showLoot(loot);
  if (list_) list_->redraw(loot.lootId);
}

// Redraws like onUpgraded, but without the animation or the rising words.
void QXLootUpgradeSubPanel::onDegraded(const QXLootInfo& loot) {
  showLoot(loot);
  if (list_) list_->redraw(loot.lootId);
}

void QXLootUpgradeSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  QXUserInfo* player = upgradeAccount();
  if (!currentLoot_ || player == nullptr) return;
  if (name == "btn_norm_upgrade") {
    // Cost and silver are compared afresh at the click, because the balance may have changed since
    // the page was drawn. Silver equal to the cost is enough: 500 against 500 sends the request.
    const double cost = LootEnhanceRules::upgradeCost(*currentLoot_, currentLoot_->lvl);
    if (player->silver() < cost) {
      runtime::trace(runtime::LogLevel::Info, "[ui]loot upgrade silver short; levy offered");
      QXFunctionManager::instance().executeFunction(QXGlobaldef::LACK_SILVER_UPGRADE_LOOT);
      return;
    }
    if (QXLootInfoProxy* proxy = QXLootInfoProxy::current()) proxy->upgradeLoot(currentLoot_->lootId);
  } else if (name == "btn_cleanup") {
    HudMenu::openScreen("componentLootCleanup", "QXLootCleanupComponent",
                        Value::array({WarehouseEntries::lootEntry(*currentLoot_)}));
  }
}

void QXLootUpgradeSubPanel::onMouseOver(Event& event) {
  const auto& page = mainClip();
  Group* property = page ? SkinParts::group(*page, "mc_upgrade_property") : nullptr;
  const auto* line = property ? SkinParts::field(*property, targetName(event)) : nullptr;
  // The level line has no tip. For the other lines the tip key is worked out from the text on
  // display, so a change to the wording of the strength lines can affect which tip is found.
  if (line == nullptr || line->name() == "txt_pro_0") return;
  if (const std::string_view tip = LootEnhanceRules::lineTipKey(line->text()); !tip.empty())
    QXToolTip::showTextTip({QXCoreServices::localMessage(tip)});
}

void QXLootUpgradeSubPanel::onMouseOut(Event&) { QXToolTip::hide(); }

void QXLootUpgradeSubPanel::closeComponent() {
  // Cancelled first, so that the animation's callback does not reach for a clip of a page that is
  // closing.
  upgradeAnim_.cancel();
  QXSubPanel::closeComponent();
  list_.reset();
}
