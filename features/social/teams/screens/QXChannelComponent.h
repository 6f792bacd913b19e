#pragma once
// The hall of a team channel ("componentChannel", skin "ChannelPanel"): the
// channel's users and rooms (rooms by number), the team count, and the ways
// into a room: join a row (its password popup first when it has one), a
// random join, create. Joining and the random join need a team count above
// 0 ("notEnoughTeamTimes" otherwise). Its close control leaves the hall
// (25013); closing it any other way sends nothing. Its chat window speaks
// in the channel; a player row's private button makes that player the
// private target.
#include <memory>

#include "core/QXFunctionScope.h"
#include "ui/QXBaseComponent.h"

class QXChannelInfoList;
class QXChatWindow;
class QXUserInfo;

class QXChannelComponent : public QXBaseComponent {
 public:
  explicit QXChannelComponent(QXUserInfo* account);
  ~QXChannelComponent() override;
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void fillLists();
  void showTeamCount();

  QXUserInfo* account_;
  std::unique_ptr<QXChannelInfoList> users_;
  std::unique_ptr<QXChannelInfoList> rooms_;
  std::unique_ptr<QXChatWindow> chat_;
  QXFunctionScope bus_;
};
