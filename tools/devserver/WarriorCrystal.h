#pragma once
// The dev server's answers of the crystal experience page, from the account
// state: injecting the ball into a warrior (20096: its levels by the
// content's warrior_lv_exp up to the manor level, the ball's experience
// used, a multiplier window of five minutes drawn by the server), raising
// the ball's ceiling (20094) and filling the ball (20095) for gold, at the
// prices of the content's formulas. What changes stays in the login's
// fields; the window's time left goes out with the next login.
#include <cstdint>
#include <functional>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

namespace warriorcrystal {

using NowMs = std::function<std::int64_t()>;

void addHandlers(HandlerTable& table, NowMs nowMs);
// Before the login parts go out: "crystalInjectCoolTime" as left on the
// server's clock, and the coefficient 0 once its window is over.
void updateWindow(AccountState& state, std::int64_t nowMs);

// As the content's formulas give them.
std::int32_t raiseSize(std::int32_t raised);
std::int32_t raiseGold(std::int32_t raised);
constexpr std::int32_t MAX_RAISES = 5;
std::int32_t fillGold(std::int32_t filled, std::int32_t vipLvl);
constexpr std::int32_t WINDOW_SECONDS = 300;

constexpr std::int32_t BALL_EMPTY = ProtocolErrorCode::CRYSTAL_EXP_IS_ZERO;
constexpr std::int32_t WARRIOR_FULL = ProtocolErrorCode::TRAIN_WARRIOR_FAILURE;
constexpr std::int32_t NOT_WON_OVER = ProtocolErrorCode::WARRIOR_IMPRESSION_LESS_THAN_THRESHOLD;
constexpr std::int32_t RAISES_USED = ProtocolErrorCode::BUY_COUNT_IS_MAX;

}  // namespace warriorcrystal
