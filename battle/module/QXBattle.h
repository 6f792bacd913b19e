#pragma once
// The battle module ("battle"): lives for exactly one battle. The switcher
// makes it once its bundle has loaded; `preInit` then prepares the battle
// state, registers the module's ten bus keys, starts the asset chain and asks
// for the fight data (an online fight already holds it). When the chain
// announces its end the scene is built (`readyToBattle`), the loading screen
// is run to its end and the battle clock starts (`playGame`): at once for a
// random fight or a replay, after the tollgate's start dialogs and warrior
// prompt otherwise, at the server's start tick online. Each scene gets its
// control bar over the HUD skin (`controlBar`), disposed with the module.
// A battle repair ("onRepairBattle") builds the scene, its HUD and input
// again and fast-forwards it behind a cover (BattleRepair); an online fight
// asks for one when a record is found after its tick.
// `onRemove` undoes all of it: clocks cleared and back to 25 a second,
// session flags false, `currentTollgate` 1, the clip cache empty, the
// keys removed, the participants' warriors and princesses forgotten.
//
// While it is open the battle's movies load into its own loader context, a
// class space over the program's, so battle classes go with the module.
// A step of the chain that fails ends in a message the player sees and a way
// back to the main scene (Host::failed), never in a loading screen that holds.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/module/BattleAssetsLoader.h"
#include "battle/module/BattleHudCommands.h"
#include "battle/module/TollgateStory.h"
#include "core/QXFunctionScope.h"
#include "core/QXModule.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/BitmapView.h"

class BattleFieldGestures;
class QXScene;
struct QXSceneParams;
class BattleEndRouting;
class BattleControlBar;
class BattleHudLink;
class QXTollgateTemplate;
class QXBattleGuideManager;
class OnlineFightStart;
class QXPrincessPaidUse;
class BattleRepair;

class QXBattle : public QXModule {
 public:
  // What the module asks of the entry application and the program around it.
  struct Host {
    // Runs the loading screen to 100 and then calls the function (Main.removeFightLoading).
    std::function<void(std::function<void()>)> removeFightLoading;
    std::function<void(const std::string&)> setFightLoadMsg;
    // A step of the battle's start failed: the player is told and taken back.
    std::function<void(const std::string& why)> failed;
    // The battle ended (the end panels of the kind of fight take over).
    std::function<void(bool won)> ended;
    // The battle stopped on a fault (a formula stopped by wall time, whose
    // value another client may have had): no end, no result; the player is
    // told and taken back. Called after the event the fault came in.
    std::function<void(const std::string& why)> stopped;
    // The end routing's ways out of the battle (BattleEndRouting::Hooks);
    // unset hooks take the program's own ways.
    std::function<void(const QXTollgateTemplate& row, std::function<void()> done)> playEndDialogs;
    std::function<bool(const std::string& id, const std::string& className)> openScreen;
    std::function<void()> noLoseReview;
    // A new object of a class of the battle's movies, or null.
    std::function<std::shared_ptr<runtime::display::Node>(std::string_view className)> makeObject;
    // The configuration entries and platform facts of the scene's parameters.
    std::function<void(QXSceneParams&)> fillParams;
    // The scene has been built and initialised (the HUD and the input hook in here).
    std::function<void(QXBattle&)> sceneReady;
    // Stops and unregisters every sound (at removal).
    std::function<void()> removeAllSounds;
    // The battle clock has started.
    std::function<void(QXBattle&)> started;
    // The story screens (the real dialog and warrior prompt when unset).
    TollgateStory::OpenDialog openDialog;
    TollgateStory::OpenPrompt openPrompt;
  };
  struct Services {
    BattleAssetsLoader::Services assets;
    BattleAssetsLoader::Participants participants;
    Host host;
    // The battle tutorial (the registry's, for the whole run): shown and told by the scene, destroyed at removal.
    QXBattleGuideManager* guide = nullptr;
  };
  // The ten keys the module holds while it is open.
  static constexpr const char* BUS_KEYS[] = {
      "recvFightInfoComplete", "battleEnd",         "31008",        "onRepairBattle",
      "onRepairBattleComplete", "battleWarriorInstructClose", "monsterDescriptionClose",
      "onRecvTreasureInfo",     "20148",             "bossForceEnd"};

  explicit QXBattle(Services services);
  ~QXBattle() override;

  // Start: run once right after the module is made (before it is shown).
  void preInit();
  void onRemove() override;

  // The parts a test or the HUD reads.
  const std::shared_ptr<QXScene>& battleScene() const { return battleScene_; }
  const std::shared_ptr<runtime::display::Node>& battleUI() const { return battleUI_; }
  BattleAssetsLoader* battleAssetLoader() const { return battleAssetLoader_.get(); }
  // The control bar of the scene in force (null before the scene and after removal).
  BattleControlBar* controlBar() const { return battleControlBar_.get(); }
  // The tollgate's end dialogs after a won battle, then `then` (at once when
  // there are none, or once the player has passed the last line).
  void showEndDialog(std::function<void()> then);
  bool running() const { return running_; }
  const BattleEndRouting* endRouting() const { return endRouting_.get(); }
  // From the module's start to the battle's first tick: each stage and when
  // it began (the services' clock), "start" first and "tick 1" last.
  const std::vector<std::pair<std::string, std::int64_t>>& launchTimes() const { return launch_; }
  // "<total> ms: <stage> <ms>, ..." of launchTimes.
  std::string launchSummary() const;
  runtime::assets::ClassSpace& loaderContext() { return loaderContext_; }
  // The battle tutorial the input reports to (excuteBattleGuide, hideStrongGuide); may be null.
  QXBattleGuideManager* battleGuide() const { return services_.guide; }

  // The field's pointer input and the skin's commands, from the scene's
  // building until removal (null before and after).
  BattleFieldGestures* gestures() const { return gestures_.get(); }
  BattleHudCommands* commands() const { return commands_.get(); }
  QXPrincessPaidUse* princessPaidUse() const { return princessPaidUse_.get(); }
  // The battle repair ("onRepairBattle" / "onRepairBattleComplete"). An online
  // fight asks for one itself when a record is found after its tick.
  const BattleRepair* repair() const { return repair_.get(); }
  // The cover over the battle while it is repaired (null until the first repair).
  const std::shared_ptr<runtime::display::Group>& repairCover() const { return repairCover_; }
  // What the input needs of the battle's other parts (the control bar, the
  // tutorial, the program's screens); read when the scene is built.
  BattleHudCommands::Hooks commandHooks;
  // The player's gold as the server now has it (after a paid princess use).
  std::function<void(std::int32_t gold)> setGold;

 private:
  void readyToBattle();
  void initBattleScene();
  void makeControlBar();
  void onLoadEnd();
  void showFightDialog();
  void onDialogEnd();
  void playGame();
  void fightEnd(bool won);
  void onAssetsFailed(const std::string& why);
  void onFormulaTimeFault(const std::string& why);
  void registerKeys();
  void stamp(std::string stage);
  std::int32_t firstBatchIndex() const;
  void initInput();
  void disposeScene();
  void repairBattle();
  void repairBattleComplete();
  void askRepair();
  void showRepairCover(bool shown);

  Services services_;
  runtime::assets::ClassSpace loaderContext_;
  std::shared_ptr<BattleAssetsLoader> battleAssetLoader_;
  std::shared_ptr<QXScene> battleScene_;
  std::shared_ptr<runtime::display::Node> battleUI_;
  std::shared_ptr<runtime::display::Node> mapPicture_;
  // Over the HUD: the princess cut-scenes cover the skin's controls too.
  std::shared_ptr<runtime::display::Group> childrenAboveUI_;
  std::unique_ptr<OnlineFightStart> onlineStart_;
  std::unique_ptr<BattleHudLink> hudLink_;
  std::unique_ptr<QXPrincessPaidUse> princessPaidUse_;
  std::unique_ptr<BattleFieldGestures> gestures_;
  std::unique_ptr<BattleHudCommands> commands_;
  std::vector<runtime::Subscription> pointer_;
  std::unique_ptr<BattleEndRouting> endRouting_;
  std::unique_ptr<BattleControlBar> battleControlBar_;
  std::unique_ptr<BattleRepair> repair_;
  std::shared_ptr<runtime::display::Group> repairCover_;
  std::shared_ptr<runtime::display::BitmapView> snapshot_;
  bool repairAsked_ = false;
  QXFunctionScope keys_;
  std::vector<std::pair<std::string, std::int64_t>> launch_;
  bool running_ = false;
  bool removed_ = false;
  bool faulted_ = false;
};
