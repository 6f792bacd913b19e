#pragma once
// Holds the wish-pool record: filled from the merged login reply, changed by
// the wish (20097) and clearing (20098) replies, which also bring the new
// warehouse stacks and loots. After a wish it announces "blessMagicWish" then
// "updateScore"; after a clearing "ClearnWishPool". The wish-pool screens
// reach the one manager of the context through current().
#include "core/QXFunctionScope.h"
#include "features/items/QXVowPoolAwardInfo.h"
#include "runtime/amf/Value.h"

class QXItemInfoManager;
class QXLootInfoManager;
class QXUserInfo;

class QXVowPoolAwardInfoManager {
 public:
  struct Records {
    QXUserInfo* account = nullptr;
    QXItemInfoManager* items = nullptr;
    QXLootInfoManager* loots = nullptr;
  };

  QXVowPoolAwardInfoManager();
  ~QXVowPoolAwardInfoManager();
  QXVowPoolAwardInfoManager(const QXVowPoolAwardInfoManager&) = delete;
  QXVowPoolAwardInfoManager& operator=(const QXVowPoolAwardInfoManager&) = delete;
  // The context's manager; null when none was made.
  static QXVowPoolAwardInfoManager* current();
  void setRecords(Records records) { records_ = records; }

  void onRecvVowLoginInfo(const runtime::amf::Value& response);
  void onWish(const runtime::amf::Value& reply);
  void onClear(const runtime::amf::Value& reply);

  QXVowPoolAwardInfo vowPoolAwardInfo;

 private:
  void applyCommon(const runtime::amf::Value& reply);

  Records records_;
  QXFunctionScope bus_;
};
