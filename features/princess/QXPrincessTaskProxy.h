#pragma once
// The princess requests and their answers, for the whole run: the new ready
// set (20064), a daily-activity award box given to a princess (20050), a
// skill point raised (20054) or taken back for gold (20055); and the
// daily-info push (30003), from which it builds the day's task rows and the
// award-box flags of the account. Requests go out on the game connection
// (BattlePanelRequests) and open no wait window; a refused request never reaches its
// handler (the reply error table shows the message), so nothing changes.
// An answer naming a princess the player does not own is skipped.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXPrincessInfoManager;
class QXUserInfo;

class QXPrincessTaskProxy {
 public:
  static constexpr std::string_view CURRENT_DAILY_INFO_COMPLETE = "dailyInfoComplete";
  static constexpr std::string_view PRINCESS_LIST_COMPLETE = "princessListComplete";
  // With the princess record.
  static constexpr std::string_view PRINCESS_SKILL_UP_COMPLETE = "princessSkillUpComplete";
  static constexpr std::string_view PRINCESS_SKILL_DOWN_COMPLETE = "princessSkillDownComplete";
  // With the award flag (bool).
  static constexpr std::string_view PRINCESS_TASK_STATE = "princessTaskState";

  QXPrincessTaskProxy();
  // The account and the princesses the answers change (set once at start-up).
  void setServices(QXUserInfo* account, QXPrincessInfoManager* princesses);

  // Executes PRINCESS_LIST_COMPLETE at once; sends nothing.
  void getPrincessRequest();
  void newPrincessRequest(const std::vector<std::int32_t>& princessIds);
  void awardToPrincess(std::int32_t dailyAwardId, std::int32_t userPrincessId);
  void princessSkillUpgrade(std::int32_t userPrincessId, std::int32_t skillId);
  void princessSkillDownLvl(std::int32_t userPrincessId, std::int32_t skillId);

  void onDailyInfo(const runtime::amf::Value& push);
  void onDailyAward(const runtime::amf::Value& answer);
  void onNewPrincess(const runtime::amf::Value& answer);
  void onSkillUp(const runtime::amf::Value& answer);
  void onSkillDown(const runtime::amf::Value& answer);

  // Flag i is bit (7 - i mod 8) of byte (i div 8): whether award box i is opened.
  static std::vector<bool> awardFlags(const runtime::amf::Value& bytes);

 private:
  void send(std::int32_t protocolId, runtime::amf::Value body) const;
  // The record of userPrincessId, its four slot points set from skillInfo; null when not owned.
  std::shared_ptr<class QXPrincessInfo> takeSkillInfo(const runtime::amf::Value& answer) const;

  QXUserInfo* account_ = nullptr;
  QXPrincessInfoManager* princesses_ = nullptr;
  QXFunctionScope bus_;
};
