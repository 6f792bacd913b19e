/*
 * Builds the running application and steers it between its modules. preinitialize() installs the
 * services, managers and screen classes in a fixed order, then registers the handlers through
 * which server notices and local calls arrive. Login leads to enterGame(), which starts the ping
 * and opens either the main scene or a first fight. Module switches go through toModule(), where
 * moduleLoader marks the current switch and late bundle callbacks are recognised by comparing with
 * it. Fight keys come back to receiveFightKeyInfo(), which decides whether the battle module
 * starts from here.
 */
#include "game/Main.h"

#include <utility>
#include <vector>

#include "battle/module/BattlePanelClasses.h"
#include "battle/module/BattleSession.h"
#include "battle/module/BattleTaskFinishComponent.h"
#include "battle/module/ExitBattleManager.h"
#include "battle/module/QXBattleRewardComponent.h"
#include "launcher/GameConst.h"
#include "launcher/update/ChapterUpdateChecker.h"
#include "runtime/display/Group.h"
#include "battle/module/QXFightKeyInfo.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXRiseWord.h"
#include "battle/objects/UIAssetLoader.h"
#include "features/account/UILoader.h"
#include "features/adventure/QXAdventureProxy.h"
#include "features/adventure/screens/AdventureScreenClasses.h"
#include "features/adventure/screens/ArenaScreenClasses.h"
#include "features/adventure/screens/BossScreenClasses.h"
#include "features/adventure/screens/KnightScreenClasses.h"
#include "features/adventure/screens/RankingScreenClasses.h"
#include "features/adventure/screens/TrialScreenClasses.h"
#include "features/account/screens/ManorScreenClasses.h"
#include "features/warriors/screens/WarriorScreenClasses.h"
#include "features/items/screens/ItemScreenClasses.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/rewards/screens/TaskScreenClasses.h"
#include "features/social/screens/SocialScreenClasses.h"
#include "features/social/teams/QXChannelInfoManager.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/TeamScreenClasses.h"
#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFigureAnimation.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXModule.h"
#include "core/QXModuleRegistry.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "core/QXTickClocks.h"
#include "features/account/QXDecorateOpenLvlManager.h"
#include "features/account/QXUserInfoManager.h"
#include "game/EnterPipe.h"
#include "game/GameUtil.h"
#include "game/QXGameLinkUi.h"
#include "game/QXProxyManager.h"
#include "features/account/QXUserInfoManager.h"
#include "game/QXSingletionManager.h"
#include "ui/QXComponentClasses.h"
#include "launcher/AndroidSoundUtil.h"
#include "launcher/QXAssetClassLoader.h"
#include "launcher/QXAssetFigureSource.h"
#include "launcher/QXGlobalFunction.h"
#include "platform/QXBasePlatform.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXLocalMessageTexts.h"
#include "network/QXNetworkContext.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXTestPlatform.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/Store.h"
#include "runtime/Timer.h"
#include "runtime/numbers.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXGameInstructSystem.h"
#include "ui/QXUiContext.h"

using runtime::amf::Value;

namespace {

std::string key(std::int32_t protocolId) { return std::to_string(protocolId); }


// The bundle of a module through the asset class loader (storage, then the
// installation, then the address).
void loadThroughAssetClassLoader(const std::string& address, std::function<void()> loaded,
                                 std::function<void()> failed) {
  // Adapts the class loader's callbacks to the plain ones of a bundle loader: whatever the loader
  // passes on success is dropped.
  QXAssetClassLoader::load(
      address, [loaded](auto&&...) { loaded(); }, {}, {}, nullptr, [failed] { failed(); });
}

// toBattleModule() closes these before it switches, so that none of them is left lying over the
// battle.
const std::vector<std::string> kBattleEntryClosedScreens = {
    "componentNewWorldMap", "componentTollgateInfo", "componentActivity",     "componentChannelList",
    "componentChannel",     "componentCreateRoom",   "componentTeamAdventure"};

}  // namespace

// The loader of one module switch; the module is its child once loaded.
struct Main::ModuleLoader {
  std::string name;
  // Kept here while the bundle loads, and handed on with ON_MODULE_LOAD_COMPLETE once the module
  // exists.
  std::any para;
  // In the view from the start of the switch, but empty until the module is created.
  std::shared_ptr<runtime::display::Group> holder = std::make_shared<runtime::display::Group>();
  std::shared_ptr<QXPlayerWaitWin> waitClip;
  // Null while the bundle is loading and after a failed load, so currentModule() can be null
  // during a valid switch.
  std::shared_ptr<QXModule> module;
};

// Construction takes two steps because preinitialize() uses shared_from_this() and
// weak_from_this(). Those need an owning shared_ptr, which does not exist yet while the
// constructor runs.
std::shared_ptr<Main> Main::create(Environment environment) {
  LOGGER_ASSERT(environment.loop != nullptr, "[Main.create]no loop");
  auto main = std::make_shared<Main>(Token{}, std::move(environment));
  main->preinitialize();
  return main;
}

Main::Main(Token, Environment environment)
    : environment_(std::move(environment)), loop_(*environment_.loop) {
  // A loader supplied by the environment wins; this is only the default.
  if (!environment_.loadBundle) environment_.loadBundle = loadThroughAssetClassLoader;
}

// The tick subscription goes first, since its callback holds a bare `this`.
Main::~Main() {
  pingTick_.reset();
  if (timer) timer->stop();
}

// The order of the steps carries dependencies: services before the classes that ask for them,
// managers before the proxies, and both before the screen registrations that take pointers out of
// them. Move a step only after checking what it reads.
void Main::preinitialize() {
  // The services the core's own classes reach, and the run's three connection managers.
  QXCoreServices::installLoop(&loop_);
  QXCoreServices::installUi(environment_.ui);
  QXCoreServices::installAppStatus(environment_.appStatus);
  linkTexts_ = std::make_unique<QXLocalMessageTexts>();
  // The lambda holds a raw pointer into linkTexts_, so the installed text source is usable only as
  // long as that member lives.
  QXCoreServices::installTexts([texts = linkTexts_.get()](std::string_view k) { return texts->getLocalMessage(k); });
  QXCoreServices::installLibrary([](std::string_view className) -> std::shared_ptr<runtime::display::Node> {
    const auto symbol = QXAssetClassLoader::getAppClass(className);
    return symbol ? symbol->create() : nullptr;
  });
  linkUi_ = std::make_unique<QXGameLinkUi>();
  // The texts and the link's user interface are dereferenced here, so both members must already be
  // filled. The three connection managers below are in turn built over this one context.
  network_ = std::make_unique<QXNetworkContext>(loop_, QXFunctionManager::instance(), *linkTexts_, *linkUi_);
  network_->traceGameDataPackage = [] { return QXGlobalFunction::traceGameDataPackage(); };
  network_->sendFirstHttpData = [](const std::any& socket, const std::string& host, std::int32_t port) {
    // The platform is looked up at each call, so one chosen after start-up is still found; with
    // none, nothing is sent.
    if (const auto& platform = QXSession::currentPlatform()) platform->sendFirstHttpData(socket, host, port);
  };
  QXSession::nonFightConnectionManager() = std::make_shared<QXConnectionManager>(*network_);
  QXSession::loginConnectionManager() = std::make_shared<QXConnectionManager>(*network_);
  QXSession::fightConnectionManager() = std::make_shared<QXConnectionManager>(*network_);

  // 1. The start-up pipe, with its four connection keys.
  enterPipe = std::make_unique<EnterPipe>();
  // 2. The back key.
  QXCoreServices::appStatus().setBackHandler([this] { airBackKeyHandler(); });
  // 3. The sound guard.
  soundGuard_ = std::make_unique<AndroidSoundUtil>();
  // 4. The local cache over "localData".
  // A broken store holds only preferences: it is set aside and started anew.
  auto opened = runtime::Store::openOrReplace(environment_.storeFile, loop_.clock().wallMs());
  shareObject = std::move(opened.store);
  // Only remembered here. The player is told in enterGame(), when there is a game to show the
  // notice over.
  storeReplaced_ = !opened.setAside.empty();
  // The cache works over the same store object that writeRawStoreKey() uses, so it has to be
  // opened first.
  QXSession::localCache() = std::make_shared<QXLocalCacheUtil>(*shareObject);
  // 5. Scrolling messages and rising texts.
  QXCoreServices::ui().initMessageLayers();
  // A run without a stage skips the rising texts instead of dereferencing null.
  if (const auto& stage = QXUiContext::current().stage) QXRiseWord::init(*stage);
  // 6. The table registry.
  QXTemplateDataManager::init();
  // The warriors' count-downs run on the shared whole-second timer.
  QXCountDownTimer::init(loop_);
  // 7. Managers, then proxies: the proxies read the account manager.
  QXSingletionManager::init();
  // Needs the managers from the line above, as it reaches for the account and the payment manager
  // without a null check.
  wireStorePayment();
  QXProxyManager::init();
  // 8. Decoration open levels.
  QXDecorateOpenLvlManager::init();
  // 9. Tooltips and hint panels.
  QXCoreServices::ui().initHintLayers();
  // Award and suggestion pictures come from the interface picture cache.
  QXUiContext::current().loadPicture = [](runtime::display::Group& holder, const std::string& path) {
    UIAssetLoader::load(holder, path);
  };
  // Pictures not embedded come from files of storage or the application.
  UIAssetLoader::setFileLoader([](runtime::display::Group& holder, const std::string& path) { UILoader::load(holder, path); });
  // 10, 11. The bitmap-clip cache and the battle exits.
  BitmapClipManager::init();
  // Runs after managers and proxies exist: it copies raw pointers out of both registries into the
  // screen services, and a registry made later would not be picked up.
  initBattleExits();
  // The battle's pop-up screens (quick battle, cartoon, team wait, defeat review).
  QXLoseReviewComponent::Hooks loseReview;
  // Held weakly, so the registered hook neither keeps the application alive nor calls into it once
  // it is gone.
  loseReview.toMainUIModule = [self = weak_from_this()] {
    if (auto main = self.lock()) main->toMainUIModule();
  };
  BattlePanelClasses::registerAll(std::move(loseReview));
  // The figures the display helpers show come from the tower movies.
  QXContext::current().slot<QXFigureSourceSlot>().source = std::make_shared<QXAssetFigureSource>();
  // 12. The stage set-up runs from onAddedToStage.
  // 13. The identity of this run.
  QXSession::gameLoadTime() = runtime::cutInt32(static_cast<double>(loop_.clock().wallMs()));
  // 14.
  QXSession::appContainer() = shared_from_this();
  // 15.
  registerHandlers();
  // 16.
  QXSession::gameVersion() = "1.0";
  if (environment_.insideLauncher) QXSession::cacheVersion() = "1.0";
  // 17.
  readRawStoreKeys();
}

// Takes the start's connection choices from the store: whether to go through HTTP, and which kind
// of server address to use. A store error is traced and leaves the remaining values as they were,
// so start-up goes on.
void Main::readRawStoreKeys() {
  // A second handle on the store; what was read before an error stays.
  try {
    runtime::Store store(environment_.storeFile);
    const Value useHttpProxy = store.get(QXGlobaldef::SHARE_LOCAL_CACHE_HTTP_PROXY);
    // A key never written reads as nullish and counts as false.
    QXSession::isConnectHttp() = !useHttpProxy.isNullish() && useHttpProxy.toBool();
    const Value ipType = store.get(QXGlobaldef::SHARE_LOCAL_CACHE_SERVER_IP_TYPE);
    // Anything but a string leaves the member alone. Unknown strings are accepted here and only
    // replaced in getConnectServerIPType().
    if (ipType.isString()) conncetServerIPType_ = ipType.text();
    // The tunnel choice holds for this one start.
    store.set(QXGlobaldef::SHARE_LOCAL_CACHE_HTTP_PROXY, Value(false));
    store.flush();
  } catch (const runtime::StoreError& e) {
    runtime::trace(runtime::LogLevel::Warn, std::string("[Main.readRawStoreKeys]") + e.what());
  }
}

// Writes one key and flushes at once, so the choice is in the file before the next start reads it.
// A failure is traced only; callers get no sign of it.
void Main::writeRawStoreKey(std::string_view name, const Value& value) {
  try {
    shareObject->set(name, value);
    shareObject->flush();
  } catch (const runtime::StoreError& e) {
    runtime::trace(runtime::LogLevel::Warn, std::string("[Main.writeRawStoreKey]") + e.what());
  }
}

// Binds the handlers under two kinds of names: protocol ids turned into decimal text, so id 12
// would be registered as "12", and the local names of QXGlobaldef. All go through functions_, the
// scope this object owns. A handler's parameters have to match what is passed under its name.
void Main::registerHandlers() {
  QXFunctionScope& f = functions_;
  f.registerFunction<&Main::onUnknownError>(key(QXDownwardProtocol::UNKNOWN_ERROR), this);
  f.registerFunction<&Main::onRefreshNotification>(key(QXDownwardProtocol::REFRESH_NOTIFICATION), this);
  f.registerFunction<&Main::onServerClose>(key(QXDownwardProtocol::SERVER_CLOSE), this);
  f.registerFunction<&Main::onServerCloseWaitingForPlayer>(key(QXDownwardProtocol::SERVER_CLOSE_WAITING_FOR_PLAYER),
                                                           this);
  // Its callers pass two or three values.
  f.registerFunction(QXGlobaldef::POPUP_BATTLE_REWARD, QXFunctionManager::idOf<&Main::onPopupBattleReward>(this),
                     [this](const QXFunctionArgs& args) { onPopupBattleReward(args); });
  f.registerFunction<&Main::onEnterMainUI>(QXGlobaldef::ENTER_MAIN_UI, this);
  f.registerFunction<&Main::onEnterFightKeyComplete>(QXGlobaldef::ENTER_FIGHT_KEY_COMPLETE, this);
  f.registerFunction<&Main::loginSuccess>(QXGlobaldef::LOGIN_SUCCEEDED, this);
  f.registerFunction<&Main::onLoginFightServerSucceed>(key(QXDownwardProtocol::LOGIN_FIGHT_SERVER_SUCCEED), this);
  f.registerFunction<&Main::onNotPing>(key(QXDownwardProtocol::NOT_PING), this);
  f.registerFunction<&Main::onSessionClose>(key(QXDownwardProtocol::SESSION_CLOSE_REASON), this);
  f.registerFunction<&Main::onSynchronizedTick>(key(QXDownwardProtocol::SYNCHRONIZED_TICK), this);
  f.registerFunction<&Main::onClientVersionUpdate>(key(QXDownwardProtocol::CLIENT_VERSION_UPDATE), this);
}

// The ways out of a battle and the battle's reward screens, over this
// application's module switch, fight request and account.
void Main::initBattleExits() {
  // The callbacks made here are stored in registries outside this object. With a weak pointer they
  // do nothing after the application is gone, and they form no ownership cycle with it.
  std::weak_ptr<Main> weak = weak_from_this();
  const auto toMain = [weak] {
    if (auto self = weak.lock()) self->toMainUIModule();
  };
  // Looked up afresh at each call. Without a registry it yields null, which the readers below turn
  // into level 0 or false.
  const auto account = []() -> QXUserInfo* {
    QXSingletionManager* registry = QXSingletionManager::instance();
    return registry ? &registry->userInfoManager->userInfo() : nullptr;
  };
  ExitBattleManager::Services exits;
  exits.toMainUIModule = toMain;
  const auto exitsSendFightKey = [weak](const QXSendFightKeyInfo& request) {
    if (auto self = weak.lock()) self->sendFightKey(request);
  };
  exits.sendFightKey = exitsSendFightKey;
  exits.manorLevel = [account] {
    const QXUserInfo* user = account();
    return user ? user->manorLvl : 0;
  };
  // An empty result means there is no trial manager, which is different from a manager whose
  // counts are 0.
  exits.trials = []() -> std::optional<ExitBattleManager::Trials> {
    QXTrialClassInfoManager* trials = QXTrialClassInfoManager::current();
    if (trials == nullptr) return std::nullopt;
    return ExitBattleManager::Trials{trials->trialClassInfo().leftTrialsCount, trials->trialClassInfo().todayBuyTrialsCount};
  };
  exits.isVIP = [account] {
    const QXUserInfo* user = account();
    return user && user->isVIP();
  };
  exits.vipLvl = [account] {
    const QXUserInfo* user = account();
    return user ? user->vipLvl() : 0;
  };
  exits.startToTrialFight = [] {
    if (QXTrialClassInfoManager* trials = QXTrialClassInfoManager::current()) trials->startToTrialFight();
  };
  ExitBattleManager::init(std::move(exits));
  QXBattleRewardComponent::Services reward;
  reward.toMainUIModule = toMain;
  reward.notApplyAward = [account] {
    const QXUserInfo* user = account();
    return user && user->notApplyAward;
  };
  // The chapters, as the session's chapter checker knows them (none before the preloader makes it).
  reward.chaptersKnown = [] {
    const auto& checker = QXSession::chapterChecker();
    return checker && checker->hasRemoteConfiguration();
  };
  reward.openChapterCount = [] {
    const auto& checker = QXSession::chapterChecker();
    return checker ? checker->getOpenChapterCount() : 0;
  };
  // The size is read only after chapterUpdate() has answered yes for this very chapter. No checker
  // and no update both give an empty result.
  const auto chapterUpdate = [](std::int32_t chapter) -> std::optional<double> {
    const auto& checker = QXSession::chapterChecker();
    if (!checker || !checker->chapterUpdate(chapter)) return std::nullopt;
    return checker->fileSize;
  };
  reward.chapterUpdate = chapterUpdate;
  reward.loadChapterResource = [](std::int32_t chapter) {
    const auto& checker = QXSession::chapterChecker();
    if (!checker) return;
    // The bar's corner sits at (-400, -240) of its container: the container at the game area's centre.
    auto container = std::make_shared<runtime::display::Group>();
    // For an area of 800 by 480 the container would sit at (400, 240), which brings the bar's
    // corner to (0, 0).
    container->setPosition(GameConst::APP_WIDTH / 2, GameConst::APP_HEIGHT / 2);
    QXCoreServices::ui().addPopUp(container, false);
    checker->setContainer(container);
    checker->loadChapterResource(chapter);
  };
  QXBattleRewardComponent::setServices(std::move(reward));
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<QXBattleRewardComponent>("QXBattleRewardComponent");
  classes.registerClass<BattleTaskFinishComponent>("BattleTaskFinishComponent");
  // Filled once and then reused: manor.account also goes to the team, adventure, knight, arena and
  // daily-fight registrations below. It points into the account manager's own data, so that
  // manager has to outlive the screens.
  ManorScreenServices manor;
  if (QXSingletionManager* registry = QXSingletionManager::instance()) {
    manor.account = registry->userInfoManager ? &registry->userInfoManager->userInfo() : nullptr;
    manor.warriors = registry->warriorInfoManager.get();
    manor.princesses = registry->princessInfoManager.get();
    manor.playerDetails = registry->playerDetailInfoManager.get();
  }
  ManorScreenClasses::registerAll(manor);
  WarriorScreenClasses::registerAll();
  // The pointers are read through the registry, so without one the item screens are not registered
  // at all.
  if (QXSingletionManager* registry = QXSingletionManager::instance())
    ItemScreenClasses::registerAll({registry->itemInfoManager.get(), registry->equipmentInfoManager.get(),
                                    registry->lootInfoManager.get(), registry->warriorInfoManager.get()});
  SocialScreenClasses::registerAll();
  TeamScreenClasses::registerAll(manor.account,
                                 QXProxyManager::instance() ? QXProxyManager::instance()->treasureSystemProxy.get() : nullptr);
  if (QXSingletionManager* registry = QXSingletionManager::instance()) {
    // The room and channel managers get the same account the screens use, so both sides see one
    // set of values.
    registry->channelManager->setAccount(manor.account);
    registry->roomInfoManager->setAccount(manor.account);
    registry->roomInfoManager->setToMainUIModule([self = weak_from_this()] {
      if (auto main = self.lock()) main->toMainUIModule();
    });
    registry->roomInfoManager->setToBattleModule([self = weak_from_this()] {
      if (auto main = self.lock()) main->toBattleModule();
    });
  }
  TaskScreenClasses::registerAll();
  AdventureServices adventure;
  adventure.account = manor.account;
  if (QXProxyManager* proxies = QXProxyManager::instance()) adventure.proxy = proxies->adventureProxy.get();
  // This function and chapterUpdate were copied, not moved, into the earlier services because they
  // are needed again here.
  adventure.sendFightKey = exitsSendFightKey;
  adventure.chapterOpen = [](std::int32_t chapter) {
    const auto& checker = QXSession::chapterChecker();
    return checker && checker->chapterOpen(chapter);
  };
  adventure.chapterUpdate = chapterUpdate;
  adventure.loadChapterResource = [](std::int32_t chapter, std::shared_ptr<runtime::display::Group> container) {
    const auto& checker = QXSession::chapterChecker();
    if (!checker) return;
    // The adventure screens bring their own container, whereas the reward screen's variant above
    // makes one and adds it as a pop-up.
    checker->setContainer(std::move(container));
    checker->loadChapterResource(chapter);
  };
  AdventureScreenClasses::registerAll(std::move(adventure));
  KnightScreenServices knight{manor.account, nullptr};
  if (QXSingletionManager* registry = QXSingletionManager::instance()) knight.knight = registry->classInfoManager.get();
  KnightScreenClasses::registerAll(knight);
  if (QXSingletionManager* registry = QXSingletionManager::instance())
    ArenaScreenClasses::registerAll({manor.account, registry->arenaInfoManager.get(), &registry->classInfoManager->classInfo});
  registerDailyFights(manor.account);
  RankingScreenClasses::registerAll();
}

// Gives the boss and trial managers the account and their ways into and out of a battle, then
// registers their screens. The screens are registered even when a manager is missing; only the
// wiring is skipped.
void Main::registerDailyFights(QXUserInfo* account) {
  QXSingletionManager* registry = QXSingletionManager::instance();
  BossScreenServices boss{account, registry ? registry->beatBossInfoManager.get() : nullptr};
  if (boss.boss != nullptr) {
    std::weak_ptr<Main> weak = weak_from_this();
    boss.boss->setAccount(account);
    // The order of the two roads matters: the first enters the battle with its parameter, the
    // second returns to the main scene.
    boss.boss->setRoads({[weak](std::any para) {
                           if (auto self = weak.lock()) self->toBattleModule(std::move(para));
                         },
                         [weak] {
                           if (auto self = weak.lock()) self->toMainUIModule();
                         }});
  }
  BossScreenClasses::registerAll(boss);
  if (QXTrialClassInfoManager* trials = registry ? registry->trialInfoManager.get() : nullptr) {
    std::weak_ptr<Main> weak = weak_from_this();
    trials->setAccount(account);
    // Points at the class manager's own record, so the trials read its current values and not a
    // copy taken at start-up.
    trials->setClassInfo(&registry->classInfoManager->classInfo);
    trials->setRoads({[weak](std::any para) {
                        if (auto self = weak.lock()) self->toBattleModule(std::move(para));
                      },
                      [weak] {
                        if (auto self = weak.lock()) self->toMainUIModule();
                      }});
  }
  TrialScreenClasses::registerAll();
}

// Kept apart from preinitialize() because setting up the stage has to wait until this object is on
// it.
void Main::onAddedToStage() { QXCoreServices::ui().setUpStage(); }

// ---- server notices

void Main::onUnknownError() { QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("unknownSevers")); }
void Main::onRefreshNotification() {
  QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("newVersionSevers"));
}
void Main::onServerClose() { QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("maintainSevers")); }
void Main::onServerCloseWaitingForPlayer() {
  QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("maintainSeversTwo"));
}

void Main::onLoginFightServerSucceed() {
  // The function is copied before the call, so it may replace or clear serverSuccessFun while it
  // runs.
  if (auto fn = serverSuccessFun) fn();
}

void Main::onNotPing() {
  const auto& manager = QXSession::nonFightConnectionManager();
  std::string text = QXCoreServices::localMessage("networkInstability");
  // The dots tell apart a link that still counts as connected from one that is down; the warning
  // itself is shown in both cases.
  if (manager && manager->isConnected()) text += "...";
  QXCoreServices::ui().scrollWarn(text);
  // Restarting also sends a ping at once, so the server need not wait for the next interval.
  startPing();
}

void Main::onSessionClose(const Value& body) {
  // Both links are dropped before the alert, so the game and fight connections are already closed
  // when the player reads it. Either manager may be null.
  if (const auto& m = QXSession::nonFightConnectionManager()) m->disConnect();
  if (const auto& m = QXSession::fightConnectionManager()) m->disConnect();
  GameUtil::showSystemAlert(QXCoreServices::localMessage("breakSevers") + ",Error id：" +
                            std::to_string(body["code"].toInt()));
}

void Main::onSynchronizedTick(const Value& body) {
  // The server's tick is stored in any case. The local one needs the clocks, which enterGame()
  // sets up, so a tick arriving earlier leaves appTick unchanged.
  QXSession::serverTick() = body["serverTick"].toInt();
  if (QXContext::current().tickClocks().defaultInstance)
    QXSession::appTick() = QXProxyTimerManager::defaultInstance().getCurrentTick();
}

void Main::onClientVersionUpdate(const Value& body) {
  if (body["v"].isNullish()) return;
  const std::string v = body["v"].toText();
  // Keeps the part before the first comma: "2.3,x" gives "2.3". Without a comma find() returns
  // npos and the whole text is kept.
  const std::string version = v.substr(0, v.find(','));
  std::string game = QXSession::gameVersion();
  // Takes as many characters off the end of the game version as the cache version has, without
  // comparing them. A game version "2.31.0" with cache version "1.0" becomes "2.3". The length
  // test below yields an empty string where the unsigned subtraction would wrap around.
  const std::size_t cut = QXSession::cacheVersion().size();
  game = cut >= game.size() ? std::string() : game.substr(0, game.size() - cut);
  // Nothing more is done with it until the update screens decide what the player is told.
  if (version != game) QXSession::isRefreshGame() = true;
}

// ---- login and entering the game

void Main::loginSuccess(const Value& response) {
  // The progress lists are stored before anything else, because enterGame() reads them to tell a
  // new player from a returning one.
  QXSession::chapterTotalList() = QXAdventureProxy::flagsOfBytes(response["finishChapters"]);
  QXSession::tollgateList() = QXAdventureProxy::flagsOfBytes(response["finishTollgates"]);
  QXSession::smallTollgateList() = response["finishSmallTollgates"];
  QXSession::loginSuccess() = true;
  QXFunctionManager::instance().executeFunction(QXGlobaldef::STOP_GAME_LOADING);
  // A test platform enters the game straight away; with another platform, or none, this handler
  // stops here and enterGame() has to be called from elsewhere.
  if (QXSession::currentPlatform() && QXSession::currentPlatform()->isTestPlatform()) enterGame();
}

// Sets up clocks, frame rate and ping, then chooses the first thing the player sees. It relies on
// the progress lists that loginSuccess() stored.
void Main::enterGame() {
  if (QXSession::isConnectHttp()) QXCoreServices::ui().scrollWarn("连接HTTP成功!");
  // The exchange clears the flag while reading it, so the notice appears once even if the game is
  // entered again.
  if (std::exchange(storeReplaced_, false)) {
    QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("localDataReset"));
  }
  // Must come before startPing(), whose immediate ping records the current tick only when the
  // clocks exist. The frame rate on the next line is read from the same clocks.
  QXProxyTimerManager::init(loop_);
  loop_.setFrameRate(QXProxyTimerManager::defaultInstance().currentFrame());

  const auto& tollgates = QXSession::tollgateList();
  const Value& small = QXSession::smallTollgateList();
  const bool firstTollgateDone = !tollgates.empty() && tollgates.front();
  // The list is kept as it came from the server, so its type and size are tested before the first
  // entry is read.
  const bool firstSmallDone = small.isArray() && small.size() > 0 && small[std::size_t{0}].toBool();
  // A player is new only if neither first entry is done. Two empty lists mean new; a first
  // tollgate not done with a first small one done means returning.
  const bool isNew = !firstTollgateDone && !firstSmallDone;

  startPing();

  if (isNew) {
    QXSession::isNewPlayer() = true;
    if (QXSession::isPopChooseWarrior()) {
      toOptioningDialog();
    } else {
      // The first fight is only requested here. The battle module opens later, when the key comes
      // back to receiveFightKeyInfo().
      QXSendFightKeyInfo request;
      request.tollgateId = 1;
      request.isRandom = false;
      request.juiceId = QXSession::defaultJuiceId();
      sendFightKey(request);
    }
  } else {
    // The main scene is requested first; the notice panel and the login award are then opened
    // without waiting for its bundle.
    toMainUIModule();
    const int manorLvl = QXSingletionManager::instance()->userInfoManager->userInfo().manorLvl;
    if (QXSession::isOpenNoticePanel() && manorLvl >= QXGlobaldef::NOTICE_PANEL_OPEN_LVL) {
      QXCoreServices::ui().openComponent("componentNotice", "QXNoticeComponent", Value(), true, "parent");
    }
    if (manorLvl >= QXGlobaldef::CONTINUE_LOGIN_MAX_LVL) {
      QXFunctionManager::instance().executeFunction(QXGlobaldef::OPEN_LOGIN_AWARD_REQUEST, false, std::int32_t{1});
    }
  }
  // Reached on both branches, after the first screen or fight has been requested. In a headless
  // run this is what makes HeadlessPreloader close its functions.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::DISPOSE_LOADING_BAR);
}

// Starts the ping timer afresh, whether or not one is running. A new timer means the interval
// counts from now.
void Main::startPing() {
  // Ends the old subscription before its timer is stopped and given away, so no further tick
  // reaches ping() from it.
  pingTick_.reset();
  if (timer) {
    timer->stop();
    // The old timer is released by the loop later, not here, so it is not destroyed under a
    // callback of its own that is still running.
    loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(timer)));
  }
  timer = std::make_unique<runtime::Timer>(loop_, QXGlobaldef::PING_SERVER_TIME);
  pingTick_ = timer->onTimer([this] { ping(); });
  timer->start();
  // Without this call the first ping would come only after a full PING_SERVER_TIME.
  ping();
}

void Main::ping() {
  // The ping has no answer handler.
  if (const auto& manager = QXSession::nonFightConnectionManager()) {
    QXSendPackage::send(*manager, QXUpwardProtocol::PING,
                        Value::object({{"type", Value(QXSession::currentBattleType())}}));
  }
  // A no-ping notice can restart the ping before the game has made its clocks.
  if (QXContext::current().tickClocks().defaultInstance)
    QXSession::preTick() = QXProxyTimerManager::defaultInstance().getCurrentTick();
}

// Connects the payment manager to the account and to the chosen address kind. The managers must
// exist by now. The setters hold a reference to the account inside its manager, so they are valid
// only as long as that manager is.
void Main::wireStorePayment() {
  QXSingletionManager* managers = QXSingletionManager::instance();
  QXUserInfo& account = managers->userInfoManager->userInfo();
  KerroPayManager::Services pay;
  pay.addressKind = [self = weak_from_this()] {
    auto main = self.lock();
    // When the application is already gone, the normal address stands in.
    return main ? main->getConnectServerIPType() : std::string(QXGlobaldef::NORMAL_IP);
  };
  pay.setGold = [&account](std::int32_t gold) { account.setGold(gold); };
  pay.setFirstRechargeAwardState = [&account](std::int32_t state) { account.firstRechargeAwardState = state; };
  pay.setRechargeGold = [&account](std::int32_t rechargeGold) {
    // The gold is stored before vipLvl() is asked, so the level passed on is read from the account
    // as updated.
    account.currentRechargeGold = rechargeGold;
    account.setGameVipLevel(account.vipLvl());
  };
  managers->kerroPayManager->setServices(std::move(pay));
}

// Replaces any kind other than the three known ones with the normal one, in the member itself. A
// damaged or outdated stored value thus ends here and does not reach the callers.
std::string Main::getConnectServerIPType() {
  if (conncetServerIPType_ != QXGlobaldef::NORMAL_IP && conncetServerIPType_ != QXGlobaldef::TELECOM_IP &&
      conncetServerIPType_ != QXGlobaldef::UNICOM_IP)
    conncetServerIPType_ = std::string(QXGlobaldef::NORMAL_IP);
  return conncetServerIPType_;
}

// Writes the choice at most once per run. The running connection is untouched: readRawStoreKeys()
// turns the stored value into isConnectHttp() at start-up.
void Main::connectHttpServer() {
  if (clickedConnectHttpButton) return;
  clickedConnectHttpButton = true;
  writeRawStoreKey(QXGlobaldef::SHARE_LOCAL_CACHE_HTTP_PROXY, Value(true));
}

// Changes the store only. conncetServerIPType_ keeps its value, so the new kind is used from the
// next start on; the same holds for the Unicom variant below.
void Main::changeTelecomServerIp() {
  writeRawStoreKey(QXGlobaldef::SHARE_LOCAL_CACHE_SERVER_IP_TYPE, Value(QXGlobaldef::TELECOM_IP));
}

void Main::changeUnicomServerIp() {
  writeRawStoreKey(QXGlobaldef::SHARE_LOCAL_CACHE_SERVER_IP_TYPE, Value(QXGlobaldef::UNICOM_IP));
}

// ---- back key

void Main::airBackKeyHandler() {
  IAppStatus& app = QXCoreServices::appStatus();
  // Where the SDK has an exit of its own, it takes over and the game's dialog is not shown.
  if (app.useSDKExit()) return app.exit();
  // Disarmed while the dialog is open.
  app.setBackHandler({});
  std::weak_ptr<Main> self = weak_from_this();
  QXCoreServices::ui().showGameAlert("mc_systemDialog", "系统提示", "您确定要退出游戏？", [self](int answer) {
    if (auto main = self.lock()) main->airBackKeyYes(answer);
  });
}

void Main::airBackKeyYes(int answerCode) {
  // Any answer but YES arms the back key again. airBackKeyHandler() took the handler off, so
  // without this the key would do nothing after the first refusal.
  if (answerCode == YES) return QXCoreServices::appStatus().exit();
  QXCoreServices::appStatus().setBackHandler([this] { airBackKeyHandler(); });
}

// ---- module switching

void Main::toLoginModule(std::any para) { toModule(MODULE_URL_LOGIN, std::move(para)); }
void Main::toOptioningDialog(std::any para) { toModule(MODULE_URL_OPTIONING_DIALOG, std::move(para)); }

// Hides the tooltip first, as it belongs to the screen that is about to go.
void Main::toMainUIModule(std::any para) {
  QXCoreServices::ui().hideToolTip();
  toModule(MODULE_URL_MAIN_SCENE, std::move(para));
}

void Main::onEnterMainUI() { toMainUIModule(); }

// Looks the module up in the preloader table and puts the game version behind its address:
// "m/a.bin?" with version "1.0" gives "m/a.bin?1.0". No table, no row and no source address all
// give an empty result, which toModule() treats as a failed load.
std::optional<std::string> Main::getModuleUrl(std::string_view name) {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->modulePreloader) return std::nullopt;
  const auto row = registry->modulePreloader->getValue(name);
  if (!row) return std::nullopt;
  auto url = row->getSourceUrl(nullptr, std::nullopt);
  if (!url) return std::nullopt;
  return *url + QXSession::gameVersion();
}

std::shared_ptr<QXModule> Main::currentModule() const { return moduleLoader ? moduleLoader->module : nullptr; }

// Takes down the current switch, finished or not. Does nothing when there is none.
void Main::unloadModule() {
  if (!moduleLoader) return;
  // Moved out first, so moduleLoader is already null while onRemove() runs, and a bundle callback
  // for the old loader no longer matches it.
  const std::shared_ptr<ModuleLoader> old = std::move(moduleLoader);
  if (old->module) old->module->onRemove();
  old->holder->removeChildren();
  view_->removeChild(*old->holder);
  // Clears whatever else is in the view, such as the wait clip of a switch that never finished.
  view_->removeChildren();
  // Its own events may still be running.
  loop_.deferRelease(old);
}

// Starts a switch: the old module goes at once, the wait clip shows, and the rest happens in the
// bundle callbacks. A later call simply overtakes this one. An empty name is a caller's error and
// asserts.
void Main::toModule(const std::string& name, std::any para) {
  LOGGER_ASSERT(!name.empty(), "[Main.toModule]no module name");
  unloadModule();
  auto loader = std::make_shared<ModuleLoader>();
  loader->name = name;
  loader->para = std::move(para);
  loader->waitClip = std::make_shared<QXPlayerWaitWin>();
  // Centres the clip: one 100 wide in an area 800 wide would get x = 350.
  loader->waitClip->setPosition((APP_WIDTH - loader->waitClip->width()) / 2,
                                (APP_HEIGHT - loader->waitClip->height()) / 2);
  view_->addChild(loader->waitClip);
  view_->addChild(loader->holder);
  // Has to be set before the load is requested. A loader may call back at once, and the callbacks
  // ignore a loader that is not the current one.
  moduleLoader = loader;

  const std::optional<std::string> address = getModuleUrl(name);
  if (!address) {
    runtime::trace(runtime::LogLevel::Error, "[Main.toModule]no address for module " + name);
    // Goes through the same path as a failed download, so the wait clip is removed and the player
    // gets the alert.
    return onModuleBundleFailed(loader);
  }
  std::weak_ptr<Main> self = weak_from_this();
  std::weak_ptr<ModuleLoader> weakLoader = loader;
  // Both callbacks hold the application and the loader weakly. A bundle that arrives after a
  // replaced switch has been released, or after the application has ended, is ignored.
  environment_.loadBundle(
      *address,
      [self, weakLoader] {
        auto main = self.lock();
        auto l = weakLoader.lock();
        if (main && l) main->onModuleBundleLoaded(l);
      },
      [self, weakLoader] {
        auto main = self.lock();
        auto l = weakLoader.lock();
        if (main && l) main->onModuleBundleFailed(l);
      });
}

void Main::onModuleBundleLoaded(const std::shared_ptr<ModuleLoader>& loader) {
  // A later switch replaced this one.
  if (loader != moduleLoader) return;
  // The bundle only brings the resources; the module object comes from the registry by name. A
  // name not registered there ends as a failed load although the bundle arrived.
  loader->module = QXModuleRegistry::create(loader->name);
  if (!loader->module) {
    runtime::trace(runtime::LogLevel::Error, "[Main.toModule]no module named " + loader->name);
    return onModuleBundleFailed(loader);
  }
  loader->holder->addChild(loader->module);
  // Runs after the module is in the holder, so whoever handles the completion finds it in place,
  // and passes on the parameter given to toModule().
  QXFunctionManager::instance().executeFunction(QXGlobaldef::ON_MODULE_LOAD_COMPLETE, loader->para);
  view_->removeChild(*loader->waitClip);
}

void Main::onModuleBundleFailed(const std::shared_ptr<ModuleLoader>& loader) {
  // moduleLoader stays set after a failure, with no module in it. The next switch takes it down
  // like any other.
  if (loader != moduleLoader) return;
  // The player sees why nothing comes instead of a wait clip that never goes.
  view_->removeChild(*loader->waitClip);
  GameUtil::showSystemAlert(QXCoreServices::localMessage("moduleLoadFailed"));
}

// ---- battle entry

void Main::sendFightKey(const QXSendFightKeyInfo& info) {
  Value body = Value::object({{"tollgateId", Value(info.tollgateId)},
                              {"isRandom", Value(info.isRandom)},
                              {"autoRandom", Value(info.autoRandom)}});
  // The field is left out entirely when no team move is asked for, so the server does not see an
  // empty id.
  if (!info.moveToUserIdTeam.empty()) body.set("moveToUserIdTeam", Value(info.moveToUserIdTeam));
  QXSendPackage package = QXSendPackage::beginSend(*QXSession::nonFightConnectionManager());
  package.writeShort(QXUpwardProtocol::ENTER_FIGHT_KEY);
  package.writeObject(body);
  package.endSend();
}

void Main::onEnterFightKeyComplete(const QXFightKeyInfo& info) { receiveFightKeyInfo(info); }

void Main::receiveFightKeyInfo(const QXFightKeyInfo& info) {
  // The caller's wait window closes where the battle starts here; a fight
  // that goes on by its own road (auto-random screens, key, online and trials
  // fights) leaves it to that road or to its own count.
  if (info.autoRandom) {
    // An auto-random fight opens no battle module. The cartoon panel is shown and the reward
    // screen is opened right behind it with its delay flag set. The branch returns before
    // isRandomFight or the current tollgate are touched.
    BattleSession::fightKey() = info.fightKey;
    QXSession::autoFightBattleAwardFlag() = true;
    QXCoreServices::ui().openComponent("componentAutoFightCartoonPanel", "QXAutoFightCartoonComponent", Value(),
                                       true, "popup");
    popUpBattleReward(false, 0, true);
    return;
  }
  // Set before the checks below, so it also holds for fights that are not started from here.
  BattleSession::isRandomFight() = info.isRandom;
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // Null covers a missing registry, a missing table and an unknown id alike.
  const auto row = registry && registry->tollgateLoader ? registry->tollgateLoader->getValue(info.tollgateId)
                                                        : nullptr;
  if (!row) {
    // No road can follow a tollgate the tables do not know: nothing would end the wait before its count.
    QXPlayerWaitWin::close();
    runtime::trace(runtime::LogLevel::Error, "[Main]fight key for tollgate " + std::to_string(info.tollgateId) +
                                                 " without a tollgate row");
    return;
  }
  const int type = BattleSession::typeOf(*row);
  // A random fight starts here whatever its tollgate's type; otherwise the type has to be single,
  // activity or boss. A non-random fight of another type returns below, with the wait window still
  // open and the fight key not stored.
  const bool starts = info.isRandom || type == BattleSession::FIGHT_TYPE_SINGLE ||
                      type == BattleSession::FIGHT_TYPE_ACTIVITY || type == BattleSession::FIGHT_TYPE_BOSS_FIGHT;
  // Key, online and trials fights enter the battle by their own roads.
  if (!starts) return;
  QXPlayerWaitWin::close();
  // The key, the tollgate and the default juice are stored before the switch, so the battle module
  // finds them when it is created.
  BattleSession::fightKey() = info.fightKey;
  BattleSession::currentTollgate() = info.tollgateId;
  QXSession::defaultJuiceId() = info.defaultJuiceId;
  toBattleModule();
}

// Prepares the battle and switches to it. The request for the fight's data goes out before the
// bundle is loaded, so its answer need not wait for the module.
void Main::toBattleModule(std::any para) {
  // No suggestion panel stays over the battle being set up.
  QXGameInstructSystem::hidePanels();
  QXSendPackage::send(*QXSession::nonFightConnectionManager(), QXUpwardProtocol::FIGHT_DATA_INIT, Value::object());
  addFightLoading();
  QXCoreServices::ui().hideToolTip();
  // The pop-ups are closed before the switch; unloadModule() clears only this object's own view.
  QXCoreServices::ui().closeComponentList(kBattleEntryClosedScreens);
  toModule(MODULE_URL_BATTLE, std::move(para));
}

void Main::addFightLoading() {
  QXCoreServices::ui().addFightLoading();
  // Guards the two methods below: without it a text or a removal could reach a loading screen that
  // is not there.
  fightLoadingShown_ = true;
}

void Main::setFightLoadMsg(const std::string& text) {
  if (fightLoadingShown_) QXCoreServices::ui().setFightLoadMsg(text);
}

void Main::removeFightLoading(std::function<void()> done) {
  // With no loading screen shown, `done` is dropped without being called; a caller must not count
  // on it.
  if (!fightLoadingShown_) return;
  std::weak_ptr<Main> self = weak_from_this();
  QXCoreServices::ui().stopFightLoading([self, done = std::move(done)] {
    auto main = self.lock();
    // Checked again because the stop finishes later. If two removals are asked for, the first
    // callback disposes of the screen and the second ends here, without running its own `done`.
    if (!main || !main->fightLoadingShown_) return;
    QXCoreServices::ui().disposeFightLoading();
    // Cleared before `done` runs, so a loading screen that `done` puts up is not marked as gone
    // afterwards.
    main->fightLoadingShown_ = false;
    if (done) done();
  });
}

void Main::onPopupBattleReward(const QXFunctionArgs& args) {
  // Counting starts at 0 and the first value is ignored. A call with (true, 3) gives 3 lives and
  // no delay. A value that is missing or of another type falls back to 0 or false.
  const std::int32_t lives = args.holds<std::int32_t>(1) ? args.get<std::int32_t>(1) : 0;
  const bool delay = args.holds<bool>(2) && args.get<bool>(2);
  popUpBattleReward(true, lives, delay);
}

void Main::popUpBattleReward(bool /*flag*/, std::int32_t lives, bool delay) {
  // The array's order is the contract with the component: lives first, then the delay. The
  // auto-random fight's call, for example, passes [0, true].
  QXCoreServices::ui().openComponent("componentBattleReward", "QXBattleRewardComponent",
                                     Value::array({Value(lives), Value(delay)}), true, "parent");
}
