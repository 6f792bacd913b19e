/*
 * Keeps the device description and the handlers for back key, activation and exit in one static
 * state, and forwards the runtime's input to them. Handlers set before setDevice() has named an
 * "ARM" device are dropped, so the device comes first. The cache check works apart from this,
 * through QXAppFile.
 */
#include "launcher/QXAppStatus.h"

#include <exception>

#include "launcher/QXAppFile.h"
#include "runtime/Files.h"

namespace {

// Statics shared by both programs by design.
struct AppStatusState {
  QXAppStatus::Device device;
  QXAppStatus::Handler backHandler;
  bool listeningKeys = false;
  QXAppStatus::Handler activateHandler;
  QXAppStatus::Handler deactivateHandler;
};
AppStatusState appState;

}  // namespace

void QXAppStatus::setDevice(Device device) { appState.device = std::move(device); }

// The device is cleared too, so available() is false until setDevice() is called again.
void QXAppStatus::reset() {
  appState = AppStatusState{};
  stageScale = 1;
  exitSDK = {};
  useSDKExit = false;
  showFloatButton = {};
  hideFloatButton = {};
  centerSDK = {};
  paySDK = {};
  createFloatButton = {};
  cacheversion = "1.0.0";
}

bool QXAppStatus::available() { return appState.device.architecture == "ARM"; }

void QXAppStatus::setBackHandler(Handler handler) {
  if (!available()) return;
  const bool isFunction = static_cast<bool>(handler);
  appState.backHandler = std::move(handler);
  // Never switched off by an empty handler: once one has been set, the back key stays intercepted
  // even after the handler is removed.
  if (isFunction) appState.listeningKeys = true;
}

bool QXAppStatus::onBackKey() {
  if (!available() || !appState.listeningKeys) return false;
  if (appState.backHandler) {
    // Runs a copy, so the handler may replace or clear itself during the call.
    Handler handler = appState.backHandler;
    handler();
  }
  return true;
}

void QXAppStatus::exit() {
  if (!available()) return;
  if (exitSDK) exitSDK();
  // With useSDKExit set, quitting is left to the SDK hook.
  if (!useSDKExit) exitApp();
}

void QXAppStatus::exitApp() {
  if (!available()) return;
  if (appState.device.quit) appState.device.quit();
}

void QXAppStatus::setActivateHandler(Handler handler) {
  if (!available()) return;
  appState.activateHandler = std::move(handler);
}

void QXAppStatus::setDeactivateHandler(Handler handler) {
  if (!available()) return;
  appState.deactivateHandler = std::move(handler);
}

void QXAppStatus::onActivate() {
  if (available() && appState.activateHandler) appState.activateHandler();
}

void QXAppStatus::onDeactivate() {
  if (available() && appState.deactivateHandler) appState.deactivateHandler();
}

void QXAppStatus::checkCacheVersion(const std::string& version) {
  // An empty argument keeps the current value, "1.0.0" by default.
  if (!version.empty()) cacheversion = version;
  const std::string stored = QXAppFile::readFile(CACHE_VERSION_FILE);
  if (stored == cacheversion) return;
  if (const auto files = QXAppFile::files()) {
    try {
      files->clear(runtime::Files::Root::Storage);
    } catch (const std::exception&) {
      // Files of the old version stay: without the mark the next start tries the wipe again.
      return;
    }
  }
  // The mark is written after the wipe, which would otherwise delete it and force another wipe at
  // the next start.
  QXAppFile::writeFile(CACHE_VERSION_FILE, cacheversion);
}
