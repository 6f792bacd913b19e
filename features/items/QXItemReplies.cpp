/*
 * Turns the server's item answers into record changes, on-screen notices and bus keys. The
 * constructor binds six protocol ids to the public handlers, which write the reply's values into
 * the stack store behind items_ and into the optional records in records_. Replies mix new totals
 * with gains: silver and warriorPatch are assigned as they come, while addSilver and addPatch only
 * feed messages. The private helpers walk the reply's lists to update princesses or show tips.
 * Where REFRESH_WAREHOUSE_DATA is executed, it follows the store updates, so its receivers can
 * read the new state.
 */
#include "features/items/QXItemReplies.h"

#include <any>
#include <string>

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ItemConst.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXUserClassInfo.h"
#include "features/adventure/screens/QXIndenturePanelComponent.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/QXVowPoolAwardInfo.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "platform/QXShareType.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;

namespace {

// Only the addresses of these objects are used, as the second part of each QXFunctionId, so they
// must stay separate objects; their shared value 0 tells nothing apart.
const char kReplySoul = 0, kUse = 0, kSell = 0, kFragment = 0, kGiftCard = 0, kDecompose = 0;

auto& bus() { return QXFunctionManager::instance(); }
std::string M(std::string_view key) { return QXCoreServices::localMessage(key); }
// A table row may carry no name; the notices then show empty text in its place.
std::string nameOr(const std::optional<std::string>& name) { return name.value_or(""); }

std::string picture(std::string_view directory, std::int32_t assetId) {
  return QXGlobalFunction::getDirectoryVersion(directory, assetId, QXGlobaldef::ASSET_TYPE_GIF);
}
// Unlike picture(), this addresses the asset by a name in the default directory, for fixed
// pictures such as "silver" and "energy".
std::string named(std::string_view asset) {
  return QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, asset, QXGlobaldef::ASSET_TYPE_GIF);
}

// The result may be null when the table has no such row, so callers test it before use.
std::shared_ptr<QXItemSundryInfoTemplate> sundryRow(std::int32_t id) {
  return tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, id);
}

// A value that is not an array counts as an empty list, and entries that are not objects are
// skipped. Callers can therefore pass reply["..."] unchecked, and fn can read keys without a type
// test.
void forEach(const Value& list, const auto& fn) {
  if (!list.isArray()) return;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].isObject()) fn(list[i]);
}

}  // namespace

QXItemReplies::QXItemReplies(QXItemInfoManager& items) : items_(items) {
  // Registers a handler under the decimal text of its protocol id. The callback keeps a bare this,
  // so it must not run once this object is gone.
  const auto on = [this](std::int32_t id, const char* owner, void (QXItemReplies::*handler)(const Value&)) {
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, owner}, [this, handler](const QXFunctionArgs& args) {
      // A call whose first argument is not a Value is ignored, so the handlers need no check of
      // their own.
      if (args.holds<Value>(0)) (this->*handler)(args.get<Value>(0));
    });
  };
  on(QXDownwardProtocol::MERGE_SOUL, &kReplySoul, &QXItemReplies::onMergeSoul);
  on(QXDownwardProtocol::USE_ITEMS, &kUse, &QXItemReplies::onUseItems);
  on(QXDownwardProtocol::SELL_ITEMS, &kSell, &QXItemReplies::onSellItems);
  on(QXDownwardProtocol::WARRIOR_FRAGMENT_INTEGRATION, &kFragment, &QXItemReplies::onFragmentMerge);
  on(QXDownwardProtocol::WARRIOR_GIFT_CARD_INTEGRATION, &kGiftCard, &QXItemReplies::onGiftCardMerge);
  on(QXDownwardProtocol::WARRIOR_CARD_DECOMPOSE, &kDecompose, &QXItemReplies::onCardDecompose);
}

// Here reduceSoul and addSoul are single stack entries, not lists. They are wrapped in one array
// so that the store takes both in a single update.
void QXItemReplies::onMergeSoul(const Value& reply) {
  items_.updateItemInfoList(Value::array({reply["reduceSoul"], reply["addSoul"]}));
  runtime::trace(runtime::LogLevel::Info, "[items]souls merged: " + std::to_string(reply["reduceSoul"]["itemId"].toInt()) +
                                              " x" + std::to_string(reply["reduceSoul"]["num"].toInt()) + ", " +
                                              std::to_string(reply["addSoul"]["itemId"].toInt()) + " x" +
                                              std::to_string(reply["addSoul"]["num"].toInt()));
  // Both stacks have been handed to the store before these keys run. The last key carries the
  // itemId of reduceSoul, not of addSoul.
  bus().executeFunction(QXGlobaldef::ON_RECV_MERGE_SOUL);
  bus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
  bus().executeFunction(QXGlobaldef::IS_CAN_SHOW_MERGE_REWARD_PANEL, reply["reduceSoul"]["itemId"].toInt());
}

// The order is records, stacks and loots, notices, then refresh keys. showLootNotices looks loots
// up in records_.loots, so it must stay after addLoots or new loots would get no tip.
void QXItemReplies::onUseItems(const Value& reply) {
  // These two values are gains and are added, while the account values below are new totals and
  // are assigned. With 40 honour points held, an updateHonor of 5 gives 45; a reply without the
  // key adds 0.
  if (records_.classInfo) records_.classInfo->honourPoint += reply["updateHonor"].toInt();
  if (records_.vowPool) records_.vowPool->vowGold += reply["updateGoldWish"].toInt();
  if (QXUserInfo* account = records_.account) {
    if (reply.has("energy")) account->energy = reply["energy"].toInt();
    if (reply.has("energyRecoveryTime")) account->setEnergyRecoveryTime(reply["energyRecoveryTime"].toInt());
    if (reply.has("silver")) account->setSilver(reply["silver"].toInt());
    if (reply.has("crystalExp")) account->crystalExp = reply["crystalExp"].toInt();
  }
  items_.updateItemInfoList(reply["updateItems"]);
  // addLoots executes USER_GET_LOOT itself when it stores something, so receivers of that key run
  // before this handler's own notices.
  if (records_.loots) records_.loots->addLoots(reply["updateLoots"]);
  bus().executeFunction(QXGlobaldef::UPDATE_BALL_EXP);
  showUseNotices(reply);
  applyPrincesses(reply["princessUp"]);
  // A missing or zero meetWarrior skips the indenture panel and the reward sync together, whatever
  // isAwarded says.
  if (const std::int32_t warrior = reply["meetWarrior"].toInt(); warrior > 0) {
    QXIndenturePanelComponent::openWarriorFullIndenture(warrior);
    if (reply["isAwarded"].toBool()) {
      Value award = reply;
      award.remove("updateItems");
      award.remove("updateLoots");
      bus().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, award, true,
                            std::string(QXGlobaldef::SHOW_REWARD_TYPE_PANEL));
      QXScrollMessage::normal(M("recruitConditon"));
    }
  }
  showLootNotices(reply["updateLoots"]);
  // Passing false lets preference and soul stacks be announced as well as cards.
  showItemNotices(reply["updateItems"], false);
  runtime::trace(runtime::LogLevel::Info, "[items]item used: exp +" + std::to_string(reply["addExp"].toInt()) +
                                              " silver +" + std::to_string(reply["addSilver"].toInt()) + " energy +" +
                                              std::to_string(reply["addEnergy"].toInt()) + " warrior " +
                                              std::to_string(reply["meetWarrior"].toInt()));
  bus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
  bus().executeFunction(QXGlobaldef::USE_ITEM_SUCCEED);
}

// Shows a tip for each gain above zero, so one item can raise up to three. The text uses the gain,
// not the total: silver 1200 with addSilver 200 shows 200.
void QXItemReplies::showUseNotices(const Value& reply) const {
  if (const std::int32_t silver = reply["addSilver"].toInt(); silver > 0)
    QXFadeMsgTip::normalAwardMsg(named("silver"), M("silverCoin"), M("silverCoin") + std::to_string(silver));
  if (const std::int32_t exp = reply["addExp"].toInt(); exp > 0)
    QXFadeMsgTip::normalAwardMsg(named("crystalExp"), M("expBall"), M("expBallExp") + std::to_string(exp));
  if (const std::int32_t energy = reply["addEnergy"].toInt(); energy > 0)
    QXFadeMsgTip::normalAwardMsg(named("energy"), M("energy"), M("energy") + std::to_string(energy));
}

// Impression and level arrive as new totals and overwrite the princess's values; "add" is used
// only in the tip's text. An entry whose princess is not found changes nothing, and neither does
// the whole list when no princess record is set.
void QXItemReplies::applyPrincesses(const Value& list) const {
  forEach(list, [this](const Value& entry) {
    const auto princess = records_.princesses ? records_.princesses->getPrincessById(entry["princessId"].toInt()) : nullptr;
    if (!princess) return;
    princess->setImpression(entry["exp"].toInt());
    princess->setLvl(entry["lvl"].toInt());
    const auto row = princess->getTemplate();
    // A missing row leaves the name empty and the picture id 0, but the princess has already been
    // updated and the tip is still shown.
    const std::string name = row ? nameOr(row->name) : std::string();
    // The share is recorded only when the level moved, so impression gained within a level does
    // not trigger it.
    if (entry["deltaLevel"].toInt() != 0)
      if (const auto& platform = QXSession::currentPlatform()) platform->putShare(QXShareType::PRINCESS_LVL_UP, {std::any(name)});
    runtime::trace(runtime::LogLevel::Info, "[items]princess " + std::to_string(princess->princessId()) + " impression " +
                                                std::to_string(princess->impression()) + " level " +
                                                std::to_string(princess->lvl()));
    // These values are read after the setters, so the tip pairs the new impression with the
    // requirement of the new level: after a rise from 3 to 4, getPrincessLvlUpExp receives 4.
    QXFadeMsgTip::princessImpressionUp(picture(QXGlobaldef::PRINCESS_ASSETS_ID, row ? row->assets_id : 0),
                                       name + M("goodFeelValue") + std::to_string(entry["add"].toInt()),
                                       princess->impression(), QXGlobalFunction::getPrincessLvlUpExp(princess->lvl()));
  });
}

// Name and picture come from the row of the held loot, not from the entry, so an entry whose loot
// is not in the store gives no tip.
void QXItemReplies::showLootNotices(const Value& list) const {
  forEach(list, [this](const Value& entry) {
    const auto loot = records_.loots ? records_.loots->getLootById(entry["lootId"].toInt()) : std::nullopt;
    if (!loot) return;
    const auto row = loot->getTemplate();
    QXFadeMsgTip::lootWarriorMsg(picture(QXGlobaldef::DECORATION_ASSETS_ID, row ? row->assets_id : 0), M("trophiesToEarn"),
                                 (row ? nameOr(row->name) : std::string()) + "x" + std::to_string(entry["addNum"].toInt()));
  });
}

// Works from the list alone, without the stack store. The entry's type decides which table its
// itemId is looked up in; types other than preference, soul and card show nothing.
void QXItemReplies::showItemNotices(const Value& list, bool cardsOnly) {
  forEach(list, [cardsOnly](const Value& entry) {
    const std::int32_t added = entry["addNum"].toInt(), type = entry["type"].toInt(), id = entry["itemId"].toInt();
    // Entries with an addNum of 0 or less are dropped first, so a stack that did not grow stays
    // silent.
    if (added <= 0 || (cardsOnly && type != ItemConst::ITEM_TYPE_CARD)) return;
    const std::string count = "×" + std::to_string(added);
    if (type == ItemConst::ITEM_TYPE_PREFERENCE) {
      if (const auto row = tables::lookup(&QXTemplateDataManager::warriorPreferLoader, id))
        QXFadeMsgTip::normalAwardMsg(picture(QXGlobaldef::ITEM_ASSETS_ID, row->assets_id), M("enjoyThing"), nameOr(row->name) + count);
    } else if (type == ItemConst::ITEM_TYPE_SOUL) {
      if (const auto row = tables::lookup(&QXTemplateDataManager::itemSoulInfoTemplateLoader, id))
        QXFadeMsgTip::normalAwardMsg(picture(QXGlobaldef::ITEM_ASSETS_ID, row->assets_id), M("soul"), nameOr(row->name) + count);
    } else if (type == ItemConst::ITEM_TYPE_CARD) {
      // A card's tip carries the card's own name as its title, where the two types above use a
      // fixed label.
      if (const auto row = sundryRow(id))
        QXFadeMsgTip::normalAwardMsg(picture(QXGlobaldef::ITEM_ASSETS_ID, row->assets_id), nameOr(row->name),
                                     nameOr(row->name) + count);
    }
  });
}

// Equipment is kept in its own manager, so a sold piece is removed there by id; a sale of another
// type comes back as updated stacks.
void QXItemReplies::onSellItems(const Value& reply) {
  if (reply["type"].toInt() == ItemConst::ITEM_TYPE_EQUIPMENT) {
    if (records_.equipments) records_.equipments->removeEquipInfo(reply["id"].toInt());
  } else {
    items_.updateItemInfoList(reply["updateItems"]);
  }
  // The reply's silver is the new balance and addSilver the proceeds. With 500 held and a sale for
  // 80 it would carry 580 and 80: the account is set to 580 and the tip shows 80.
  if (records_.account) records_.account->setSilver(reply["silver"].toInt());
  if (const std::int32_t silver = reply["addSilver"].toInt(); silver > 0)
    QXFadeMsgTip::normalAwardMsg(named("silver"), M("silverCoin"), M("silverCoin") + std::to_string(silver));
  runtime::trace(runtime::LogLevel::Info, "[items]sold type " + std::to_string(reply["type"].toInt()) + " for " +
                                              std::to_string(reply["addSilver"].toInt()) + " silver");
  bus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
  bus().executeFunction(QXGlobaldef::SELL_ITEM_SUCCEED);
}

// The messages are built from the reply and the sundry table, so they do not depend on the store
// update that follows. A card without a row is not announced, yet its entry still goes to the
// store.
void QXItemReplies::onFragmentMerge(const Value& reply) {
  forEach(reply["updateItems"], [](const Value& entry) {
    if (entry["type"].toInt() != ItemConst::ITEM_TYPE_CARD) return;
    if (const auto row = sundryRow(entry["itemId"].toInt()))
      QXScrollMessage::normal(QXGlobalFunction::replaceParameters(M("getWarriorCard"), std::vector{nameOr(row->name)}));
  });
  items_.updateItemInfoList(reply["updateItems"]);
  bus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
}

void QXItemReplies::onGiftCardMerge(const Value& reply) {
  if (records_.account) records_.account->setSilver(reply["silver"].toInt());
  items_.updateItemInfoList(reply["updateItems"]);
  // Silver has been set by this point even if the reply holds no stack list; such a reply ends
  // here without tips, trace or refresh key.
  if (!reply["updateItems"].isArray()) return;
  // With true, only cards are announced; other stacks in the list change silently.
  showItemNotices(reply["updateItems"], true);
  runtime::trace(runtime::LogLevel::Info, "[items]gift cards merged, silver " + std::to_string(reply["silver"].toInt()));
  bus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
}

// Here warriorPatch is the total held afterwards and addPatch the gain. Holding 30 and gaining 5
// gives 35 for the account and 5 for the message.
void QXItemReplies::onCardDecompose(const Value& reply) {
  if (records_.account) records_.account->warriorPatch = reply["warriorPatch"].toInt();
  items_.updateItemInfoList(reply["updateItems"]);
  runtime::trace(runtime::LogLevel::Info, "[items]warrior cards resolved into " +
                                              std::to_string(reply["addPatch"].toInt()) + " pieces, " +
                                              std::to_string(reply["warriorPatch"].toInt()) + " held");
  bus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
  QXScrollMessage::normal(
      QXGlobalFunction::replaceParameters(M("warriorCard"), std::vector{std::to_string(reply["addPatch"].toInt())}));
}
