#pragma once
// The card draw after a won team battle, for the whole run. It bridges the
// battle's end and the draw (the wait panel and a 30 s time-out report with
// one 11040), confirms each draw (31017 → 20056, then "onRecvTreasureInfo"),
// opens the draw screen on the 20056 answer, sends the screen's picks (11041,
// confirmed with 20057 from the answer's keys) and its double drop (20152),
// applies the rewards the answers grant (loots, warehouse stacks, gold and
// silver, the card's notice) and announces every step on the bus. Other
// members' picks (31018) are kept in arrival order for a screen whose boxes
// are not ready yet. The draw stays until the next one replaces it.
// Answers reach it only with result 888; refusals are the reply error
// table's (1005 and 1006 raise SELECT_BOX_FAIL there).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "runtime/amf/Value.h"
#include "templates/QXRewardCardInfo.h"

class QXFightDataManager;
class QXItemInfoManager;
class QXLootInfoManager;
class QXUserInfo;

class QXTreasureSystemProxy {
 public:
  // Raised with (std::optional<QXRewardCardInfo>, position, head picture URL as a Value, null when unknown).
  static constexpr std::string_view TRY_GET_BOX_COMPLETE = "tryGetBoxComplete";
  static constexpr std::string_view PLAYER_CHOSE_TREASURE = "playerChoseTreasure";
  // Raised with no arguments once a pick's rewards are applied.
  static constexpr std::string_view PICKUP_TREASURE_COMPLETE = "pickUpTreasureComplete";
  // Raised by the reply error table with the result code (1005 or 1006).
  static constexpr std::string_view SELECT_BOX_FAIL = "selectBoxFail";
  static constexpr int WAIT_TICK_MS = 1000;
  static constexpr int WAIT_TICKS = 30;
  // The draw screen's box slots: cards past them are dropped.
  static constexpr std::size_t MAX_CARDS = 16;

  struct TreasureInfo {
    std::string treasureKey;
    std::int32_t treasureTime = 0;
    std::int32_t tollgateId = 0;
    std::vector<QXRewardCardInfo> cards;
  };
  struct OtherBox {
    std::optional<QXRewardCardInfo> info;
    std::int32_t pos = 0;
    runtime::amf::Value userFigureUrl;
  };
  // What the answers change; any may be null (tests).
  struct Stores {
    QXUserInfo* account = nullptr;
    QXLootInfoManager* loots = nullptr;
    QXItemInfoManager* items = nullptr;
    const QXFightDataManager* fights = nullptr;
  };

  QXTreasureSystemProxy();
  ~QXTreasureSystemProxy();
  QXTreasureSystemProxy(const QXTreasureSystemProxy&) = delete;
  QXTreasureSystemProxy& operator=(const QXTreasureSystemProxy&) = delete;
  void setStores(Stores stores) { stores_ = stores; }

  const std::optional<TreasureInfo>& treasureInfo() const { return treasureInfo_; }
  const std::optional<std::vector<OtherBox>>& otherBoxList() const { return otherBoxList_; }
  // The draw's card of that id, or none.
  std::optional<QXRewardCardInfo> cardById(std::int32_t id) const;
  bool waiting() const { return wait_ != nullptr; }

  void selectAnTreasureBox(std::int32_t position, std::int32_t gold);
  void sendBuyDoubleItemInfo();

  // The bus handlers, public for the tests.
  void onTeamBattleOneOver();
  void onTreasureInfo(const runtime::amf::Value& push);
  void onBeginTreasure(const runtime::amf::Value& answer);
  void onTryChoose(const runtime::amf::Value& answer);
  void onChoose(const runtime::amf::Value& answer);
  void onDouble(const runtime::amf::Value& answer);
  void onPlayerChoose(const runtime::amf::Value& push);

 private:
  void stopWaiting();
  void applyRewards(const runtime::amf::Value& answer);
  runtime::amf::Value figureUrlOf(const std::string& userId) const;

  Stores stores_;
  std::optional<TreasureInfo> treasureInfo_;
  std::optional<std::vector<OtherBox>> otherBoxList_;
  runtime::amf::Value pendingPick_ = runtime::amf::Value::null();
  struct Wait {
    std::unique_ptr<runtime::Timer> timer;
    runtime::Subscription tick;
  };
  std::shared_ptr<Wait> wait_;
  QXFunctionScope bus_;
};
