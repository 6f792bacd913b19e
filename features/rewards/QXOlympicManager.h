#pragma once
// The event shop's goods and purchases. Lists the shop_info rows on sale now
// for the player's manor level, checks a purchase against the goods'
// currency before sending it (20135 {id, num}) and applies the reply: the
// day's purchase state into the account, "updateBuyBtnStatus" once the goods
// can no longer be bought, then the reward sync. Made once at start-up;
// screens reach it through current().
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXOlympicShopInfoTemplate;
class QXUserInfo;

class QXOlympicManager {
 public:
  using Goods = std::shared_ptr<QXOlympicShopInfoTemplate>;

  static constexpr std::int32_t GOLD_BUY = 1;
  static constexpr std::int32_t SILVER_BUY = 2;
  static constexpr std::int32_t VIP_BUY = 3;
  static constexpr std::int32_t SINGLE_RECHARGE_BUY = 4;
  static constexpr std::int32_t LEVEL_BUY = 5;
  static constexpr std::int32_t WARRIOR_PIECE_BUY = 6;

  QXOlympicManager();
  static QXOlympicManager* current();
  void setAccount(QXUserInfo* account) { account_ = account; }
  QXUserInfo* account() const { return account_; }

  // Rows whose sale window holds the server time (both ends included) and
  // whose level window holds the manor level, in table order.
  std::vector<Goods> getOlympicGoodsInfoList() const;
  // The goods on sale of one tab (0..4; tab 3 is type 5, tab 4 type 4), by id.
  std::vector<Goods> goodsOfTab(int tab) const;
  static std::int32_t typeOfTab(int tab);
  // The goods' id is not in the account's olympicEventId.
  bool isInOlympicActivityTime(const QXOlympicShopInfoTemplate& goods) const;
  // Purchases left today under the goods' id: -1 unlimited, 0 when the
  // account does not name it.
  std::int32_t purchasesLeft(std::int32_t goodsId) const;
  void buyOlympicGoods(const QXOlympicShopInfoTemplate& goods, std::int32_t num = 1);
  // The goods of the last purchase sent (0 before any).
  std::int32_t lastPurchasedId() const { return lastPurchasedId_; }

  // A past single recharge ("10,200") of at least MIN and at most MAX.
  static bool hasSingleRecharge(std::string_view amounts, std::int32_t min, std::int32_t max);

 private:
  void send(const QXOlympicShopInfoTemplate& goods, std::int32_t num);
  void onPurchaseReply(const runtime::amf::Value& reply);

  QXUserInfo* account_ = nullptr;
  std::int32_t lastPurchasedId_ = 0;
  QXFunctionScope bus_;
};
