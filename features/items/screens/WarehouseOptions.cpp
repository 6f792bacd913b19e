/*
 * Maps an option name and the selected entry to an Action value, which a second call then carries
 * out. decide looks up the entry's stack once, branches on the name and lets small helpers build
 * the answer from the item tables; it reads the stores and changes nothing. perform is the step
 * with effects: it shows the warning, opens the screen or sends the merge request. A default-built
 * Action has kind Nothing, so every "return {}" below means that the click does nothing.
 */
#include "features/items/screens/WarehouseOptions.h"

#include <algorithm>

#include "battle/objects/QXEquipmentInfo.h"
#include "enum/ItemConst.h"
#include "features/account/hud/HudMenu.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiTexts.h"

using runtime::amf::Value;
using Action = WarehouseOptions::Action;

namespace {

Action warn(std::string text) {
  Action a;
  a.kind = Action::Kind::Warn;
  a.text = std::move(text);
  return a;
}

Action warnKey(std::string_view key) { return warn(QXUiTexts::localMessage(key)); }

Action open(std::string id, std::string className, Value data = Value::null()) {
  Action a;
  a.kind = Action::Kind::Open;
  a.screenId = std::move(id);
  a.className = std::move(className);
  a.data = std::move(data);
  return a;
}

// The record travels as the one element of an array, the same shape openTab uses for a tab number.
Action openWith(std::string id, std::string className, const Value& record) {
  return open(std::move(id), std::move(className), Value::array({record}));
}

Action openTab(std::string id, std::string className, int tab) {
  return open(std::move(id), std::move(className), Value::array({Value(tab)}));
}

// A warrior card whose warrior the player already holds, recruitable.
bool warriorRecruitable(const QXItemSundryInfoTemplate& row, const ItemScreenServices& stores) {
  // The type is tested first because effect_value is used as a warrior id here, which holds for
  // warrior cards alone.
  if (row.type != ItemConst::ITEM_TYPE_WARRIOR_CARD || stores.warriors == nullptr) return false;
  const auto warrior = stores.warriors->getItemById(row.effect_value);
  if (!warrior) return false;
  const auto tpl = warrior->getTemplate();
  // The threshold is inclusive: with a threshold of 50, an impression of 50 already counts. A
  // warrior without a template counts as not recruitable.
  return tpl && warrior->impression() >= tpl->impression_threshold;
}

// The order of the tests matters: summon cards and cards of a recruitable warrior are refused
// before a screen is chosen. A warrior gift card opens the warrior screen without data; what is
// left goes to the use-item screen with its entry.
Action useCard(const QXItemInfo& stack, const Value& entry, const ItemScreenServices& stores) {
  const auto row = stack.sundryRow();
  if (!row) return {};
  if (row->type == ItemConst::ITEM_TYPE_SUMMON_CARD) return warnKey("summonCard");
  if (warriorRecruitable(*row, stores)) return warnKey("sellCard");
  if (row->type == ItemConst::ITEM_TYPE_WARRIOR_GIFT_CARD) return open("componentWarriorNew", "WarriorComponent");
  return openWith("componentUseItem", "QXUseItemComponent", entry);
}

Action mergeCard(const QXItemInfo& stack, const Value& entry) {
  const auto row = stack.sundryRow();
  // A card of the top quality ends here silently, before the count is looked at, so it gives no
  // shortage warning.
  if (!row || row->quality == WarehouseOptions::TOP_GIFT_CARD_QUALITY) return {};
  // Three cards give the warning, four open the merge screen.
  if (stack.num < WarehouseOptions::MERGE_GIFT_CARD_COUNT) return warn(std::string(WarehouseOptions::MERGE_SHORT));
  return openWith("compnentMergeGiftCard", "GiftCardMergeComponent", entry);
}

// Takes a pointer because the selection may have no stack; that and a stack of another type both
// give Nothing.
Action giftTo(const QXItemInfo* stack) {
  if (stack == nullptr || stack->type != ItemConst::ITEM_TYPE_PREFERENCE) return {};
  const auto row = stack->preferenceRow();
  if (!row) return {};
  // Holding exactly the needed number is enough: with a need of 10, 9 pieces warn and 10 go on to
  // the merge.
  if (stack->num < row->need_threshold) return warnKey("noEnoughPiece");
  Action a;
  a.kind = Action::Kind::MergeWarriorCard;
  a.preferenceId = row->preference_id;
  return a;
}

}  // namespace

Action WarehouseOptions::decide(std::string_view option, const Value& entry, const ItemScreenServices& stores,
                                const std::vector<std::string>& menusOpened) {
  // May be null; the card and gift options then answer Nothing, while the options that only open a
  // tab do not need it.
  const auto stack = WarehouseEntries::stackOf(entry, stores);
  if (option == "btn_useMagicCard") return stack ? useCard(*stack, entry, stores) : Action{};
  if (option == "btn_sellMagicCard" || option == "btn_soul_sell" || option == "btn_prefer_sell" ||
      option == "btn_equip_sell") {
    if (entry.isNullish()) return {};
    const auto piece = WarehouseEntries::pieceOf(entry, stores);
    // Equipment that still has entries in its soulList is refused. A selection for which no piece
    // is found passes on to the sell screen.
    if (piece && !piece->soulList.empty()) return warnKey("sellEquipTip");
    return openWith("componentSellItem", "QXSellItemComponent", entry);
  }
  if (option == "btn_mergeCard") return stack ? mergeCard(*stack, entry) : Action{};
  if (option == "btn_resolve_card")
    return entry.isNullish() ? Action{} : openWith("componentResolveWarriorCard", "QXResolveWarriorCardComponent", entry);
  if (option == "btn_giftTo") return giftTo(stack.get());
  if (option == "btn_equip_upgrade") {
    // Of the options that open a tab, this one alone depends on the task line: "Enhance" must be
    // among the opened menus.
    if (std::find(menusOpened.begin(), menusOpened.end(), "Enhance") == menusOpened.end())
      return warnKey("openFunction");
    return openTab("componentLoot", "QXLootTabPanel", 0);
  }
  // From here on the selection plays no part. The number is the tab handed to the screen, so
  // several options share one screen and differ in that number.
  if (option == "btn_upLvLoot") return openTab("componentLoot", "QXLootTabPanel", 1);
  if (option == "btn_mergeLoot") return openTab("componentLoot", "QXLootTabPanel", 2);
  if (option == "btn_mergeSoul") return openTab("componentLoot", "QXLootTabPanel", 3);
  if (option == "btn_equip") return openTab("componentWarrior", "QXWarriorTabPanel", 2);
  if (option == "btn_equipSoul") return openTab("componentWarrior", "QXWarriorTabPanel", 4);
  if (option == "btn_trip") return openTab("componentInn", "QXMagicFactoryTabPanel", 1);
  if (option == "btn_change") return openTab("componentOlympicShop", "ShopComponent", 4);
  return {};
}

std::string WarehouseOptions::perform(const Action& action, const ItemScreenServices& stores) {
  switch (action.kind) {
    case Action::Kind::Warn:
      QXScrollMessage::warn(action.text);
      return "refused " + action.text;
    case Action::Kind::Open:
      HudMenu::openScreen(action.screenId, action.className, action.data);
      return "open " + action.screenId;
    case Action::Kind::MergeWarriorCard:
      if (stores.items) stores.items->mergeWarriorCard(action.preferenceId);
      return "merge " + std::to_string(action.preferenceId);
    case Action::Kind::Nothing: break;
  }
  return "nothing";
}
