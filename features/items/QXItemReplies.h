#pragma once
// The warehouse store's handlers of the item replies: soul merge (20092),
// item use (20099), sale (20101), warrior-fragment merge (20180), gift-card
// merge (20210) and warrior-card decompose (20223). Each applies the stacks
// by the store's update rule and, as far as the reply carries them, the
// equipment, loots, wish-pool and knight-class records, the princesses and
// the account; then it shows its notices and executes its keys, in the
// documented order. Only replies with result 888 reach them.
//
// Two rules differ from a literal reading on purpose: the account's energy,
// energy count-down, silver and crystal experience are set only from the
// keys the use reply holds (a missing key would zero them), and a use reply
// that met a warrior hands the reward sync the reply without its stack and
// loot lists, which this handler has already applied (applied twice they
// would announce every new stack twice).
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXEquipmentInfoManager;
class QXItemInfoManager;
class QXLootInfoManager;
class QXPrincessInfoManager;
class QXUserInfo;
struct QXUserClassInfo;
struct QXVowPoolAwardInfo;

class QXItemReplies {
 public:
  // What the replies change besides the stacks; a null record is skipped.
  struct Records {
    QXUserInfo* account = nullptr;
    QXEquipmentInfoManager* equipments = nullptr;
    QXLootInfoManager* loots = nullptr;
    QXPrincessInfoManager* princesses = nullptr;
    QXUserClassInfo* classInfo = nullptr;
    QXVowPoolAwardInfo* vowPool = nullptr;
  };

  explicit QXItemReplies(QXItemInfoManager& items);
  QXItemReplies(const QXItemReplies&) = delete;
  QXItemReplies& operator=(const QXItemReplies&) = delete;
  void setRecords(Records records) { records_ = records; }

  void onMergeSoul(const runtime::amf::Value& reply);
  void onUseItems(const runtime::amf::Value& reply);
  void onSellItems(const runtime::amf::Value& reply);
  void onFragmentMerge(const runtime::amf::Value& reply);
  void onGiftCardMerge(const runtime::amf::Value& reply);
  void onCardDecompose(const runtime::amf::Value& reply);

 private:
  void showUseNotices(const runtime::amf::Value& reply) const;
  void applyPrincesses(const runtime::amf::Value& list) const;
  void showLootNotices(const runtime::amf::Value& list) const;
  // The award notice of each entry with a positive "addNum"; TYPES limits
  // the entries to sundry stacks when set.
  static void showItemNotices(const runtime::amf::Value& list, bool cardsOnly);

  QXItemInfoManager& items_;
  Records records_;
  QXFunctionScope bus_;
};
