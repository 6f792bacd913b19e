#pragma once
// The knight class's weekly flower ranking, pushed by the server (zlib):
// this week's under GET_CLASS_FLOWER_RANK (32505), last week's under
// GET_LAST_WEEK_CLASS_FLOWER_RANK (32506). Each week keeps lists of its own,
// so a last-week push never overwrites this week's. A push announces its
// week's key; a push whose data is refused (damaged, too big) changes
// nothing. No screen shows the ranking yet.
//
// The exchange answer (20140) sets the wish pool's golden coins; the login
// gives the privilege flag.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

struct QXVowPoolAwardInfo;

// One week's ranking as the manager keeps it.
struct QXPopularStarRanking {
  std::vector<std::string> popularIds;  // platform form, best first, at most 10
  std::vector<std::int32_t> popluarRankCounts;
  std::optional<std::vector<std::string>> popluarRankNames;  // none until the adapter answers
  std::vector<std::string> remainderRankList;
  std::int32_t myPopluarNumber = 0;
};

class QXPopularStarRankInfoMananger {
 public:
  static constexpr const char* CLASS_POPULAR_RANK_LIST = "classPopularRankList";
  static constexpr const char* CLASS_TEAM_POPULAR_RANK_UPDATE = "classTeamPopularRankUpdate";
  static constexpr const char* CLASS_LAST_WEEK_POPULAR_RANK_LIST = "classLastWeekPopularRankList";
  static constexpr const char* CLASS_TEAM_LAST_WEEK_POPULAR_RANK_UPDATE = "classTeamLastWeekPopularRankUpdate";
  static constexpr const char* EXCHANGE_FLOWER_SUCCESS = "exchangeFlowerSuccess";

  QXPopularStarRankInfoMananger();
  // The wish pool whose golden coins the exchange sets (the registry sets it once).
  void setVowPool(QXVowPoolAwardInfo* pool) { vowPool_ = pool; }

  void onRecvLoginInfo(const runtime::amf::Value& response);
  void requestExchangeFlower() const;
  void requestPopularStarRank() const {}
  void requestLastWeekPopularStarRank() const {}

  void onRankPush(const runtime::amf::Value& push, bool lastWeek);
  void onExchangeFlower(const runtime::amf::Value& answer);
  // The platform adapter's answer to the names of a week's ranked players.
  void onNames(bool lastWeek);

  const QXPopularStarRanking& thisWeek() const { return thisWeek_; }
  const QXPopularStarRanking& lastWeek() const { return lastWeek_; }
  bool isPrivilege = false;

 private:
  QXFunctionScope bus_;
  QXVowPoolAwardInfo* vowPool_ = nullptr;
  QXPopularStarRanking thisWeek_;
  QXPopularStarRanking lastWeek_;
};
