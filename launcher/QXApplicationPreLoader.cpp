/*
 * Drives start-up as a chain of asynchronous steps, in which config, local messages, tables and
 * asset movies each start when the one before has completed. The formula version arrives
 * separately as a named event and leads to the formula load and the login request. Both paths meet
 * in readyToEnterGame(), which holds the hand-over back until the movies and, off the test
 * platform, the login are done. The progress bar then runs out and onProgressEnd() passes control
 * to the host. Callbacks that can arrive late test a weak_ptr to alive_, which expires with this
 * object.
 */
#include "launcher/QXApplicationPreLoader.h"

#include <cmath>
#include <exception>

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "runtime/GameTimeZone.h"
#include "runtime/numbers.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "data/QXBannedWords.h"
#include "data/QXFormulaUtil.h"
#include "data/TableSource.h"
#include "data/QXLocalMessage.h"
#include "data/QXTextLoader.h"
#include "launcher/IStartupHost.h"
#include "launcher/PlatformWorkflow.h"
#include "launcher/PreloadBackground.h"
#include "core/QXRuntimeRandom.h"
#include "launcher/InstalledFormulaKey.h"
#include "launcher/QXAssetClassLoader.h"
#include "launcher/QXLoadConfig.h"
#include "launcher/update/ChapterUpdateChecker.h"
#include "launcher/update/LauncherSkins.h"
#include "launcher/update/UpdatePack.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Log.h"
#include "runtime/Timer.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/TxtListLoader.h"
#include "ui/QXAlert.h"

using runtime::amf::Value;

namespace {
// Protocol numbers and plain event names share one string-keyed registry, so the ids are turned
// into text.
std::string key(std::int32_t id) { return std::to_string(id); }
// Needs the local messages, so the steps before loadTables() use literal texts instead.
std::string message(std::string_view k) { return QXCoreServices::localMessage(k); }

}  // namespace

// Handlers are grouped by how long they must listen: formulaKeys_ closes when the formula version
// arrives, progressKeys_ when the bar has run out, and disposeKey_ stays open until onDispose().
QXApplicationPreLoader::QXApplicationPreLoader(runtime::Loop& loop, IStartupHost& host,
                                               tables::TableSource& tableSource)
    : loop_(loop), host_(host), tableSource_(tableSource) {
  progressKeys_.registerFunction<&QXApplicationPreLoader::onLoginWaitTime>(key(QXDownwardProtocol::LOGIN_WAIT_TIME),
                                                                         this);
  progressKeys_.registerFunction<&QXApplicationPreLoader::readyToEnterGame>(QXGlobaldef::STOP_GAME_LOADING, this);
  formulaKeys_.registerFunction<&QXApplicationPreLoader::formulaVersionResult>(
      key(QXDownwardProtocol::RECV_FORMULA_VERSION), this);
  formulaKeys_.registerFunction<&QXApplicationPreLoader::showMessage>(QXGlobaldef::SHOW_PRELOADING_MESSAGE, this);
  disposeKey_.registerFunction<&QXApplicationPreLoader::onDispose>(QXGlobaldef::DISPOSE_LOADING_BAR, this);
}

QXApplicationPreLoader::~QXApplicationPreLoader() {
  *alive_ = false;
  // Both timers call back into this object, so they are stopped before its members go.
  stopCountdown();
  if (loginTimerRunning_) loop_.cancelTimer(loginTimer_);
}

void QXApplicationPreLoader::step(const std::string& text) {
  runtime::trace(runtime::LogLevel::Info, "[startup]" + text);
}

// The text is recorded and logged before the display is tried, so messages() stays complete even
// when there is no background.
void QXApplicationPreLoader::showMessage(const std::string& text) {
  messages_.push_back(text);
  runtime::trace(runtime::LogLevel::Info, "[loading]" + text);
  if (background_) background_->showMessage(text);
}

// Reports the failure but stops nothing itself. The chain ends because the failing step does not
// start the next one.
void QXApplicationPreLoader::fail(const std::string& text) {
  step("failed " + text);
  host_.showSystemAlert(text);
}

// ---- steps 2 to 7

void QXApplicationPreLoader::initialize() {
  step("loading screen");
  background_ = std::make_shared<PreloadBackground>(loop_);
  addChild(background_);
  std::weak_ptr<bool> alive = alive_;
  // The callbacks are set before load() is called, so a completion that comes early still finds
  // them.
  background_->onLoadComplete = [this, alive] {
    if (alive.expired()) return;
    loadingScreenReady_ = true;
    tryLoadConfig();
    showMessage("开始加载...");
  };
  background_->onTimer = [this] {
    // The bar is moved on from here only after the last table text has loaded. Before the list is
    // known both counts can be 0 and would compare equal, so a zero total is ruled out.
    if (txtListLoader_ && txtListLoader_->loadBaseDataTXTCount == txtListLoader_->baseDataTxtCount &&
        txtListLoader_->baseDataTxtCount != 0) {
      background_->updateProgress();
    }
  };
  background_->onProgressEnd = [this, alive] {
    if (!alive.expired()) onProgressEnd();
  };
  background_->load();
}

void QXApplicationPreLoader::onFrameworkInitComplete() {
  frameworkReady_ = true;
  tryLoadConfig();
}

void QXApplicationPreLoader::tryLoadConfig() {
  // The loading screen and the framework report ready in either order, and each calls here. The
  // second one gets through, and configRequested_ keeps any later call from loading the config
  // again.
  if (!loadingScreenReady_ || !frameworkReady_ || configRequested_) return;
  configRequested_ = true;
  step("config " + std::string(CONFIG_PATH));
  showMessage("加载config.xml...");
  auto config = std::make_shared<QXLoadConfig>();
  std::weak_ptr<bool> alive = alive_;
  // The completion lambda holds the config's shared_ptr, so the loader outlives this function
  // until its answer has come. The version query makes the address differ from one game version to
  // the next.
  config->loadConfig(
      loop_, std::string(CONFIG_PATH) + "?ver=" + QXSession::gameVersion(),
      [this, alive, config](QXLoadConfig&) {
        if (alive.expired()) return;
        // Stored before loadLocalMessages() runs, because that method and loadTables() read their
        // settings through the session.
        QXSession::xmlConfig() = config;
        runtime::GameTimeZone::apply(config->getConfigInfoByUrl("gameTimeZone").text());
        loadLocalMessages();
      },
      [this, alive](const std::string& why) {
        // The local messages are not there yet: the text is the program's own.
        if (!alive.expired()) fail("无法读取配置文件 config/config.xml：" + why);
      });
}

void QXApplicationPreLoader::loadLocalMessages() {
  showMessage("加载语言包文件...");
  // The language file's address comes from the config, which is why this step cannot run beside
  // the config load.
  const std::string url = QXSession::xmlConfig()->getConfigInfoByUrl("localMessageURL").text();
  step("local messages " + url);
  std::weak_ptr<bool> alive = alive_;
  QXTemplateDataManager::instance()->localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
      tableSource_, url + "?ver=" + QXSession::gameVersion(),
      [this, alive] {
        // Loaders complete inside their own call: go on as a later event.
        loop_.post([this, alive] {
          if (!alive.expired()) loadTables();
        });
      },
      true,
      [this, alive](const std::string& why) {
        if (!alive.expired()) fail("无法读取语言包 " + why);
      });
}

void QXApplicationPreLoader::loadTables() {
  step("tables");
  const auto& config = *QXSession::xmlConfig();
  const auto flag = [&](std::string_view path) {
    // A setting that is missing from the config counts as 0, so both table settings are optional.
    const QXConfigElement element = config.getConfigInfoByUrl(path);
    return element.found() ? element.toInt() : 0;
  };
  txtListLoader_ = std::make_unique<TxtListLoader>(
      *QXTemplateDataManager::instance(), tableSource_, loop_,
      TxtListSettings{flag("loadZIPAssetsVersionDataConfig"), flag("loadZIPDataConfig")});
  std::weak_ptr<bool> alive = alive_;
  // All three callbacks must be in place before loadTxtList(), since the loader may report from
  // inside that call.
  txtListLoader_->onDataChanged = [this, alive](const std::string& text) {
    if (!alive.expired()) showMessage(text);
  };
  // Completion is posted to the loop so that onTablesComplete() starts after the loader's own call
  // has returned. The weak_ptr is tested when the posted event runs, as the object may have gone
  // in between.
  txtListLoader_->onComplete = [this, alive] {
    loop_.post([this, alive] {
      if (!alive.expired()) onTablesComplete();
    });
  };
  txtListLoader_->onError = [this, alive](const std::string& text) {
    if (!alive.expired()) fail(text);
  };
  txtListLoader_->loadTxtList();
}

// ---- step 8 and the asset movies

void QXApplicationPreLoader::onTablesComplete() {
  step("tables complete");
  loadBannedWords();
  // Must be set before loadAssetMovies(). With no movies to load, that call goes straight through
  // to readyToEnterGame(), which picks its branch by the current platform.
  QXSession::currentPlatform() = QXBasePlatform::getPlatform();
  const auto& platform = QXSession::currentPlatform();
  step(std::string("platform ") + (platform->isTestPlatform() ? "test" : "store"));
  const std::string host =
      QXSession::xmlConfig()->getConfigInfoByUrl("appServer." + host_.getConnectServerIPType()).text();
  // The runtime's sockets need no policy file; the step is kept for the log.
  step("socket policy " + host + ":843");
  loadAssetMovies();
  step("chapter list");
  loadChapterList();
  if (!platform->isTestPlatform()) {
    step("platform workflow");
    // No member holds the workflow. The shared_ptr made here ends with the statement, so the
    // object lives on only through references taken while initialize() runs.
    std::make_shared<PlatformWorkflow>(loop_, host_, platform)->initialize();
  }
}

// Not waited for: until the list is there, the word filters let every text pass.
void QXApplicationPreLoader::loadBannedWords() {
  // The callback captures nothing of this object, so it needs no alive test and may finish after
  // the preloader is gone. A failed read leaves the shared list as it was.
  tableSource_.readFile(std::string(QXBannedWords::FILE), [](tables::FetchResult result) {
    if (!result.ok) {
      runtime::trace(runtime::LogLevel::Warn, "[startup]no banned-word list: " + result.error);
      return;
    }
    QXBannedWords::shared() = QXBannedWords::parse(result.bytes);
    runtime::trace(runtime::LogLevel::Info,
                   "[startup]banned words " + std::to_string(QXBannedWords::shared()->wordCount()));
  });
}

void QXApplicationPreLoader::loadChapterList() {
  ChapterUpdateChecker::Services services;
  services.loop = &loop_;
  std::string skinError;
  services.skins = loadLauncherSkins(skinError);
  // Missing skins are not fatal: the checker is still created, with a null skins entry.
  if (!services.skins) runtime::trace(runtime::LogLevel::Warn, "[chapter]downloads show no bar: " + skinError);
  services.alert = [](const std::string& text) { QXAlert::showGameAlert(QXAlert::SYSTEM_ALERT, "错误", text); };
  services.random = [] { return QXRuntimeRandom::random(); };
  services.publicKey = pack::installedPackKey();
  // The services are moved into the checker, so every field has to be filled in before this line.
  QXSession::chapterChecker() = std::make_shared<ChapterUpdateChecker>(std::move(services));
  // Not waited for: the chapter server answers in its own time.
  QXSession::chapterChecker()->loadChapterUpateXML();
}

std::optional<std::string> QXApplicationPreLoader::assetUrl(const std::string& id) const {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // Empty when either table is not loaded or either row is missing. Callers treat that as nothing
  // to load, not as an error.
  if (!registry->preloadLoader || !registry->directoryVersionLoader) return std::nullopt;
  const auto row = registry->preloadLoader->getValue(id);
  const auto directory = registry->directoryVersionLoader->getValue(std::string(QXGlobaldef::MOVIE_ASSETS_ID));
  if (!row || !directory) return std::nullopt;
  const std::string& cache = QXSession::cacheVersion();
  // An empty cache version is passed as no value at all, which keeps it distinct from a version
  // whose text is empty.
  return row->getSourceUrl(directory.get(), cache.empty() ? std::nullopt : std::optional<std::string>(cache));
}

void QXApplicationPreLoader::loadAssetMovies() {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  assetUrls_.clear();
  if (registry->preloadLoader) {
    for (const auto& row : registry->preloadLoader->getValues()) {
      // The new-player bundle is left out even if its row is marked for preloading, because
      // loadNewUserAssets() fetches it later and returning players skip it.
      if (row->type != QXAssetPreloadTemplate::PRELOAD || row->id == NEW_USER_ASSETS_ID) continue;
      // A row that yields no address is dropped, so the count logged below can be smaller than the
      // number of preload rows.
      if (const auto url = assetUrl(row->id.value_or(""))) assetUrls_.push_back(*url);
    }
  }
  step("asset movies " + std::to_string(assetUrls_.size()));
  // An empty list would never complete: with nothing to load the movies are done.
  if (assetUrls_.empty()) return onAssetMoviesLoaded();
  std::weak_ptr<bool> alive = alive_;
  // One failed movie ends the whole list in the fatal alert, and onAssetMoviesLoaded() is then not
  // reached.
  QXAssetClassLoader::loadArray(
      assetUrls_,
      [this, alive] {
        if (!alive.expired()) onAssetMoviesLoaded();
      },
      nullptr,
      [this, alive](const std::string& url) {
        if (!alive.expired()) fail(message("loadSourceFail") + url);
      });
}

void QXApplicationPreLoader::onAssetMoviesLoaded() {
  step("asset movies loaded");
  // Set before readyToEnterGame(), which tests this flag. If the login came first, this call is
  // the one that opens the gate.
  QXSession::loadAssetSourceComplete() = true;
  assetUrls_.clear();
  readyToEnterGame();
}

// ---- steps 10 to 12

void QXApplicationPreLoader::formulaVersionResult(const Value& body) {
  showMessage(message("getGameVersion"));
  // Closed before the result is looked at, so a second version reply is not handled. The
  // preloading-message event shares this scope and goes with it.
  formulaKeys_.close();
  if (body["result"].toInt() != 888) return;
  QXSession::formulaVersion() = body["version"].toInt();
  step("formula version " + std::to_string(QXSession::formulaVersion()));
  // The key has to be in the settings before loadFormula() is called.
  QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = installedFormulaKey();
  std::weak_ptr<bool> alive = alive_;
  // A load can fail by throwing at once or by calling back later. Both ways end in the same alert.
  try {
    QXFormulaUtil::loadFormula(
        QXSession::formulaVersion(),
        [this, alive] {
          if (!alive.expired()) onFormulaLoaded();
        },
        [this, alive](const std::string& why) {
          if (!alive.expired()) fail(message("loadSourceFail") + why);
        });
  } catch (const std::exception& e) {
    fail(message("loadSourceFail") + e.what());
  }
}

void QXApplicationPreLoader::onFormulaLoaded() {
  step("formula module loaded");
  showMessage(message("loadingFormula"));
  const auto& platform = QXSession::currentPlatform();
  // Without a platform, or with null parameters from it below, no login is sent and no reply timer
  // is started.
  if (!platform) return;
  const Value params = platform->getParams();
  if (params.isNullish()) return;
  showMessage(message("loginGameSevers"));
  step("login request");
  QXSendPackage::send(*QXSession::nonFightConnectionManager(), QXUpwardProtocol::LOGIN, params);
  // The wait begins once the request has been sent. readyToEnterGame() cancels it when the login
  // has succeeded.
  startLoginTimer(LOGIN_REPLY_TIMEOUT_MS);
}

void QXApplicationPreLoader::startLoginTimer(std::int64_t ms) {
  // Keeps at most one login timer pending, so a restart replaces the old deadline.
  if (loginTimerRunning_) loop_.cancelTimer(loginTimer_);
  std::weak_ptr<bool> alive = alive_;
  loginTimerRunning_ = true;
  loginTimer_ = loop_.addTimer(ms, [this, alive] {
    if (!alive.expired()) onLoginTimeout();
  });
}

void QXApplicationPreLoader::onLoginTimeout() {
  // The timer has fired and its id is spent. Clearing the flag first keeps later code from
  // cancelling it.
  loginTimerRunning_ = false;
  if (QXSession::loginSuccess()) return;
  fail(message("loginTimeOut"));
}

void QXApplicationPreLoader::onLoginWaitTime(const Value& body) {
  const double waitTime = body["waitTime"].toNumber();
  // Waits of a second or less show no countdown. The test is written as a negation so that NaN,
  // which fails every comparison, is turned away too.
  if (!(waitTime > 1000) || QXSession::loginSuccess()) return;
  // A new queue notice replaces a countdown that is still running.
  stopCountdown();
  // Rounds up to whole seconds: a waitTime of 4500 gives ceil(4.5) = 5, and below it moves the
  // login deadline to 30000 + 4500 = 34500 ms from now.
  remainingSeconds_ = static_cast<int>(runtime::cutInt32(std::ceil(waitTime / 1000)));
  countdown_ = std::make_unique<runtime::Timer>(loop_, 1000.0);
  countdownTick_ = countdown_->onTimer([this] { onCountdownTick(); });
  countdown_->start();
  // The server holds the login in its queue: the wait for the reply starts again after it.
  if (loginTimerRunning_) startLoginTimer(LOGIN_REPLY_TIMEOUT_MS + runtime::cutInt32(std::ceil(waitTime)));
}

void QXApplicationPreLoader::onCountdownTick() {
  const std::string text =
      QXGlobalFunction::replaceParameters(message("youWillXSecondLogin"), std::vector<std::string>{std::to_string(remainingSeconds_)}) + "...";
  messages_.push_back(text);
  runtime::trace(runtime::LogLevel::Info, "[loading]" + text);
  // Countdown texts go through showSingleMessage() rather than showMessage(), though each tick is
  // still added to messages_ and the log.
  if (background_) background_->showSingleMessage(text);
  // Starting from 5, the ticks show 5, 4, 3, 2, 1, 0 and then stay at 0 until stopCountdown(), so
  // the number does not turn negative.
  if (remainingSeconds_ >= 1) --remainingSeconds_;
}

void QXApplicationPreLoader::stopCountdown() {
  // The subscription goes first, so no further tick reaches this object. The timer is then handed
  // to the loop instead of being destroyed here, in case one of its callbacks is still running.
  // The move leaves countdown_ null, which makes a repeated call harmless.
  countdownTick_.reset();
  if (countdown_) {
    countdown_->stop();
    loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(countdown_)));
  }
}

// ---- steps 13 to 17

void QXApplicationPreLoader::readyToEnterGame() {
  // Called by the STOP_GAME_LOADING event and by onAssetMoviesLoaded(), in either order. stopped_
  // lets the hand-over begin once.
  if (stopped_) return;
  const auto& platform = QXSession::currentPlatform();
  // The reply timer is cancelled as soon as the login is known, even if the movies are still
  // loading and the method returns below.
  if (QXSession::loginSuccess() && loginTimerRunning_) {
    loop_.cancelTimer(loginTimer_);
    loginTimerRunning_ = false;
  }
  // The test platform does not wait for a login here, since onProgressEnd() sends it to the login
  // module afterwards.
  if (platform && platform->isTestPlatform()) {
    if (!QXSession::loadAssetSourceComplete()) return;
    return loadNewUserAssets();
  }
  if (!QXSession::loginSuccess() || !QXSession::loadAssetSourceComplete()) return;
  const auto& tollgates = QXSession::tollgateList();
  const Value& small = QXSession::smallTollgateList();
  // A player counts as returning when the first entry of either list is set. Two empty lists, or
  // lists whose first entries are null or zero, mean a new player.
  const bool returning = (!tollgates.empty() && tollgates.front()) ||
                         (small.isArray() && small.size() > 0 && small[std::size_t{0}].toBool());
  if (returning) return stopLoading();
  loadNewUserAssets();
}

void QXApplicationPreLoader::loadNewUserAssets() {
  // Set before the load starts, so an event arriving while the bundle is being read cannot start
  // it a second time.
  stopped_ = true;
  const auto url = assetUrl(NEW_USER_ASSETS_ID);
  if (!url) {
    step("new-player assets: none in the tables");
    return stopLoading();
  }
  step("new-player assets");
  std::weak_ptr<bool> alive = alive_;
  QXAssetClassLoader::load(
      *url,
      [this, alive](std::shared_ptr<runtime::display::Node>, QXAssetClassLoader::LoaderContext, const std::any*) {
        // The root object is not used: loading the bundle serves to put its classes into the class
        // space.
        if (!alive.expired()) stopLoading();
      },
      {}, {}, nullptr,
      [this, alive, u = *url] {
        if (!alive.expired()) fail(message("loadSourceFail") + u);
      });
}

void QXApplicationPreLoader::stopLoading() {
  stopped_ = true;
  step("stop progress");
  stopCountdown();
  // Stopping the bar is not yet the hand-over. That follows when the background calls
  // onProgressEnd.
  if (background_) background_->stopProgress();
}

void QXApplicationPreLoader::onProgressEnd() {
  step("progress end");
  // Closed before the hand-over, so late queue notices or stop events cannot restart anything
  // here.
  progressKeys_.close();
  // Neither this callback nor the host calls below may destroy this object, because its members
  // are used after they return.
  if (onComplete) onComplete();
  const auto& platform = QXSession::currentPlatform();
  if (platform && platform->isTestPlatform()) {
    step("login module");
    host_.toLoginModule();
  } else {
    step("enter game");
    host_.enterGame();
  }
  stopCountdown();
}

void QXApplicationPreLoader::onDispose() {
  step("dispose loading bar");
  disposed_ = true;
  // Without this a pending reply timer could still raise the time-out alert after the loading bar
  // has gone.
  if (loginTimerRunning_) {
    loop_.cancelTimer(loginTimer_);
    loginTimerRunning_ = false;
  }
  if (background_) {
    // The callbacks are cleared before the background is given to the loop, since it lives a
    // little longer and must not call back here.
    background_->onLoadComplete = {};
    background_->onTimer = {};
    background_->onProgressEnd = {};
    // Has to come before the move below, which leaves background_ null. Other methods test for
    // that null.
    removeChild(*background_);
    loop_.deferRelease(std::shared_ptr<PreloadBackground>(std::move(background_)));
  }
  if (txtListLoader_) loop_.deferRelease(std::shared_ptr<TxtListLoader>(std::move(txtListLoader_)));
  progressKeys_.close();
  formulaKeys_.close();
  disposeKey_.close();
}
