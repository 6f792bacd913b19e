/*
 * Carries a projectile through one life: begin sets it up, shoot aims and registers it, each
 * update moves it, and arrive attacks the target and ends it. The distance flown is worked out
 * anew from the ticks since the first update, and travelled_ remembers how much of it each axis
 * has already covered. Everything particular to a life sits in the QXBulletState base, so a
 * released bullet is emptied in one assignment, kept by the pool and begun again by make. shoot
 * has to come before the first update, which only notes the starting tick.
 */
#include "battle/objects/QXBullet.h"

#include <cmath>
#include <new>
#include <numbers>

#include "battle/objects/BattleClips.h"
#include "battle/objects/QXAttacker.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/LOGGER.h"
#include "runtime/RecyclingAllocator.h"
#include "runtime/numbers.h"
#include "templates/QXTowerSourceTemplate.h"
#include "templates/RegistryLookup.h"

using runtime::display::Point;

// The cast gives null for an attacker that is no display node; that attacker is not watched and
// must itself live until the arrival.
QXBullet::QXBullet(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker, const std::string& prefix,
                   std::int32_t sourceID, std::shared_ptr<QXSceneObject> target, double speed)
    : QXBullet(std::move(battle), attacker, dynamic_cast<runtime::display::Node*>(attacker), prefix, sourceID,
               std::move(target), speed) {}

QXBullet::QXBullet(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker, runtime::display::Node* attackerNode,
                   const std::string& prefix, std::int32_t sourceID, std::shared_ptr<QXSceneObject> target,
                   double speed) {
  begin(std::move(battle), attacker, attackerNode, prefix, sourceID, std::move(target), speed);
}

std::string QXBullet::artName(const std::string& prefix, std::int32_t sourceID) {
  return prefix + std::to_string(sourceID);
}

void QXBullet::prepareArt(const std::string& prefix, std::int32_t sourceID) {
  if (const std::string name = artName(prefix, sourceID); BattleClips::hasClass(name)) BattleClips::many(name);
}

// Sets only what the caller supplies, so every other state member must already hold its default; a
// reused bullet has that from empty.
void QXBullet::begin(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker, runtime::display::Node* attackerNode,
                     const std::string& prefix, std::int32_t sourceID, std::shared_ptr<QXSceneObject> target,
                     double speed) {
  battle_ = std::move(battle);
  attacker_ = attacker;
  sourceID_ = sourceID;
  target_ = std::move(target);
  speed_ = speed;
  const std::string name = artName(prefix, sourceID);
  LOGGER_INFO("[QXBullet.QXBullet] bullet source:", name, ",sourceId:", sourceID);
  if (auto clips = BattleClips::many(name)) setClipMap(std::move(clips));
  mouseEnabled(false);
  // A bullet outliving the battle object that shot it deals nothing.
  if (attackerNode != nullptr) {
    // A node that no shared_ptr owns yet gives an empty weak pointer, which reads as expired at
    // the arrival, and the bullet would deal nothing.
    attackerNode_ = attackerNode->weak_from_this();
    watchesAttacker_ = true;
  }
}

std::shared_ptr<QXBullet> QXBullet::make(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker,
                                         const std::string& prefix, std::int32_t sourceID,
                                         std::shared_ptr<QXSceneObject> target, double speed) {
  return make(std::move(battle), attacker, dynamic_cast<runtime::display::Node*>(attacker), prefix, sourceID,
              std::move(target), speed);
}

std::shared_ptr<QXBullet> QXBullet::make(std::shared_ptr<QXTowerBattle> battle, QXAttacker* attacker,
                                         runtime::display::Node* attackerNode, const std::string& prefix,
                                         std::int32_t sourceID, std::shared_ptr<QXSceneObject> target, double speed) {
  QXBullet* bullet = battle && battle->bulletPool ? battle->bulletPool->take() : nullptr;
  if (bullet != nullptr) {
    bullet->restartObject();
    bullet->begin(std::move(battle), attacker, attackerNode, prefix, sourceID, std::move(target), speed);
  } else {
    // Its block is recycled across battles, as every bullet's was before pools.
    runtime::RecyclingAllocator<QXBullet> blocks;
    void* block = blocks.allocate(1);
    // Placement new leaves the block to this function, so a constructor that throws must have it
    // given back here.
    try {
      bullet = ::new (block)
          QXBullet(std::move(battle), attacker, attackerNode, prefix, sourceID, std::move(target), speed);
    } catch (...) {
      blocks.deallocate(static_cast<QXBullet*>(block), 1);
      throw;
    }
  }
  // A new owner of the object: shared_from_this answers for this life only.
  return std::shared_ptr<QXBullet>(bullet, Release{}, runtime::RecyclingAllocator<QXBullet>{});
}

void QXBullet::Release::operator()(QXBullet* bullet) const noexcept {
  // Held here: the pool may belong to the bullet's battle alone.
  const std::shared_ptr<QXBulletPool> pool = bullet->battle_ ? bullet->battle_->bulletPool : nullptr;
  if (pool == nullptr || !bullet->canRestart()) {
    destroy(bullet);
    return;
  }
  // Emptied before it is kept: a pooled bullet still holding battle_ would keep alive the battle
  // that holds its pool.
  bullet->empty();
  pool->keep(bullet);
}

void QXBullet::destroy(QXBullet* bullet) noexcept {
  bullet->~QXBullet();
  runtime::RecyclingAllocator<QXBullet>{}.deallocate(bullet, 1);
}

bool QXBullet::canRestart() const {
  return parent() == nullptr && numChildren() == 1 && childAt(0) == &innerSprite() && getBuffList() == nullptr &&
         !getSummons() && !skillAnimation() && !savedClipMap_ && filters().empty() && !mask() && !clipRect() &&
         placeWatcher() == nullptr;
}

void QXBullet::empty() {
  QXBulletState& state = *this;
  // Its old members go with `old`, last declared first, as in destruction.
  const QXBulletState old = std::move(state);
  // Moving leaves numbers, flags and the raw attacker pointer as they were, so a fresh state is
  // assigned. This happens before `old` is destroyed, so whatever its release sets off finds the
  // bullet already empty.
  state = QXBulletState{};
}

void QXBullet::playSoundOf(const std::string& suffix) const {
  if (!battle_ || !battle_->playSound) return;
  // A row with sound 12 and the suffix "_bullet_hit" plays "12_bullet_hit"; a source without a row
  // is silent.
  if (auto row = tables::lookup(&QXTemplateDataManager::towerSourceLoader, sourceID_))
    battle_->playSound(std::to_string(row->sound) + suffix);
}

// Inline into the flight's step: most ticks keep the heading and end here.
inline void QXBullet::turnTo(double dx, double dy) {
  std::int32_t h = headingOfAim_.of(dx, dy);
  // A heading of -90 is kept as 270, so equal directions compare equal.
  if (h < 0) h += 360;
  // heading_ starts at 0, so without turned_ a first aim of 0 degrees would never set the rotation
  // or the turned tip.
  if (h != heading_ || !turned_) face(h);
}

void QXBullet::face(std::int32_t h) {
  heading_ = h;
  turned_ = true;
  setRotation(h);
  if (tip_.x == 0 && tip_.y == 0) {
    turnedTip_ = tip_;
  } else {
    // A plain rotation about the origin: the tip (10, 0) at 90 degrees becomes (0, 10).
    const DegreeUnit unit = unitOfDegree(h);
    turnedTip_ = {tip_.x * unit.cos - tip_.y * unit.sin, tip_.x * unit.sin + tip_.y * unit.cos};
  }
}

void QXBullet::shoot(const std::string& userID, std::int32_t attack, Point launch, std::int32_t armorIgnore) {
  if (!target_ || !target_->activity()) return;
  playSoundOf("_bullet_attack");
  userID_ = userID;
  attack_ = attack;
  armorIgnore_ = armorIgnore;
  launch_ = launch;
  travelled_ = {0, 0};
  // Without a flight clip the bullet still flies and arrives, only with no picture and with tip_
  // left as it was.
  const auto flight = getMovie(shootName_);
  flying_ = flight != nullptr;
  if (flight) {
    playFrame(shootName_);
    flightSerial_ = nameSerial();
    // The picture is centred on the bullet's origin, about which it turns.
    const Point half{std::floor(flight->width() / 2), std::floor(flight->height() / 2)};
    setPictureOffset({-half.x, -half.y});
    showCurrentFrame();
    const Point active = flight->getPoint("mc_activePoint");
    // A clip 41 by 20 has the half (20, 10), so an active point at (40, 10) gives the tip (20, 0).
    tip_ = {active.x - half.x, active.y - half.y};
  }
  setPosition(launch.x, launch.y);
  // This first aim runs from the launch point and leaves the tip out, since the tip is turned only
  // by the call below; move takes it into account.
  const Point centre = target_->getCenterPoint(true);
  turned_ = false;  // the tip may be new
  turnTo(centre.x - launch.x, centre.y - launch.y);
  shot_ = true;
  // Registered last, when the flight is fully set up. shared_from_this throws unless a shared_ptr
  // already owns the bullet.
  if (battle_ && battle_->addBullet) battle_->addBullet(std::static_pointer_cast<QXBullet>(shared_from_this()));
}

void QXBullet::update(int tick) {
  if (!ended_) move(tick);
  // Asked again because move may have arrived and disposed the bullet.
  if (!ended_) AbstractAnimation::update(tick);
}

void QXBullet::move(int tick) {
  if (!started_) {
    started_ = true;
    firstTick_ = tick;
    return;
  }
  // At 300 pixels per second, five ticks after the first give 5 * 40 / 1000 * 300 = 60 pixels.
  const double travelled = static_cast<double>(tick - firstTick_) * TICK_MS / 1000 * speed_;
  const Point centre = target_->getCenterPoint(true);
  const Point tip = turnedTip_;
  // The way from the launch point to where the origin must stand for the tip to touch the centre,
  // using the tip as last turned.
  const double vx = centre.x - tip.x - launch_.x, vy = centre.y - tip.y - launch_.y;
  const double ax = std::fabs(vx), ay = std::fabs(vy), length = std::sqrt(vx * vx + vy * vy);
  // A zero length reaches both extents (0) at once: the bullet arrives now.
  const auto wanted = [&](double extent) {
    // With extents 30 and 40 the length is 50; after 10 pixels the axes want int(6 + 1) = 7 and
    // int(8 + 1) = 9.
    return length == 0 ? 1.0 : static_cast<double>(runtime::cutInt32(travelled * extent / length + 1));
  };
  const auto stepAxis = [](double want, double extent, double& total) {
    double step;
    if (want >= extent) {
      step = runtime::cutInt32(extent - total);
      // The total takes the exact extent although the step is cut to whole pixels, so the equality
      // test for the arrival can hold: extent 30.5 after 28 steps 2 and stores 30.5.
      total = extent;
    } else {
      // Negative when a moving target has shrunk this axis's share, which takes the bullet back
      // along it.
      step = want - total;
      total = want;
    }
    return step;
  };
  const double sx = stepAxis(wanted(ax), ax, travelled_.x);
  const double sy = stepAxis(wanted(ay), ay, travelled_.y);
  setPosition(x() + (vx > 0 ? sx : -sx), y() + (vy > 0 ? sy : -sy));
  turnTo(vx, vy);
  // The serial differs once another clip was named or setShootAnimationName reset it; then, or
  // when the replay is refused, the flight clip is started by name.
  if (flying_ && (flightSerial_ != nameSerial() || !replayCurrent(TYPE_NONE))) {
    playFrame(shootName_);
    flightSerial_ = nameSerial();
  }
  if (travelled_.x == ax && travelled_.y == ay) arrive();
}

void QXBullet::arrive() {
  // The battle may drop its last hold on the bullet in removeBullet.
  const auto self = shared_from_this();
  auto target = target_;
  // Read once, so a listener that ends the target's activity does not cancel the attack after it.
  const bool reached = target->activity();
  // The explosion is asked for while the target still stands, so a shot that
  // kills it still shows where it hit.
  const auto explode = getMovie(explodeName_);
  if (reached) {
    if (explode) QXGlobalFunction::playExpodeAnimation(target.get(), explode);
    if (listener_) {
      // Moved to a local so that it runs once and outlives its own call, even if it sets another
      // listener.
      auto listener = std::move(listener_);
      listener_ = nullptr;
      listener(*this, *target);
    }
    // Asked after the listener, which may have destroyed the attacker or turned canHurt_ off.
    const bool attackerGone = watchesAttacker_ && attackerNode_.expired();
    if (canHurt_ && attacker_ && !attackerGone) attacker_->attackSceneObject(*target, attack_, armorIgnore_);
  }
  attacker_ = nullptr;
  ended_ = true;
  kill();
  // Still works after kill, because dispose leaves battle_ and sourceID_ in place.
  playSoundOf("_bullet_hit");
}

// The caller must hold the bullet, as arrive does: removeBullet may drop the battle's hold before
// dispose runs.
void QXBullet::kill() {
  setVisible(false);
  if (battle_ && battle_->removeBullet) battle_->removeBullet(*this);
  dispose();
}

void QXBullet::dispose() {
  if (isDisposed()) return;
  launch_ = travelled_ = {0, 0};
  attacker_ = nullptr;
  QXSceneObject::dispose();
}
