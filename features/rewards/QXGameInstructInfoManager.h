#pragma once
// The game hints: listens to the game's events on the bus for the whole run
// and, when one is something the player could act on, hands a suggestion
// panel to QXGameInstructSystem (which shows one at a time).
//
// Two gates decide whether a hint shows:
// - task step (types 1 to 8): the main line's nowStep reaches the formula
//   "hint_show_step"; no known main line, no hint; type 1 also needs two
//   loots owned. The row's is_valid and level window are not read.
// - level window (types 9 to 16): never in the battle module; the row's
//   is_valid is not 0 and the manor level lies in [start_lv, end_lv].
// A type without a game_suggestion row shows nothing.
//
// New loots wait in a pending list (by lootId) until one of a type not yet
// enshrined raises the type 1 hint, which empties the list; in the battle
// module they only wait. showGameInstructPanel offers the checks of the
// pending list and the grow award; nothing in the game calls it.
//
// The records are set once by the manager registry; until then every
// handler that needs one does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/items/QXLootInfo.h"
#include "runtime/amf/Value.h"

class QXClassInfoManager;
class QXEquipmentInfoManager;
class QXGameInstructTemplate;
class QXItemInfo;
class QXLootInfoManager;
class QXUserInfo;
class QXWarriorInfo;
class QXWarriorInfoManager;

class QXGameInstructInfoManager {
 public:
  struct Records {
    QXUserInfo* account = nullptr;
    QXLootInfoManager* loots = nullptr;
    QXWarriorInfoManager* warriors = nullptr;
    QXEquipmentInfoManager* equipment = nullptr;
    QXClassInfoManager* classInfo = nullptr;
  };

  QXGameInstructInfoManager();
  QXGameInstructInfoManager(const QXGameInstructInfoManager&) = delete;
  QXGameInstructInfoManager& operator=(const QXGameInstructInfoManager&) = delete;

  void setRecords(Records records) { records_ = records; }

  // The task-step gate and the level window; each ends in showPanel.
  void showPanelByType(std::int32_t type, const std::string& icon, runtime::amf::Value data = runtime::amf::Value::null());
  void showAutoTipsPanel(std::int32_t type, const std::string& icon,
                         runtime::amf::Value data = runtime::amf::Value::null());
  // Grow award, new loot, refine, truth tree, loot upgrade, in that order; then the pending list empties.
  void showGameInstructPanel();

  const std::vector<QXLootInfo>& pendingLoots() const { return pendingLoots_; }
  bool lootUpgraded() const { return lootUpgraded_; }

  // What a hint's button acts on: a loot as {"lootId", "pos"}.
  static runtime::amf::Value lootData(const QXLootInfo& loot);

 private:
  void onUserGetLoot(const std::vector<QXLootInfo>& loots);
  void onNotEnoughPreference();
  void onNotEnoughLoot();
  void onGetWarriorCard(const std::shared_ptr<QXItemInfo>& item, std::int32_t sundryType, std::int32_t hintType);
  void onGetBattleWarrior(const std::string& picture);
  void onUpgradeWarrior();
  void onCultivateWarrior(const std::shared_ptr<QXWarriorInfo>& warrior);
  void onUpgradeEquip();
  // The first pending loot whose type no enshrined loot has, or none.
  const QXLootInfo* firstOfUnplacedType();
  void addPending(const QXLootInfo& loot);
  std::int32_t manorLvl() const;

  Records records_;
  std::vector<QXLootInfo> pendingLoots_;
  bool lootUpgraded_ = false;
  QXFunctionScope bus_;
};
