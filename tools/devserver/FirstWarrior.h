#pragma once
// The dev server's answer to a new player's first-warrior choice (20177),
// from the account state: the warrior must be one of the content's
// first_warrior rows and the account must hold no warrior yet; the name may
// not be empty or blank (38, USER_NAME_IS_NULL), taken by another account of
// the scenario (37, USER_NAME_IS_EXISTS) or hold a banned word. The accepted
// warrior joins the login's "warriors", ready and won over, and the name and
// picture warrior are kept, so that the first fight's data and every later
// login carry them.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

class QXBannedWords;

namespace firstwarrior {

// The user warrior id the first warrior is given.
constexpr std::int32_t FIRST_USER_WARRIOR_ID = 501;
constexpr std::int32_t NAME_TAKEN = ProtocolErrorCode::USER_NAME_IS_EXISTS;
constexpr std::int32_t NAME_EMPTY = ProtocolErrorCode::USER_NAME_IS_NULL;
constexpr std::int32_t NOT_OFFERED = ProtocolErrorCode::NO_WARRIOR_OR_STATIC_DATA;
// Dev server only: shown as the error's number.
constexpr std::int32_t ALREADY_CHOSEN = 2506;
constexpr std::int32_t BANNED_NAME = 2505;

// The names the accounts other than the one of that user id carry now.
using TakenNames = std::function<std::set<std::string>(const std::string& userid)>;
void addHandlers(HandlerTable& table, TakenNames taken, std::shared_ptr<const QXBannedWords> bannedWords);
// The fight data answer with the name the player chose in place of the scripted one.
runtime::amf::Value withChosenName(const AccountState& state, runtime::amf::Value fightInfo);

}  // namespace firstwarrior
