#pragma once
// Owner of the local player's account record and of a visited friend's. At
// login it computes the decoration open levels, installs the message
// protection on the game connection, copies the merged answer into the
// record, makes the account's seven countdowns and announces the login on
// the bus ("loginSucceeded"); the countdowns' completions (energy and levy
// recovery, the ends of the cool-downs) run here for the rest of the run.
//
// A formula module without one of the formulas the fill runs ends the fill
// before anything is copied, with a system alert naming the formula: the
// login then stops where the player can see why. Without any module (a
// harness that loads none) the fill goes on without the formulas' values.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/account/QXUserInfo.h"
#include "runtime/amf/Value.h"

class QXInnGuestInfo;

class QXUserInfoManager {
 public:
  QXUserInfoManager() = default;
  ~QXUserInfoManager();
  QXUserInfoManager(const QXUserInfoManager&) = delete;
  QXUserInfoManager& operator=(const QXUserInfoManager&) = delete;

  // The merged login reply, sixth in the login hand-over.
  void onLoginResult(const runtime::amf::Value& response);

  // Guest rows to guest records, in order; a guest who is the local player
  // shows the local name.
  static std::vector<std::shared_ptr<QXInnGuestInfo>> parseInnInfo(const runtime::amf::Value& rows,
                                                                  const QXUserInfo& local);

  const QXUserInfo& userInfo() const { return userInfo_; }
  QXUserInfo& userInfo() { return userInfo_; }
  const QXUserInfo& friendInfo() const { return friendInfo_; }
  QXUserInfo& friendInfo() { return friendInfo_; }

  // Countdown completions, public for the tests that run them at once.
  void onEnergyRecovered();
  void onCollectRecovered();

 private:
  void copyFirstPart(const runtime::amf::Value& response);
  void createFirstCountdowns();
  void copySecondPart(const runtime::amf::Value& response);
  void createFightAndEnergyCountdowns(const runtime::amf::Value& response);
  // The rank-reward and summon countdowns run to 20:00 and to midnight and
  // start again for the next day.
  void startRankRewardTimer();
  void startSummonTimer();

  QXUserInfo userInfo_;
  QXUserInfo friendInfo_;
  bool formulas_ = true;  // a formula module was in force at the fill
};
