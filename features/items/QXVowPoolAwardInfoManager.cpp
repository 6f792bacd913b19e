/*
 * Keeps the wish-pool record in step with the server: the login reply fills it, and wish and
 * clearing replies arrive over the bus under their protocol numbers. Both bus replies pass through
 * one shared step that sets the flags, takes in the pools and drops, and hands new stacks and
 * loots to their stores. The handlers announce only after that, so listeners find the record
 * already updated. The pointers to those stores and to the account may be null, in which case that
 * part of a reply is skipped.
 */
#include "features/items/QXVowPoolAwardInfoManager.h"

#include <optional>
#include <string>

#include "core/QXByteBlob.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"

using runtime::amf::Value;

namespace {
// Only the addresses matter: paired with the manager's pointer they form two distinct bus ids, so
// the equal values do no harm.
const char kWish = 0, kClear = 0;

struct ManagerSlot {
  QXVowPoolAwardInfoManager* manager = nullptr;
};

// A value that yields no bytes gives an empty pool, not an error.
QXVowPoolAwardInfo::Rows poolOf(const Value& blob) {
  auto bytes = QXByteBlob::fromValue(blob);
  return bytes ? QXGlobalFunction::parsePoolByteArray(&*bytes) : QXVowPoolAwardInfo::Rows{};
}

void append(QXVowPoolAwardInfo::Rows& to, const QXVowPoolAwardInfo::Rows& rows) {
  to.insert(to.end(), rows.begin(), rows.end());
}

bool nonEmptyList(const Value& list) { return list.isArray() && !list.elements().empty(); }

// A count that is present and not below 0.
std::optional<std::int32_t> countOf(const Value& reply, std::string_view key) {
  const Value& field = reply[key];
  // Lets callers keep the stored number when the reply has none: -1 or null changes nothing, while
  // 0 is a real count and is stored.
  if (field.isUndefined() || field.isNull() || field.toInt() < 0) return std::nullopt;
  return field.toInt();
}
}  // namespace

QXVowPoolAwardInfoManager::QXVowPoolAwardInfoManager() {
  QXContext::current().slot<ManagerSlot>().manager = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::WISH), QXFunctionId{this, &kWish},
                        [this](const QXFunctionArgs& args) { onWish(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::CLEAR_WISH_POOL), QXFunctionId{this, &kClear},
                        [this](const QXFunctionArgs& args) { onClear(args.get<Value>(0)); });
}

QXVowPoolAwardInfoManager::~QXVowPoolAwardInfoManager() {
  // The context may be gone before the manager is, and then there is no slot to clear.
  if (!QXContext::hasCurrent()) return;
  auto* slot = QXContext::current().findSlot<ManagerSlot>();
  // A manager made later may have taken the slot over, so only the one still registered clears it.
  if (slot != nullptr && slot->manager == this) slot->manager = nullptr;
}

QXVowPoolAwardInfoManager* QXVowPoolAwardInfoManager::current() {
  auto* slot = QXContext::current().findSlot<ManagerSlot>();
  return slot ? slot->manager : nullptr;
}

void QXVowPoolAwardInfoManager::onRecvVowLoginInfo(const Value& response) {
  QXVowPoolAwardInfo& v = vowPoolAwardInfo;
  v.vowGold = response["wishPoolGoldenCount"].toInt();
  v.vowSilver = response["wishPoolSilveryCount"].toInt();
  v.goldAwardItems = poolOf(response["wishPoolGolden"]);
  v.silverAwardItems = poolOf(response["wishPoolSilvery"]);
  runtime::trace(runtime::LogLevel::Debug, "[QXVowPoolAwardInfoManager.onRecvVowLoginInfo]");
}

void QXVowPoolAwardInfoManager::applyCommon(const Value& reply) {
  QXVowPoolAwardInfo& v = vowPoolAwardInfo;
  v.isPrincessWish = reply["isDice"].toBool();
  v.isGoldenWish = reply["isGolden"].toBool();
  v.princessWishCount = reply["dicePoint"].toInt();
  const auto silver = poolOf(reply["wishPoolSilvery"]);
  const auto gold = poolOf(reply["wishPoolGolden"]);
  const auto drops = poolOf(reply["dropData"]);
  // A reply without drops leaves the earlier dropItems standing.
  if (!drops.empty()) v.dropItems = drops;
  if (v.isPrincessWish) append(v.lastDropItems, drops);
  if (nonEmptyList(reply["updateItems"]) && records_.items) records_.items->updateItemInfoList(reply["updateItems"]);
  if (nonEmptyList(reply["updateLoots"]) && records_.loots) records_.loots->addLoots(reply["updateLoots"]);
  if (v.isPrincessWish) {
    // The pool before the wish and the wish's drops went to the warehouse.
    auto& moved = v.isGoldenWish ? v.lastGoldAwardItems : v.lastSilverAwardItems;
    auto& pool = v.isGoldenWish ? v.goldAwardItems : v.silverAwardItems;
    // The old pool has to be copied out before it is overwritten below. With 3 awards in the pool
    // and 2 drops, the moved list grows by 5 rows.
    append(moved, pool);
    append(moved, drops);
    // Only the pool the princess wish was made in is replaced; the other keeps its rows.
    pool = v.isGoldenWish ? gold : silver;
  } else {
    // Here both pools are replaced, so a pool that comes back empty empties the record's too.
    v.goldAwardItems = gold;
    v.silverAwardItems = silver;
  }
}

void QXVowPoolAwardInfoManager::onWish(const Value& reply) {
  applyCommon(reply);
  QXVowPoolAwardInfo& v = vowPoolAwardInfo;
  if (QXUserInfo* account = records_.account) {
    // Only a score the reply carries replaces the account's.
    if (!reply["wishScore"].isUndefined()) account->wishScore = reply["wishScore"].toInt();
    if (auto silver = countOf(reply, "silver")) account->setSilver(*silver);
    if (auto gold = countOf(reply, "gold")) account->setGold(*gold);
  }
  if (auto gold = countOf(reply, "wishPoolGoldenCount")) v.vowGold = *gold;
  if (auto silver = countOf(reply, "wishPoolSilveryCount")) v.vowSilver = *silver;
  runtime::trace(runtime::LogLevel::Info, std::string("[items]wish ") + (v.isGoldenWish ? "gold" : "silver") +
                                              (v.isPrincessWish ? " dice " + std::to_string(v.princessWishCount) : "") +
                                              " drops " + std::to_string(v.dropItems.size()));
  QXFunctionManager& bus = QXFunctionManager::instance();
  bus.executeFunction(QXGlobaldef::BLESS_MAGIC_WISH);
  bus.executeFunction(QXGlobaldef::UPDATE_SCORE);
}

// Unlike a wish, a clearing leaves the account and both coin counts alone.
void QXVowPoolAwardInfoManager::onClear(const Value& reply) {
  applyCommon(reply);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CLEARN_WISH_POOL);
}
