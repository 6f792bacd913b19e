#pragma once
// The dev server's silver levy from the account state and the content's
// vip_info rows:
//   20014 {isRobbery}: an enforced levy (isRobbery true) costs 2 x the
//         enforced levies used ("collectGoldNum") in gold and is refused at
//         the VIP row's gold_collect_count (0 or no row: 10) and without the
//         gold; a plain one spends a levy ("collectCount") and is refused
//         without one. Either adds LEVY_SILVER x (100 + the VIP row's
//         collect_silver) / 100 silver (the content's "collect_silver_ex"), and as much again for each
//         lucky kind of the hit seat, and starts the levy cool-down.
//   20040 clears the cool-down for COOL_DOWN_PRICE gold.
//   20060 / 20061 join and leave the seat channel (30005 is pushed at each
//         window's end to the players in it).
// The VIP level is the greatest row whose need_recharge the login's
// "rechargeGold" reaches.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"
#include "tools/devserver/SeatContest.h"

namespace levy {

struct VipRow {
  std::int32_t needRecharge = 0;
  std::int32_t collectSilver = 0;
  std::int32_t goldCollectCount = 0;
};

struct LevyBook {
  std::map<std::int32_t, VipRow> vip;  // by vip_lvl
  // Throws std::runtime_error when the table cannot be read.
  static LevyBook fromContent(const std::filesystem::path& content);
  std::int32_t vipLevel(std::int32_t rechargeGold) const;
  std::int32_t enforceCap(std::int32_t vipLvl) const;
};

void addHandlers(HandlerTable& table, SeatContest& seats, std::shared_ptr<const LevyBook> book);

constexpr std::int32_t NO_LEVY_LEFT = ProtocolErrorCode::NO_COLLECT_COUNT;
constexpr std::int32_t NOT_ENOUGH_GOLD = ProtocolErrorCode::GOLD_ERROR;
constexpr std::int32_t ENFORCE_CAP_REACHED = ProtocolErrorCode::COLLECT_FORBIDDEN;
constexpr std::int32_t DEFAULT_ENFORCE_CAP = 10;
constexpr std::int32_t LEVY_SILVER = 200;
constexpr std::int32_t LEVY_COOL_SECONDS = 60;
constexpr std::int32_t COOL_DOWN_PRICE = 2;

}  // namespace levy
