#pragma once
// The loot requests: refine (20026), upgrade (20022), enshrine (20024) and
// level clean-up (20131). Their answers change the loot store's records and
// the account's currencies and are announced by the keys below; a failed
// refine comes back as error 17 with data (ON_MERGE_LOOT_FAILURE) and changes
// only the loot's two counters and the currencies. An answer naming a loot
// the player does not hold changes nothing and announces nothing.
//
// Change text: the first of attack, speed, skill, princess trigger and energy
// whose strength differs after the change, as its label, "+" when it grew,
// and the difference; empty when none differs.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/items/QXLootInfo.h"
#include "runtime/amf/Value.h"
#include "ui/IUiPlayerItems.h"

class QXLootInfoManager;
class QXUserInfo;

class QXLootInfoProxy {
 public:
  static constexpr std::string_view LOOT_MERGE_COMPLETE = "lootMergeComplete";
  static constexpr std::string_view LOOT_UPGRADE_COMPLETE = "lootUpgradeComplete";
  static constexpr std::string_view LOOT_DECORATE_COMPLETE = "lootDecorateComplete";
  static constexpr std::string_view LOOT_DEGRADE_COMPLETE = "lootDegradeComplete";

  // The five strengths in the order the change text compares them.
  struct Strengths {
    std::int32_t values[5] = {};
    static Strengths of(const QXLootInfo& loot);
  };
  static std::string changeText(const Strengths& before, const Strengths& after);

  QXLootInfoProxy();
  QXLootInfoProxy(const QXLootInfoProxy&) = delete;
  QXLootInfoProxy& operator=(const QXLootInfoProxy&) = delete;

  // The proxy of the current context, or null.
  static QXLootInfoProxy* current();

  // The stores the answers change; until set, answers are skipped.
  void setRecords(QXLootInfoManager* loots, QXUserInfo* account);

  void mergeLoots(std::int32_t lootId, bool isGold) const;
  void upgradeLoot(std::int32_t lootId) const;
  // DECORATE_LOOT with "newLootRack": the slots' loot ids in slot order.
  void decorateLoot(const IUiPlayerItems::AltarSlots& slots) const;
  void cleanupLoot(std::int32_t lootId, bool isGold) const;

  // The answers (the bus calls them with the body).
  void onMerge(const runtime::amf::Value& body);
  void onMergeFailure(const runtime::amf::Value& body);
  void onUpgrade(const runtime::amf::Value& body);
  void onDecorate(const runtime::amf::Value& body);
  void onDegrade(const runtime::amf::Value& body);

 private:
  void setCurrencies(const runtime::amf::Value& body, bool gold, bool silver) const;

  QXLootInfoManager* loots_ = nullptr;
  QXUserInfo* account_ = nullptr;
  QXFunctionScope bus_;
};
