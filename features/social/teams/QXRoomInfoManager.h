#pragma once
// The team room the player is in: its members, leader and ready count as the
// server last told them, every room request, and the difficulty names and
// bonus texts. Made once by the manager registry; reached by the screens
// through instance(). Answers arrive only with result 888 (refusals are the
// reply error table's), so a refused request leaves the state as it was.
// The room state is overwritten by every answer and push that carries it and
// never cleared; the ready count starts at 0 with each created or joined room.
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/teams/QXRoomInfo.h"
#include "features/social/teams/QXUserTeamInfo.h"
#include "runtime/amf/Value.h"

class QXUserInfo;
class QXTollgateTemplate;

class QXRoomInfoManager {
 public:
  // Screen ids and classes the manager opens and closes.
  static constexpr std::string_view COMPONENT_TEAM_ADVENTURE = "componentTeamAdventure";
  static constexpr std::string_view COMPONENT_CHANNEL = "componentChannel";
  static constexpr std::string_view COMPONENT_CHANNEL_LIST = "componentChannelList";
  static constexpr std::string_view COMPONENT_CREATE_ROOM = "componentCreateRoom";
  static constexpr std::string_view COMPONENT_TREASURE = "componentTreasure";

  QXRoomInfoManager();
  ~QXRoomInfoManager();
  QXRoomInfoManager(const QXRoomInfoManager&) = delete;
  QXRoomInfoManager& operator=(const QXRoomInfoManager&) = delete;
  // The current context's manager, or null.
  static QXRoomInfoManager* instance();

  void setAccount(QXUserInfo* account) { account_ = account; }
  // The entry application's switch to the main scene (a removal from the room).
  void setToMainUIModule(std::function<void()> fn) { toMainUIModule_ = std::move(fn); }
  void toMainUIModule() const {
    if (toMainUIModule_) toMainUIModule_();
  }
  // The entry application's switch to the battle. The match push
  // ("recvMatchSucceedInfoComplete") closes the room screen and takes every
  // member into the battle, whether the room screen is open or not.
  void setToBattleModule(std::function<void()> fn) { toBattleModule_ = std::move(fn); }

  const std::optional<std::vector<QXUserTeamInfo>>& getTeamMemberList() const { return roomMembers_; }
  const std::string& getLeaderUserId() const { return leaderUserId_; }
  std::int32_t getReadyCount() const { return readyCount_; }
  bool isInRoom(const std::string& userId) const;
  std::int32_t getCurrentTeamCount() const;
  // A team count above 0; otherwise the player is told "notEnoughTeamTimes".
  bool hasTeamCount() const;
  std::string getTollgateDifficulty(std::int32_t difficulty) const;
  static std::string getSiegeBattleDropAdd(std::int32_t difficulty);
  static std::string getMonsterHpAdd(std::int32_t difficulty);
  void setSelectTollgateInfo(std::shared_ptr<QXTollgateTemplate> tollgate) { selectTollgate_ = std::move(tollgate); }
  std::int32_t getCurrentSelectTollgateId() const;

  static QXRoomInfo createRooomInfo(const runtime::amf::Value& answer);
  void sendCreateRoomInfoToServer(const QXRoomInfo& room);
  void sendJoinRoomInfoToServer(const QXRoomInfo& room);
  void sendLeaveRoomInfoToServer();
  void sendKickMemberInfo(const std::string& userId);
  void sendReadyInfoToServer(bool isReady);
  void sendStartfightInfoToServer();
  void sendSelectTollgateDiff(std::int32_t difficulty = 1);
  void sendJoinRoomInviteToServer(const std::string& userId);
  void sendExtiTeamHallInfo();
  void sendUpdatePwdToServer(const std::string& password);
  void sendUpdateFightLimitToServer(std::int32_t fightLimit);
  void bugTeamCount();

  // The bus key handlers (by protocol id), public for the tests.
  void initTollgateDifficulty();
  void onCreateRoom(const runtime::amf::Value& body);
  void onJoinRoom(const runtime::amf::Value& body);
  void onExitRoom(const runtime::amf::Value& body);
  void onKicked(const runtime::amf::Value& body);
  void onReady(const runtime::amf::Value& body);
  void onPassword(const runtime::amf::Value& body);
  void onDifficulty(const runtime::amf::Value& body);
  void onFightLimit(const runtime::amf::Value& body);
  void onBuyTeamCount(const runtime::amf::Value& body);
  void onNewUserJoin(const runtime::amf::Value& body);
  void onUserExit(const runtime::amf::Value& body);
  void onInvited(const runtime::amf::Value& body);
  void onBuySync(const runtime::amf::Value& body);
  void onFightOver(const runtime::amf::Value& body);
  void onMatched();

 private:
  void rebuildMembers(const runtime::amf::Value& entries);
  void openRoomScreen(const QXRoomInfo& room);

  QXUserInfo* account_ = nullptr;
  std::function<void()> toMainUIModule_;
  std::function<void()> toBattleModule_;
  std::map<std::int32_t, std::string> difficultyNames_;
  std::shared_ptr<QXTollgateTemplate> selectTollgate_;
  std::optional<std::vector<QXUserTeamInfo>> roomMembers_;
  std::string leaderUserId_;
  std::int32_t readyCount_ = 0;
  QXFunctionScope bus_;
};
