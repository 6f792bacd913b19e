#pragma once
// Hooks the launcher and the game program share: back key, exit, activate
// and deactivate, the store SDK's hooks, the letterbox scale and the
// cache-version wipe of storage. They act only on a device ("ARM"); elsewhere
// every hook does nothing.
#include <functional>
#include <string>

class QXAppStatus {
 public:
  using Handler = std::function<void()>;

  // What the runtime offers: its processor architecture and quitting.
  struct Device {
    std::string architecture;
    Handler quit;
  };
  static void setDevice(Device device);
  // Back to the state of a fresh start (tests, a new run).
  static void reset();

  static bool available();
  static void setBackHandler(Handler handler = {});
  static void exit();
  static void exitApp();
  static void setActivateHandler(Handler handler = {});
  static void setDeactivateHandler(Handler handler = {});
  static void checkCacheVersion(const std::string& version = "");

  // The runtime's input: the device's back key, activation and deactivation.
  // A true return from onBackKey means the system's default action is prevented.
  static bool onBackKey();
  static void onActivate();
  static void onDeactivate();

  static inline double stageScale = 1;
  static inline Handler exitSDK;
  static inline bool useSDKExit = false;
  static inline std::function<void(double, double, bool)> showFloatButton;
  static inline Handler hideFloatButton;
  static inline Handler centerSDK;
  static inline Handler paySDK;
  static inline Handler createFloatButton;
  static inline std::string cacheversion = "1.0.0";

  static constexpr const char* CACHE_VERSION_FILE = "cacheversion.txt";
};
