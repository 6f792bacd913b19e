#pragma once
// Other players' cards by user id, kept for the whole run (a cached card is
// never asked for again), fed by PLAYER_DETAIL_INFO 25006, whose handler
// stores the card and then executes "onRecvPlayerDetailInfo". It also keeps
// the recent clearers of each tollgate (the adventure's clearance answer)
// with the addresses of their battle replays: an address is made only when
// every ":"-separated part of the replay name is a plain name (letters,
// digits, "_" and "-"), so a name from the server cannot point elsewhere.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/account/QXPlayerDetailInfo.h"
#include "runtime/amf/Value.h"

class QXPlayerDetailInfoManager {
 public:
  static constexpr std::string_view PLAYER_DETAIL_INFO = "onRecvPlayerDetailInfo";
  static constexpr std::string_view REPLAY_SERVER_KEY = "httpBattleReplayServerURL";

  QXPlayerDetailInfoManager();

  void onRecvPlayerDetailInfo(const runtime::amf::Value& body);
  void addPlayerDetailInfo(std::shared_ptr<QXPlayerDetailInfo> card);
  std::shared_ptr<QXPlayerDetailInfo> getPlayerDetailInfo(std::string_view playerId) const;

  void addTollgateClearancePlayerDetailInfoList(std::int32_t tollgateId, const runtime::amf::Value& winnerLogs);
  const std::vector<std::shared_ptr<QXPlayerDetailInfo>>* getTollgateClearancePlayerDetailList(std::int32_t tollgateId) const;

  // The replay address of a replay name under a base address; none unless
  // every part is a plain name.
  static std::optional<std::string> replayAddress(std::string_view base, std::string_view replayName);

 private:
  std::map<std::string, std::shared_ptr<QXPlayerDetailInfo>, std::less<>> cards_;
  std::map<std::int32_t, std::vector<std::shared_ptr<QXPlayerDetailInfo>>> clearances_;
  QXFunctionScope bus_;
};
