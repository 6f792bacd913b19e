#pragma once
// A timed status effect on one scene object, made from one row of the buff
// table (buff_info.txt, by buff id). This base holds what the object's
// stacking rules read (the overlap key, mode and weight), the life timer, the
// periodic settlement timer, the creator's values (effect value, range,
// attacker, periods, the share of a monster's HP) and the picture with its
// layer; the two families (QXBuff, QXDebuff) apply their type's effect in
// `onActive` / `onDisActive` and answer settlements in `settlementBuff`.
//
// A buff is a plain record, not a display node: a crowd of monsters carries
// thousands of them and most have no clip. A buff with a clip makes its
// picture (a BaseAnimation, see `picture`) when it first takes effect; the
// owner shows that picture on one of its layers while the buff is in effect.
//
// Creating one: construct it (buff id, user id, owner, optional clip), set
// the values the type reads, then `setLastTime` (it runs the duration
// formula at once, with the user's halo and the owner's bonus as they are
// then), optionally `setOnBuffEnd`, and hand it to the owner's `addBuff`: the
// duration starts there. A millisecond value becomes ticks as
// ceil(ms x 25 / 1000); a duration of 0 ticks ends the buff at the first run
// of its timer (and is logged).
//
// Life: when the life timer completes the end callback runs once, `activity`
// clears and the owner removes the buff; a buff removed early or disposed
// with its owner never calls it. `dispose` stops both timers and forgets the
// owner; it reverts nothing (reverting is the owner's `disActive`, skipped on
// an owner that is no longer active, so a dead monster keeps its values).
//
// The owner is held weakly: a buff never keeps a gone object alive nor calls
// it. The attacker is held strongly for as long as the buff lives: a tower
// sold meanwhile has left the battle but stays readable, so its poison still
// lands and is credited to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/skills/BuffOverlapKey.h"
#include "core/QXProxyTimer.h"

class BaseAnimation;
class BitmapClip;
class QXAttacker;
class QXSceneObject;

class QXBaseBuff : public std::enable_shared_from_this<QXBaseBuff> {
 public:
  // The columns of the buff row that the buff reads.
  struct Row {
    std::int32_t type = 0;
    std::int32_t overlap_type = 0;
    std::int32_t overlap_mode = 1;
    std::int32_t weight = 0;
    std::int32_t settlement_type = 0;
    double last_time = 0;  // milliseconds; the creator's setLastTime replaces it
  };
  using OnBuffEnd = std::function<void(QXBaseBuff&)>;

  QXBaseBuff(Row row, std::shared_ptr<BitmapClip> clip = nullptr);
  // The row of buff_info.txt of that id; an id without a row (a content
  // fault) is logged and makes a buff of no type, which changes nothing.
  QXBaseBuff(std::int32_t buffId, std::string userID, const std::shared_ptr<QXSceneObject>& owner,
             std::shared_ptr<BitmapClip> clip = nullptr);
  virtual ~QXBaseBuff();
  QXBaseBuff(const QXBaseBuff&) = delete;
  QXBaseBuff& operator=(const QXBaseBuff&) = delete;

  // The row of that id (logged when missing). Rows found are remembered,
  // by id, for as long as the buff table in use stays the same.
  static Row rowOf(std::int32_t buffId);

  virtual bool isDebuff() const = 0;

  // Row. getOverlapKey writes the overlap key as its text.
  BuffOverlapKey overlapKey() const { return {row_.type, row_.overlap_type}; }
  std::string getOverlapKey() const;
  std::int32_t buffType() const { return row_.type; }
  std::int32_t overlapType() const { return row_.overlap_type; }
  std::int32_t overlapMode() const { return row_.overlap_mode; }
  std::int32_t buffTypeWeight() const { return row_.weight; }
  std::int32_t settlementType() const { return row_.settlement_type; }

  // The creator's values.
  std::string userID;
  std::int32_t effectValue = 0;
  std::int32_t range = 0;
  std::int32_t hurtMonsterHPPercent = 0;
  std::int32_t maxAttack = 0;
  std::int32_t settlementTime = 0;  // ms; 0: no periodic settlement
  std::string assetsClassName;
  const std::shared_ptr<QXAttacker>& attacker() const { return attacker_; }
  void setAttacker(std::shared_ptr<QXAttacker> attacker) { attacker_ = std::move(attacker); }
  bool hasFlip() const { return hasFlip_; }
  void setHasFlip(bool v) { hasFlip_ = v; }

  bool activity() const { return activity_; }
  void setOwner(const std::shared_ptr<QXSceneObject>& owner) { owner_ = owner; }
  std::shared_ptr<QXSceneObject> getSceneObject() const { return owner_.lock(); }
  std::shared_ptr<QXSceneObject> owner() const { return owner_.lock(); }
  void setOnBuffEnd(OnBuffEnd fn) { onEnd_ = std::move(fn); }

  // Runs "debuff_time_add" over the base duration (see above); type 15 always
  // lives 800 ms. A negative result counts as 0 ms.
  void setLastTime(double baseMs);
  double lastTime() const { return row_.last_time; }

  // The clip the buff shows while in effect, or null.
  const std::shared_ptr<BitmapClip>& clip() const { return clip_; }
  // The player of the clip, made by the first `showPicture`; null before
  // and for a buff without a clip.
  const std::shared_ptr<BaseAnimation>& picture() const { return picture_; }

  // What the owner's buff list calls, in the order it calls them.
  void startLastTimer();
  bool canBeAddChild() const { return clip_ != nullptr; }
  int getInSceneObjectLayer() const;
  // The picture (made now when missing) for the owner to show; null without a clip.
  const std::shared_ptr<BaseAnimation>& showPicture();
  void locateToSceneObject();
  void effect(int flip);
  void disEffect();
  std::int32_t getEffectTickCount() const { return effectTickCount_; }
  void active(QXSceneObject* object);
  void disActive(QXSceneObject* object);
  // One settlement of that kind; nothing in the base.
  virtual void settlementBuff(QXSceneObject& object, int settlementType);

  // The periodic settlement: onSettlementTimer every ceil(ms x 25 / 1000)
  // ticks after the start (never at the start). Nothing for 0 ms or less, or when it
  // already runs.
  void startSettlementTimer(std::int32_t periodMs);
  void destroySettlementTimer();
  bool hasSettlementTimer() const { return settlementTimer_ != nullptr; }
  // The attack of one settlement: int(effectValue x settlementTime / 1000)
  // with a period, else effectValue.
  std::int32_t getHurtValue() const;

  // Stops both timers, forgets the owner and disposes the picture.
  virtual void dispose();

 protected:
  // The owner's duration bonus for this family; 0 in the base.
  virtual std::int32_t getBuffLastTimeEffect(QXSceneObject& /*owner*/) const { return 0; }
  // The type's effect on an active owner, and its undoing; nothing in the base.
  virtual void onActive(QXSceneObject& /*object*/) {}
  virtual void onDisActive(QXSceneObject& /*object*/) {}
  // Each period of the settlement timer; nothing in the base.
  virtual void onSettlementTimer() {}

  // Gives up the attacker early (the explosion of type 15 does).
  void forgetAttacker() { attacker_.reset(); }

 private:
  Row row_;
  std::shared_ptr<BitmapClip> clip_;
  std::shared_ptr<BaseAnimation> picture_;
  std::weak_ptr<QXSceneObject> owner_;
  std::shared_ptr<QXAttacker> attacker_;
  OnBuffEnd onEnd_;
  // In the buff itself: every buff has one, and a crowd of them should not cost an allocation each.
  std::optional<QXProxyTimer> lifeTimer_;
  std::unique_ptr<QXProxyTimer> settlementTimer_;
  bool activity_ = true;
  bool hasFlip_ = false;
  bool settling_ = false;
  std::int32_t effectStartTick_ = 0;
  std::int32_t effectTickCount_ = 0;
};
