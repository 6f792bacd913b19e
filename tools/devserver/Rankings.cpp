/*
 * Builds a ranking afresh for each request from fixed bots and the accounts the server supplies,
 * keeping no state between requests. The handler checks the type, lets ranking() sort all rows,
 * then walks them once to fill the list and find the asker's place.
 */
#include "tools/devserver/Rankings.h"

#include <algorithm>

#include "core/QXGlobaldef.h"
#include "network/ProtocolErrorCode.h"
#include "network/QXUpwardProtocol.h"

namespace amf = runtime::amf;

namespace rankings {

namespace {

// Columns follow Ranked: id, name, manor level, tollgate progress, continuous wins.
const Ranked kBots[] = {
    {"b1", "勇者阿强", 45, 12, 9}, {"b2", "月光骑士", 42, 11, 7}, {"b3", "<b>风</b>之子", 40, 10, 5},
    {"b4", "林间小鹿", 30, 8, 4},  {"b5", "湖畔钓翁", 20, 5, 3},  {"b6", "迷雾旅人", 8, 3, 2},
    {"b7", "新手小兵", 3, 1, 0},
};

// Any type but the two named ones ranks by manor level, so the handler refuses unknown types
// beforehand.
std::int32_t keyOf(const Ranked& row, std::int32_t type) {
  switch (type) {
    case QXGlobaldef::RANK_TYPE_TOLLGATE: return row.tollgateProgress;
    case QXGlobaldef::RANK_TYPE_CONTINUE_WIN: return row.continuousWin;
    default: return row.manorLvl;
  }
}

std::string nameOf(const AccountState& account) {
  const auto name = account.get("userName");
  return name.is_string() ? name.get<std::string>() : account.userid();
}

}  // namespace

std::vector<Ranked> ranking(std::int32_t type, const std::vector<const AccountState*>& accounts) {
  std::vector<Ranked> rows(std::begin(kBots), std::end(kBots));
  for (const AccountState* account : accounts)
    rows.push_back({account->userid(), nameOf(*account), account->getInt("manorLvl"), account->getInt("tollgateProgress"),
                    account->getInt("winCount")});
  // Stability puts bots ahead on a tie, since they were added first; tied accounts keep the order
  // they came in.
  std::stable_sort(rows.begin(), rows.end(),
                   [type](const Ranked& a, const Ranked& b) { return keyOf(a, type) > keyOf(b, type); });
  return rows;
}

void addHandlers(HandlerTable& table, AllAccounts accounts) {
  table[QXUpwardProtocol::SHOW_RANK_PANEL] = [accounts](AccountState& state, const amf::Value& request) {
    const std::int32_t type = request["type"].toInt();
    if (type < QXGlobaldef::RANK_TYPE_LEVLE || type > QXGlobaldef::RANK_TYPE_CONTINUE_WIN)
      return HandlerAnswer::refusal(ProtocolErrorCode::SERVER_ERROR, "no ranking of type " + request["type"].toText());
    const std::vector<Ranked> rows = ranking(type, accounts());
    amf::Value list = amf::Value::array(std::vector<amf::Value>{});
    // Stays 0 if the asker is not among the ranked accounts.
    std::int32_t mine = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto place = static_cast<std::int32_t>(i + 1);
      if (rows[i].userId == state.userid()) mine = place;
      // The walk goes on past MAX_ROWS because the asker may stand lower: with 7 bots and 60
      // accounts, the last one gets place 67 beside a list of 50 rows.
      if (place > MAX_ROWS) continue;
      amf::Value row = amf::Value::object({{"rank", place},
                                           {"userName", rows[i].userName},
                                           {"userId", rows[i].userId},
                                           {"manorLvl", rows[i].manorLvl},
                                           {"fightingCapacity", rows[i].manorLvl * 120}});
      // Manor level goes out in every row, the other two figures only in their own ranking.
      if (type == QXGlobaldef::RANK_TYPE_TOLLGATE) row.set("tollgateProgress", rows[i].tollgateProgress);
      if (type == QXGlobaldef::RANK_TYPE_CONTINUE_WIN) row.set("continuousWin", rows[i].continuousWin);
      list.push(std::move(row));
    }
    return HandlerAnswer::answer(
        amf::Value::object({{"result", 888}, {"type", type}, {"myRank", mine}, {"rankArr", std::move(list)}}));
  };
}

}  // namespace rankings
