/*
 * Keeps warrior records and skin rows per user id and turns server messages about them into
 * changed records and bus events. Login replaces both lists of the local user, a meeting push
 * appends to the warrior list, and cultivation, talent and skin answers write into the record
 * found by its user warrior id. Lists, lookups and the popup queue share the same record objects,
 * so a change made through one shows in the others. The request methods only send; state changes
 * when the answer reaches a handler registered in the constructor. Meeting popups run as a chain
 * guarded by lockState_, each close callback opening the next.
 */
#include "features/warriors/QXWarriorInfoManager.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/adventure/screens/QXIndenturePanelComponent.h"
#include "features/account/QXUserInfo.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorTalentSkillInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXWarriorSkinTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"

namespace {
// Gives localList something to refer to when the user has no list; a temporary would be gone once
// the call returns.
const std::vector<std::shared_ptr<QXWarriorInfo>> NO_WARRIORS;

// The key under which login and the push store and the local lookups read, so they meet in one map
// entry as long as the session's user does not change.
std::string localUser() { return QXSession::localUserID().value_or(""); }

using runtime::amf::Value;
// Only the addresses count: each one, paired with this, identifies one registration. The zeros are
// not read.
const char kMeet = 0, kCultivate = 0, kCultivateOp = 0, kBuySkin = 0, kWearSkin = 0;

// Template ids that never get a meeting popup.
bool skipsMeetingPopup(std::int32_t warriorTempId) { return warriorTempId == 3 || warriorTempId == 113; }

// The threshold is inclusive: at a threshold of 100, an impression of 100 is full and 99 is not. A
// warrior without a template row is not full.
bool fullImpression(const QXWarriorInfo& w) {
  const auto row = w.getTemplate();
  return row && w.impression() >= row->impression_threshold;
}

// The count-downs and talent racks of an own warrior, from its wire object.
void startCounting(QXWarriorInfo& w, const Value& object) {
  // Call this only for records that go into a list. The push skips it for a warrior already held,
  // so the throwaway record starts no timers.
  w.startTimer(w.initTrainTime);
  w.startFestTimer();
  w.talentSkill = QXWarriorTalentSkillInfo::createTalentInfo(object);
}

// Both cultivation answers end here. These are the rolled values, kept apart from the growth
// values, which change only in onCultivateOp.
void takeLastRolls(QXWarriorInfo& w, const Value& answer) {
  w.setCacheAttackRate(answer["lastAttackPot"].toInt());
  w.setCacheSkillRate(answer["lastSkillPot"].toInt());
  w.setCacheHpRate(answer["lastHpPot"].toInt());
  w.setCachedefenseRate(answer["lastDefencePot"].toInt());
}
}  // namespace

// The popup opener has a default, so meetings show without a setMeetPopup call. The handlers
// capture this, so the object must stay at one address, which the deleted copy operations ensure.
QXWarriorInfoManager::QXWarriorInfoManager() : meetPopup_(&QXIndenturePanelComponent::openWarriorMeetIndenture) {
  const auto key = [](std::int32_t id) { return std::to_string(id); };
  // The bus name is the protocol number as decimal text, so 30006 is heard as "30006".
  bus_.registerFunction(key(QXDownwardProtocol::MEET_WARRIOR), QXFunctionId{this, &kMeet},
                        [this](const QXFunctionArgs& args) { onMeetWarrior(args.get<Value>(0)); });
  // Both cultivation answers are heard under the number their request went out on, hence the
  // upward constants here.
  bus_.registerFunction(key(QXUpwardProtocol::WARRIOR_CULTIVATE), QXFunctionId{this, &kCultivate},
                        [this](const QXFunctionArgs& args) { onCultivate(args.get<Value>(0)); });
  bus_.registerFunction(key(QXUpwardProtocol::WARRIOR_CULTIVATE_OP), QXFunctionId{this, &kCultivateOp},
                        [this](const QXFunctionArgs& args) { onCultivateOp(args.get<Value>(0)); });
  // Both skin answers carry the same warrior fields; the flag only selects the events onSkin
  // sends.
  bus_.registerFunction(key(QXDownwardProtocol::BUY_WARRIOR_SKIN), QXFunctionId{this, &kBuySkin},
                        [this](const QXFunctionArgs& args) { onSkin(args.get<Value>(0), true); });
  bus_.registerFunction(key(QXDownwardProtocol::APPLY_WARRIOR_SKIN), QXFunctionId{this, &kWearSkin},
                        [this](const QXFunctionArgs& args) { onSkin(args.get<Value>(0), false); });
}

// Both new lists are built before the maps are touched. An absent array leaves its list empty, so
// the reply replaces the old state and does not merge with it.
void QXWarriorInfoManager::onRecvLoginWarriorInfo(const runtime::amf::Value& response) {
  std::vector<std::shared_ptr<QXWarriorInfo>> list;
  if (response["warriors"].isArray()) {
    for (const auto& object : response["warriors"].elements()) {
      auto warrior = QXWarriorInfo::createWarriorInfo(object);
      startCounting(*warrior, object);
      list.push_back(std::move(warrior));
    }
  }
  std::vector<std::shared_ptr<QXWarriorSkinTemplate>> skins;
  if (response["statuary"].isArray()) {
    for (const auto& id : response["statuary"].elements())
      skins.push_back(tables::lookup(&QXTemplateDataManager::warriorSkinLoader, id.toInt()));
  }
  runtime::trace(runtime::LogLevel::Info, "[QXWarriorInfoManager.onRecvLoginWarriorInfo]warriors = " +
                                              std::to_string(list.size()));
  // The records replaced stop counting, so that none announces for a warrior no list holds.
  if (const auto* old = getWarriorInfoList(localUser())) {
    // This has to run before the assignment below, because old points into the very map entry that
    // is overwritten there.
    for (const auto& w : *old) {
      if (w->countDownTimer) w->countDownTimer->closeNotCall();
      if (w->festTimer) w->festTimer->closeNotCall();
    }
  }
  userWarriorInfoListMap_[localUser()] = std::move(list);
  userWarriorSkinListMap_[localUser()] = std::move(skins);
}

// Null means no list was ever stored for that user, while a stored empty list comes back as a
// pointer to an empty vector. The pointer is to the live list, so later pushes show through it,
// but iterators into it may not survive them.
const std::vector<std::shared_ptr<QXWarriorInfo>>* QXWarriorInfoManager::getWarriorInfoList(
    std::string_view userId) const {
  // The map's std::less<> comparator lets find take the string_view without building a string.
  const auto found = userWarriorInfoListMap_.find(userId);
  return found == userWarriorInfoListMap_.end() ? nullptr : &found->second;
}

const std::vector<std::shared_ptr<QXWarriorInfo>>& QXWarriorInfoManager::localList() const {
  const auto* list = getWarriorInfoList(localUser());
  return list != nullptr ? *list : NO_WARRIORS;
}

// A linear search by the id of the owned warrior, not its template id; the first match wins. Null
// covers both an unknown user and an unknown warrior.
std::shared_ptr<QXWarriorInfo> QXWarriorInfoManager::getWarriorInfo(std::string_view userId,
                                                                     std::int32_t userWarriorId) const {
  if (const auto* list = getWarriorInfoList(userId))
    for (const auto& w : *list)
      if (w->userWarriorID() == userWarriorId) return w;
  return nullptr;
}

bool QXWarriorInfoManager::updateWarriorInfo(std::string_view userId, const Value& object) {
  const auto warrior = getWarriorInfo(userId, object["userWarriorId"].toInt());
  if (!warrior) return false;
  // The old racks' timer is stopped while the record still points to them; after the next line
  // they can no longer be reached from here.
  if (warrior->talentSkill) warrior->talentSkill->stopTimer();
  warrior->talentSkill = QXWarriorTalentSkillInfo::createTalentInfo(object);
  // The talents are taken from the new racks and not parsed a second time, so racks and record
  // agree.
  const QXWarriorTalentSkillInfo& racks = *warrior->talentSkill;
  warrior->setTalents(racks.talent1, racks.talent2, racks.talent3, racks.talent4);
  return true;
}

std::shared_ptr<QXWarriorInfo> QXWarriorInfoManager::getItemByUserWarriorId(std::int32_t userWarriorId) const {
  return getWarriorInfo(localUser(), userWarriorId);
}

// Searches by template id; if several records share it, the first in list order is returned.
std::shared_ptr<QXWarriorInfo> QXWarriorInfoManager::getItemById(std::int32_t warriorId) const {
  for (const auto& w : localList())
    if (w->warriorID() == warriorId) return w;
  return nullptr;
}

// Rows of any type other than the two named are left out, as are warriors without a row. A
// festival warrior with impression 40 and threshold 100 is listed only while its row is active; at
// 100 it stays listed afterwards.
std::vector<std::shared_ptr<QXWarriorInfo>> QXWarriorInfoManager::activeWarriorList() const {
  std::vector<std::shared_ptr<QXWarriorInfo>> active;
  for (const auto& w : localList()) {
    const auto row = w->getTemplate();
    if (!row) continue;
    if (row->type == QXWarriorTemplate::NO_FEST_WARRIOR ||
        (row->type == QXWarriorTemplate::FEST_WARRIOR &&
         (w->impression() >= row->impression_threshold || row->isActive()))) {
      active.push_back(w);
    }
  }
  return active;
}

std::vector<std::shared_ptr<QXWarriorInfo>> QXWarriorInfoManager::getRecruitList() const {
  std::vector<std::shared_ptr<QXWarriorInfo>> ready;
  for (const auto& w : activeWarriorList())
    if (w->isReady()) ready.push_back(w);
  return ready;
}

std::vector<std::shared_ptr<QXWarriorInfo>> QXWarriorInfoManager::getFullImpressionWarriors() const {
  std::vector<std::shared_ptr<QXWarriorInfo>> full;
  for (const auto& w : activeWarriorList())
    if (fullImpression(*w)) full.push_back(w);
  // False sorts after true here, so ready warriors lead and each group keeps its order: A, B
  // ready, C, D ready becomes B, D, A, C.
  std::stable_sort(full.begin(), full.end(), [](const auto& a, const auto& b) { return a->isReady() && !b->isReady(); });
  return full;
}

std::vector<std::shared_ptr<QXWarriorInfo>> QXWarriorInfoManager::getFullImpNotReadyWarriors() const {
  std::vector<std::shared_ptr<QXWarriorInfo>> out;
  for (const auto& w : activeWarriorList())
    if (!w->isReady() && fullImpression(*w)) out.push_back(w);
  return out;
}

// Together with getRecruitList this splits activeWarriorList in two, with no warrior in both.
std::vector<std::shared_ptr<QXWarriorInfo>> QXWarriorInfoManager::getNonRecruitList() const {
  std::vector<std::shared_ptr<QXWarriorInfo>> out;
  for (const auto& w : activeWarriorList())
    if (!w->isReady()) out.push_back(w);
  return out;
}

// Reads localList and not activeWarriorList, so warriors without a template row or outside their
// festival are included.
std::vector<std::shared_ptr<QXWarriorInfo>> QXWarriorInfoManager::getWarriorsByType(std::int32_t recruitType) const {
  std::vector<std::shared_ptr<QXWarriorInfo>> out;
  for (const auto& w : localList())
    if (w->recruit_type() == recruitType) out.push_back(w);
  return out;
}

// ---- the meeting push and its run of popups

void QXWarriorInfoManager::onMeetWarrior(const Value& push) {
  if (push["meet_warriors"].isArray()) {
    // operator[] creates the entry if the user has none yet, so a push can append even before a
    // login list is stored.
    auto& list = userWarriorInfoListMap_[localUser()];
    for (const Value& object : push["meet_warriors"].elements()) {
      auto met = QXWarriorInfo::createWarriorInfo(object);
      // The lookup reads the same list that is appended to below. A warrior named twice in one
      // push is therefore added and queued once, and its second entry only sets the impression.
      if (auto held = getItemByUserWarriorId(met->userWarriorID())) {
        held->setImpression(met->impression());
        continue;
      }
      startCounting(*met, object);
      // The list takes a copy of the pointer before the queue takes it by move; the other order
      // would append a null.
      list.push_back(met);
      meetWarriors_.push_back(std::move(met));
    }
  }
  // Runs even when the push brought nobody new, which gives popups held back by a battle another
  // chance.
  lockShowIndenture();
}

// State 1 means a popup is open or being chosen. A push arriving then only lengthens the queue,
// and the current run reaches the new entries.
void QXWarriorInfoManager::lockShowIndenture() {
  if (lockState_ != 0) return;
  lockState_ = 1;
  showNextIndenture();
}

void QXWarriorInfoManager::showNextIndenture() {
  while (true) {
    // The one place the lock is released. During a battle the queue is kept, and it waits for the
    // next lockShowIndenture call.
    if (QXSession::isInBattleModule() || meetWarriors_.empty() || !meetPopup_) {
      lockState_ = 0;
      return;
    }
    // The entry leaves the queue before the popup opens, because the close callback comes back
    // into this method and would otherwise show the same warrior again.
    const auto next = std::move(meetWarriors_.front());
    meetWarriors_.pop_front();
    const std::int32_t id = next->warriorID();
    // Skipped warriors are dropped for good and the loop goes on: a queue of 3, 113, 7 opens a
    // single popup, for 7.
    if (skipsMeetingPopup(id)) continue;
    runtime::trace(runtime::LogLevel::Info, "[ui]meeting popup for warrior " + std::to_string(id));
    // The lock stays at 1 across the return below, until the close callback finds nothing more to
    // show.
    meetPopup_(id, [this] { showNextIndenture(); });
    return;
  }
}

// ---- cultivation and skins

void QXWarriorInfoManager::cultivateWarrior(std::int32_t userWarriorId, std::int32_t devType) {
  BattlePanelRequests::send(QXUpwardProtocol::WARRIOR_CULTIVATE,
                            Value::object({{"userWarriorId", userWarriorId}, {"devType", devType}}));
}

void QXWarriorInfoManager::cultivateOperate(std::int32_t userWarriorId, std::int32_t opType) {
  BattlePanelRequests::send(QXUpwardProtocol::WARRIOR_CULTIVATE_OP,
                            Value::object({{"userWarriorId", userWarriorId}, {"opType", opType}}));
}

void QXWarriorInfoManager::buyWarriorSkinRequest(std::int32_t userWarriorId, std::int32_t typeSize) {
  BattlePanelRequests::send(QXUpwardProtocol::BUY_WARRIOR_SKIN,
                            Value::object({{"userWarriorId", userWarriorId}, {"typeSize", typeSize}}));
}

void QXWarriorInfoManager::wearWarriorSkinRequest(std::int32_t userWarriorId, std::int32_t typeSize) {
  BattlePanelRequests::send(QXUpwardProtocol::APPLY_WARRIOR_SKIN,
                            Value::object({{"userWarriorId", userWarriorId}, {"typeSize", typeSize}}));
}

void QXWarriorInfoManager::onCultivate(const Value& answer) {
  const auto warrior = getItemByUserWarriorId(answer["userWarriorId"].toInt());
  // The balances are stored before the warrior is checked, so the charge is recorded even if the
  // warrior is not held.
  if (QXUserInfo* user = account_) {
    user->setSilver(answer["silver"].toInt());
    user->setGold(answer["gold"].toInt());
  }
  if (!warrior) return;
  takeLastRolls(*warrior, answer);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CULTIVATE_RESULT, warrior);
}

void QXWarriorInfoManager::onCultivateOp(const Value& answer) {
  const auto warrior = getItemByUserWarriorId(answer["userWarriorId"].toInt());
  if (!warrior) return;
  // Only operation 1 brings new growth values. Any other leaves them as they are, but the last
  // rolls below are refreshed either way.
  if (answer["opType"].toInt() == 1) {
    warrior->setAttackGrowthValue(answer["attackPotential"].toInt());
    warrior->setSkillGrowthValue(answer["skillPotential"].toInt());
    warrior->setHpGrowthValue(answer["hitPointPotential"].toInt());
    warrior->setDefenseGrowthValue(answer["defencePotential"].toInt());
  }
  takeLastRolls(*warrior, answer);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CULTIVATE_OP_RESULT, warrior);
  QXForceValuationSystem::showDeltaForceValue();
}

void QXWarriorInfoManager::onSkin(const Value& answer, bool bought) {
  const Value& object = answer["warrior"];
  // For a warrior not held the flags are skipped, yet the events below still go out.
  if (const auto warrior = getItemByUserWarriorId(object["userWarriorId"].toInt())) {
    warrior->skin1 = object["skin1"].toBool();
    warrior->skin2 = object["skin2"].toBool();
    warrior->skin3 = object["skin3"].toBool();
    warrior->skin4 = object["skin4"].toBool();
    warrior->skin5 = object["skin5"].toBool();
    warrior->setCurrentSkinNumber(object["currentSkin"].toInt());
  }
  auto& bus = QXFunctionManager::instance();
  if (!bought) {
    bus.executeFunction(QXGlobaldef::WARRIOR_WEAR_SKIN_INFO_UPDATE);
    return;
  }
  // A purchase sends two events; the second passes on the whole answer, not just the warrior part.
  bus.executeFunction(QXGlobaldef::WARRIOR_BUY_SKIN_INFO_UPDATE);
  bus.executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, answer);
}

void QXWarriorInfoManager::addWarriorSkinList(std::string_view userId,
                                              std::vector<std::shared_ptr<QXWarriorSkinTemplate>> rows) {
  // Replaces the user's rows and does not add to them.
  userWarriorSkinListMap_[std::string(userId)] = std::move(rows);
}

// Returns a copy, unlike getWarriorInfoList, so an unknown user gives an empty list and not null.
std::vector<std::shared_ptr<QXWarriorSkinTemplate>> QXWarriorInfoManager::getWarriorSkinList(
    std::string_view userId) const {
  const auto found = userWarriorSkinListMap_.find(userId);
  return found == userWarriorSkinListMap_.end() ? std::vector<std::shared_ptr<QXWarriorSkinTemplate>>{} : found->second;
}
