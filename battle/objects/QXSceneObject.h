#pragma once
// The base of everything that stands on the battle map (towers, monsters,
// bullets, summons, decorations, obstacles, the princess figure). It is a
// bitmap-frame player that adds:
//   - a pixel-exact pointer test: inside its box only body pixels with alpha
//     of at least `threshold` (128) take the pointer; elsewhere the pointer
//     reaches what lies beneath. A point outside the picture, or no picture,
//     fails. The test is part of the display's one hit rule, so it costs one
//     pixel read per pointer test and nothing per frame;
//   - selection and the life flags (`dead` sets `activity` to its opposite);
//   - key points of the clip being shown, mirrored with it (a missing point
//     gives the clip's middle and a log line, never nothing);
//   - a layer under and a layer over the body, neither taking the pointer,
//     each made when first asked for;
//   - the buff list with its stacking rules (buffs of one overlap key cover
//     or overlap; a covered buff waits with its life running) and the summed
//     effect ticks of ended buffs by type;
//   - a one-shot skill clip, the focus highlight, the invincible and
//     no-debuff flags, and one companion slot.
// The scene files objects into its depth strips and onto the battle clock;
// the base never does. `dispose` disposes the companion, the skill clip and
// every buff (their effects are not undone) and leaves the object inactive
// and readable; the scene takes it off its parent and clock beforehand.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/objects/AbstractAnimation.h"
#include "battle/objects/BaseAnimation.h"
#include "battle/skills/BuffOverlapKey.h"
#include "enum/KeyPointNames.h"

class QXAttacker;
class QXBaseBuff;

class QXSceneObject : public AbstractAnimation {
 public:
  static inline const std::string SCENE_OBJECT_NAME = "SceneObject";
  using BuffPtr = std::shared_ptr<QXBaseBuff>;
  using BuffList = std::vector<BuffPtr>;

  QXSceneObject();
  ~QXSceneObject() override;

  std::uint32_t threshold = 128;

  bool dead() const { return dead_; }
  void setDead(bool v) {
    dead_ = v;
    activity_ = !v;
  }
  bool activity() const { return activity_; }
  void setActivity(bool v) { activity_ = v; }

  virtual void select(bool on);
  bool isSelect() const { return select_; }

  // The last value given; false keeps the object from taking the pointer.
  void mouseEnabled(bool on);
  bool canMouseEnabled() const { return canMouseEnabled_; }
  // The pixel test at a point of the stage (or of the root): true when the
  // body pixel under it has at least `threshold` alpha.
  bool bitmapHitTest(runtime::display::Point global) const;

  const runtime::display::Point& getGravityPoint(bool global = false) override;
  const runtime::display::Point& getHeadPoint(bool global = false) override;
  // Final and inline: every bullet asks its target for it each tick, and no
  // kind of object answers it differently.
  const runtime::display::Point& getCenterPoint(bool global = false) final {
    return pointOf(KeyPointNames::POINT_NAME_CENTER_POINT, global, centre_);
  }
  const runtime::display::Point& getSkillPoint(bool global = false);

  void addObjectChild(std::shared_ptr<runtime::display::Node> child, bool above);
  void removeObjectChild(const runtime::display::Node& child, bool above);
  // Made when first asked for, next to the body (most bullets never ask).
  runtime::display::Group& belowLayer() { return layer(belowPlxelsSprite_, false); }
  runtime::display::Group& aboveLayer() { return layer(abovePlxelsSprite_, true); }
  // Hides both layers for good (an object leaving the battle): a layer not
  // made yet is made hidden when first asked for, so hiding makes nothing.
  void hideLayers();

  void playSkillAnimation(const std::shared_ptr<BitmapClip>& clip);
  const std::shared_ptr<BaseAnimation>& skillAnimation() const { return skillAnimation_; }

  void setFocus(bool on);
  bool isFocus() const { return objectFocus_; }
  // The filters the body shows of the object's own: the focus highlight or none.
  const std::vector<runtime::display::Filter>& ownFilters() const;
  void setInvincible(bool on) { invincible_ = on; }
  bool isInvincible() const { return invincible_; }
  void setCanNotAddDebuff(bool on) { canNotAddDebuff_ = on; }
  bool isCanNotAddDebuff() const { return canNotAddDebuff_; }

  const std::shared_ptr<QXSceneObject>& getSummons() const { return summons_; }
  void setSummons(std::shared_ptr<QXSceneObject> object) { summons_ = std::move(object); }
  void removeSummons() { summons_ = nullptr; }

  virtual void changeBitmapMovie(BitmapClipManager::BucketHandle clips);
  virtual void restoreBitmapMovie();

  virtual void kill() {}
  virtual void hurt(QXAttacker* /*attacker*/, const std::string& /*userID*/, double /*damage*/,
                    std::int32_t /*armorIgnore*/, bool /*crit*/ = false) {}

  // Buffs.
  virtual void addBuff(const BuffPtr& buff);
  void removeBuff(const BuffPtr& buff);
  void removeObjectAllDebuff();
  void removeObjectAllBuff();
  void removeBuffByType(std::int32_t buffType);
  // Null until the first buff comes, and again after dispose.
  const BuffList* getBuffList() const { return buffs_ ? &buffs_->list : nullptr; }
  std::int32_t getBuffEffectTick(std::int32_t buffType) const;
  void addBuffLastTimeEffect(std::int32_t n) { buffLastTimeEffect_ += n; }
  void addDeBuffLastTimeEffect(std::int32_t n) { deBuffLastTimeEffect_ += n; }
  std::int32_t getBuffLastTimeEffect() const { return buffLastTimeEffect_; }
  std::int32_t getDeBuffLastTimeEffect() const { return deBuffLastTimeEffect_; }
  // Whether the buff is in effect now (in its key's in-effect list).
  bool isBuffInEffect(const BuffPtr& buff) const;

  void dispose() override;
  bool isDisposed() const { return disposed_; }
  // Set by the monster kind: range queries tell monsters apart without a cast.
  bool isMonster() const { return isMonster_; }

 protected:
  // The buffs in effect by overlap key, in key order; a key once filed keeps
  // its (maybe empty) list. Flat: an object has one or two keys at a time.
  using EffectMap = std::vector<std::pair<BuffOverlapKey, BuffList>>;
  // The clip whose key points the object answers (the default clip here).
  virtual const std::shared_ptr<BitmapClip>& getCurrentMovie() { return defaultMovie(); }
  virtual void settlementBuff(int settlementType, const BuffPtr& buff);
  const EffectMap* getEffectBuffTypeListMap() const { return buffs_ ? &buffs_->inEffect : nullptr; }
  // Back to the state of a new object after its dispose, for one made again
  // in place (a reused bullet): alive, unplaced, no clips. Only for an object
  // that never had buffs, a companion, a skill clip or layers (the caller
  // checks); the picture's nodes and the room of its lists are kept.
  // Every member of the class is given its first value there: a member
  // added to the class is added there too.
  void restartObject();
  // The key point of the current clip for the current flip.
  runtime::display::Point keyPoint(std::string_view name);
  // The last answer per kind of point, kept with the clip and flip it was
  // read for: queries made every tick look nothing up while those stay.
  struct PointSlot {
    std::shared_ptr<BitmapClip> clip;  // held, so a new clip never takes its address
    int flip = -1;
    runtime::display::Point local, global;
  };
  // Inline: asked many times a tick (every range test and bullet step); the
  // clip or flip changes seldom.
  const runtime::display::Point& pointOf(std::string_view name, bool global, PointSlot& slot) {
    const auto& clip = getCurrentMovie();
    const int flip = type() == FLIP_TYPE_HORIZONTAL ? FLIP_TYPE_HORIZONTAL : TYPE_NONE;
    if (clip != slot.clip || flip != slot.flip) readPoint(name, slot, clip, flip);
    if (!global) return slot.local;
    slot.global = {slot.local.x + x(), slot.local.y + y()};
    return slot.global;
  }

  runtime::display::HitResult hitInside(runtime::display::Point local, runtime::display::Point global) override;

  // With the flags below: what other objects read of this one every tick
  // (range tests, bullets) follows the player's own fields closely.
  bool invincible_ = false;
  bool canNotAddDebuff_ = false;
  bool isMonster_ = false;

 private:
  // Fills the slot for that clip and flip (a point of (0, 0) without a clip, until one comes).
  void readPoint(std::string_view name, PointSlot& slot, const std::shared_ptr<BitmapClip>& clip, int flip);
  runtime::display::Group& layer(std::shared_ptr<runtime::display::Group>& slot, bool above);
  void activateBuff(const BuffPtr& buff);
  void deactivateBuff(const BuffPtr& buff);
  // The in-effect list of a key, or null when the key was never filed.
  BuffList* inEffectList(BuffOverlapKey key);
  const BuffList* inEffectList(BuffOverlapKey key) const;
  template <class Match>
  void removeMatching(Match match);

  bool dead_ = false;
  bool disposed_ = false;
  bool activity_ = true;
  // Up while a hit blink runs on the object: the blink keeps it.
  friend class QXSceneObjectBitmapColorChange;
  bool blinking_ = false;
  bool select_ = false;
  bool canMouseEnabled_ = true;
  bool objectFocus_ = false;
  bool layersHidden_ = false;
  // The centre first: every bullet asks its target for it each tick.
  PointSlot centre_, gravity_, head_, skill_;
  std::shared_ptr<runtime::display::Group> belowPlxelsSprite_;
  std::shared_ptr<runtime::display::Group> abovePlxelsSprite_;
  std::shared_ptr<BaseAnimation> skillAnimation_;
  std::shared_ptr<QXSceneObject> summons_;
  // Everything the buffs' stacking keeps, side by side: a buff's start and
  // end read all of it, and most objects never have a buff.
  struct BuffRecords {
    BuffList list;  // in the order added
    EffectMap inEffect;
    // The summed effect ticks of ended buffs, by buff type (a few types an object).
    std::vector<std::pair<std::int32_t, std::int32_t>> endedTicks;
  };
  std::unique_ptr<BuffRecords> buffs_;
  std::int32_t buffLastTimeEffect_ = 0;
  std::int32_t deBuffLastTimeEffect_ = 0;

 protected:
  BitmapClipManager::BucketHandle savedClipMap_;
};
