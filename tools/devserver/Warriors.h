#pragma once
// The dev server's warrior answers from the account state: putting a
// warrior ready (20008) and standing it down (20009) change its "isReady"
// among the login's "warriors", so that the next fight's data (FIGHT_INFO
// 20005) takes the ready warriors; a battle slot bought for gold (20151,
// at most two); a rename for gold (20176), refused when the name is empty,
// blank or holds a banned word; the warrior meeting (20182), answered and
// followed by the meeting push (30006) of the scenario's "meetings" that
// the manor level has reached and the player does not hold yet.
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

class QXBannedWords;

namespace warriors {

void addHandlers(HandlerTable& table, std::shared_ptr<const QXBannedWords> bannedWords);
// The fight data answer with the account's ready warriors in place of the
// scripted ones: a scripted warrior keeps its object, another is made from
// its login object.
runtime::amf::Value withReadyWarriors(const AccountState& state, runtime::amf::Value fightInfo);
// The banned-word list the content ships, or an empty one.
std::shared_ptr<const QXBannedWords> contentBannedWords();

// Prices, as the content's formulas "warrior_battle_gold_num" and "rename_gold" give them.
constexpr std::int32_t slotPrice(std::int32_t bought) { return 50 * (bought + 1); }
constexpr std::int32_t RENAME_PRICE = 20;
constexpr std::int32_t MAX_BOUGHT_SLOTS = 2;
constexpr std::size_t MAX_READY = 8;

constexpr std::int32_t NOT_HELD = ProtocolErrorCode::NO_WARRIOR_OR_STATIC_DATA;
constexpr std::int32_t NOT_ENOUGH_GOLD = ProtocolErrorCode::GOLD_ERROR;
constexpr std::int32_t TOO_MANY_READY = ProtocolErrorCode::FOUR_WARRIORS;
constexpr std::int32_t LAST_READY = ProtocolErrorCode::CANNOT_DISMISS_LAST_READY_WARRIOR;
constexpr std::int32_t SLOTS_BOUGHT = ProtocolErrorCode::BUY_COUNT_IS_MAX;
constexpr std::int32_t EMPTY_NAME = ProtocolErrorCode::USER_NAME_IS_NULL;
// Dev server only: shown as the error's number.
constexpr std::int32_t BANNED_NAME = 2505;

}  // namespace warriors
