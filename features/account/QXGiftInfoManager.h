#pragma once
// The one place where an answer that grants or charges something reaches the
// account: the answer is handed to "syncGiftAwardUserInfo" (answer, show
// tips = true, mode = none) and the gift manager copies the shared counters
// it carries, then shows what was granted, as centre notices (one per award
// entry) or, in the mode "showRewardTypePanel", as the reward-list screen.
//
// Only the keys an answer holds are copied: an answer without "gold" leaves
// the gold as it was. A gift id the gift table lacks is logged and skipped.
// The handler is registered at construction and runs before any screen's
// own handler of the same key, so they read the updated account.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXAwardItem.h"

class QXGiftTemplate;
class QXUserInfo;
struct QXUserClassInfo;
struct QXVowPoolAwardInfo;

class QXGiftInfoManager {
 public:
  static constexpr const char* SHOW_GIFT_AWARD_TIPS = "showGiftAwardTips";
  static constexpr const char* SHOW_REWARD_TYPE_PANEL = "showRewardTypePanel";
  static constexpr const char* HONOUR_POINT_CHANGED = "honourPointChanged";

  // Where the counters go; the registry fills them once every manager
  // exists. A null record's counters are skipped.
  struct Records {
    QXUserInfo* account = nullptr;
    QXUserClassInfo* classInfo = nullptr;
    QXVowPoolAwardInfo* vowPool = nullptr;
    // Rows of "updateItems" and "updateLoots" for the warehouse and the loot.
    std::function<void(const runtime::amf::Value& rows)> updateItems;
    std::function<void(const runtime::amf::Value& rows)> addLoots;
  };

  QXGiftInfoManager() : QXGiftInfoManager(Records{}) {}
  explicit QXGiftInfoManager(Records records);
  void setRecords(Records records) { records_ = std::move(records); }

  void syncGiftAwardUserInfo(const runtime::amf::Value& answer, bool showTips = true, const std::string& mode = {});
  // The centre notices of one gift row; see the amounts' rules in the .cpp.
  void showGiftAwardTips(const QXGiftTemplate& gift, std::int32_t stageNum = 0,
                         const runtime::amf::Value& salaryArray = runtime::amf::Value::null(), std::int32_t count = 1);

  // The amount a notice shows for an entry, as text.
  static std::string awardAmount(const QXAwardItem& entry, std::int32_t stageNum, const runtime::amf::Value& salaryArray,
                                 std::int32_t count);

 private:
  void copyCounters(const runtime::amf::Value& answer);
  Records records_;
  QXFunctionScope bus_;
};
