/*
 * Keeps each account's achievement list up to date and packs it for the client. Logins and wins
 * walk the rows of the book and pass results to mark, which grows the list and guards finished
 * entries. progressPush then turns the whole list into bytes, after every login but after a win
 * only if some entry changed. The title handler reads the same list to decide whether a title may
 * be worn.
 */
#include "tools/devserver/Achievements.h"

#include <algorithm>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using contenttable::number;
using warriorrecords::ok;

namespace achievements {

namespace {

// Sets the row's value; true when it changed. A finished row stays finished.
bool mark(AccountState& state, std::int32_t id, std::int32_t value) {
  // Row ids start at 1 and the list at 0, so a lower id has no slot.
  if (id < 1) return false;
  std::vector<std::int32_t>& list = state.achievements;
  const auto index = static_cast<std::size_t>(id - 1);
  if (list.size() <= index) list.resize(index + 1, 0);
  // Returning false for an unchanged value is what keeps afterWin from pushing the same list
  // again.
  if (list[index] == FINISHED || list[index] == value) return false;
  list[index] = value;
  return true;
}

bool judged(const AchievementBook::Row& row) { return row.isOpen == 1; }

}  // namespace

AchievementBook AchievementBook::fromContent(const std::filesystem::path& content) {
  AchievementBook book;
  for (const contenttable::Row& row : contenttable::readTable(content / "rsc/settings/base_data/achievement_info.txt"))
    book.rows.push_back({number(row, "id"), number(row, "type"), number(row, "is_open"),
                         number(row, "appellation_is_open"), number(row, "condition_a")});
  return book;
}

amf::Value progressPush(const AccountState& state) {
  amf::Bytes bytes;
  for (const std::int32_t value : state.achievements) {
    // Going through int16 keeps the sign in two bytes: FINISHED (-1) goes out as FF FF, and a
    // count of 300 as 01 2C.
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  }
  return ok(amf::Value::object({{"achievementData", amf::Value::byteArray(std::move(bytes))}}));
}

amf::Value atLogin(AccountState& state, const AchievementBook& book) {
  const nlohmann::json warriors = state.get("warriors");
  const auto held = static_cast<std::int32_t>(warriors.is_array() ? warriors.size() : 0);
  // Rows are only ever finished here, never reopened, so holding fewer warriors at a later login
  // takes nothing away.
  for (const auto& row : book.rows)
    if (judged(row) && row.type == OWN_WARRIORS && held >= row.conditionA) mark(state, row.id, FINISHED);
  return progressPush(state);
}

std::optional<amf::Value> afterWin(AccountState& state, const AchievementBook& book, std::int32_t tollgateId) {
  // Counted before the rows are judged, so the current win is included.
  ++state.tollgatesWon;
  bool moved = false;
  for (const auto& row : book.rows) {
    if (!judged(row)) continue;
    if (row.type == WIN_TOLLGATE && row.conditionA == tollgateId) moved |= mark(state, row.id, FINISHED);
    // With conditionA 10, the third win stores 3 and the tenth stores FINISHED; later wins leave
    // the row alone because mark refuses to change it.
    if (row.type == WIN_COUNT)
      moved |= mark(state, row.id, state.tollgatesWon >= row.conditionA ? FINISHED : state.tollgatesWon);
  }
  if (!moved) return std::nullopt;
  return progressPush(state);
}

void addHandlers(HandlerTable& table, std::shared_ptr<const AchievementBook> book) {
  table[QXUpwardProtocol::ACHIEVEMENT_TITLE_SETTING] = [book](AccountState& state, const amf::Value& request) {
    const std::int32_t id = request["id"].toInt();
    const auto row = std::find_if(book->rows.begin(), book->rows.end(),
                                  [id](const AchievementBook::Row& r) { return r.id == id; });
    if (row == book->rows.end() || row->isOpen != 1)
      return HandlerAnswer::refusal(TITLE_REFUSED, "no achievement " + std::to_string(id));
    if (row->titled == 0) return HandlerAnswer::refusal(TITLE_REFUSED, "achievement " + std::to_string(id) + " has no title");
    const auto index = static_cast<std::size_t>(id - 1);
    // The list reaches only as far as the highest row marked so far, so an index past its end
    // means the row was never finished.
    if (index >= state.achievements.size() || state.achievements[index] != FINISHED)
      return HandlerAnswer::refusal(TITLE_REFUSED, "achievement " + std::to_string(id) + " is not finished");
    state.set("achievementTitleId", id);
    return HandlerAnswer::answer(ok(amf::Value::object({{"achievementTitleId", id}})));
  };
}

}  // namespace achievements
