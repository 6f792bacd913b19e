#pragma once
// The client's one owner of arena data, made once at start-up. Its
// constructor puts the reply handlers of the eight arena requests and the
// robbery push on the bus. The show reply rebuilds the challenge list (one
// record per "targetId": a later entry's values, the first entry's name) and
// opens the arena screen, which a later show reply refreshes through
// UPDATE_AREAN_INFO instead; the challenge reply keeps both sides and the
// report and opens the replay; the elite and worship replies keep the top
// ten sorted by rank. Counters go to the account record (`updateAreanInfo`).
// The manager checks no counts: the arena screen does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/adventure/QXBattleReportInfo.h"
#include "features/adventure/QXDefierInfo.h"
#include "runtime/amf/Value.h"

class QXUserInfo;
struct QXUserClassInfo;
struct PkReplayWatch;
class QXWarriorInfo;
class QXPrincessInfo;

class QXArenaInfoManager {
 public:
  // The bare key by which a worship reply hands the open elite popup its new list.
  static constexpr const char* ELITE_REFRESH = "dddd";

  QXArenaInfoManager();
  // The account and knight-class records the replies write (the registry sets them once).
  void setRecords(QXUserInfo* account, QXUserClassInfo* classInfo) {
    account_ = account;
    classInfo_ = classInfo;
  }

  // Needs no arena data: the fourth island asks for the arena through it too.
  static void sendAreanInfoToService();
  void sendDefyInfoToService(std::int32_t targetId, std::int32_t rank, const std::string& targetUserId, std::int32_t lvl);
  void sendRecePkReward() const;
  void buyDefyCount() const;
  void clearAreanCD() const;
  void sendRecvAreanRewardInfo() const;
  void sendEliteInfo() const;
  void worshipIdol(const std::string& userId) const;

  std::int32_t getMyRank() const { return myRank; }
  const std::vector<QXDefierInfo>& getDefyList();
  std::optional<QXDefierInfo> getDefierInfo(std::int32_t targetId) const;
  std::vector<std::shared_ptr<QXWarriorInfo>> getMyWarriorList() const;
  std::vector<std::shared_ptr<QXWarriorInfo>> getDefierWarriorList() const;
  std::vector<std::shared_ptr<QXPrincessInfo>> getMyPrincessList() const;
  std::vector<std::shared_ptr<QXPrincessInfo>> getDefierPrincessList() const;
  std::vector<QXBattleReportInfo> getBattleReportList() const;
  std::vector<QXDefierInfo> getRankTopThree() const;
  std::int32_t getLeftWarriorsDieCount() const;
  std::int32_t getRightWarriorDieCount() const;
  bool worshipped() const { return hasWorship; }
  std::optional<QXDefierInfo> getElitInfo(const std::string& userId) const;
  const std::vector<QXDefierInfo>& eliteList() const { return elites; }
  const std::string& winnerId() const { return winUserId; }
  // The challenge reply as it came (the replay's recording keeps it).
  const runtime::amf::Value& lastChallenge() const { return lastChallenge_; }
  // Who watches the replays this manager opens (none by default; the caller keeps it alive).
  void watchReplays(const PkReplayWatch* watch) { replayWatch_ = watch; }
  const PkReplayWatch* replayWatch() const { return replayWatch_; }

  void updateAreanInfo(const runtime::amf::Value& reply);

  // Reply handlers (public for the tests that drive them).
  void onShow(const runtime::amf::Value& reply);
  void onChallenge(const runtime::amf::Value& reply);
  void onBuyCount(const runtime::amf::Value& reply);
  void onClearCd(const runtime::amf::Value& reply);
  void onRankAward(const runtime::amf::Value& reply);
  void onElite(const runtime::amf::Value& reply);
  void onWorship(const runtime::amf::Value& reply);
  void onResult(const runtime::amf::Value& reply);
  void onRobbed(const runtime::amf::Value& push);

  std::int32_t defierLvl = 0;

 private:
  void takeElites(const runtime::amf::Value& list);
  std::string localUserId() const;

  std::int32_t myRank = 0;
  std::vector<QXDefierInfo> defiers;
  runtime::amf::Value rankTop3 = runtime::amf::Value::null();
  std::vector<QXDefierInfo> elites;
  bool hasWorship = false;
  runtime::amf::Value myWarriorList = runtime::amf::Value::null();
  runtime::amf::Value defierWarriorList = runtime::amf::Value::null();
  runtime::amf::Value myPrincessList = runtime::amf::Value::null();
  runtime::amf::Value defierPrincessList = runtime::amf::Value::null();
  runtime::amf::Value battleReportList = runtime::amf::Value::null();
  runtime::amf::Value lastChallenge_ = runtime::amf::Value::null();
  std::string winUserId;

  QXUserInfo* account_ = nullptr;
  QXUserClassInfo* classInfo_ = nullptr;
  const PkReplayWatch* replayWatch_ = nullptr;
  QXFunctionScope bus_;
};
