#pragma once
// The dev server's achievements. Each account keeps a progress list (one
// value a row of "achievement_info.txt", element id - 1; -1 finished) for
// the run. The server judges the rows it knows by their type: 1 holds at
// least condition_a warriors (judged at each login), 2 wins the tollgate
// condition_a, 3 wins condition_a tollgates (the value counts the wins until
// then). Rows of other types, and rows not open, stay 0. The list goes out as
// UPDATE_ACHIEVEMENT_INFO 30016 {"achievementData": big-endian shorts} after
// each login and whenever a win changes it.
//
// ACHIEVEMENT_TITLE_SETTING 20139 {"id"} wears the title of a finished, open,
// titled row ({"achievementTitleId"}, kept in the login's
// "achievementTitleId"); any other id is refused with 173.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace achievements {

struct AchievementBook {
  struct Row {
    std::int32_t id = 0, type = 0, isOpen = 0, titled = 0, conditionA = 0;
  };
  std::vector<Row> rows;  // file order
  // Throws std::runtime_error when the table cannot be read.
  static AchievementBook fromContent(const std::filesystem::path& content);
};

enum Kind : std::int32_t { OWN_WARRIORS = 1, WIN_TOLLGATE = 2, WIN_COUNT = 3 };
constexpr std::int32_t FINISHED = -1;
constexpr std::int32_t TITLE_REFUSED = 173;

void addHandlers(HandlerTable& table, std::shared_ptr<const AchievementBook> book);
// Judges what a login can show (the warriors held) and gives the push of the list.
runtime::amf::Value atLogin(AccountState& state, const AchievementBook& book);
// The push to send when the won tollgate moved the list, else none.
std::optional<runtime::amf::Value> afterWin(AccountState& state, const AchievementBook& book, std::int32_t tollgateId);
// UPDATE_ACHIEVEMENT_INFO of the account's list.
runtime::amf::Value progressPush(const AccountState& state);

}  // namespace achievements
