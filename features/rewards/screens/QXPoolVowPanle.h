#pragma once
// The wish pool ("componentPoolVow", skin "PoolVowPanle", class
// "PoolVowPanle.PlayerPoolVowPanle"), no data: the gold and the silver pool
// over the wish-pool record of QXVowPoolAwardInfoManager, whose replies it
// hears ("blessMagicWish" after a wish, "ClearnWishPool" after a clearing).
//
// - Wishes: "btn_gold" (a gold vow coin, else 10 gold through the gold
//   question), "btn_silver" (a silver vow coin, else the silver of
//   "wish_silver_coin_cost", else "notEnoughSilver"), "btn_bless_magic"
//   ("wish_gold_coin_cost" gold coins, the missing ones at 10 gold each, or
//   all of them in gold); "btn_putin_warehouse" clears the selected pool
//   when it holds anything. Nothing is sent that the player cannot pay.
// - The award list "mc_pool" shows one pool; the selection ("btn_gold_pool",
//   "btn_silver_pool", the clips of "mc_vowbtn_list") always names the pool
//   shown, so that a reply of the other pool moves the selection with it.
// - A princess wish shows what it moved, rolls the die, then announces the
//   draw times the points and plays the warehouse animation
//   ("mc_warehouse_action") while the list fades; a plain wish announces
//   its draw at once.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/items/QXVowPoolAwardInfo.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXPageController;
class QXUserInfo;
class QXVowPoolAwardInfoManager;

namespace runtime {
class Timer;
namespace display {
class Clip;
class Tween;
}  // namespace display
}  // namespace runtime

class QXPoolVowPanle : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "PoolVowPanle";
  static constexpr std::string_view SKIN_CLASS = "PoolVowPanle.PlayerPoolVowPanle";
  static constexpr std::int32_t EXPENSE_GOLD_UNIT = 10;
  static constexpr std::int32_t SINGLE_WISH_COINS = 1;
  static constexpr int DOWN_FRONT = 1;
  static constexpr int DOWN_AFTER = 2;
  static constexpr double FADE_MS = 500;

  explicit QXPoolVowPanle(QXUserInfo* account);
  ~QXPoolVowPanle() override;

  bool goldSelected() const { return goldSelected_; }
  // The names and texts of the notices waiting for the next announcement.
  const std::vector<runtime::amf::Value>& pendingNotices() const { return pending_; }

  // The wish rules; each sends at most one request (after the gold question).
  void wishGold();
  void wishSilver();
  void blessMagic();
  void putInWarehouse();

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  QXVowPoolAwardInfo* record() const;
  void sendWish(bool golden, bool continuous);
  void drawAmounts();
  void select(bool gold);
  void showSelectionClips();
  void showPool(bool gold);
  void fillList(const QXVowPoolAwardInfo::Rows& rows, bool movePage);
  void giveNotices();
  void onWished();
  void onCleared();
  void afterDie();
  void playWarehouse();
  void warehouseFrame();
  void closeWishPool();

  QXUserInfo* account_;
  bool goldSelected_ = true;
  std::vector<runtime::amf::Value> pending_;
  std::unique_ptr<QXPageController> pages_;
  std::weak_ptr<runtime::display::Clip> lastPressed_;
  std::shared_ptr<runtime::display::Tween> fade_;
  runtime::Subscription warehouseFrames_;
  std::unique_ptr<runtime::Timer> afterDieTimer_;
  runtime::Subscription afterDieFired_;
  QXFunctionScope bus_;
};
