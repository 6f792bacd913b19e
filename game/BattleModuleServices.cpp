/*
 * Connects the battle to the running program by filling two tables of callbacks: one that loads
 * assets, and one that lets the battle act on its host. Asset requests go out through the loop,
 * the class loader or the sound loader, and come back through a done or failed callback. Host
 * callbacks reach the main program through a weak pointer and look up the shared registry, session
 * and sound objects when called. The callbacks that capture the loop hold it by reference, so it
 * must outlive both tables.
 */
#include "game/BattleModuleServices.h"

#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/module/ExitBattleManager.h"
#include "battle/objects/BitmapClip.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneParams.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXRuntimeRandom.h"
#include "core/QXSession.h"
#include "core/QXSoundManager.h"
#include "core/SoundController.h"
#include "core/SoundLoader.h"
#include "data/QXFormulaUtil.h"
#include "game/Main.h"
#include "game/QXSingletionManager.h"
#include "launcher/QXAppFile.h"
#include "launcher/QXAssetClassLoader.h"
#include "launcher/QXLoadConfig.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/render/Image.h"
#include "ui/QXAlert.h"
#include "ui/QXComponentClasses.h"

namespace {

using Done = BattleAssetsLoader::Done;
using Failed = BattleAssetsLoader::Failed;

// The file of an address: its "?ver=" query is not part of the name.
std::string pathOf(const std::string& address) { return address.substr(0, address.find('?')); }

// Reads one file and answers through done or failed. The QXAppFile has no owner outside its own
// callbacks, so both of them must call release, or the reader would hold itself forever.
void readFile(runtime::Loop& loop, const std::string& address, std::function<void(std::string)> done, Failed failed) {
  if (!QXAppFile::available()) {
    // Posted rather than called, so the caller gets the failure after readFile has returned, not
    // in the middle of its own call.
    loop.post([failed, address] { failed("no file access for " + address); });
    return;
  }
  // The reader keeps itself until its one answer, then goes at the end of that event.
  auto file = std::make_shared<QXAppFile>(loop);
  // The callbacks stored in the file hold keep, and keep holds the file: a deliberate circle that
  // keeps the reader alive while it loads. Emptying *keep breaks it.
  auto keep = std::make_shared<std::shared_ptr<QXAppFile>>(file);
  QXAppFile* reader = file.get();
  // Runs inside the reader's own callback, so the reader is handed to the loop instead of being
  // destroyed here. A second call finds *keep empty and does nothing.
  const auto release = [&loop, keep] {
    if (*keep) loop.deferRelease(std::move(*keep));
  };
  file->onComplete = [reader, release, done, failed] {
    // The bytes are copied out before release gives the reader up. A file without data and a file
    // of length zero both end as "missing or empty".
    const std::string bytes = reader->data.value_or("");
    release();
    if (bytes.empty()) return failed("missing or empty");
    done(bytes);
  };
  file->onIOError = [release, failed](const std::string& why) {
    release();
    failed(why);
  };
  // "a/b.txt?ver=3" is read as "a/b.txt"; an address without a question mark is used whole.
  file->load(pathOf(address));
}

// The hurt clips of the princesses' active skills, drawn ahead one after
// another, from the end of the list (BitmapClip draws a frame per tool tick).
struct HurtClipRender : std::enable_shared_from_this<HurtClipRender> {
  std::vector<std::shared_ptr<BitmapClip>> clips;
  Done done;
  // Draws one clip and comes back here when it is done; the call that finds the list empty reports
  // the end. An object must be owned by a shared_ptr before this is called, because of
  // shared_from_this.
  void next() {
    if (clips.empty()) return done();
    const auto clip = clips.back();
    clips.pop_back();
    // The callback holds the render, which has no other owner once renderHurtClips has returned.
    auto self = shared_from_this();
    clip->cacheBitmapData([self] { self->next(); }, QXGlobalFunction::getGameQualityScaleValue());
  }
};

// Gathers the clips first and draws them afterwards. A skill without a usable clip is passed over,
// so the battle still loads, only without that clip drawn ahead.
void renderHurtClips(const std::vector<std::int32_t>& skillIds, Done done) {
  auto render = std::make_shared<HurtClipRender>();
  render->done = std::move(done);
  BitmapClipManager* cache = BitmapClipManager::instance();
  for (const std::int32_t id : skillIds) {
    if (!cache) break;
    const std::string asset = "princess_skill_" + std::to_string(id);
    try {
      const auto bucket = cache->createManyByDefinition(asset);
      const auto hurt = bucket ? bucket->find("mc_hurtAnimation") : bucket->end();
      if (bucket && hurt != bucket->end() && hurt->second && hurt->second->hasPoint("mc_logic_cache"))
        render->clips.push_back(hurt->second);
    } catch (const std::exception& e) {
      // Caught per skill: one bad asset is logged and the remaining ids are still tried.
      runtime::trace(runtime::LogLevel::Warn, "[BattleAssetsLoader]no hurt clip of " + asset + ": " + e.what());
    }
  }
  // With no clips gathered, or no clip manager, this calls done at once, before renderHurtClips
  // returns.
  render->next();
}

// Ties the loader to its completion subscription, so that both last until the sounds are in.
struct BattleSounds {
  std::shared_ptr<SoundLoader> loader = std::make_shared<SoundLoader>();
  runtime::Subscription complete;
};

}  // namespace

BattleAssetsLoader::Services BattleModuleServices::assets(runtime::Loop& loop) {
  BattleAssetsLoader::Services s;
  s.loadFormula = [](double version, Done done, Failed failed) {
    QXFormulaUtil::loadFormula(version, std::move(done), std::move(failed));
  };
  s.readText = [&loop](const std::string& address, std::function<void(std::string)> done, Failed failed) {
    readFile(loop, address, std::move(done), std::move(failed));
  };
  s.loadPicture = [&loop](const std::string& address, std::function<void(runtime::display::PixmapHandle)> done,
                          Failed failed) {
    readFile(
        loop, address,
        [done, failed](const std::string& bytes) {
          // Bytes that arrive but cannot be decoded take the same failed path as a missing file.
          auto picture = runtime::render::pixmapFromImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
          if (!picture) return failed("not a picture");
          done(std::move(picture));
        },
        failed);
  };
  s.loadMovies = [](const std::vector<std::string>& addresses, Done done, Failed failed) {
    // The classes go into the fight's loader context, the one host.makeObject looks in, so a movie
    // has to be loaded before its objects can be made.
    QXAssetClassLoader::loadArray(addresses, std::move(done), QXSession::fightLoaderContext(),
                                  [failed](const std::string& address) { failed(address + " did not load"); });
  };
  s.renderHurtClips = renderHurtClips;
  s.loadSounds = [](const std::vector<BattleAssetsLoader::Sound>& sounds, Done done) {
    auto pending = std::make_shared<BattleSounds>();
    std::vector<SoundLoader::Entry> entries;
    for (const auto& sound : sounds) entries.push_back({sound.id, sound.address});
    // Subscribed before loadSounds starts, so a completion that comes at once is not missed. The
    // handler holds pending, which keeps the loader alive after this function returns.
    pending->complete = pending->loader->onAllSndLoadComplete([pending, done] {
      done();
      // The loader is still calling this handler, so its release is put off through the loop; only
      // then is the subscription dropped.
      QXCoreServices::loop().deferRelease(pending);
      pending->complete.reset();
    });
    pending->loader->loadSounds(entries);
  };
  s.hasSound = [](std::string_view id) { return SoundController::getInstance().getSound(std::string(id)) != nullptr; };
  s.playSound = [](std::string_view id, int loops) {
    if (QXSingletionManager* registry = QXSingletionManager::instance())
      registry->soundManager->play(std::string(id), QXSoundManager::BATTLE_SCENE, loops);
  };
  s.stopMainSceneSounds = [] {
    if (QXSingletionManager* registry = QXSingletionManager::instance()) {
      registry->soundManager->stop(std::string(QXGlobaldef::MAIN_SCENE_MUSIC));
      registry->soundManager->cleanSnds(QXSoundManager::MAIN_SCENE);
    }
  };
  s.addDecorators = [] {
    if (const auto& scene = QXSession::currentScene()) scene->addDecorators();
  };
  s.random = [] {
    // A fixed seed, when one is set, replaces the random value, so an offline battle can be
    // repeated.
    if (const auto& fixed = BattleSession::fixedOfflineSeed()) return *fixed;
    return QXRuntimeRandom::random();
  };
  s.now = [&loop] { return loop.nowMs(); };
  return s;
}

// Builds the services for one battle. Without a registry the participants and the guide keep their
// defaults; with one they are plain pointers into it, so the registry must outlast their use.
QXBattle::Services BattleModuleServices::make(const std::shared_ptr<Main>& main, runtime::Loop& loop) {
  QXBattle::Services services;
  services.assets = assets(loop);
  if (QXSingletionManager* registry = QXSingletionManager::instance()) {
    services.participants = {registry->fightDataManager.get(), registry->battleWarriorInfoManager.get(),
                             registry->fightPrincessInfoManager.get()};
    services.guide = registry->battleGuideManager.get();
  }
  // Weak, so the services do not keep Main alive. Once Main is gone these callbacks do nothing,
  // and the done given to removeFightLoading is then not called.
  std::weak_ptr<Main> weak = main;
  QXBattle::Host& host = services.host;
  host.removeFightLoading = [weak](std::function<void()> done) {
    if (auto m = weak.lock()) m->removeFightLoading(std::move(done));
  };
  host.setFightLoadMsg = [weak](const std::string& text) {
    if (auto m = weak.lock()) m->setFightLoadMsg(text);
  };
  // The player hears why the battle cannot start and goes back to the main scene.
  host.failed = [weak](const std::string& why) {
    runtime::trace(runtime::LogLevel::Info, "[startup]battle failed " + why);
    auto m = weak.lock();
    if (!m) return;
    // The alert waits until the loading screen is gone. Main may disappear before the player
    // answers, so the inner callback locks it again.
    m->removeFightLoading([weak] {
      QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXCoreServices::localMessage("cozyPrompt"),
                             QXCoreServices::localMessage("battleLoadFailed"), [weak](int) {
                               if (auto entry = weak.lock()) entry->toMainUIModule();
                             });
    });
  };
  // A fault stopped the battle where it stood: the player hears why and goes back, with no result sent.
  host.stopped = [weak](const std::string& why) {
    runtime::trace(runtime::LogLevel::Info, "[startup]battle stopped " + why);
    if (!weak.lock()) return;
    QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXCoreServices::localMessage("cozyPrompt"),
                           QXCoreServices::localMessage("battleFormulaFault"), [weak](int) {
                             if (auto entry = weak.lock()) entry->toMainUIModule();
                           });
  };
  host.ended = [](bool won) {
    runtime::trace(runtime::LogLevel::Info, std::string("[startup]battle end ") + (won ? "won" : "lost"));
  };
  // The end panels come from the screen registry; a panel whose class this
  // program lacks cannot open, and the routing then takes its own way out.
  host.openScreen = [](const std::string& id, const std::string& className) {
    if (QXComponentClasses::instance().find(className) == nullptr) return false;
    QXCoreServices::ui().openComponent(id, className, runtime::amf::Value::null(), true, "parent");
    return true;
  };
  // Without the defeat review the player hears of the defeat and leaves by
  // the defeat's own exit.
  host.noLoseReview = [] {
    QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXCoreServices::localMessage("cozyPrompt"),
                           QXCoreServices::localMessage("battleLost"), [](int) {
                             QXFunctionManager::instance().executeFunction(ExitBattleManager::EXIT_TYPE_LOSE_AND_EXIT);
                           });
  };
  host.makeObject = [](std::string_view className) {
    return QXAssetClassLoader::getObject(QXSession::fightLoaderContext(), className);
  };
  host.fillParams = [](QXScene::Params& params) {
    if (const auto& config = QXSession::xmlConfig()) {
      // A delay of 0 or less leaves the value params already had. The two numbers after it are
      // taken as they come, 0 included, and the two show flags are on only for exactly 1.
      if (const int delay = config->getConfigInfoByUrl("battleBeginDelay").toInt(); delay > 0)
        params.battleBeginDelay = delay;
      params.fightOverImmediate = config->getConfigInfoByUrl("fightOverImmediate").toInt();
      params.maxLossMonsterNum = config->getConfigInfoByUrl("maxLossMonsterNum").toInt();
      params.fightInputs.showMonsterHurt = config->getConfigInfoByUrl("showMonsterHurt").toInt() == 1;
      params.fightInputs.showMonsterHP = config->getConfigInfoByUrl("showMonsterHP").toInt() == 1;
    }
    // With no current platform this is false.
    params.isTestPlatform = QXSession::currentPlatform() && QXSession::currentPlatform()->isTestPlatform();
    // Looked up when the params are filled, not when the services are made, so the manor level and
    // boss counts are those of that moment.
    if (QXSingletionManager* registry = QXSingletionManager::instance()) {
      params.fightInputs.manorLevel = registry->userInfoManager->userInfo().manorLvl;
      const BossFightInfo& boss = registry->beatBossInfoManager->fightInfo;
      params.fightInputs.bossManorLvlAvg = boss.manorLvlAvg;
      params.fightInputs.bossBattleCount = boss.battleCount;
      params.fightInputs.bossInspireCount = boss.inspireCount;
    }
  };
  host.started = [](QXBattle&) { runtime::trace(runtime::LogLevel::Info, "[startup]battle tick 1"); };
  host.removeAllSounds = [] { SoundController::getInstance().removeAllSounds(); };
  return services;
}
