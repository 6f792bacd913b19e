#pragma once
// The launcher's update manager: "checkComplete" once the game may start.
#include <functional>

class IUpdateManage {
 public:
  virtual ~IUpdateManage() = default;
  virtual void start(bool checkUpdates, bool autoStart) = 0;
  virtual void destoy() = 0;
  std::function<void()> onCheckComplete;
};
