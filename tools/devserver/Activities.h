#pragma once
// The dev server's grow award and festival flags from the account state:
//   20059 {id}: the grow row's gift (gift_info, through the awards' grant)
//         once the manor level reaches its need_lvl; the row's flag in the
//         login's "growAward" bytes (most significant bit first) is set, so
//         a second claim and the next login see it taken. Refused: an
//         unknown row, a level short of it, a row already taken.
//   30009 is pushed after the login's pushes when the scenario's account
//         names "festInfo" bytes, with those bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "network/ProtocolErrorCode.h"
#include "runtime/amf/Value.h"
#include "tools/devserver/Awards.h"
#include "tools/devserver/HandlerTable.h"

namespace activities {

struct GrowRow {
  std::int32_t needLvl = 0;
  std::int32_t giftId = 0;
};

struct ActivityBook {
  std::map<std::int32_t, GrowRow> grow;  // by id
  // Throws std::runtime_error when the table cannot be read.
  static ActivityBook fromContent(const std::filesystem::path& content);
};

void addHandlers(HandlerTable& table, std::shared_ptr<const ActivityBook> book,
                 std::shared_ptr<const awards::AwardBook> gifts);
// The festival push of an account that names its flags, or none.
std::optional<runtime::amf::Value> festPush(const AccountState& state);

// Dev server only: shown as the error's number.
constexpr std::int32_t NO_GROW_ROW = 2510;
constexpr std::int32_t GROW_LEVEL_SHORT = 2511;
constexpr std::int32_t GROW_TAKEN = 2512;

}  // namespace activities
