#pragma once
// The dev server's princess answers from the account state, kept in the
// login's "princess" and "princessInfo" so that a second login shows them:
// the ready set (20064: at most two of the player's princesses, else result
// 95; answered with [template id, flag] for every princess), a skill point
// raised (20054; a free point needed, result 81 without one) or taken back
// for gold (20055; the cost charged), a daily-activity box given to a
// princess (20050: the box opened, its impression added, levels taken as
// the level table says). The daily-info push (30003) follows every login;
// the meet push (30007) follows the first win of a story tollgate that
// finishes a chapter giving a princess the player has not met.
//
// The numbers follow the sample formulas: a princess has one point a level,
// ten at most in one slot, and a point costs 20 gold to take back.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

namespace princess {

// What the answers read of the content; empty without one.
struct PrincessBook {
  std::map<std::int32_t, std::array<std::int32_t, 4>> passiveSkills;  // princess id -> slot skill ids
  std::map<std::int32_t, std::int32_t> tollgatePrincess;               // chapter's last tollgate -> princess id
  std::map<std::int32_t, std::int32_t> levelExp;                       // level -> exp to the next
  std::map<std::int32_t, std::int32_t> boxImpression;                  // daily award id -> impression
  std::map<std::int32_t, std::int32_t> boxActivity;                    // daily award id -> activity needed

  // The content's base data tables; throws std::runtime_error when one cannot be read.
  static PrincessBook fromContent(const std::filesystem::path& content);
};

void addHandlers(HandlerTable& table, std::shared_ptr<const PrincessBook> book);

// CURRENT_DAILY_INFO of the account.
runtime::amf::Value dailyInfoPush(AccountState& state);
// The account's ready princesses as FIGHT_INFO carries them.
runtime::amf::Value fightPrincesses(const AccountState& state);
// MEET_PRINCESS after a won tollgate, the princess added to the account; none
// when the win meets nobody.
std::optional<runtime::amf::Value> meetAfterWin(AccountState& state, const PrincessBook& book, std::int32_t tollgateId,
                                                bool firstWin);

constexpr std::int32_t TOO_MANY_READY = ProtocolErrorCode::READY_PRINCESS_MORE_THAN_2;
constexpr std::int32_t NO_SKILL_POINT = ProtocolErrorCode::SKILL_POINT_IS_ZERO;
constexpr std::int32_t NOT_ENOUGH_GOLD = ProtocolErrorCode::GOLD_ERROR;
// Dev server only: shown as the error's number.
constexpr std::int32_t BAD_PRINCESS_REQUEST = 2601;
constexpr std::int32_t SLOT_MAXIMUM = 10;
constexpr std::int32_t TAKE_BACK_GOLD = 20;
constexpr std::size_t READY_LIMIT = 2;

}  // namespace princess
