#pragma once
// The launcher the player starts: the update phase in a letterboxed
// container, then (there is no store SDK off a device) the game program at
// once. A game program that cannot be opened is named in an error box whose
// buttons quit.
#include <functional>
#include <memory>

#include "launcher/shell/APPBaseSDK.h"
#include "launcher/update/UpdateScanner.h"

class MessageBox;

class PeltaVindel : public APPBaseSDK {
 public:
  static constexpr const char* PROGRAM_ERROR_PREFIX = "游戏程序无法载入：";

  PeltaVindel(Services services, UpdateScanner::Services updateServices);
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
  UpdateScanner::Services updateServices_;
  std::shared_ptr<MessageBox> errorBox_;
};
