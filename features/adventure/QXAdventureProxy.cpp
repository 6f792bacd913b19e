/*
 * Applies server answers about tollgates, awards, energy and fight cool-down to the player's
 * records and the session, then announces them on the function bus. The constructor ties protocol
 * ids to handlers, and a handler typically writes its state first and fires its event last, so
 * that listeners read the new values. The records come from setRecords; a handler that finds its
 * record missing skips that part but still fires its event. setFightCool is the shared way to
 * change the cool-down, used by the fight key, award and cool-down answers.
 */
#include "features/adventure/QXAdventureProxy.h"

#include <memory>
#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/BattleSession.h"
#include "battle/module/QXFightKeyInfo.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/QXPlayerDetailInfoManager.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXAdventureInfoManager.h"
#include "features/adventure/QXRandomTollgateInfo.h"
#include "features/adventure/QXTollgateBaseInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateTemplate.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;
using Down = QXDownwardProtocol;

namespace {
// The bus is keyed by text, so a protocol id is registered as its decimal digits.
std::string key(std::int32_t id) { return std::to_string(id); }
}  // namespace

// The handlers are bound to this object's address, which is why the class can't be copied.
QXAdventureProxy::QXAdventureProxy() {
  functions_.registerFunction<&QXAdventureProxy::onLookRecentClearance>(key(Down::LOOK_RECENT_CLEARANCE), this);
  functions_.registerFunction<&QXAdventureProxy::onRandomTollgates>(key(Down::RANDOM_TOLLGATES), this);
  functions_.registerFunction<&QXAdventureProxy::onEnterFightKey>(key(Down::ENTER_FIGHT_KEY), this);
  functions_.registerFunction<&QXAdventureProxy::onBeginTeamFight>(key(Down::BEGIN_TEAM_FIGHT), this);
  functions_.registerFunction<&QXAdventureProxy::onBuyEnergy>(key(Down::BUY_ENERGY), this);
  functions_.registerFunction<&QXAdventureProxy::onFightCoolDown>(key(Down::FIGHT_COOL_DOWN), this);
  functions_.registerFunction<&QXAdventureProxy::onOtherUserInfo>(key(Down::OTHER_USER_INFO), this);
  functions_.registerFunction<&QXAdventureProxy::onFightFirstBatch>(key(Down::FIGHT_FIRST_BATCH), this);
  functions_.registerFunction<&QXAdventureProxy::onToAward>(key(Down::TO_AWARD), this);
  functions_.registerFunction<&QXAdventureProxy::onFestPassedSmallAward>(key(Down::FEST_PASSED_SMALL_AWARD), this);
  functions_.registerFunction<&QXAdventureProxy::onBuyRandomTollgatesCount>(key(Down::BUY_RANDOM_TOLLGATES_COUNT),
                                                                            this);
}

// The answer does not come back to the caller: it reaches onLookRecentClearance through the bus.
void QXAdventureProxy::lootRecentClearance(std::int32_t customsId) {
  BattlePanelRequests::send(QXUpwardProtocol::LOOK_RECENT_CLEARANCE, Value::object({{"custom_Id", customsId}}));
}

// Flag n is bit 7 - n % 8 of byte n / 8. A single byte 0xA0 gives true, false, true and then five
// times false, so the size is a multiple of 8 and may include padding flags at the end.
std::vector<bool> QXAdventureProxy::flagsOfBytes(const Value& bytes) {
  std::vector<bool> flags;
  if (!bytes.isByteArray()) return flags;
  for (const std::uint8_t byte : bytes.bytes())
    for (int bit = 7; bit >= 0; --bit) flags.push_back(((byte >> bit) & 1) != 0);
  return flags;
}

// defaultJuiceId, fightKey and moveToUserIdTeam are assigned only when the answer has them; the
// other fields are always overwritten with what is read.
QXFightKeyInfo QXAdventureProxy::readFightKeyInfo(const Value& body) {
  QXFightKeyInfo info;
  if (body.has("defaultJuiceId")) info.defaultJuiceId = body["defaultJuiceId"].toInt();
  info.tollgateId = body["tollgateId"].toInt();
  info.isRandom = body["isRandom"].toBool();
  if (body.has("fightKey")) info.fightKey = body["fightKey"].toText();
  info.fightCoolStatus = body["fightCoolStatus"].toBool();
  info.fightCoolTime = body["fightCoolTime"].toInt();
  // An explicit null counts as absent here, so the record keeps its default team id.
  if (body.has("moveToUserIdTeam") && !body["moveToUserIdTeam"].isNull()) {
    info.moveToUserIdTeam = body["moveToUserIdTeam"].toText();
  }
  info.autoRandom = body["autoRandom"].toBool();
  return info;
}

// The account's pair is written even when it has no count-down timer; with a timer, the interval
// is set before the status. Without an account nothing happens.
void QXAdventureProxy::setFightCool(std::int32_t seconds, bool status) {
  if (records_.account == nullptr) return;
  QXUserInfo& user = *records_.account;
  user.fightCoolTime = seconds;
  user.fightCoolStatus = status;
  if (user.fightCoolTimeCountTimer) {
    user.fightCoolTimeCountTimer->setInterval(seconds);
    user.fightCoolTimeCountTimer->setTimeStatus(status);
  }
}

void QXAdventureProxy::onEnterFightKey(const Value& body) {
  const QXFightKeyInfo info = readFightKeyInfo(body);
  // The session's tollgate and key are set before either event below, so a listener can already
  // use them.
  BattleSession::currentTollgate() = info.tollgateId;
  BattleSession::fightKey() = info.fightKey;
  // A fight key without the cool-down pair (an older scenario) leaves it as it was.
  if (body.has("fightCoolStatus")) setFightCool(info.fightCoolTime, info.fightCoolStatus);
  QXFunctionManager& bus = QXFunctionManager::instance();
  // An automatic random fight reports the cool-down as complete first, and only then is the fight
  // key announced.
  if (info.autoRandom) bus.executeFunction(QXGlobaldef::FIGHT_COOL_DOWN_COMPLETE);
  bus.executeFunction(QXGlobaldef::ENTER_FIGHT_KEY_COMPLETE, info);
}

// Everything the award changes is written inside the account block, in one pass, and the three
// events at the end fire with or without an account. Fields are absolute new values, not amounts
// to add, so applying the same answer twice leaves the same currencies and counts.
void QXAdventureProxy::onToAward(const Value& body) {
  QXFunctionManager& bus = QXFunctionManager::instance();
  const Value& update = body["awardUpdateInfo"];
  const Value& award = update["award"];
  if (QXUserInfo* account = records_.account) {
    QXUserInfo& user = *account;
    user.notApplyAward = false;
    if (records_.addLoots && body["updateLoots"].isArray()) records_.addLoots(body["updateLoots"]);
    user.castleDecorationSlotCount = body["castleDecorationSlotCount"].toInt();
    user.lootSlotCount = body["lootSlotCount"].toInt();
    user.citySlotCount = body["innSlotCount"].toInt();
    if (records_.updateItems && body["updateItems"].isArray()) records_.updateItems(body["updateItems"]);
    // The template registry, its loader or the row may be missing; then neither the chapter flag
    // nor the level-up flag is touched, while the rest of the award still applies.
    const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
    const auto row = registry && registry->tollgateLoader ? registry->tollgateLoader->getValue(award["tollgateId"].toInt())
                                                          : nullptr;
    // chapter_id has to be above 0, since the index below is computed from chapter_id - 1 as an
    // unsigned number.
    if (row && update["isFinishNewTollgate"].toBool() && row->finish_chapter != 0 && row->chapter_id > 0) {
      std::vector<bool>& chapters = QXSession::chapterTotalList();
      // The list holds two flags a chapter and this sets the first of the pair: chapter 3 gives
      // index 4, and a shorter list grows to 6 entries, the new ones false.
      const auto at = static_cast<std::size_t>(row->chapter_id - 1) * 2;
      if (chapters.size() <= at) chapters.resize(at + 2, false);
      chapters[at] = true;
    }
    if (row && award["LevelUp"].toBool()) QXSession::isManorLvlUp() = true;
    // Only a change is announced.
    const std::int32_t gold = body["gold"].toInt(), silver = body["silver"].toInt(), level = body["manor_lv"].toInt();
    if (gold != user.gold()) user.setGold(gold);
    if (silver != user.silver()) user.setSilver(silver);
    user.energy = body["energy"].toInt();
    user.exp = body["exp"].toInt();
    // A level of 0, as read from a missing field, leaves the manor level alone.
    if (level > 0 && level != user.manorLvl) user.setManorLvl(level);
    user.equipmentFragment = body["equipmentFragment"].toInt();
    // Anything but an array is stored as an empty array, so readers of this list can iterate it
    // without checking its type. smallTollgateList below is treated the same way.
    user.chapterAwardStateList = body["chapterAwardStateArray"].isArray() ? body["chapterAwardStateArray"] : Value::array();
    // The whole list is replaced; an answer without a byte array leaves it empty.
    QXSession::tollgateList() = flagsOfBytes(body["finishTollgates"]);
    QXSession::smallTollgateList() = body["finishSmallTollgates"].isArray() ? body["finishSmallTollgates"] : Value::array();
    user.randomStateNum = body["randomStateNum"].toInt();
    // The preference rows go through the same callback as updateItems, after them.
    if (records_.updateItems && body["preference"].isArray()) records_.updateItems(body["preference"]);
    user.setEnergyRecoveryTime(body["energyRecoveryTime"].toInt());
    user.crystalExp = body["crystalExp"].toInt();
    runtime::trace(runtime::LogLevel::Info, "[award]applied: gold " + std::to_string(user.gold()) + " silver " +
                                                std::to_string(user.silver()) + " exp " + std::to_string(user.exp) +
                                                " fragments " + std::to_string(user.equipmentFragment));
    if (QXCompomentManager::hasComponent(ComponentType::COMPONENT_ADVENTURE_MAIN_PANEL))
      bus.executeFunction(QXGlobaldef::ENERGY_RECOVERY_COMPLETE);
    // Once, from the answer; a cool-down that has run out lets the player fight.
    const std::int32_t seconds = body["fightCoolTime"].toInt();
    // 0 seconds with a false flag gives status true; 30 seconds with a false flag stays false.
    setFightCool(seconds, seconds <= 0 || body["fightCoolStatus"].toBool());
    // This has to follow setFightCool, which has just handed the timer its interval and status; a
    // run-out count-down is then cleared and closed.
    if (seconds <= 0 && user.fightCoolTimeCountTimer) {
      user.fightCoolTimeCountTimer->clear();
      user.fightCoolTimeCountTimer->close();
    }
  }
  bus.executeFunction(QXGlobaldef::UPDATE_EXP_BAR_INFO);
  bus.executeFunction("kkkkkk", update["isSmallTollgateUpdate"].toBool());
  bus.executeFunction(QXGlobaldef::FIGHT_COOL_DOWN_COMPLETE);
}

void QXAdventureProxy::onLookRecentClearance(const Value& body) {
  QXTollgateBaseInfo info;
  // Two fields share the name tollgateId: the one inside logs is the tollgate and the key of both
  // stores, the outer one is its first sub-tollgate. finishSmallTollgates is a count here, whereas
  // the award answer sends a list under that name.
  info.tollgateId = body["logs"]["tollgateId"].toInt();
  info.firstSubTollgateId = body["tollgateId"].toInt();
  info.passSubTollgateNum = body["finishSmallTollgates"].toInt();
  info.unsealTollgateCount = body["unsealTollgateCount"].toInt();
  info.totalTollgateCount = body["totalTollgateCount"].toInt();
  if (records_.playerDetails && body["logs"]["winnerLogs"].isArray())
    records_.playerDetails->addTollgateClearancePlayerDetailInfoList(info.tollgateId, body["logs"]["winnerLogs"]);
  if (records_.adventureInfo) records_.adventureInfo->addRecentTollgateInfo(info);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::LOOK_RECENT_CLEARANCE_COMPLETE, info);
}

void QXAdventureProxy::onRandomTollgates(const Value& body) {
  auto offer = std::make_shared<QXRandomTollgateInfo>(body["gold"].toInt(), body["randomTollgates"]);
  QXSession::randomFightMaxStarLevel() = body["randomMaxStar"].toInt();
  const auto& held = QXSession::randomTollgateInfo();
  // held refers to the session's own slot, so the comparison must be made before the new offer is
  // moved in. An equal star level counts as not improved: held 3 and new 3 gives true, new 4 gives
  // false, and no held offer gives false. The new offer replaces the old one in each case.
  const bool notImproved = held && held->maxStar >= offer->maxStar;
  QXSession::randomTollgateInfo() = std::move(offer);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::RANDOM_TOLLGATES_COMPLETE, notImproved);
}

// The values are the new totals after the purchase and overwrite the account's.
void QXAdventureProxy::onBuyEnergy(const Value& body) {
  if (QXUserInfo* user = records_.account) {
    user->setGold(body["gold"].toInt());
    user->buyEnergyPrice = body["buyEnergyPrice"].toInt();
    user->setEnergyRecoveryTime(body["energyRecoveryTime"].toInt());
    user->energy = body["energy"].toInt();
    user->buyEnergyNum = body["buyEnergyNum"].toInt();
    runtime::trace(runtime::LogLevel::Info, "[adventure]energy bought: energy " + std::to_string(user->energy) +
                                                " gold " + std::to_string(user->gold()) + " purchases " +
                                                std::to_string(user->buyEnergyNum));
  }
  QXFunctionManager::instance().executeFunction(QXGlobaldef::BUY_ENERGY_RESPONSE);
}

// This answer adds the gold left to the cool-down pair, so the rest is handed to
// onFightFirstBatch, which also fires the event.
void QXAdventureProxy::onFightCoolDown(const Value& body) {
  if (records_.account != nullptr) records_.account->setGold(body["gold"].toInt());
  onFightFirstBatch(body);
}

// The flag is taken as sent, unlike in onToAward, where 0 seconds forces it to true.
void QXAdventureProxy::onFightFirstBatch(const Value& body) {
  setFightCool(body["fightCoolTime"].toInt(), body["fightCoolStatus"].toBool());
  QXFunctionManager::instance().executeFunction(QXGlobaldef::FIGHT_COOL_DOWN_COMPLETE);
}

void QXAdventureProxy::onBuyRandomTollgatesCount(const Value& body) {
  if (QXUserInfo* user = records_.account) {
    user->setGold(body["gold"].toInt());
    user->randomStateNum = body["randomStateNum"].toInt();
    // The stored number is one above the count in the answer: a randomBuyCount of 2 is kept as 3.
    user->buyRandomStateNum = body["randomBuyCount"].toInt() + 1;
  }
  QXFunctionManager::instance().executeFunction(QXGlobaldef::BUY_RANDOM_TOLLGATES_COMPLETE);
}

// The body is passed on as it came, so listeners read the wire fields themselves; no record
// changes here.
void QXAdventureProxy::onBeginTeamFight(const Value& body) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::BEGIN_TEAM_FIGHT_COMPLETE, body);
}

void QXAdventureProxy::onFestPassedSmallAward(const Value& body) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, body);
}

void QXAdventureProxy::onOtherUserInfo(const Value&) {}
