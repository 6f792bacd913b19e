#pragma once
// The warehouse store: the local player's item stacks as the server reports
// them. The login fills the list ("items"); afterwards only the update rule
// (updateItemInfoList, handed every reply's "updateItems") and addItemInfo
// change it. A changed stack is a new record in the old one's place; a
// count of 0 or less removes it. Queries skip stacks whose count is 0, keep
// list order and return the stored records.
//
// Every applied update entry with a positive count executes GET_WARRIOR_CARD
// and then WARRIOR_GIFT with the new record; the login fill executes neither.
// The store handles the item replies from its making on (QXItemReplies).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/items/QXItemInfo.h"
#include "features/items/QXItemReplies.h"
#include "runtime/amf/Value.h"

class QXItemInfoManager {
 public:
  using Item = std::shared_ptr<QXItemInfo>;
  using Items = std::vector<Item>;
  static constexpr std::int32_t MAX_SOUL_MERGE_NUM = 3;

  QXItemInfoManager();
  QXItemInfoManager(const QXItemInfoManager&) = delete;
  QXItemInfoManager& operator=(const QXItemInfoManager&) = delete;
  // The records the item replies change besides the stacks.
  void setReplyRecords(QXItemReplies::Records records) { replies_->setRecords(records); }

  // The merged login reply's "items" replace the local user's list.
  void onRecvItemInfo(const runtime::amf::Value& response);

  const Items* getUserItemInfos(const std::string& userId) const;
  Items getItemInfosByType(std::int32_t type) const;
  Items getItemInfosByTypeList(const std::vector<std::int32_t>& types) const;
  // As above, but none for an empty type list or a user without stacks.
  std::optional<Items> getItemInfoListByType(std::int32_t type) const;
  std::optional<Items> getItemInfoListByTypeList(const std::vector<std::int32_t>& types) const;
  Item getItemInfo(std::int32_t type, std::int32_t id) const;
  Item getItemInfoByTemplateId(std::int32_t type, std::int32_t templateId) const;
  Items getItemInfosByTemplateId(std::int32_t type, std::int32_t templateId) const;
  Item getSameTemplateIDItem(const QXItemInfo& item) const;
  // Soul stacks, higher quality first, then the higher template id.
  std::optional<Items> getSoulList() const;
  Items getCanMergeSoulList() const;
  Items getSoulListCopy() const;

  void addItemInfo(Item item);
  // Each non-null entry by the update rule, in list order.
  void updateItemInfoList(const runtime::amf::Value& list);
  void updateEquipSoulInfo(const runtime::amf::Value& list) { updateItemInfoList(list); }

  // WARRIOR_FRAGMENT_INTEGRATION (20180) {"warrior_frag_id"}.
  void mergeWarriorCard(std::int32_t preferenceId) const;
  // WARRIOR_CARD_DECOMPOSE (20223) {"itemId", "useNum"}.
  void sendResolveItemInfo(std::int32_t templateId, std::int32_t count) const;

  // Higher soul quality first; at equal quality the higher template id.
  static bool sortSoulListFun(const QXItemInfo& a, const QXItemInfo& b);

 private:
  Items* localList();
  const Items* localList() const;
  void applyUpdate(const runtime::amf::Value& entry);

  std::map<std::string, Items, std::less<>> itemsByUser_;
  std::unique_ptr<QXItemReplies> replies_;
};
