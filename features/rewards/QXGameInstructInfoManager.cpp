/*
 * Turns bus events, such as a gained loot or lacking silver, into suggestion panels. The
 * constructor binds the events to handlers; most of these test a condition on the records and call
 * showPanelByType() or showAutoTipsPanel(), which apply their gate and end in show(). Two pieces
 * of state carry over between events: pendingLoots_, filled by onUserGetLoot(), and lootUpgraded_,
 * set by the upgrade event and read by showGameInstructPanel(). Formulas can throw, so each use
 * catches: formulaInt() falls back to -1, the other handlers show no hint.
 */
#include "features/rewards/QXGameInstructInfoManager.h"

#include <algorithm>
#include <set>

#include "battle/objects/QXEquipmentInfo.h"
#include "core/QXCoreServices.h"
#include "core/IGameUi.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXClassInfoManager.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "enum/ItemConst.h"
#include "features/items/QXItemInfo.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/rewards/GrowAwardRows.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXGameInstructTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXGrowAwardTemplate.h"
#include "templates/QXIslandTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/QXGameInstructSystem.h"

using runtime::amf::Value;
using G = QXGlobaldef;

namespace {
// The address matters, not the value: together with `this` it forms the id under which the
// constructor registers its handlers.
const char kKey = 0;

std::string picture(std::string_view directory, double name) {
  return QXGlobalFunction::getDirectoryVersion(directory, name, G::ASSET_TYPE_GIF);
}
std::string picture(std::string_view directory, std::string_view name) {
  return QXGlobalFunction::getDirectoryVersion(directory, name, G::ASSET_TYPE_GIF);
}

// Returns -1 when the formula throws, and callers have to allow for that. onNotEnoughPreference()
// rejects a negative count, while in showPanelByType() a limit of -1 lets a nowStep of 0 or more
// pass.
std::int32_t formulaInt(std::string_view name) {
  try {
    return QXFormulaUtil::runFormulaInt(name);
  } catch (const std::exception& e) {
    runtime::trace(runtime::LogLevel::Warn, std::string("[ui]hint formula ") + std::string(name) + ": " + e.what());
    return -1;
  }
}

std::string warriorPicture(const QXWarriorInfo& warrior) { return picture(G::WARRIORS_ASSETS_ID, warrior.getAssetsID()); }

// Common end of both gates; it tests nothing itself. Title, description and label are optional in
// the row and become empty strings when absent.
void show(const QXGameInstructTemplate& row, std::int32_t type, const std::string& icon, Value data) {
  QXGameInstructSystem::Info info;
  info.type = type;
  info.title = row.title.value_or("");
  info.description = row.description.value_or("");
  info.label = row.button.value_or("");
  info.icon = icon;
  runtime::trace(runtime::LogLevel::Info, "[ui]hint " + std::to_string(type) + " " + info.title);
  QXGameInstructSystem::showPanel(info, std::move(data));
}
}  // namespace

// The handlers capture `this`, so the object must stay at one address while they are registered; a
// copy would leave them pointing at the first object. bus_ is the last member declared and so the
// first destroyed, before the lists and flags that the handlers use.
QXGameInstructInfoManager::QXGameInstructInfoManager() {
  const QXFunctionId id{this, &kKey};
  bus_.registerFunction(G::USER_GET_LOOT, id, [this](const QXFunctionArgs& a) {
    onUserGetLoot(a.get<std::vector<QXLootInfo>>(0));
  });
  // Only a flag is raised here. showGameInstructPanel() turns it into a hint later, once the manor
  // level allows it.
  bus_.registerFunction(G::USER_UPGRADE_LOOT, id, [this](const QXFunctionArgs&) { lootUpgraded_ = true; });
  bus_.registerFunction(G::LACK_SILVER_UPGRADE_LOOT, id, [this](const QXFunctionArgs&) {
    showPanelByType(G::SYSTEM_INSTRUCT_IMPOSE, picture(G::DEFAULT_ASSETS_ID, "imposeSilver"));
  });
  bus_.registerFunction(G::NOT_ENOUGH_PREFERENCE, id, [this](const QXFunctionArgs&) { onNotEnoughPreference(); });
  bus_.registerFunction(G::NOT_ENOUGH_LOOT, id, [this](const QXFunctionArgs&) { onNotEnoughLoot(); });
  bus_.registerFunction(QXLootInfoProxy::LOOT_DECORATE_COMPLETE, id, [](const QXFunctionArgs&) {
    runtime::trace(runtime::LogLevel::Info, "[ui]hint of loots enshrined");
    QXGameInstructSystem::hidePanel(G::SYSTEM_INSTRUCT_DECO_LOOT);
  });
  bus_.registerFunction(G::GET_WARRIOR_CARD, id, [this](const QXFunctionArgs& a) {
    // The 5 here and the 16 below are the types the card's sundry row must have; the last argument
    // is the type of the hint to show. The two numberings are separate.
    onGetWarriorCard(a.get<std::shared_ptr<QXItemInfo>>(0), 5, G::WARRIOR_CARD);
  });
  bus_.registerFunction(G::WARRIOR_GIFT, id, [this](const QXFunctionArgs& a) {
    onGetWarriorCard(a.get<std::shared_ptr<QXItemInfo>>(0), 16, G::GIFT_WARRIOR);
  });
  bus_.registerFunction(G::GET_BATTLE_WARRIOR, id, [this](const QXFunctionArgs& a) {
    onGetBattleWarrior(a.get<std::string>(0));
  });
  bus_.registerFunction(G::UPGRADE_WARRIOR, id, [this](const QXFunctionArgs&) { onUpgradeWarrior(); });
  bus_.registerFunction(G::CULTIVATE_WARRIOR, id, [this](const QXFunctionArgs& a) {
    onCultivateWarrior(a.get<std::shared_ptr<QXWarriorInfo>>(0));
  });
  bus_.registerFunction(G::GET_WARRIOR_EQUIP, id, [this](const QXFunctionArgs& a) {
    const auto& piece = a.get<std::shared_ptr<QXEquipmentInfo>>(0);
    if (piece && piece->baseData) showAutoTipsPanel(G::WARRIOR_EQUIP, picture(G::ITEM_ASSETS_ID, piece->baseData->assets_id));
  });
  bus_.registerFunction(G::UPGRADE_EQUIP, id, [this](const QXFunctionArgs&) { onUpgradeEquip(); });
  bus_.registerFunction(G::SOUL_MERGE, id, [](const QXFunctionArgs&) {});
}

Value QXGameInstructInfoManager::lootData(const QXLootInfo& loot) {
  return Value::object({{"lootId", loot.lootId}, {"pos", loot.pos}});
}

// Without an account the level is 0, so the tests for "three levels behind" compare against -3 and
// the level window is checked for level 0.
std::int32_t QXGameInstructInfoManager::manorLvl() const { return records_.account ? records_.account->manorLvl : 0; }

void QXGameInstructInfoManager::showPanelByType(std::int32_t type, const std::string& icon, Value data) {
  const auto row = QXGlobalFunction::getGameInstructByType(type);
  if (!row) return;
  const QXTaskSystemProxy* tasks = QXTaskSystemProxy::instance();
  const auto mainLine = tasks ? tasks->userMainTask() : nullptr;
  // The formula is evaluated anew on each call, so the limit is not cached. A missing main line
  // ends the call before the formula runs.
  if (!mainLine || mainLine->nowStep < formulaInt("hint_show_step")) return;
  if (type == G::SYSTEM_INSTRUCT_DECO_LOOT && (records_.loots == nullptr || records_.loots->userLoots().size() < 2)) return;
  show(*row, type, icon, std::move(data));
}

void QXGameInstructInfoManager::showAutoTipsPanel(std::int32_t type, const std::string& icon, Value data) {
  if (QXSession::isInBattleModule()) return;
  const auto row = QXGlobalFunction::getGameInstructByType(type);
  if (!row || row->is_valid == 0) return;
  const std::int32_t level = manorLvl();
  if (level < row->start_lv || level > row->end_lv) return;
  show(*row, type, icon, std::move(data));
}

// Keeps one entry per lootId. A loot that comes again overwrites its entry with the newer data but
// keeps its place, which matters because firstOfUnplacedType() takes the earliest match.
void QXGameInstructInfoManager::addPending(const QXLootInfo& loot) {
  const auto same = std::find_if(pendingLoots_.begin(), pendingLoots_.end(),
                                 [&](const QXLootInfo& p) { return p.lootId == loot.lootId; });
  if (same != pendingLoots_.end()) *same = loot;
  else pendingLoots_.push_back(loot);
}

// The result points into pendingLoots_, so it must be used or copied before the list is changed.
// With enshrined types 3 and 5 and pending types 5, 7, 8 in that order, it returns the loot of
// type 7.
const QXLootInfo* QXGameInstructInfoManager::firstOfUnplacedType() {
  if (records_.loots == nullptr) return nullptr;
  std::set<std::int32_t> placed;
  for (const auto& loot : records_.loots->getDecoratedLoots()) placed.insert(loot.templateType());
  for (const auto& loot : pendingLoots_)
    if (!placed.contains(loot.templateType())) return &loot;
  return nullptr;
}

void QXGameInstructInfoManager::onUserGetLoot(const std::vector<QXLootInfo>& loots) {
  // Adding comes before the battle test so that loots won in battle are kept. They are looked at
  // again on the next loot event outside the battle module.
  for (const auto& loot : loots) addPending(loot);
  if (QXSession::isInBattleModule()) return;
  const QXLootInfo* first = firstOfUnplacedType();
  if (first == nullptr) return;
  // The copy is needed because `first` points into the list that the next line clears.
  const QXLootInfo loot = *first;
  pendingLoots_.clear();
  const auto row = loot.getTemplate();
  showPanelByType(G::SYSTEM_INSTRUCT_DECO_LOOT, picture(G::DECORATION_ASSETS_ID, row ? row->assets_id : 0), lootData(loot));
}

// Chooses between a hint and two scrolling warnings, depending on whether the first n tollgates
// are all open. With n = 3 and the states open, open, closed, open, the count is 2 and the
// warnings appear; with the first three open it is 3 and the hint is tried.
void QXGameInstructInfoManager::onNotEnoughPreference() {
  const std::int32_t n = formulaInt("limit_random_open_tollgate");
  const auto& tollgates = QXSession::tollgateList();
  std::int32_t open = 0;
  for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < tollgates.size(); ++i) open += tollgates[i] ? 1 : 0;
  // The test for n >= 0 keeps a failed formula out: n would be -1, the loop would not run, and 0
  // >= -1 would otherwise hold. A list shorter than n cannot reach the count either.
  if (n >= 0 && open >= n) {
    showPanelByType(G::SYSTEM_INSTRUCT_RANDOM_RISK, picture(G::DEFAULT_ASSETS_ID, "lackPreference"));
    return;
  }
  QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("notEnoughPreference"));
  QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("preferRandomGet"));
}

// The shipped menu table has no row "Team": this hint is kept as the game
// has it, and so never shows.
void QXGameInstructInfoManager::onNotEnoughLoot() {
  const QXTaskSystemProxy* tasks = QXTaskSystemProxy::instance();
  if (tasks == nullptr) return;
  for (const auto& menu : tasks->openInfoList())
    if (menu && menu->name == "Team") {
      showPanelByType(G::SYSTEM_INSTRUCT_TEAM_RISK, picture(G::DEFAULT_ASSETS_ID, "lackLoot"));
      return;
    }
}

void QXGameInstructInfoManager::onGetWarriorCard(const std::shared_ptr<QXItemInfo>& item, std::int32_t sundryType,
                                                 std::int32_t hintType) {
  if (!item || item->type != ItemConst::ITEM_TYPE_CARD) return;
  const auto row = item->sundryRow();
  // An item that is a card but whose sundry row is missing or of another type shows nothing, so
  // both card events can use this handler with their own pair of types.
  if (row && row->type == sundryType) showAutoTipsPanel(hintType, picture(G::ITEM_ASSETS_ID, row->assets_id));
}

void QXGameInstructInfoManager::onGetBattleWarrior(const std::string& picturePath) {
  if (records_.account == nullptr || records_.warriors == nullptr) return;
  double places = 0;
  try {
    places = QXFormulaUtil::runFormula("warrior_battle_num", {{"manor_lv", manorLvl()}});
  } catch (const std::exception&) {
    return;
  }
  // A hint is due only while a place is free. With 1 added place and 4 from the formula, 4
  // recruits give 5 > 4 and the hint is tried; a fifth recruit ends it. The size is cast so that
  // both sides of the comparison are signed.
  if (records_.account->addRecruitNum + runtime::cutInt32(places) >
      static_cast<std::int32_t>(records_.warriors->getRecruitList().size()))
    showAutoTipsPanel(G::BATTLE_WARRIOR, picturePath);
}

void QXGameInstructInfoManager::onUpgradeWarrior() {
  if (records_.warriors == nullptr) return;
  // Looks for a warrior at least three levels below the manor: at manor level 20, level 17 counts
  // and 18 does not. The first one found ends the search, so a single event tries one hint.
  for (const auto& warrior : records_.warriors->getRecruitList())
    if (warrior && warrior->lvl() <= manorLvl() - 3) {
      showAutoTipsPanel(G::WARRIOR_UPGRADE, warriorPicture(*warrior));
      return;
    }
}

void QXGameInstructInfoManager::onCultivateWarrior(const std::shared_ptr<QXWarriorInfo>& warrior) {
  const auto row = warrior ? warrior->getTemplate() : nullptr;
  if (!row) return;
  double ceiling = 0;
  try {
    ceiling = QXFormulaUtil::runFormula("warrior_potential_max",
                                        {{"base_potential", row->attack_potential}, {"warrior_lv", warrior->lvl()}});
  } catch (const std::exception&) {
    return;
  }
  // The potential compared is the template row's, the same value that goes into the formula as
  // base_potential; the warrior itself adds only its level. With a ceiling of 100 the hint is
  // tried at 70 or less, not at 71.
  if (row->attack_potential <= ceiling - 30) showAutoTipsPanel(G::WARRIOR_CULTIVATE, warriorPicture(*warrior));
}

void QXGameInstructInfoManager::onUpgradeEquip() {
  if (records_.equipment == nullptr) return;
  // Looks only at the pieces of position 1, with the same three-level margin as
  // onUpgradeWarrior(). The loop goes on after a match, so each piece that far behind is handed to
  // the gate.
  for (const auto& piece : records_.equipment->getEquipListByPos(1))
    if (piece && piece->baseData && piece->lvl <= manorLvl() - 3)
      showAutoTipsPanel(G::EQUIP_UPGRADE, picture(G::EQUIPMENT_ASSETS_ID, piece->baseData->assets_id));
}

// The checks are independent: one that raises a panel does not stop those after it, so a single
// call can hand over several.
void QXGameInstructInfoManager::showGameInstructPanel() {
  if (records_.account != nullptr) {
    const auto grow = GrowAwardRows::firstNotTaken(*records_.account);
    if (grow && grow->need_lvl <= manorLvl())
      showPanelByType(G::SYSTEM_INSTRUCT_GROW_PACKAGE, picture(G::DEFAULT_ASSETS_ID, "lvlUp"), GrowAwardRows::toValue(*grow));
  }
  if (records_.loots != nullptr) {
    if (const QXLootInfo* loot = firstOfUnplacedType()) {
      const auto row = loot->getTemplate();
      if (row && manorLvl() >= row->open_lvl)
        showPanelByType(G::SYSTEM_INSTRUCT_DECO_LOOT, picture(G::DECORATION_ASSETS_ID, row->assets_id), lootData(*loot));
    }
    // Kept in a local so that the iterators from the search and the end() they are compared with
    // belong to the same container.
    const auto placed = records_.loots->getDecoratedLoots();
    for (const auto& loot : pendingLoots_) {
      const auto row = loot.getTemplate();
      // A refine hint needs something to merge and room to grow: star 3 of 5 with a countToMerge
      // of 2 passes, star 5 of 5 does not.
      if (!row || loot.countToMerge == 0 || loot.star >= row->max_star) continue;
      const auto same = std::find_if(placed.begin(), placed.end(),
                                     [&](const QXLootInfo& p) { return p.lootId == loot.lootId; });
      if (same == placed.end()) continue;
      // The enshrined entry is handed over, not the pending one with the same lootId, so the
      // panel's "pos" is taken from the enshrined record. The break then limits refining to one
      // hint per call.
      showPanelByType(G::SYSTEM_INSTRUCT_REFINE_LOOT, picture(G::DECORATION_ASSETS_ID, row->assets_id), lootData(*same));
      break;
    }
  }
  if (records_.classInfo != nullptr && records_.classInfo->canActiveTruthTree())
    showPanelByType(G::SYSTEM_INSTRUCT_TRUTH_TREE, picture(G::DEFAULT_ASSETS_ID, "truthBall"));
  if (lootUpgraded_) {
    const auto* registry = QXTemplateDataManager::instance();
    const auto island = registry && registry->islandLoader ? registry->islandLoader->getValue(1) : nullptr;
    // The flag is lowered only inside this branch, so an upgrade made below the island's opening
    // level stays noted for a later call.
    if (island && manorLvl() >= island->open_lvl) {
      lootUpgraded_ = false;
      showPanelByType(G::SYSTEM_INSTRUCT_UPGRADE_LOOT, picture(G::DEFAULT_ASSETS_ID, "upgradeLoot"));
    }
  }
  // Cleared last because both the new loot and the refine checks above read the list, and `loot`
  // points into it.
  pendingLoots_.clear();
}
