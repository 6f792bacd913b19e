#pragma once
// The world boss: the player's boss state (BossFightInfo), the fight
// cool-down count-down and the handlers of the eight boss messages
// (21000-21006 and the push 30034). Made once by the manager registry and
// alive for the whole run; the count-down runs whether or not the boss
// screen shows it.
//
// Replies reach the handlers only with result 888. What each one changes is
// announced on the bus under the keys below; the start reply closes the boss
// screen and takes the player into the battle, the end reply opens the result
// popup (through Roads, which the entry application sets).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/adventure/BossFightInfo.h"
#include "runtime/amf/Value.h"

class QXCountDownTimer;
class QXUserInfo;

class BeatBossInfoManager {
 public:
  static constexpr std::string_view BOSS_BATTLE_INFO_COMPLETE = "bossBattleInfoComplete";
  static constexpr std::string_view BOSS_FIGHT_CD_CHANGED = "bossFightCDChanged";
  static constexpr std::string_view BOSS_FIGHT_ENCOURAED_CHANGED = "bossFightEncourageChanged";
  static constexpr std::string_view RANK_LIST_COMPLETE = "rankListComplete";
  static constexpr std::string_view BOSS_FORCE_END = "bossForceEnd";

  // The module switches, from the entry application (unset: logged only).
  struct Roads {
    std::function<void(std::any para)> toBattleModule;
    std::function<void()> toMainUIModule;
  };

  BeatBossInfoManager();
  ~BeatBossInfoManager();

  void setRoads(Roads roads) { roads_ = std::move(roads); }
  const Roads& roads() const { return roads_; }
  // The account whose gold the inspire and clear replies set (may stay null).
  void setAccount(QXUserInfo* account) { account_ = account; }

  // Its share of the merged login reply: "bossAwardState".
  void onRecvLoginInfo(const runtime::amf::Value& response);

  void onBattleInfo(const runtime::amf::Value& reply);
  void onBuyInspire(const runtime::amf::Value& reply);
  void onClearCd(const runtime::amf::Value& reply);
  void onBattleStart(const runtime::amf::Value& reply);
  void onBattleEnd(const runtime::amf::Value& reply);
  void onRankList(const runtime::amf::Value& reply);
  void onBossFightAward(const runtime::amf::Value& reply);
  void onCompelEnd();

  BossFightInfo fightInfo;
  // Made on first use (the count-downs' loop is set by then): 0 seconds,
  // no ceiling, so seconds can always be added.
  const std::shared_ptr<QXCountDownTimer>& cdTimer();

 private:
  Roads roads_;
  QXUserInfo* account_ = nullptr;
  std::shared_ptr<QXCountDownTimer> cdTimer_;
  QXFunctionScope bus_;
};
