#pragma once
// The game program's application: the root of everything shown (800 x 480),
// and the one place where the services are created, in a fixed order, at
// start-up. It handles the notices that concern the whole program, turns a
// completed login into entering the game, keeps the ping running, switches
// modules, enters battles and owns the back key and the quit dialog.
#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Group.h"

namespace runtime {
class Loop;
class Store;
class Timer;
}  // namespace runtime
class AndroidSoundUtil;
class EnterPipe;
class IAppStatus;
class IGameUi;
class QXFightKeyInfo;
class QXGameLinkUi;
class QXLocalMessageTexts;
class QXModule;
class QXNetworkContext;
class QXPlayerWaitWin;
class QXSendFightKeyInfo;

class QXUserInfo;

class Main : public std::enable_shared_from_this<Main> {
 public:
  static constexpr int APP_WIDTH = 800;
  static constexpr int APP_HEIGHT = 480;
  static constexpr const char* MODULE_URL_LOGIN = "login";
  static constexpr const char* MODULE_URL_OPTIONING_DIALOG = "optiondialog";
  static constexpr const char* MODULE_URL_MAIN_SCENE = "mainscene";
  static constexpr const char* MODULE_URL_BATTLE = "battle";
  static constexpr int YES = 1;

  // Loads a module's asset bundle; calls exactly one of the two, as a later event.
  using BundleLoader =
      std::function<void(const std::string& address, std::function<void()> loaded, std::function<void()> failed)>;

  struct Environment {
    runtime::Loop* loop = nullptr;
    // The persistent store "localData".
    std::filesystem::path storeFile;
    // Inside the launcher the cache version is set too.
    bool insideLauncher = false;
    std::shared_ptr<IGameUi> ui;            // none: the trace stand-in
    std::shared_ptr<IAppStatus> appStatus;  // none: the trace stand-in
    BundleLoader loadBundle;                // none: through QXAssetClassLoader
  };

  // Makes the application and runs its pre-initialisation: every service
  // exists and the bus handlers are registered when it returns.
  static std::shared_ptr<Main> create(Environment environment);
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // The application has been placed on the stage.
  void onAddedToStage();

  // Enters the game after the login; once per run.
  void enterGame();
  std::string getConnectServerIPType();
  // The store payment's ties to the account and the configured server.
  void wireStorePayment();
  void connectHttpServer();
  void changeTelecomServerIp();
  void changeUnicomServerIp();

  void airBackKeyHandler();
  void airBackKeyYes(int answerCode);

  // Module switching.
  void toLoginModule(std::any para = {});
  void toOptioningDialog(std::any para = {});
  void toMainUIModule(std::any para = {});
  void toModule(const std::string& name, std::any para = {});
  // The versioned address of a module, or none when its rows are missing.
  static std::optional<std::string> getModuleUrl(std::string_view name);
  // The module shown (null while one loads or before the first switch).
  std::shared_ptr<QXModule> currentModule() const;
  // Removes the module shown, as a switch would (a battle disposes its scene):
  // the program calls it once its loop has ended.
  void closeModule() { unloadModule(); }

  // Battle entry.
  void sendFightKey(const QXSendFightKeyInfo& info);
  void receiveFightKeyInfo(const QXFightKeyInfo& info);
  void toBattleModule(std::any para = {});
  void addFightLoading();
  void removeFightLoading(std::function<void()> done = {});
  void setFightLoadMsg(const std::string& text);
  void popUpBattleReward(bool flag, std::int32_t lives = 0, bool delay = false);

  // The ping: one at once, then every PING_SERVER_TIME.
  void startPing();

  // Called by the fight-server login notice; set by the adventure screens.
  std::function<void()> serverSuccessFun;

  const std::string& conncetServerIPType() const { return conncetServerIPType_; }
  runtime::display::Group& view() { return *view_; }

 private:
  struct ModuleLoader;
  // Only the class itself makes one: an explicit constructor, so "{}" cannot stand in.
  struct Token {
    explicit Token() = default;
  };

 public:
  Main(Token, Environment environment);

 private:
  void preinitialize();
  void readRawStoreKeys();
  void writeRawStoreKey(std::string_view key, const runtime::amf::Value& value);
  void registerHandlers();
  void initBattleExits();
  // The world-boss manager's module roads and its screens.
  void registerDailyFights(QXUserInfo* account);
  void ping();
  void unloadModule();
  void onModuleBundleLoaded(const std::shared_ptr<ModuleLoader>& loader);
  void onModuleBundleFailed(const std::shared_ptr<ModuleLoader>& loader);

  // Bus handlers.
  void onUnknownError();
  void onRefreshNotification();
  void onServerClose();
  void onServerCloseWaitingForPlayer();
  void onPopupBattleReward(const QXFunctionArgs& args);
  void onEnterMainUI();
  void onEnterFightKeyComplete(const QXFightKeyInfo& info);
  void loginSuccess(const runtime::amf::Value& response);
  void onLoginFightServerSucceed();
  void onNotPing();
  void onSessionClose(const runtime::amf::Value& body);
  void onSynchronizedTick(const runtime::amf::Value& body);
  void onClientVersionUpdate(const runtime::amf::Value& body);

  Environment environment_;
  runtime::Loop& loop_;
  std::shared_ptr<runtime::display::Group> view_ = std::make_shared<runtime::display::Group>();
  std::unique_ptr<QXLocalMessageTexts> linkTexts_;
  std::unique_ptr<QXGameLinkUi> linkUi_;
  std::unique_ptr<QXNetworkContext> network_;
  std::unique_ptr<EnterPipe> enterPipe;
  std::unique_ptr<AndroidSoundUtil> soundGuard_;
  std::unique_ptr<runtime::Store> shareObject;
  // The store was broken at start and replaced: the player hears of it once.
  bool storeReplaced_ = false;
  std::string conncetServerIPType_;
  std::unique_ptr<runtime::Timer> timer;
  runtime::Subscription pingTick_;
  bool clickedConnectHttpButton = false;
  bool fightLoadingShown_ = false;
  std::shared_ptr<ModuleLoader> moduleLoader;
  QXFunctionScope functions_;
};
