#pragma once
// The dev server's mail, kept per account for the run. Each account starts
// with two system mails: a notice and a gift with attachments (a card stack
// and gold). A player mail (20215) goes to the account named by "userId" or,
// without one, by its name; it is refused with RECIPIENT_NOT_FOUND when no
// account has it, and pushed (30032) to the recipient when logged in. A read
// (20217) marks the mail read; a system mail's attachments are granted on its
// first read only, and the answer carries the new totals. Deletes (20216)
// remove the named mails of one box. Every answer and push carries the
// account's unread count, which also goes out with the next login. A
// player's first mail of a run is followed by the scripted trip and credit
// pushes.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/devserver/HandlerTable.h"

namespace mail {

struct Directory {
  std::function<AccountState*(const std::string& userid)> byId;
  std::function<AccountState*(const std::string& name)> byName;
};
// The server's wall clock, ms since 1970 (the mails' sending times).
using WallMs = std::function<std::int64_t()>;

void addHandlers(HandlerTable& table, Directory directory, WallMs wallMs);

// The ProtocolErrorCode of a write to nobody; dev server only: a text over 200 characters.
constexpr std::int32_t RECIPIENT_NOT_FOUND = 3023;
constexpr std::int32_t MAIL_TOO_LONG = 3090;
constexpr std::int32_t NO_SUCH_MAIL = 3091;
constexpr std::size_t MAX_CONTENT_UNITS = 200;

}  // namespace mail
