#pragma once
// The main scene module: the player's home between battles. It shows the
// manor clip (library class "MainScene" of the preloaded movies) with its
// five islands, the player bar and the HUD menus, opens them against the
// manor level and, when it is entered after a battle that raised the level,
// shows the level-up popup, after whose animation the islands of the new
// level play their opening. btn_clear slides the title, right and bottom
// menus out of view and back. Every entry builds a new scene; onRemove takes
// down every key, listener and timer the scene made.
//
// The adventure entry (btn_risk) asks the program for the fight of the first
// unfinished tollgate of the demo chapter (the last one once all are
// finished) until the world map screen is registered.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/QXFunctionScope.h"
#include "core/QXModule.h"
#include "features/account/hud/BottomMenu.h"
#include "features/account/hud/FriendList.h"
#include "features/account/hud/SimpleChatMsgBox.h"
#include "features/account/hud/UserWarriorDisplayer.h"
#include "features/account/hud/Island.h"
#include "features/account/hud/SideMenus.h"
#include "features/account/hud/SystemNoticeMenu.h"
#include "features/account/hud/TitleMenu.h"
#include "features/account/hud/UserInfoBar.h"
#include "features/rewards/QXGuideManager.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"

struct BossFightInfo;
class QXUserInfo;
class QXFriendsManager;

class QXMainScene : public QXModule {
 public:
  static constexpr const char* SKIN_CLASS = "MainScene";
  static constexpr std::int32_t DEMO_CHAPTER = 1;

  struct Services {
    QXUserInfo* account = nullptr;
    // The game's fight request of a tollgate.
    std::function<void(std::int32_t tollgateId)> sendFightKey;
    // The system notices' queue the ticker scrolls (none: no ticker).
    std::deque<std::string>* notices = nullptr;
    // The friend panel asks it for the friend list; none leaves the panel out.
    QXFriendsManager* friends = nullptr;
    // The right menu's guild button (the guild list request); none leaves it inert.
    std::function<void()> openGuild;
    // What the figure layer shows.
    UserWarriorDisplayer::Services figures;
    // The world-boss record the title menu reads (none: no award known to wait).
    const BossFightInfo* boss = nullptr;
    // Shows the warrior meetings that waited (for instance through a battle), once the scene is set up.
    std::function<void()> meetings;
  };

  // A bundle without the class leaves the module empty after an error
  // naming the skin and the class.
  explicit QXMainScene(Services services);
  void onRemove() override;

  // The first tollgate of the demo chapter not finished yet, else its last;
  // 0 without rows.
  static std::int32_t nextDemoTollgate();

  const std::vector<std::unique_ptr<Island>>& islands() const { return islands_; }
  bool isBtnHide() const { return isBtnHide_; }
  // Whether the figures of the player's warriors show: island 1 is open.
  bool figuresVisible() const { return figuresVisible_; }
  UserWarriorDisplayer* userWarriorLayer() const { return userWarriorLayer_.get(); }
  TitleMenu* titleMenu() const { return titleMenu_.get(); }
  BottomMenu* bottomMenu() const { return bottomMenu_.get(); }
  SystemNoticeMenu* noticeMenu() const { return noticeMenu_.get(); }
  // Made at the first press of btn_show_friends.
  FriendList* friendList() const { return friendList_.get(); }
  // Shown while the menus are out of view and a world line has arrived.
  SimpleChatMsgBox* chatMsgBox() const { return chatMsgBox_.get(); }
  const std::shared_ptr<runtime::display::Clip>& manorClip() const { return mainScene_; }

  // What a press on these names does (the menus hear their own).
  void onMainSceneClick(std::string_view name);
  void upgradeManorLevel();
  void onLvlupAnimComplete();
  void onTimer();

 private:
  void addMenu(const std::shared_ptr<HudMenu>& menu, double x, double y);
  void hideMenus();
  void showMenus();
  void teamIsOpen();
  void showWorldMapView();
  void showFriends();
  void showChatMsgBox();
  void setFiguresVisible(bool visible);

  Services services_;
  std::shared_ptr<runtime::display::Clip> mainScene_;
  std::vector<std::unique_ptr<Island>> islands_;
  std::unique_ptr<UserInfoBar> userInfoBar_;
  std::shared_ptr<TitleMenu> titleMenu_;
  std::shared_ptr<LeftMenu> leftMenu_;
  std::shared_ptr<RightMenu> rightMenu_;
  std::shared_ptr<BottomMenu> bottomMenu_;
  std::shared_ptr<RechargeMenu> reachageMenu_;
  std::shared_ptr<FirstRechargeMenu> firstReachageMenu_;
  std::shared_ptr<SystemNoticeMenu> noticeMenu_;
  std::shared_ptr<runtime::display::Clip> friendsClip_;
  std::shared_ptr<FriendList> friendList_;
  std::shared_ptr<SimpleChatMsgBox> chatMsgBox_;
  std::shared_ptr<UserWarriorDisplayer> userWarriorLayer_;
  QXGuideManager guide_;
  bool isBtnHide_ = false;
  bool figuresVisible_ = false;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription tick_;
  runtime::Subscription click_;
  QXFunctionScope bus_;
};
