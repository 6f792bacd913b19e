#pragma once
// The launcher the player starts: the update phase in a letterboxed
// container, then, where the store is available (a device), the store SDK's
// start and the player's store login, and the game program one second after
// the login; off a device the game program at once. The store side of the
// channel keeps serving the game program. A store login that gives up asks
// the player to try again or quit; a game program that cannot be opened is
// named in an error box whose buttons quit.
#include <cstdint>
#include <functional>
#include <memory>

#include "launcher/shell/APPBaseSDK.h"
#include "launcher/update/UpdateScanner.h"

class MessageBox;
class StoreChannelService;
struct UserEvent;

class PeltaVindel : public APPBaseSDK {
 public:
  static constexpr const char* PROGRAM_ERROR_PREFIX = "游戏程序无法载入：";

  static constexpr const char* LOGIN_FAILED_TITLE = "登录失败";
  static constexpr const char* LOGIN_FAILED_TEXT = "商店账号登录没有成功，是否重试？";
  static constexpr std::int64_t GAME_START_DELAY_MS = 1000;

  // `store`: the store's side of the channel, none where there is no store.
  PeltaVindel(Services services, UpdateScanner::Services updateServices,
              std::shared_ptr<StoreChannelService> store = nullptr);
  ~PeltaVindel() override;

  // Construction's start-up: init, then the update phase (check, auto-start).
  void startUp();
  void initUpdate(std::shared_ptr<IUpdateManage> manager, bool checkUpdates, bool autoStart) override;
  void onCheckComplete() override;
  void loadGameComplete() override;
  void onLoadGameFailed(const std::string& error) override;

  // The game program is open: the launcher's part is done.
  std::function<void()> gameLoaded;
  const std::shared_ptr<MessageBox>& errorBox() const { return errorBox_; }

 private:
  void onStoreEvent(const UserEvent& event);
  void showLoginFailed();

  UpdateScanner::Services updateServices_;
  std::shared_ptr<StoreChannelService> store_;
  std::shared_ptr<MessageBox> errorBox_;
};
