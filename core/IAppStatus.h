#pragma once
// What the core asks of the device and the store SDK: the back key, leaving
// and coming back to the application, and its end. The launcher kit implements it.
#include <functional>

class IAppStatus {
 public:
  virtual ~IAppStatus() = default;
  // Routes the back key to the function; an empty function disarms the key.
  virtual void setBackHandler(std::function<void()> handler) = 0;
  // Run when the player comes back to the application or leaves it; an empty
  // function removes the hook. Off the device neither ever runs.
  virtual void setActivateHandler(std::function<void()> handler) = 0;
  virtual void setDeactivateHandler(std::function<void()> handler) = 0;
  // The store SDK shows its own exit flow.
  virtual bool useSDKExit() const = 0;
  // Ends the application (through the SDK's exit hook when one is installed).
  virtual void exit() = 0;
  // Hides the store SDK's floating button when the platform installed one.
  virtual void hideFloatButton() = 0;
};
