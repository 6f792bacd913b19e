#pragma once
// A projectile: flies from its launch point to one target at a speed in
// pixels per second of battle time, turned to face it, and on arrival makes
// its attacker deal the damage, calls its arrival listener and shows its
// explosion on the target. Its clips are the children of the asset prefix +
// source id ("bullet" while flying, "explode" on arrival, renamable); the
// flight clip's "mc_activePoint" is its tip.
//
// The flight is computed in whole pixels per axis from battle ticks alone
// (40 ms each): it never moves on its first update; the wanted total of an
// axis is int(D * extent / length + 1) for D travelled so far, capped at the
// extent, and the bullet arrives when both axes reach their extents. A target
// that moves is followed; one that dies is flown to its last centre and then
// takes nothing.
//
// Lifetimes: `shoot` registers the bullet with the battle (`addBullet`); on
// arrival it is ended, killed (`removeBullet`) and disposed inside its own
// update. It holds its target until it is gone and drops the attacker after
// arrival. A bullet whose target was inactive at `shoot` is never registered.
// An attacker that is a battle object (a tower) is watched: disposed it still
// deals the damage, destroyed it deals none.
//
// Reuse: a bullet from `make` goes, when its last holder lets it go, into its
// battle's pool (QXTowerBattle::bulletPool) instead of the heap, and the next
// `make` of that battle starts it again, in exactly the state of a new one,
// with its display nodes and the room of its lists. Holders of its old life
// see it gone as they would a destroyed one: their weak pointers stay expired.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXTowerBattle.h"
#include "battle/scene/WholeDegreeHeading.h"

class QXBullet;

// Everything a bullet keeps of its own, as a new one has it: one piece, so
// that a reused bullet starts from exactly that and nothing stays behind.
struct QXBulletState {
  using Listener = std::function<void(QXBullet&, QXSceneObject&)>;
  static inline const std::string DEFAULT_SHOOT_ANIMATION = "bullet";
  static inline const std::string DEFAULT_EXPLODE_ANIMATION = "explode";

  // Members that hold others are released last declared first, as ever:
  // the listener, the target, the attacker, the battle.
  std::shared_ptr<QXTowerBattle> battle_;
  QXAttacker* attacker_ = nullptr;
  std::weak_ptr<runtime::display::Node> attackerNode_;
  bool watchesAttacker_ = false;
  std::int32_t sourceID_ = 0;
  // What every update of a flight reads, side by side (three cache lines).
  std::shared_ptr<QXSceneObject> target_;
  double speed_ = 0;
  runtime::display::Point launch_, travelled_;
  // The tip's offset from the origin as the bullet is turned to heading_.
  runtime::display::Point turnedTip_;
  std::int32_t heading_ = 0;
  int firstTick_ = 0;
  WholeDegreeHeading headingOfAim_;
  // The player's name serial while the flight clip is the current one.
  unsigned flightSerial_ = ~0u;
  bool started_ = false, ended_ = false, flying_ = false;
  bool turned_ = false;  // the rotation shows heading_
  // Read at the shot, a turn and the arrival.
  runtime::display::Point tip_;
  std::string shootName_ = DEFAULT_SHOOT_ANIMATION, explodeName_ = DEFAULT_EXPLODE_ANIMATION;
  std::string userID_;
  std::int32_t attack_ = 0, armorIgnore_ = 0;
  bool shot_ = false, canHurt_ = true;
  Listener listener_;
};

class QXBullet : public QXSceneObject, private QXBulletState {
 public:
  using QXBulletState::DEFAULT_EXPLODE_ANIMATION;
  using QXBulletState::DEFAULT_SHOOT_ANIMATION;
  using QXBulletState::Listener;
  static constexpr int TICK_MS = 40;

  // An attacker that is a battle object is watched. One whose type says so
  // is watched without a cast; any other is cast to find out.
  QXBullet(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker, const std::string& prefix,
           std::int32_t sourceID, std::shared_ptr<QXSceneObject> target, double speed);
  template <class Attacker>
    requires std::is_base_of_v<runtime::display::Node, Attacker>
  QXBullet(std::shared_ptr<QXTowerBattle> battle, Attacker* attacker, const std::string& prefix,
           std::int32_t sourceID, std::shared_ptr<QXSceneObject> target, double speed)
      : QXBullet(std::move(battle), attacker, attacker, prefix, sourceID, std::move(target), speed) {}

  // A bullet as the constructor makes it, taken from the battle's pool when
  // it holds one; it goes back there when its last holder lets it go.
  static std::shared_ptr<QXBullet> make(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker,
                                        const std::string& prefix, std::int32_t sourceID,
                                        std::shared_ptr<QXSceneObject> target, double speed);
  template <class Attacker>
    requires std::is_base_of_v<runtime::display::Node, Attacker>
  static std::shared_ptr<QXBullet> make(std::shared_ptr<QXTowerBattle> battle, Attacker* attacker,
                                        const std::string& prefix, std::int32_t sourceID,
                                        std::shared_ptr<QXSceneObject> target, double speed) {
    return make(std::move(battle), attacker, attacker, prefix, sourceID, std::move(target), speed);
  }

  // Makes the clips of a bullet's art ahead, with what shoots it, so that
  // the tick of its first shot makes none; art the battle lacks is left out.
  static void prepareArt(const std::string& prefix, std::int32_t sourceID);

  void shoot(const std::string& userID, std::int32_t attack, runtime::display::Point launch,
             std::int32_t armorIgnore = 0);
  void setOnShootSceneObjectListener(Listener listener) { listener_ = std::move(listener); }
  void setCanHurtObject(bool on) { canHurt_ = on; }
  void setShootAnimationName(std::string name) {
    shootName_ = std::move(name);
    flightSerial_ = ~0u;
  }
  void setExplodeAnimationName(std::string name) { explodeName_ = std::move(name); }
  const std::shared_ptr<QXSceneObject>& getShootSceneObject() const { return target_; }

  void update(int tick) override;
  void kill() override;
  void dispose() override;

  bool isShot() const { return shot_; }
  bool isEnded() const { return ended_; }
  std::int32_t heading() const { return heading_; }
  runtime::display::Point travelled() const { return travelled_; }

 private:
  friend class QXBulletPool;
  // What the last holder of a bullet from `make` calls: back to the pool or gone.
  struct Release {
    void operator()(QXBullet* bullet) const noexcept;
  };

  QXBullet(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker, runtime::display::Node* attackerNode,
           const std::string& prefix, std::int32_t sourceID, std::shared_ptr<QXSceneObject> target, double speed);
  static std::shared_ptr<QXBullet> make(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker,
                                        runtime::display::Node* attackerNode, const std::string& prefix,
                                        std::int32_t sourceID, std::shared_ptr<QXSceneObject> target, double speed);
  static std::string artName(const std::string& prefix, std::int32_t sourceID);
  // The constructor's work on a new or emptied bullet.
  void begin(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker, runtime::display::Node* attackerNode,
             const std::string& prefix, std::int32_t sourceID, std::shared_ptr<QXSceneObject> target, double speed);
  // Destroys a bullet `make` made and gives its block back.
  static void destroy(QXBullet* bullet) noexcept;
  // Whether nothing but a bullet's own life touched it, so that emptying it
  // gives a new one (no layers, buffs, companion, skill clip, filters or parent).
  bool canRestart() const;
  // Lets go of everything its life held of its own, in the order destruction
  // would; the pool keeps it so until `make` restarts it.
  void empty();

  void move(int tick);
  void turnTo(double dx, double dy);
  // Turns the bullet and its tip to a new heading.
  void face(std::int32_t heading);
  void arrive();
  void playSoundOf(const std::string& suffix) const;
};
