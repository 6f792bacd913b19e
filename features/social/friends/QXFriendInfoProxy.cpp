/*
 * Turns two server answers into the friend cache and the visited-friend record. The constructor
 * subscribes one handler to each answer's id; the request methods only send, and results are
 * announced through QXFunctionManager. The detail handler reads the cache that the list handler
 * fills, so a friend's name and picture depend on the list having arrived first. setStores must
 * supply the stores before an answer comes: a null one has its part skipped, and without users the
 * detail answer is dropped whole.
 */
#include "features/social/friends/QXFriendInfoProxy.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXByteBlob.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXInnGuestInfo.h"
#include "features/account/QXUserInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/social/friends/QXFriendInfoManager.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "templates/RegistryLookup.h"

using runtime::amf::Value;
using Down = QXDownwardProtocol;
using Up = QXUpwardProtocol;

namespace {
// Only the addresses matter: paired with this, they tell the proxy's two registrations apart.
const char kFriendList = 0, kDetail = 0;

std::string friendTextOf(const Value& value) { return value.isUndefined() || value.isNull() ? std::string() : value.toText(); }

// The shared empty list lets callers loop over a missing or mistyped field without a check; it is
// static because a reference to it is returned.
const runtime::amf::Elements& elementsOf(const Value& list) {
  static const runtime::amf::Elements none;
  return list.isArray() ? list.elements() : none;
}

// Leaf flags, 16 a 3-byte group, and the last whole group's level.
void readTruthTree(const Value& tree, QXUserInfo& record) {
  // The record is reused from visit to visit, so the old tree is cleared before the early return.
  record.truthTreeLeaves.clear();
  record.truthTreeLvl = 0;
  if (!tree.isByteArray()) return;
  const auto& bytes = tree.bytes();
  // With 7 bytes the groups start at 0 and 3; at 6 the test 9 <= 7 fails and the lone last byte is
  // left out.
  for (std::size_t at = 0; at + 3 <= bytes.size(); at += 3) {
    record.truthTreeLvl = bytes[at];
    // A group 5, 0x80, 0x01 gives level 5 and 16 flags, of which the first and the last are set.
    for (std::size_t b = 1; b <= 2; ++b)
      for (int bit = 7; bit >= 0; --bit) record.truthTreeLeaves.push_back(((bytes[at + b] >> bit) & 1) != 0);
  }
}
}  // namespace

QXFriendInfoProxy::QXFriendInfoProxy() {
  bus_.registerFunction(std::to_string(Down::FRIENDS_INFO), QXFunctionId{this, &kFriendList},
                        [this](const QXFunctionArgs& args) { onFriendsInfo(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(Down::FRIEND_INFO), QXFunctionId{this, &kDetail},
                        [this](const QXFunctionArgs& args) { onFriendDetail(args.get<Value>(0)); });
}

void QXFriendInfoProxy::requestFriendsInfo() { BattlePanelRequests::send(Up::FRIENDS_INFO, Value::object({})); }

void QXFriendInfoProxy::friendDetailInfoRequest(const std::string& friendId) {
  BattlePanelRequests::send(Up::FRIEND_INFO, Value::object({{"friendIdStr", Value(friendId)}}));
}

void QXFriendInfoProxy::onFriendsInfo(const Value& body) {
  QXFriendInfoManager::Rows rows;
  for (const Value& entry : elementsOf(body["friendList"])) {
    auto row = std::make_shared<QXFriendBaseInfo>();
    row->friendId = friendTextOf(entry["userId"]);
    row->friendName = friendTextOf(entry["name"]);
    row->headAssetUrl = friendTextOf(entry["mu"]);
    row->lvl = entry["lv"].toInt();
    row->fightCapacity = entry["fc"].toInt();
    row->gameVipLevel = QXGlobalFunction::getUserRechargeVipLevel(entry["rg"].toInt());
    rows.push_back(std::move(row));
  }
  // Level and power pairs 30/900, 25/5000, 30/1200 come out as 30/1200, 30/900, 25/5000; rows
  // equal in both keep the server's order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a->lvl != b->lvl ? a->lvl > b->lvl : a->fightCapacity > b->fightCapacity;
  });
  runtime::trace(runtime::LogLevel::Info, "[ui]friends platform friends " + std::to_string(rows.size()));
  // Passes a copy, because the same rows go out with the announcement below; the cache is filled
  // first so that listeners can already look friends up.
  if (stores_.cache != nullptr) stores_.cache->addFriendInfoList(QXSession::localUserID().value_or(""), rows);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::FRIENDS_INFO_FINISH, rows);
}

void QXFriendInfoProxy::onFriendDetail(const Value& body) {
  if (stores_.users == nullptr) return;
  QXUserInfo& record = stores_.users->friendInfo();
  // The previous visit's guests keep no field of the screen.
  for (const auto& guest : record.innList)
    if (guest && guest->cdTimer) guest->cdTimer->setShowObject(nullptr);
  record.userId = friendTextOf(body["userId"]);
  record.setGameVipLevel(QXGlobalFunction::getUserRechargeVipLevel(body["rechargeGold"].toInt()));
  record.setManorLvl(body["manorLvl"].toInt());
  // Looked up under the same key onFriendsInfo stores with, the empty fallback included, and by
  // the id just written to the record.
  const auto platform = stores_.cache ? stores_.cache->getFriendBaseInfo(QXSession::localUserID().value_or(""), record.userId)
                                      : nullptr;
  // These fields come from the cached list row; the answer is not read for them.
  if (platform) {
    record.ambritVip = platform->isAmbritVip;
    record.ambritVipLevel = platform->vipLevel;
    record.setFigureUrl(Value(platform->headAssetUrl.value_or("")));
    record.setUserName(platform->friendName.value_or(""));
    record.verified = platform->verified;
    record.verified_type = platform->verified_type;
  }
  record.castleDecorationSlotCount = body["castleDecorSlotCount"].toInt();
  record.castleDecoration = body["castleDecor"].isArray() ? body["castleDecor"] : Value::array({});
  record.lootSlotCount = body["lootSlotCount"].toInt();
  record.citySlotCount = body["innSlotCount"].toInt();
  record.setFightCapability(body["fightCapacity"].toInt());
  // A fresh value comes first, so that an answer without the blob does not leave the last friend's
  // achievements standing.
  record.achievementList.emplace();
  if (const Value& blob = body["achievementData"]; blob.isByteArray()) {
    QXByteBlob bytes(blob.bytes());
    record.achievementList = QXGlobalFunction::readShortOnBytes(&bytes);
  }
  record.achievementTitleId = body["achievementTitleId"].toInt();
  // Replaces the list whose timers were detached above; the detaching has to come first, while the
  // old guests are still reachable.
  record.innList = QXUserInfoManager::parseInnInfo(body["guests"], stores_.users->userInfo());
  readTruthTree(body["truthOfTree"], record);
  if (stores_.loots != nullptr) {
    QXLootInfoManager::Loots loots;
    for (const Value& loot : elementsOf(body["loots"])) loots.push_back(QXLootInfoManager::parseLootInfo(loot));
    stores_.loots->setFriendLoots(std::move(loots));
  }
  if (stores_.warriors != nullptr) {
    std::vector<std::shared_ptr<QXWarriorSkinTemplate>> skins;
    for (const Value& id : elementsOf(body["statuary"]))
      skins.push_back(tables::lookup(&QXTemplateDataManager::warriorSkinLoader, id.toInt()));
    stores_.warriors->addWarriorSkinList(record.userId, std::move(skins));
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]friends detail of " + record.userId);
  // Announced last, when the record and the stores are filled. The second call hands out the
  // record's address, and the next detail answer rewrites that same record.
  QXFunctionManager::instance().executeFunction(FRIEND_DETAIL_INFO_COMPLETE, true);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, &record);
}
