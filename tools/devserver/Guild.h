#pragma once
// The dev server's guilds ("unions" on the wire), kept for the server's
// run and shared by every account: guilds with levels, experience and the
// place counts of the content's guild_info, members and their positions,
// applications (MAX_APPLY a player at most), acceptance and refusal,
// conferral by places left, leadership transfer, kicks, the dismissal with
// its count-down (a guild is dissolved when it runs out) and its cancel,
// the take-over, the notice and the daily award. Every request 20184..20201
// is checked against the player's position and the guild's state and
// refused with the guild's codes 3000..3020; the members concerned hear the
// change by the pushes 30021..30031.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tools/devserver/HandlerTable.h"

namespace guild {

// The formulas "guild_open_level" and "guild_establish_gold" of the content, repeated.
constexpr std::int32_t OPEN_LEVEL = 10;
constexpr std::int32_t CREATE_GOLD = 100;
constexpr std::size_t MAX_APPLY = 5;
constexpr std::int64_t DISSOLVE_SECONDS = 24 * 3600;
// A guild name: at most this many UTF-16 code units; a notice at most this many bytes.
constexpr std::size_t MAX_NAME_UNITS = 6;
constexpr std::size_t MAX_NOTICE_BYTES = 200;
// What a daily award gives: silver to the member, experience to the guild.
constexpr std::int32_t AWARD_SILVER = 1000;
constexpr std::int32_t AWARD_EXP = 100;

class GuildHall;

// The account of a user id (logged in or not), or null.
using Accounts = std::function<AccountState*(const std::string& userid)>;
// The server's wall clock, ms since 1970 (dismissal count-downs, award days).
using WallMs = std::function<std::int64_t()>;

std::shared_ptr<GuildHall> makeHall();
void addHandlers(HandlerTable& table, std::shared_ptr<GuildHall> hall, Accounts accounts, WallMs wallMs);

}  // namespace guild
