/*
 * Filters the shop table by date, level and tab, and takes a purchase from the local check to the
 * request and its reply. A purchase is checked by the currency of the goods, and each passing
 * branch ends in the same send. The reply overwrites the purchase state in the account before it
 * is announced on the bus, so listeners read the new state. Without an account nothing can be
 * bought.
 */
#include "features/rewards/QXOlympicManager.h"

#include <algorithm>
#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXOlympicShopInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAlert.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;

namespace {
// Only the address matters: together with the manager's pointer it forms the id of the bus
// registration.
const char kReply = 0;

// The context keeps this slot, so current() finds the manager of the running context, or null when
// none was made there.
struct OlympicSlot {
  QXOlympicManager* manager = nullptr;
};

std::string message(std::string_view key, std::vector<std::string> values = {}) {
  return QXGlobalFunction::replaceParameters(QXGlobalFunction::getLocalMessage(key), values);
}

// The recharge screen opens only on the YES answer; any other code does nothing further.
void rechargeTip(const std::string& text) {
  QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXGlobalFunction::getLocalMessage("recharge"), text, [](int code) {
    if (code == QXAlert::YES) HudMenu::openScreen(ComponentType::COMPONENT_RECHARGE, "RechargeOptionComponent");
  });
}

bool fieldOf(const Value& values, std::int32_t id) {
  // The stored list may be null, for instance after a reply without it; that counts as not
  // containing the id.
  if (!values.isArray()) return false;
  const auto& all = values.elements();
  return std::any_of(all.begin(), all.end(), [id](const Value& v) { return v.toInt() == id; });
}
}  // namespace

QXOlympicManager::QXOlympicManager() {
  QXContext::current().slot<OlympicSlot>().manager = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::OLYMPIC_EVENT), QXFunctionId{this, &kReply},
                        [this](const QXFunctionArgs& args) { onPurchaseReply(args.get<Value>(0)); });
}

QXOlympicManager* QXOlympicManager::current() {
  auto* slot = QXContext::current().findSlot<OlympicSlot>();
  return slot ? slot->manager : nullptr;
}

std::vector<QXOlympicManager::Goods> QXOlympicManager::getOlympicGoodsInfoList() const {
  std::vector<Goods> out;
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->olympicShopInfoLoader) return out;
  // Without an account the level is 0, so only rows whose level window includes 0 are listed.
  const std::int32_t level = account_ ? account_->manorLvl : 0;
  for (const Goods& row : registry->olympicShopInfoLoader->getValues()) {
    // A row without a begin or end time is compared with an empty string in its place.
    if (!row || !QXGlobalFunction::compareDateString(std::nullopt, row->begin_time.value_or(""), row->end_time.value_or("")))
      continue;
    if (row->buy_min_level <= level && level <= row->buy_max_level) out.push_back(row);
  }
  return out;
}

std::int32_t QXOlympicManager::typeOfTab(int tab) {
  // The last two entries are swapped against the tab order: tab 3 gives type 5 and tab 4 gives
  // type 4. A tab outside 0 to 4 gives 0.
  constexpr std::int32_t kTypes[] = {1, 2, 3, 5, 4};
  return tab >= 0 && tab < 5 ? kTypes[tab] : 0;
}

std::vector<QXOlympicManager::Goods> QXOlympicManager::goodsOfTab(int tab) const {
  std::vector<Goods> out;
  for (const Goods& row : getOlympicGoodsInfoList())
    if (row->type == typeOfTab(tab)) out.push_back(row);
  // The table order is replaced by ascending id, and rows with equal ids keep their table order.
  std::stable_sort(out.begin(), out.end(), [](const Goods& a, const Goods& b) { return a->id < b->id; });
  return out;
}

bool QXOlympicManager::isInOlympicActivityTime(const QXOlympicShopInfoTemplate& goods) const {
  // Despite the name no date is checked here. Without an account, or with a list that is not an
  // array, the answer is true.
  return !(account_ && fieldOf(account_->olympicEventId, goods.id));
}

std::int32_t QXOlympicManager::purchasesLeft(std::int32_t goodsId) const {
  if (account_ == nullptr || !account_->olympicEventCount.isObject()) return 0;
  // The counts are an object keyed by the id as decimal text, so goods 12 is looked up under "12".
  const Value& left = account_->olympicEventCount[std::to_string(goodsId)];
  return left.isUndefined() || left.isNull() ? 0 : left.toInt();
}

bool QXOlympicManager::hasSingleRecharge(std::string_view amounts, std::int32_t min, std::int32_t max) {
  std::size_t from = 0;
  // For "10,200" with a range of 100 to 300, the first piece gives 10 and fails, from moves to 3,
  // and the second gives 200 and passes. After the last piece from is one past the size, which
  // ends the loop. An empty text never enters it.
  while (from <= amounts.size() && !amounts.empty()) {
    // Without a further comma find gives npos, which min cuts to the text's end so that the last
    // amount is read too.
    const std::size_t comma = std::min(amounts.find(',', from), amounts.size());
    const double amount = runtime::textToNumber(amounts.substr(from, comma - from));
    if (amount >= min && amount <= max) return true;
    from = comma + 1;
  }
  return false;
}

void QXOlympicManager::buyOlympicGoods(const QXOlympicShopInfoTemplate& goods, std::int32_t num) {
  if (account_ == nullptr || num < 1) return;
  // Only the gold, silver and warrior piece branches use this total; the others test a condition
  // that does not grow with the number.
  const std::int32_t due = goods.current_price * num;
  switch (goods.currency) {
    case GOLD_BUY: {
      const std::int32_t id = goods.id;
      // The callback holds the id and number instead of the goods reference, which may no longer
      // be valid when it runs. The row is then looked up again, and nothing is sent if it is gone.
      QXGoldCommonUtil::consumeGold(due, QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_OLYMPIC_GOODS),
                                    [this, id, num] {
                                      QXTemplateDataManager* registry = QXTemplateDataManager::instance();
                                      const auto row = registry ? registry->olympicShopInfoLoader->getValue(id) : nullptr;
                                      if (row) send(*row, num);
                                    });
      return;
    }
    case SILVER_BUY:
      // A balance equal to the price is enough. Nothing is deducted here.
      if (account_->silver() >= due) send(goods, num);
      else QXScrollMessage::warn(message("silverDollarshortage"));
      return;
    case VIP_BUY:
      if (account_->vipLvl() >= goods.currency_vip) send(goods, num);
      else rechargeTip(message("vipLevel", {std::to_string(goods.currency_vip)}));
      return;
    case SINGLE_RECHARGE_BUY:
      // A value that is not a string becomes an empty text, which matches no range and so leads to
      // the recharge tip.
      if (hasSingleRecharge(account_->rechargeOrderMoney.isString() ? account_->rechargeOrderMoney.toText() : "",
                            goods.price_min, goods.price_max))
        send(goods, num);
      else
        rechargeTip(message("singleRecharge", {std::to_string(goods.price_min), std::to_string(goods.price_max)}));
      return;
    case LEVEL_BUY:
      if (goods.level <= account_->manorLvl) send(goods, num);
      else QXScrollMessage::warn(message("buyLevelLimit", {std::to_string(goods.level)}));
      return;
    case WARRIOR_PIECE_BUY:
      if (account_->warriorPatch >= due) send(goods, num);
      else QXScrollMessage::warn(message("warriorPiece"));
      return;
    default:
      return;
  }
}

void QXOlympicManager::send(const QXOlympicShopInfoTemplate& goods, std::int32_t num) {
  // Remembered before sending, because the reply handler logs this id and does not take the goods
  // id from the reply.
  lastPurchasedId_ = goods.id;
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]shop buy goods " + std::to_string(goods.id) + " x" + std::to_string(num));
  BattlePanelRequests::send(QXUpwardProtocol::OLYMPIC_EVENT, Value::object({{"id", goods.id}, {"num", num}}));
}

void QXOlympicManager::onPurchaseReply(const Value& reply) {
  if (account_ != nullptr) {
    // A field missing from the reply clears the old state to null instead of keeping it.
    // purchasesLeft then gives 0 for all goods, and no goods id counts as listed.
    account_->olympicEventId = reply["olympicEventIds"].isUndefined() ? Value::null() : reply["olympicEventIds"];
    account_->olympicEventCount = reply["olympicEventCount"].isUndefined() ? Value::null() : reply["olympicEventCount"];
    account_->warriorPatch = reply["warriorPatch"].toInt();
  }
  // -1 stands for a reply without an event id, and the button update is skipped for it.
  const std::int32_t eventId = reply["eventId"].isUndefined() ? -1 : reply["eventId"].toInt();
  runtime::trace(runtime::LogLevel::Info, "[ui]shop bought goods " + std::to_string(lastPurchasedId_) + " eventId " +
                                              std::to_string(eventId));
  QXFunctionManager& bus = QXFunctionManager::instance();
  if (eventId != -1) bus.executeFunction(QXGlobaldef::UPDATE_BUY_BTN_STATSUS);
  // Runs for every reply, with or without an event id, and after the button update.
  bus.executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply);
}
