#pragma once
// The launcher's base: the stage set up, the cache-version check, the update
// manager in the letterboxed 800 x 480 area, then the game program. The game
// program is native code and comes only from the installation directory
// (never from storage, where downloads land); `loadProgram` is how the
// running launcher opens it.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Group.h"

namespace runtime::display {
class Stage;
}
class IUpdateManage;

class APPBaseSDK : public runtime::display::Group {
 public:
  struct Services {
    std::shared_ptr<runtime::display::Stage> stage;
    // The application descriptor's version number.
    std::string versionNumber;
    // Opens the game program; false (with why) when it is missing or unusable.
    std::function<bool(std::string& error)> loadProgram;
  };

  explicit APPBaseSDK(Services services);
  ~APPBaseSDK() override;

  // Stage, back key, cache-version check.
  void init();
  virtual void initUpdate(std::shared_ptr<IUpdateManage> manager, bool checkUpdates, bool autoStart);
  virtual void onCheckComplete();
  // Opens the game program; a failure goes to onLoadGameFailed.
  void loadGame();
  virtual void loadGameComplete() {}
  virtual void onLoadGameFailed(const std::string& error) = 0;
  void destoy();

  // Fits the object into the stage's 800 x 480 game area and returns the
  // scale; 1 without an object.
  double setWHXY(runtime::display::Node* object) const;

  const std::shared_ptr<IUpdateManage>& updateManage() const { return updateManage_; }

 protected:
  Services services_;
  std::shared_ptr<IUpdateManage> updateManage_;
};
