/*
 * Runs one battle from asset loading to removal. preInit registers the bus keys and starts
 * loading; readyToBattle then builds the scene, HUD, control bar and input. An online fight next
 * waits for the server's start, while any other passes the loading screen, dialogs and prompt on
 * its way to playGame. The end comes in over the bus and goes through endRouting_. A repair
 * replaces the scene inside the same module, so longer-lived hooks reach its parts through
 * members. Callbacks may come late, so they test that the module still exists and is not removed.
 */
#include "battle/module/QXBattle.h"

#include <optional>
#include <utility>

#include "battle/module/BattleFieldGestures.h"
#include "battle/module/BattleEndRouting.h"
#include "battle/module/BattleControlBar.h"
#include "battle/module/BattleHudLink.h"
#include "battle/module/BattleRepair.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"
#include "battle/module/BattleStrongGuideComponent.h"
#include "battle/module/BattleObstacleDrag.h"
#include "battle/module/QXPrincessPaidUse.h"
#include "battle/scene/QXPrincessUIList.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXPrincessUI.h"
#include "battle/objects/QXPrincess.h"
#include "runtime/display/Event.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXGoldCommonUtil.h"
#include "enum/GoldConsumptionType.h"
#include "core/IUserInfoSource.h"
#include "battle/scene/QXSceneHud.h"
#include "runtime/display/Clip.h"
#include "battle/module/BattleSession.h"
#include "battle/module/OnlineFightStart.h"
#include "battle/module/QXBattleGuideManager.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "battle/scene/QXSceneParams.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "data/QXFormulaUtil.h"
#include "runtime/Loop.h"
#include "runtime/Clock.h"
#include "runtime/display/BitmapView.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXGameInstructSystem.h"
#include "ui/QXUiContext.h"

namespace {

void log(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[battle]" + text); }

// One id per key, so each key is removed with its own function.
const char kKeyIds[std::size(QXBattle::BUS_KEYS)] = {};

}  // namespace

QXBattle::QXBattle(Services services)
    : services_(std::move(services)), loaderContext_(QXSession::commonLoaderContext()) {
  // The session holds a bare pointer to this member, so it must be withdrawn before the module
  // dies; onRemove and the destructor both do so.
  QXSession::fightLoaderContext() = &loaderContext_;
}

QXBattle::~QXBattle() {
  // Cleared only while it still points here, because another battle may have put its own context
  // in the slot by now.
  if (QXSession::fightLoaderContext() == &loaderContext_) QXSession::fightLoaderContext() = nullptr;
}

void QXBattle::registerKeys() {
  // The index picks both the key's name and its id, so the numbers below must follow the order of
  // BUS_KEYS.
  const auto on = [this](std::size_t index, std::function<void(const QXFunctionArgs&)> fn) {
    keys_.registerFunction(BUS_KEYS[index], QXFunctionId{this, &kKeyIds[index]}, std::move(fn));
  };
  on(0, [this](const QXFunctionArgs&) {
    if (battleAssetLoader_) battleAssetLoader_->initFightData();
  });
  // A missing argument, or one that is not a bool, counts as a defeat.
  on(1, [this](const QXFunctionArgs& args) { fightEnd(args.holds<bool>(0) && args.get<bool>(0)); });
  // The online start hears the server's start tick itself once the scene exists.
  on(2, [this](const QXFunctionArgs&) {
    if (!onlineStart_) log("start of the fight before the scene exists: ignored");
  });
  on(3, [this](const QXFunctionArgs&) { repairBattle(); });
  on(4, [this](const QXFunctionArgs&) { repairBattleComplete(); });
  on(5, [this](const QXFunctionArgs&) { playGame(); });
  on(6, [this](const QXFunctionArgs&) {
    if (battleScene_) battleScene_->play();
  });
  on(7, [this](const QXFunctionArgs&) { endRouting_->stopBattle(); });
  on(8, [](const QXFunctionArgs&) { log("princess cool-down cleared by the server"); });
  // This key carries no result: it ends the fight as won.
  on(9, [this](const QXFunctionArgs&) { fightEnd(true); });
}

// A stamp marks the beginning of a stage; the stage lasts until the next stamp. Without a clock
// service all the times taken here are 0.
void QXBattle::stamp(std::string stage) {
  launch_.emplace_back(std::move(stage), services_.assets.now ? services_.assets.now() : 0);
}

std::string QXBattle::launchSummary() const {
  if (launch_.empty()) return "";
  std::string text = std::to_string(launch_.back().second - launch_.front().second) + " ms:";
  // The last entry only closes the one before it. Stamps a at 0, b at 40 and c at 100 give "100
  // ms: a 40, b 60".
  for (std::size_t i = 0; i + 1 < launch_.size(); ++i)
    text += (i ? ", " : " ") + launch_[i].first + " " + std::to_string(launch_[i + 1].second - launch_[i].second);
  return text;
}

void QXBattle::preInit() {
  stamp("fight data");
  QXSession::isInBattleModule() = true;
  QXProxyTimerManager& clock = QXProxyTimerManager::defaultInstance();
  clock.clearTimer();
  QXProxyTimerManager::toolInstance().clearTimer();
  QXSession::battleEnd() = false;
  // The default clock runs at the fight's rate from here on; onRemove puts the base rate back.
  clock.setCurrentFrame(QXProxyTimerManager::FIGHT_FRAME_RATE);

  // A copy goes to the loader, because services_.assets is read again later by stamp() and for the
  // scene's sound hook.
  BattleAssetsLoader::Services assets = services_.assets;
  battleAssetLoader_ = std::make_shared<BattleAssetsLoader>(std::move(assets), services_.participants);
  std::weak_ptr<Node> self = weak_from_this();
  battleAssetLoader_->onComplete = [this, self] {
    // The weak pointer is tested first: removed_ is a member and may only be read while the module
    // exists. This needs the module to be owned by a shared_ptr before preInit; otherwise `self`
    // is empty and the callback does nothing.
    if (!self.expired() && !removed_) readyToBattle();
  };
  battleAssetLoader_->onFailed = [this, self](const std::string& why) {
    if (!self.expired() && !removed_) onAssetsFailed(why);
  };
  // This listener is set on the formula utility and not on an object of this battle, so onRemove
  // has to take it out again.
  QXFormulaUtil::setTimeFaultListener([this, self](const std::string& name, const std::string& why) {
    if (!self.expired() && !removed_) onFormulaTimeFault("formula " + name + ": " + why);
  });
  QXGameInstructSystem::hidePanels();
  BattleEndRouting::Hooks end;
  // The tollgate's end dialogs come before the reward (a test may give its own).
  end.playEndDialogs = services_.host.playEndDialogs;
  if (!end.playEndDialogs) {
    end.playEndDialogs = [this](const QXTollgateTemplate&, std::function<void()> done) { showEndDialog(std::move(done)); };
  }
  end.openScreen = services_.host.openScreen;
  end.noLoseReview = services_.host.noLoseReview;
  // Must exist before registerKeys(), because the stop and end keys use endRouting_ without a null
  // test.
  endRouting_ = std::make_unique<BattleEndRouting>(std::move(end));
  registerKeys();

  const std::int32_t tollgateId = BattleSession::currentTollgate();
  // The id may come from a match push: a bad one is a failed start the player hears of, not an error thrown.
  if (tollgateId <= 0) return onAssetsFailed("no tollgate to fight: " + std::to_string(tollgateId));
  const auto row = tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgateId);
  if (!row) return onAssetsFailed("no tollgate row " + std::to_string(tollgateId));
  battleAssetLoader_->currentTollgateTemplate = row;
  // The loader gets the row and its monsters before the chain can start, since the scene's
  // parameters are later read back from it.
  battleAssetLoader_->getCurrentTollgateMonsterInfo(tollgateId);
  BattleSession::currentTollgateMonsterCount() = QXGlobalFunction::getTollgateMonsterCount(tollgateId);
  BattleSession::setTollgateTemplate(row);
  log("tollgate " + std::to_string(tollgateId) + " type " + std::to_string(BattleSession::typeOf(*row)));
  // An online fight starts the loading chain right here. Any other fight asks the server for its
  // data when there is a link, and the chain starts when the first bus key is executed.
  if (BattleSession::isOnlineFight()) {
    battleAssetLoader_->initFightData();
  } else if (const auto& link = QXSession::nonFightConnectionManager()) {
    QXSendPackage package = QXSendPackage::beginSend(*link);
    package.writeShort(QXUpwardProtocol::FIGHT_INFO);
    package.endSend();
  }
  QXSession::currentBattleType() = BattleSession::typeOf(*row);
  QXSession::lastTollgateId() = tollgateId;
}

// The module's parameter may hold a 32-bit or a 64-bit integer. 3 gives batch 3, while 0, a
// negative number, another type or no value at all gives batch 1.
std::int32_t QXBattle::firstBatchIndex() const {
  std::int32_t batch = 0;
  if (const auto* n = std::any_cast<std::int32_t>(&para())) batch = *n;
  if (const auto* n = std::any_cast<int64_t>(&para())) batch = static_cast<std::int32_t>(*n);
  return batch > 0 ? batch : 1;
}

void QXBattle::readyToBattle() {
  log("assets complete");
  const auto& steps = battleAssetLoader_->steps();
  const auto& times = battleAssetLoader_->stepTimes();
  // Steps and times are parallel lists; the shorter one bounds the loop. They join the module's
  // own stamps, so launchSummary() covers the loading as well.
  for (std::size_t i = 0; i < steps.size() && i < times.size(); ++i) launch_.emplace_back(steps[i], times[i]);
  // The last chain step ("complete") runs into the scene's building.
  if (!launch_.empty() && launch_.back().first == "complete") launch_.back().first = "scene";
  initBattleScene();
  stamp("loading screen");
  // The control bar and the online start below both need the scene.
  if (!battleScene_) return;
  battleControlBar_->hideBossMonsterHp();
  if (BattleSession::isOnlineFight()) {
    const auto& leader = services_.participants.fightData->getFightLeaderUserID();
    // Only the leader may start batches. An unknown leader counts as someone else, so the buttons
    // are then disabled for everybody.
    if (!leader || *leader != QXSession::localUserID().value_or("")) {
      battleScene_->enabledNextBatchButton(false);
      battleControlBar_->disableStartButton();
    }
    std::weak_ptr<Node> self = weak_from_this();
    onlineStart_ = std::make_unique<OnlineFightStart>(
        battleScene_,
        [this] {
          // OnlineFightStart plays the scene itself and does not pass through this module's
          // playGame(), so the running flag and the host's notice are handled here.
          running_ = true;
          if (services_.host.removeFightLoading) services_.host.removeFightLoading([] {});
          if (services_.host.started) services_.host.started(*this);
        },
        [this, self](const std::string& why) {
          if (!self.expired() && !removed_) onAssetsFailed(why);
        });
    // Sent only once the scene is built and onlineStart_ is assigned, so this client does not
    // report ready before it can play.
    onlineStart_->sendReady();
    if (services_.host.setFightLoadMsg) services_.host.setFightLoadMsg(QXCoreServices::localMessage("connectSevers"));
  } else {
    std::weak_ptr<Node> self = weak_from_this();
    // Runs when the loading screen has gone, or at once when the host has none to remove.
    const auto end = [this, self] {
      if (!self.expired() && !removed_) onLoadEnd();
    };
    if (services_.host.removeFightLoading) {
      services_.host.removeFightLoading(end);
    } else {
      end();
    }
  }
  battleAssetLoader_->loadMapTheme();
}

void QXBattle::initBattleScene() {
  QXProxyTimerManager::defaultInstance().clearTimer();
  // The depth strips span the map picture between its paddings.
  const auto& map = battleAssetLoader_->mapBitmap;
  battleScene_ = QXScene::create(QXSession::fightRandomSeed(),
                                 QXSceneObjectContainer::heightForMap(map ? map->height() : 0));
  // The order of adding is the order of drawing: the scene at the bottom, the HUD over it, and the
  // effects layer on top.
  addChild(battleScene_);
  if (services_.host.makeObject) battleUI_ = services_.host.makeObject("Battle");
  if (battleUI_) addChild(battleUI_);
  childrenAboveUI_ = std::make_shared<runtime::display::Group>();
  childrenAboveUI_->setName("childrenAboveUI");
  // This layer covers the HUD and the field, so it must let the pointer through to them.
  childrenAboveUI_->setMouseEnabled(false);
  childrenAboveUI_->setMouseChildren(false);
  addChild(childrenAboveUI_);
  // Held weakly, so the hook does not keep the layer alive; it returns null once the layer has
  // gone.
  battleScene_->hooks.aboveUILayer = [layer = std::weak_ptr<runtime::display::Group>(childrenAboveUI_)] {
    return layer.lock().get();
  };
  // A strong pointer here would make the scene own itself through its hook and never be freed.
  battleScene_->hooks.drawBeamShots = [scene = std::weak_ptr<QXScene>(battleScene_)](int tick) {
    if (const auto fight = scene.lock()) fight->drawTowerShootLine(tick);
  };
  // A record the other clients ran at its tick runs later here: the fight is repaired.
  // (One for tick 0 or less can never be on time: no repair mends it.)
  battleScene_->hooks.lateOperation = [this](const UserOperation& op) {
    if (BattleSession::isOnlineFight() && op.tickCount > 0) askRepair();
  };
  // Comes after battleUI_ is set, which the bar takes over, and before initInput(), which fills
  // the hooks that reach the bar.
  makeControlBar();
  BattleAssetsLoader& chain = *battleAssetLoader_;
  if (chain.mapBitmap) {
    mapPicture_ = std::make_shared<runtime::display::BitmapView>(chain.mapBitmap, true);
    // Index 0 puts the map beneath everything the scene adds.
    battleScene_->addChildAt(mapPicture_, 0);
  }
  QXScene::Params params;
  params.tollgateTemplate = chain.currentTollgateTemplate;
  params.monsterBornTemplates = chain.tollgateMonsterTemplateList;
  params.tollgateStar = chain.tollageStar;
  params.firstBatchIndex = firstBatchIndex();
  params.gridTeplateMap = chain.gridRows;
  params.randomTollagte = BattleSession::isRandomFight();
  QXFightDataManager* fightData = services_.participants.fightData;
  // Without a fight data manager the parameters keep their defaults and the scene is built all the
  // same.
  if (fightData) {
    params.fightDataList = fightData->getFightDataList();
    params.fightLeaderUserID = fightData->getFightLeaderUserID().value_or("");
    params.fightInputs.battleDifficult = fightData->getDifficulty();
  }
  if (chain.mapBitmap) {
    params.mapWidth = chain.mapBitmap->width();
    params.mapHeight = chain.mapBitmap->height();
  }
  // The registry owns the holder for the whole run; the scene only reads it.
  if (QXBattleWarriorInfoManager* warriors = services_.participants.warriors)
    params.battleWarriorInfos = std::shared_ptr<QXBattleWarriorInfoManager>(std::shared_ptr<void>(), warriors);
  // Called last before init, so the host can replace any value set above.
  if (services_.host.fillParams) services_.host.fillParams(params);
  battleScene_->init(params);
  // Three limits go to box kinds 2, 3 and 4 in that order: {5, 3, 1} sets 5 for kind 2, 3 for kind
  // 3 and 1 for kind 4. With fewer than three entries no limit is set.
  if (fightData && fightData->getMonsterBoxArray() && fightData->getMonsterBoxArray()->size() >= 3) {
    const auto& boxes = *fightData->getMonsterBoxArray();
    battleScene_->setBoxMonsterLimit(2, boxes[0]);
    battleScene_->setBoxMonsterLimit(3, boxes[1]);
    battleScene_->setBoxMonsterLimit(4, boxes[2]);
  }
  if (battleUI_) {
    // The HUD reads the scene from now on: warrior circle, tower list, info panel.
    if (auto skin = std::dynamic_pointer_cast<runtime::display::Clip>(battleUI_)) battleScene_->hud().setBattleUI(skin);
    // The link needs a loop, so without one the HUD is left unlinked.
    if (runtime::Loop* loop = QXCoreServices::findLoop()) hudLink_ = std::make_unique<BattleHudLink>(*loop, battleScene_, *battleUI_);
  }
  initInput();
  battleControlBar_->updatePrincessSkillStatu();
  if (fightData) battleControlBar_->showPlayerCards(fightData->getFightDataList());
  if (const auto& play = services_.assets.playSound)
    battleScene_->hooks.playSound = [play](std::string_view sound) { play(sound, 1); };
  // The hooks hold the bare pointer, so the guide must outlive the scene. Without a guide they
  // stay unset.
  if (QXBattleGuideManager* guide = services_.guide) {
    battleScene_->hooks.showBattleGuide = [guide] { guide->showBattleGuide(); };
    battleScene_->hooks.battleGuide = [guide](int kind, bool succeeded) { guide->excuteBattleGuide(kind, succeeded); };
  }
  log("scene ready");
  if (services_.host.sceneReady) services_.host.sceneReady(*this);
}

// The module hears every pointer event of its children and hands it to the
// field's gestures; a click the field leaves goes to the skin's commands.
void QXBattle::initInput() {
  QXScene& scene = *battleScene_;
  // Without battle UI the skin is null; the gestures on the field are set up even so.
  auto* skin = battleUI_ ? battleUI_->asGroup() : nullptr;
  // The control bar keeps the paid clearings' count and draws the princess buttons.
  if (battleControlBar_) {
    // Through the module: a repair replaces the bar, and these stay set.
    if (!commandHooks.clearCount)
      commandHooks.clearCount = [this] {
        return battleControlBar_ ? battleControlBar_->getPrincessSkillClearCount() : std::int32_t{0};
      };
    if (!commandHooks.setClearCount)
      commandHooks.setClearCount = [this](std::int32_t n) {
        if (battleControlBar_) battleControlBar_->setPrincessSkillClearCount(n);
      };
    if (!commandHooks.updatePrincessSkillBtn)
      commandHooks.updatePrincessSkillBtn = [this] {
        if (battleControlBar_) battleControlBar_->updatePrincessSkillBtn();
      };
  }
  // Start now steps the tutorial's overlay aside until its next step.
  if (!commandHooks.hideStrongGuide)
    commandHooks.hideStrongGuide = [guide = services_.guide] {
      if (guide) guide->hideStrongGuide();
      else BattleStrongGuideComponent::hide();
    };
  BattleFieldGestures::Hooks field;
  field.battleGuide = [guide = services_.guide](int type, bool ok) {
    if (guide) guide->excuteBattleGuide(type, ok);
  };
  // Without a link the message is dropped and the move stays local.
  field.sendObstacle = [](int messageId, std::int32_t x, std::int32_t y) {
    if (const auto& link = QXSession::nonFightConnectionManager())
      QXSendPackage::send(*link, messageId, runtime::amf::Value::object({{"x", runtime::amf::Value(x)}, {"y", runtime::amf::Value(y)}}));
  };
  field.now = [] {
    runtime::Loop* loop = QXCoreServices::findLoop();
    return loop ? loop->clock().wallMs() : std::int64_t{0};
  };
  // Made before the commands and the pointer routing, which both hold references to it;
  // disposeScene() lets go of them in the opposite order.
  gestures_ = std::make_unique<BattleFieldGestures>(scene, *this, skin, std::move(field));
  gestures_->obstacles().listenStoneButton(skin);

  std::weak_ptr<QXScene> weakScene = battleScene_;
  QXPrincessPaidUse::Hooks paid;
  // Gives null when the scene has gone, its list is not made yet or the index lies past the last
  // slot.
  paid.slotAt = [weakScene](std::size_t index) -> std::shared_ptr<QXPrincessUI> {
    const auto fight = weakScene.lock();
    if (!fight || !fight->princessUIList()) return nullptr;
    const auto& slots = fight->princessUIList()->slots();
    return index < slots.size() ? slots[index] : nullptr;
  };
  paid.askGold = [](std::int32_t gold, std::function<void()> agree) {
    QXGoldCommonUtil::consumeGold(gold, QXGlobalFunction::goldConsumTips(GoldConsumptionType::PRINCESS_SKILL_CD),
                                  std::move(agree));
  };
  paid.setGold = [this](std::int32_t gold) {
    // The bar learns the new count of paid clearings before the gold changes, so a display
    // refreshed by setGold finds both in step.
    if (commandHooks.setClearCount && princessPaidUse_) commandHooks.setClearCount(princessPaidUse_->usedCount());
    if (setGold) setGold(gold);
  };
  paid.send = [] {
    if (const auto& link = QXSession::nonFightConnectionManager())
      QXSendPackage::send(*link, QXUpwardProtocol::IMMED_USE_PRINCESS, runtime::amf::Value::object({}));
  };
  paid.updatePrincessSkillBtn = [this] {
    if (commandHooks.updatePrincessSkillBtn) commandHooks.updatePrincessSkillBtn();
  };
  const IUserInfoSource* user = IUserInfoSource::current();
  // Without a user source the manor level is taken as 0.
  princessPaidUse_ = std::make_unique<QXPrincessPaidUse>(std::move(paid), moduleFormulas(), user ? user->manorLvl() : 0);
  scene.hooks.onPrincessTap = [this](QXPrincessUI& slot) {
    // Used for the log line only; both kinds of tap go to clickPrincessFigure, which is given the
    // slot and not this flag.
    const bool ready = slot.getPrincess() && slot.getPrincess()->canSkill;
    log(std::string("princess tapped: ") + (ready ? "ready, skill launched" : "cooling, paid clearing offered"));
    if (princessPaidUse_) princessPaidUse_->clickPrincessFigure(slot);
  };
  // The bottom bar's princess slots, with the local player's princesses.
  if (auto* bottom = skin ? dynamic_cast<runtime::display::Group*>(skin->childByName("mc_bottom")) : nullptr)
    if (auto* list = dynamic_cast<runtime::display::Clip*>(bottom->childByName("mc_princessList"))) {
      scene.setPrincessListClip(std::static_pointer_cast<runtime::display::Clip>(list->shared_from_this()));
      scene.updatePrincessList();
    }
  // Built after all the hooks above are filled, since it is handed them here. It also keeps a bare
  // pointer to the paid use and so must be destroyed before it.
  commands_ = std::make_unique<BattleHudCommands>(scene, *gestures_, princessPaidUse_.get(), commandHooks);

  pointer_ = BattleHudCommands::routePointerEvents(*this, *gestures_, *commands_);
}

void QXBattle::makeControlBar() {
  BattleControlBar::Services bar;
  bar.loop = QXCoreServices::findLoop();
  bar.princesses = services_.participants.princesses;
  battleControlBar_ = std::make_unique<BattleControlBar>(std::move(bar));
  // The cast gives null when the battle UI is absent or is not a clip, and the bar is then
  // initialized without a skin.
  battleControlBar_->initialize(QXUiContext::current().stage, std::dynamic_pointer_cast<runtime::display::Clip>(battleUI_));
  // The boss's health bar stays in boss fights only, where readyToBattle() hides it at first.
  if (!BattleSession::isBossFight()) battleControlBar_->removeBossMonsterHp();
  battleControlBar_->showToolBar();
  battleControlBar_->updateToolBar();
  battleControlBar_->showAutoBatchButton();
  battleControlBar_->hideSomeGuideAnimations();
}

// For a fight with a story the order is loading screen, start dialogs, prompt, clock. An online
// fight leaves here, because its clock waits for the server's tick.
void QXBattle::onLoadEnd() {
  if (BattleSession::isOnlineFight()) return;
  // Random fights and replays have no story.
  if (BattleSession::isRandomFight() || QXSession::isBattleReplay()) return playGame();
  showFightDialog();
}

void QXBattle::showFightDialog() {
  // The fight may have been ended while the loading screen was still going away.
  if (QXSession::battleEnd()) return;
  const auto& row = battleAssetLoader_ ? battleAssetLoader_->currentTollgateTemplate : nullptr;
  if (!row) return onDialogEnd();
  std::weak_ptr<Node> self = weak_from_this();
  TollgateStory::showDialogs(row->getStartDialogTemplateList(), [this, self] {
    if (!self.expired() && !removed_) onDialogEnd();
  }, services_.host.openDialog);
}

// Without a prompt the fight starts at once. Otherwise this returns with the clock still standing,
// and playGame() is reached later over the bus.
void QXBattle::onDialogEnd() {
  const auto& row = battleAssetLoader_ ? battleAssetLoader_->currentTollgateTemplate : nullptr;
  auto prompt = row ? TollgateStory::promptOf(*row) : nullptr;
  if (!prompt) return playGame();
  // The battle starts on "battleWarriorInstructClose".
  if (services_.host.openPrompt) services_.host.openPrompt(std::move(prompt));
  else TollgateStory::openPrompt(std::move(prompt));
}

void QXBattle::showEndDialog(std::function<void()> then) {
  const auto& row = battleAssetLoader_ ? battleAssetLoader_->currentTollgateTemplate : nullptr;
  if (!row) {
    // The reward waits for this callback, so it must run even when there are no dialogs to show.
    if (then) then();
    return;
  }
  TollgateStory::showDialogs(row->getEndDialogTemplateList(), std::move(then), services_.host.openDialog);
}

void QXBattle::playGame() {
  // The start can be asked for more than once, by the dialogs' end and by the bus; only the first
  // call gets through. running_ is set before the scene plays, so a call from inside playGame() is
  // turned away as well.
  if (!battleScene_ || running_ || removed_) return;
  running_ = true;
  stamp("start");
  battleScene_->playGame();
  stamp("tick 1");
  log("clock started");
  log("launch " + launchSummary());
  if (services_.host.started) services_.host.started(*this);
}

void QXBattle::fightEnd(bool won) {
  // The routing decides whether this end counts. When it answers false the host is not told, so a
  // refused report does not reach it.
  if (!endRouting_->fightEnd(won, battleScene_)) return;
  if (services_.host.ended) services_.host.ended(won);
}

// The common way out for a bad tollgate, a failed asset chain and an online start that timed out.
// It only reports: taking the module down is left to the host.
void QXBattle::onAssetsFailed(const std::string& why) {
  log("cannot start: " + why);
  if (services_.host.failed) services_.host.failed(why);
}

// The call's value may differ on another client, so nothing may go on from
// it: the simulation stops where it is, announces no end, and the player hears why.
void QXBattle::onFormulaTimeFault(const std::string& why) {
  // A broken formula may be called many times in one tick; the player is told once.
  if (faulted_) return;
  faulted_ = true;
  log("stopped: " + why);
  if (battleScene_) battleScene_->stopFight();
  // Stopping the scene alone would leave the other timers of the fight's clock running.
  QXProxyTimerManager::defaultInstance().setPause(true);
  running_ = false;
  if (battleAssetLoader_) battleAssetLoader_->dispose();
  // Captures copies and not the module, so the message still arrives if the battle is removed
  // before the loop runs it.
  const auto tell = [stopped = services_.host.stopped, why] {
    if (stopped) stopped(why);
  };
  if (runtime::Loop* loop = QXCoreServices::findLoop()) {
    loop->post(tell);
  } else {
    tell();
  }
}

void QXBattle::onRemove() {
  if (removed_) return;
  // Set before anything is torn down, so callbacks set off by the steps below already see the
  // module as removed.
  removed_ = true;
  QXFormulaUtil::setTimeFaultListener({});
  QXModule::onRemove();
  QXProxyTimerManager& clock = QXProxyTimerManager::defaultInstance();
  clock.clearTimer();
  clock.setCurrentFrame(QXProxyTimerManager::BASE_FRAME_RATE);
  QXProxyTimerManager::toolInstance().clearTimer();
  QXSession::fightLoaderContext() = nullptr;
  // These flags belong to the session and outlive the module; left as they are, the next battle
  // would start as online, random or a replay.
  BattleSession::isOnlineFight() = false;
  BattleSession::isRandomFight() = false;
  QXSession::isBattleReplay() = false;
  QXSession::isNewPlayer() = false;
  BattleSession::currentTollgate() = 1;
  if (BitmapClipManager* cache = BitmapClipManager::instance()) cache->dispose();
  // A fight may run under another user's id, so the real one is put back for the screens that
  // follow.
  QXSession::localUserID() = QXSession::realLocalUserID();
  // The online start and the repair go before the scene they work on, so that neither can act on
  // it while it is being disposed.
  onlineStart_.reset();
  repair_.reset();
  if (services_.guide) services_.guide->destroy();
  disposeScene();
  if (battleAssetLoader_) {
    // Emptied first, so that disposing the loader cannot report a completion or a failure to this
    // module.
    battleAssetLoader_->onComplete = nullptr;
    battleAssetLoader_->onFailed = nullptr;
    battleAssetLoader_->dispose();
  }
  battleAssetLoader_.reset();
  // Closed late, so keys executed during the teardown still reach their functions; those that
  // could start or repair a fight turn back on removed_.
  keys_.close();
  if (services_.participants.warriors) services_.participants.warriors->removeAll();
  if (services_.participants.princesses) services_.participants.princesses->removeAll();
  if (services_.host.removeAllSounds) services_.host.removeAllSounds();
  loaderContext_.clear();
  running_ = false;
  log("removed");
}

// What belongs to one scene: its input, HUD link, paid princess use, control
// bar and the module's children; the scene disposes its own objects.
void QXBattle::disposeScene() {
  // The users of the scene go first and the scene after them: the HUD link, pointer routing,
  // commands and gestures all hold on to it or to each other.
  hudLink_.reset();
  pointer_.clear();
  if (gestures_) gestures_->dispose();
  commands_.reset();
  gestures_.reset();
  // Comes after commands_, which holds a bare pointer to it.
  princessPaidUse_.reset();
  if (battleScene_) battleScene_->dispose();
  if (battleControlBar_) battleControlBar_->dispose();
  battleControlBar_.reset();
  battleScene_.reset();
  battleUI_.reset();
  mapPicture_.reset();
  // Dropping the member alone would leave the layer on the display list, which also owns it.
  if (childrenAboveUI_ && childrenAboveUI_->parent()) childrenAboveUI_->parent()->removeChild(*childrenAboveUI_);
  childrenAboveUI_.reset();
}

void QXBattle::askRepair() {
  // A replay plays a recorded fight again as it went, late records too.
  if (repairAsked_ || (repair_ && repair_->repairing()) || QXSession::isBattleReplay()) return;
  runtime::Loop* loop = QXCoreServices::findLoop();
  if (!loop) return;
  repairAsked_ = true;
  std::weak_ptr<Node> self = weak_from_this();
  // After the tick that found the record, between two ticks.
  loop->post([this, self] {
    if (self.expired() || removed_) return;
    // Cleared before the key is executed, so a record that comes late after this repair can ask
    // for another one.
    repairAsked_ = false;
    QXFunctionManager::instance().executeFunction(QXGlobaldef::REPAIR_BATTLE);
  });
}

void QXBattle::repairBattle() {
  if (removed_ || !running_ || faulted_ || !battleScene_) return log("repair: refused: no battle running");
  // Made on the first repair and used again for later ones. Its hooks read the members when they
  // are called, so they work on whichever scene is current.
  if (!repair_) {
    BattleRepair::Hooks hooks;
    hooks.rebuildScene = [this] {
      showRepairCover(true);  // the snapshot of the battle as it stood
      // The scene's end lets go of the fight's generator; the new scene draws from it again.
      const std::shared_ptr<QXRandomSeed> seed = QXSession::fightRandomSeed();
      // Outside the fight's own course: what the player paid, and the boxes the device drew.
      std::optional<QXPrincessPaidUse::Carried> paid;
      // Read now, because disposeScene() destroys the paid use and the old scene that hold these
      // values.
      if (princessPaidUse_) paid = princessPaidUse_->carried();
      std::vector<int> boxKinds = battleScene_ ? battleScene_->boxKinds() : std::vector<int>{};
      disposeScene();
      // Clears whatever is still attached, so the rebuilt scene, HUD and top layer are added in
      // the right order again.
      removeChildren();
      // Must be back before initBattleScene(), which hands the session's generator to the new
      // scene.
      QXSession::fightRandomSeed() = seed;
      initBattleScene();
      if (battleScene_) battleScene_->keepBoxKinds(std::move(boxKinds));
      if (paid && princessPaidUse_) {
        // The new control bar starts its own count, so the carried one is written to it. If the
        // player had paid for 2 clearings, both the bar and the paid use go on from 2.
        if (commandHooks.setClearCount) commandHooks.setClearCount(paid->usedCount);
        princessPaidUse_->carryOn(*paid);
      }
      return battleScene_;
    };
    hooks.showBattle = [this](bool shown) {
      if (battleScene_) battleScene_->setVisible(shown);
      if (battleUI_) battleUI_->setVisible(shown);
      if (shown) {
        showRepairCover(false);
      } else if (repairCover_) {
        // Added again after the rebuild removed all children, which also puts it above the new
        // scene and HUD.
        addChild(repairCover_);
      }
    };
    std::weak_ptr<Node> self = weak_from_this();
    hooks.reached = [this, self] {
      runtime::Loop* loop = QXCoreServices::findLoop();
      const auto done = [this, self] {
        if (!self.expired() && !removed_) QXFunctionManager::instance().executeFunction(QXGlobaldef::REPAIR_BATTLE_COMPLETE);
      };
      if (loop) {
        // Posted so that the completion runs after the repair's own call has returned, not inside
        // it. Without a loop it runs directly.
        loop->post(done);
      } else {
        done();
      }
    };
    repair_ = std::make_unique<BattleRepair>(std::move(hooks));
  }
  repair_->begin(battleScene_, BattleSession::isOnlineFight());
}

void QXBattle::repairBattleComplete() {
  if (repair_) repair_->complete();
}

// Made once: a picture of the battle as it stood (when a renderer draws) under
// the repair panel of the battle's movies.
void QXBattle::showRepairCover(bool shown) {
  if (!shown) {
    // The cover is only detached; the member keeps it for the next repair.
    if (repairCover_ && repairCover_->parent()) repairCover_->parent()->removeChild(*repairCover_);
    return;
  }
  if (!repairCover_) {
    repairCover_ = std::make_shared<runtime::display::Group>();
    repairCover_->setName("battleRepairPanel");
    snapshot_ = std::make_shared<runtime::display::BitmapView>();
    repairCover_->addChild(snapshot_);
    if (services_.host.makeObject) {
      if (auto panel = services_.host.makeObject("battleRepairPanel.BattleRepair")) repairCover_->addChild(panel);
    }
  }
  // The picture is drawn anew at each repair, from the module with the old scene still in place.
  // The cover is not in it, as this method does not attach it; showBattle does that later.
  if (BitmapClipManager::rasterising()) {
    auto picture = runtime::render::createPixmap(800, 480, 0xFF111111);
    runtime::render::Renderer().draw(*this, *picture, runtime::display::Matrix{}, runtime::render::Quality::Low);
    snapshot_->setPixmap(std::move(picture));
  }
}
