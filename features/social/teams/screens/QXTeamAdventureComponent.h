#pragma once
// The team room ("componentTeamAdventure", skin "TeamAdventurePanel"), data
// [room]: the room's tollgate and settings, one slot per seat of the
// tollgate (ready mark, leader mark, kick for the leader), the channel's
// players (the leader may invite them), and the ready or begin control. The
// screen follows the room manager's keys; a setting it hears is written into
// its room record (kept as QXSession::roomInfo), so a later difficulty
// choice compares with the current one and a reopened room shows it. The
// match push takes every member into the battle through the room manager.
// Its chat window speaks to the team; a player row's private button makes
// that player the private target.
#include <memory>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "features/social/teams/QXRoomInfo.h"
#include "ui/QXBaseComponent.h"

class QXChannelInfoList;
class QXChatWindow;
class QXUserInfo;

class QXTeamAdventureComponent : public QXBaseComponent {
 public:
  static constexpr std::int64_t INVITE_RESET_MS = 5000;

  explicit QXTeamAdventureComponent(QXUserInfo* account);
  ~QXTeamAdventureComponent() override;
  void closeComponent() override;
  const QXRoomInfo& room() const { return room_; }

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  bool isLeader() const;
  std::int32_t seats() const;
  void drawSlots();
  void drawLeaderControls();
  void drawSettings();
  void fillPlayers();
  void chooseDifficulty(std::int32_t difficulty);
  void invite(runtime::display::Node* button);
  void privateMenu(std::string_view button, runtime::display::Node* target);

  QXUserInfo* account_;
  QXRoomInfo room_;
  bool filled_ = false;
  std::unique_ptr<QXChannelInfoList> players_;
  std::unique_ptr<QXChatWindow> chat_;
  struct InviteReset {
    std::unique_ptr<runtime::Timer> timer;
    runtime::Subscription done;
  };
  std::vector<std::unique_ptr<InviteReset>> inviteResets_;
  QXFunctionScope bus_;
};
