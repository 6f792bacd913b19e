#pragma once
// The base of the objects a skill leaves on the battle map for a while (fire
// circle, horse, barricade, combustion bomb, foam, rolling ball, cat litter,
// catnip). A summons belongs to its caster's user id, takes its pictures from
// the child clips of one asset ("creating", "skill", "explode", "m_tr",
// "m_br"; shared by every summons of the asset), stands on a begin cell, may
// walk from cell to cell (QXCellWalk), lives for `lastTime` ms on the battle
// clock and works in periodic settlements. All damage goes through its
// attacker. It takes no pointer input.
//
// Order of a life: the creator sets it up, then `endCreate` (the standard
// start: the creation clip, placed on its cell, on its layer). At the
// creation clip's last frame the life timer starts and `onCreateComplete`
// runs, where a subclass starts its stand clip, settlements or walk. At the
// end of its life `onTimeOver` runs, then `dispose`. An asset without a
// creation clip counts as created at once (nothing would ever end it).
//
// Timing is in battle ticks: ms become ceil(ms x 25 / 1000) ticks (500 ms ->
// 13, 40 and 2 ms -> 1). A settlement runs at once when its timer starts and
// then every period. A life of 0 ms or less starts no life timer.
//
// Lifetimes: the battle context holds every summons between `endCreate` and
// `dispose`, so a summons on no layer still runs, and nothing outlives the
// battle. Timers and clip scripts hold it weakly; `dispose` may run inside
// one of its own timers (it is released at the end of the event).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXAttacker.h"
#include "battle/skills/summons/QXCellWalk.h"

class BaseAnimation;
class QXGrid;
class QXProxyTimer;
class QXProxyTimerManager;

class QXSummons : public QXSceneObject {
 public:
  static inline const std::string CREATING = "creating";
  static inline const std::string SKILL = "skill";
  static inline const std::string EXPLODE = "explode";
  static inline const std::string M_TR = "m_tr";
  static inline const std::string M_BR = "m_br";
  static inline const std::string CREATE_COMPLETE_FRAME_NAME = "frame_createComplete";
  static constexpr std::int32_t SKILL_SETTLEMENT_TIME = 500;
  static constexpr double MAP_PADDING_TOP = 150;
  static constexpr double HALF_GRID_HEIGHT = 12;

  using SceneObjectList = std::vector<std::shared_ptr<QXSceneObject>>;

  // The position of an object whose reference point is `reference` that
  // puts that point on the cell's centre: (scene width / 2, 150 + 12) plus
  // the cell's layout point, less the reference.
  static runtime::display::Point pointOnCell(const QXGrid& cell, runtime::display::Point reference);

  // The asset's clip set comes from the battle's clip cache (none: no pictures).
  QXSummons(std::string userID, const std::string& assetName);
  ~QXSummons() override;

  const std::string userID;

  void setBeginGrid(std::shared_ptr<QXGrid> cell) { beginGrid_ = std::move(cell); }
  const std::shared_ptr<QXGrid>& getBeginGrid() const { return beginGrid_; }
  void setMoveSpeed(std::int32_t pixelsPerSecond) { speed_ = pixelsPerSecond; }
  std::int32_t getMoveSpeed() const { return speed_; }
  void setLastTime(std::int32_t ms) { lastTime_ = ms; }
  double getLastTime() const { return lastTime_; }
  void setLayerType(int kind) { layerType_ = kind; }
  int getLayerType() const { return layerType_; }
  void setAttacker(std::shared_ptr<QXAttacker> attacker) { attacker_ = std::move(attacker); }
  const std::shared_ptr<QXAttacker>& getAttacker() const { return attacker_; }

  virtual void endCreate();
  // A new length for the running life timer, counted from its start.
  void changeLastTime(std::int32_t ms);
  void dispose() override;
  // One walking step, then the body's frame (only while walking).
  void update(int tick) override;

  bool isWalking() const { return walking_; }
  const std::string& currentAnimationName() const { return currentAnimationName_; }
  int currentAnimationType() const { return currentAnimationType_; }
  bool lifeTimerRunning() const;
  bool settlementTimerRunning() const;

 protected:
  virtual void onSettlementTimer() {}
  virtual void playAnmation();
  virtual std::shared_ptr<QXGrid> getNextGrid() { return nullptr; }
  const std::shared_ptr<BitmapClip>& getCurrentMovie() override;
  virtual void playCreatingAnimation();
  virtual void onCreateComplete() {}
  virtual void onTimeOver() {}

  void startSettlementTimer(double ms);
  void destroySettlementTimer();
  void startLastTimeToolTimer();
  void destroyLastTimeTimer();
  void playStandAnimation();
  void playExplodeAnimation(QXSceneObject& monster);
  void locateToGrid();
  // The position that puts the reference point on the cell's centre.
  runtime::display::Point getPointByGrid(const QXGrid& cell);
  const std::shared_ptr<QXGrid>& getCurrentGrid() const { return walk_.currentCell(); }
  void addToStage();
  void removeFromStage();
  void startMove();
  // Whether `endCreate` ran; the battle holds the summons from then on.
  void keepInBattle();

  // A child clip of the asset, or null.
  std::shared_ptr<BitmapClip> clip(const std::string& name) const;
  // The active monsters within `range` of a point (inclusive), in the scene's order.
  static SceneObjectList monstersInRange(runtime::display::Point point, double range);
  static int currentTick();
  // The creation clip while it plays.
  const std::shared_ptr<BaseAnimation>& creatingAnimation() const { return creating_; }
  // The end of the creation clip: once.
  void completeCreation();

  std::string currentAnimationName_ = SKILL;
  int currentAnimationType_ = 0;

 private:
  std::shared_ptr<BaseAnimation> placed(const std::shared_ptr<BitmapClip>& clip);
  void chooseDirection(double dx, double dy);

  std::shared_ptr<QXGrid> beginGrid_;
  std::int32_t speed_ = 0;
  double lastTime_ = 1;
  std::shared_ptr<QXAttacker> attacker_;
  int layerType_ = 4;
  bool canPlayCreatAnimation_ = true;
  bool created_ = false;
  bool onStage_ = false;
  bool kept_ = false;
  bool walking_ = false;
  QXProxyTimerManager* walkClock_ = nullptr;  // the clock it walks on, while it walks
  std::unique_ptr<QXProxyTimer> lastTimeTimer_;
  std::unique_ptr<QXProxyTimer> settlementTimer_;
  std::shared_ptr<BaseAnimation> creating_;
  std::shared_ptr<BaseAnimation> stand_;
  std::shared_ptr<BitmapClip> bodyClip_;
  std::shared_ptr<BitmapClip> walkClip_;
  QXCellWalk walk_;
};
