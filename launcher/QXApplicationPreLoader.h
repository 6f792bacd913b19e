#pragma once
// The start-up display and the driver of the start-up chain: configuration,
// local messages, tables, platform adapter, asset movies, chapter list,
// platform workflow, formula version and module, login, new-player assets,
// end of the bar, hand-over to the entry application. Each step is written
// to the log as "[startup]<step>" so a headless run can be followed.
//
// Where the chain as designed would just stop (a file, table, movie or the
// formula module that cannot be loaded, a login reply that never comes), it
// ends in the fatal system alert with a message instead: a formula module
// whose load passes the sandbox's limits, or that is not signed with the key
// of the installed configuration (never storage's), is one of them. Files are
// read through the application files, which look in storage first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Group.h"

namespace runtime {
class Timer;
}
namespace tables {
class TableSource;
}
class IStartupHost;
class PreloadBackground;
class TxtListLoader;

class QXApplicationPreLoader : public runtime::display::Group {
 public:
  static constexpr const char* NEW_USER_ASSETS_ID = "WarriorChoosePanel";
  static constexpr const char* CONFIG_PATH = "config/config.xml";
  // A LOGIN sent and no login within this time (after the queue wait a 30008
  // push announces, when one comes): the fatal alert.
  static constexpr std::int64_t LOGIN_REPLY_TIMEOUT_MS = 30000;

  QXApplicationPreLoader(runtime::Loop& loop, IStartupHost& host, tables::TableSource& tableSource);
  ~QXApplicationPreLoader() override;

  // Framework hooks: the display is made, then the application has initialised.
  void initialize();
  void onFrameworkInitComplete();

  // The runtime's complete event: the framework removes the display.
  std::function<void()> onComplete;

  PreloadBackground* background() const { return background_.get(); }
  // The message-line texts, oldest first.
  const std::vector<std::string>& messages() const { return messages_; }
  bool disposed() const { return disposed_; }

 private:
  void step(const std::string& text);
  void showMessage(const std::string& text);
  void fail(const std::string& text);
  void tryLoadConfig();
  void loadLocalMessages();
  void loadTables();
  void onTablesComplete();
  void loadAssetMovies();
  // The chapter checker of the session, reading its list and asking the chapter server.
  void loadBannedWords();
  void loadChapterList();
  void onAssetMoviesLoaded();
  void formulaVersionResult(const runtime::amf::Value& body);
  void onFormulaLoaded();
  void onLoginWaitTime(const runtime::amf::Value& body);
  void onCountdownTick();
  void stopCountdown();
  void readyToEnterGame();
  void loadNewUserAssets();
  void stopLoading();
  void onProgressEnd();
  void onDispose();
  void onLoginTimeout();
  void startLoginTimer(std::int64_t ms);
  std::optional<std::string> assetUrl(const std::string& id) const;

  runtime::Loop& loop_;
  IStartupHost& host_;
  tables::TableSource& tableSource_;
  bool loadingScreenReady_ = false;
  bool frameworkReady_ = false;
  bool configRequested_ = false;
  bool stopped_ = false;
  bool disposed_ = false;
  std::shared_ptr<PreloadBackground> background_;
  std::unique_ptr<TxtListLoader> txtListLoader_;
  std::vector<std::string> assetUrls_;
  std::unique_ptr<runtime::Timer> countdown_;
  runtime::Subscription countdownTick_;
  int remainingSeconds_ = 0;
  runtime::Loop::TimerId loginTimer_{};
  bool loginTimerRunning_ = false;
  std::vector<std::string> messages_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The five registrations, in two scopes: 20004 and "reconnectServer" go
  // first, when the formula version arrives.
  QXFunctionScope progressKeys_;
  QXFunctionScope formulaKeys_;
  QXFunctionScope disposeKey_;
};
