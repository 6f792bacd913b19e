/*
 * Gives a battle object its pixel-exact pointer test, key points, extra layers and buff stacking
 * on top of the frame player. Point queries go through a slot that is refilled when the shown clip
 * or its flip changes, so the fill path here runs seldom. Buffs live in one list while they last
 * and also in a per-key list while they act; adding and removing decide when a buff passes between
 * waiting and acting. Calls into a buff may come back to this object or dispose it, so buff
 * records are looked up again or checked for null after such calls. Pooled objects go through
 * dispose first and are then restarted in place.
 */
#include "battle/objects/QXSceneObject.h"

#include <algorithm>

#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXBaseBuff.h"
#include "core/LOGGER.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/KeyPointNames.h"
#include "runtime/display/ColorAdjust.h"

using runtime::display::Group;
using runtime::display::HitResult;
using runtime::display::Node;
using runtime::display::Point;

QXSceneObject::QXSceneObject() {
  setName(SCENE_OBJECT_NAME);
  makePicture();  // the body, between the layers to come
}

// The slot is filled on the first request and returned as it is afterwards. The place is counted
// from the body's index: with the body at 2, an above layer goes in at 3, while a below layer goes
// in at 2 and pushes the body to 3. If the body is not a child, the layer goes to the very top or
// the very bottom instead.
Group& QXSceneObject::layer(std::shared_ptr<Group>& slot, bool above) {
  if (!slot) {
    slot = std::make_shared<Group>();
    slot->setMouseEnabled(false);
    slot->setMouseChildren(false);
    if (layersHidden_) slot->setVisible(false);
    const int body = childIndex(innerSprite());
    if (body >= 0)
      addChildAt(slot, static_cast<std::size_t>(body + (above ? 1 : 0)));
    else if (above)
      addChild(slot);
    else
      addChildAt(slot, 0);
  }
  return *slot;
}

void QXSceneObject::hideLayers() {
  layersHidden_ = true;
  for (runtime::display::Group* slot : {belowPlxelsSprite_.get(), abovePlxelsSprite_.get()})
    if (slot) slot->setVisible(false);
}

QXSceneObject::~QXSceneObject() = default;

// The scene is told before the flag changes, so during that call isSelect still gives the old
// value. Deselecting changes the flag alone and does not reach the scene.
void QXSceneObject::select(bool on) {
  if (on) {
    if (auto scene = QXSession::currentScene()) scene->setSelectSceneObject(this);
  }
  select_ = on;
}

void QXSceneObject::mouseEnabled(bool on) {
  canMouseEnabled_ = on;
  setMouseEnabled(on);
}

bool QXSceneObject::bitmapHitTest(Point global) const {
  const FrameBitmapData* frame = getCurrentFrame();
  if (frame == nullptr) return false;
  const auto placed = const_cast<FrameBitmapData*>(frame)->resolve();
  if (!placed.pixmap || placed.rect.width <= 0 || placed.rect.height <= 0) return false;
  // Into the picture's own pixel grid: flip and stretching are in the matrix.
  const Point inView = getPixels()->globalToLocal(global);
  // Scales from the placed rectangle to the pixmap's own size, which may differ. With a rectangle
  // 50 wide at x = -25 and a pixmap 100 wide, a view x of -15 is 10 into the rectangle and reads
  // pixel 20. The zero-size check above keeps the divisions valid.
  const Point pixel{(inView.x - placed.rect.x) * placed.pixmap->width() / placed.rect.width,
                    (inView.y - placed.rect.y) * placed.pixmap->height() / placed.rect.height};
  // Capped before narrowing: a threshold of 256 would otherwise wrap to 0 and let fully
  // transparent pixels pass.
  return placed.pixmap->hitTest(pixel, static_cast<std::uint8_t>(std::min<std::uint32_t>(threshold, 255)));
}

HitResult QXSceneObject::hitInside(Point local, Point global) {
  // The call is qualified because this class's own mouseEnabled(bool) hides the node's getter.
  // Both flags must be on, so turning the node's flag off directly also stops the pointer.
  if (!canMouseEnabled_ || !Node::mouseEnabled() || !visible()) return {};
  // Only the body's own pixels take the pointer; the layers never do.
  (void)local;
  if (!bitmapHitTest(global)) return {};
  return {true, this};
}

Point QXSceneObject::keyPoint(std::string_view name) {
  const auto& clip = getCurrentMovie();
  if (!clip) {
    LOGGER_ERROR("[QXSceneObject] no clip for the key point ", name);
    return {};
  }
  // A missing point is logged but still answered by the clip. Any flip other than horizontal is
  // read as unflipped, the same rule pointOf uses to judge whether its slot is stale.
  if (!clip->hasPoint(name)) LOGGER_ERROR("[QXSceneObject] missing key point ", name, " in ", clip->source());
  return clip->getPoint(name, type() == FLIP_TYPE_HORIZONTAL ? FLIP_TYPE_HORIZONTAL : TYPE_NONE);
}

void QXSceneObject::readPoint(std::string_view name, PointSlot& slot, const std::shared_ptr<BitmapClip>& clip,
                              int flip) {
  // The slot is marked as read even when the point or the clip is missing, so the error is logged
  // once per clip and flip rather than on every tick's query.
  slot.local = keyPoint(name);
  slot.clip = clip;
  slot.flip = flip;
}

const Point& QXSceneObject::getGravityPoint(bool global) {
  return pointOf(KeyPointNames::POINT_NAME_GRAVITY_POINT, global, gravity_);
}
const Point& QXSceneObject::getHeadPoint(bool global) {
  return pointOf(KeyPointNames::POINT_NAME_HEAD_POINT, global, head_);
}
const Point& QXSceneObject::getSkillPoint(bool global) {
  return pointOf(KeyPointNames::POINT_NAME_SKILL_POINT, global, skill_);
}

void QXSceneObject::addObjectChild(std::shared_ptr<Node> child, bool above) {
  if (child) (above ? aboveLayer() : belowLayer()).addChild(std::move(child));
}

void QXSceneObject::removeObjectChild(const Node& child, bool above) {
  // Reads the slot directly instead of asking for the layer, so removing from a layer that was
  // never made does not create one.
  if (const auto& layer = above ? abovePlxelsSprite_ : belowPlxelsSprite_) layer->removeChild(child);
}

void QXSceneObject::playSkillAnimation(const std::shared_ptr<BitmapClip>& clip) {
  // The first clip builds the animation and settles its layer and position. Later calls replay
  // that same animation whatever clip they pass, null included.
  if (!skillAnimation_) {
    if (!clip) return;
    skillAnimation_ = std::make_shared<BaseAnimation>(clip);
    const bool above =
        QXGlobalFunction::getSkillFloorType(clip.get()) == QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS;
    addObjectChild(skillAnimation_, above);
    const Point at = getSkillPoint(false);
    const Point gravity = skillAnimation_->getGravityPoint(false);
    // Puts the clip's gravity point on the object's skill point. With the skill point at (10, -40)
    // and the clip's gravity point at (30, 60), the animation is placed at (-20, -100).
    skillAnimation_->setPosition(at.x - gravity.x, at.y - gravity.y);
  }
  skillAnimation_->setVisible(true);
  // Hidden at its last frame rather than removed, so the next play finds it still in its layer;
  // that is why it is made visible again first.
  skillAnimation_->addLastFrameScript([](BaseAnimation& animation) { animation.setVisible(false); });
  skillAnimation_->play(true);
}

const std::vector<runtime::display::Filter>& QXSceneObject::ownFilters() const {
  // Shared lists, copied into the node's own (whose room it keeps): a blink
  // that puts them back on every toggle allocates nothing.
  static const std::vector<runtime::display::Filter> none;
  static const std::vector<runtime::display::Filter> focused{runtime::display::adjustColor(30, 30, 0, 0)};
  return objectFocus_ ? focused : none;
}

void QXSceneObject::setFocus(bool on) {
  // Set before the filters are written, since ownFilters chooses its list by this flag. The write
  // replaces the body's whole filter list, including a blink's lit filter if one is showing.
  objectFocus_ = on;
  getPixels()->setFilters(ownFilters());
}

void QXSceneObject::changeBitmapMovie(BitmapClipManager::BucketHandle clips) {
  clearInited();
  resetAllFrame();
  // Keeps the clips shown until now, so this must come before the new ones are set. There is one
  // slot, holding what was shown just before the latest change.
  savedClipMap_ = clipMap();
  setClipMap(std::move(clips));
}

void QXSceneObject::restoreBitmapMovie() {
  if (!savedClipMap_) return;
  clearInited();
  resetAllFrame();
  setClipMap(std::move(savedClipMap_));
  // Emptied explicitly, so that a second restore without a new change stops at the check above.
  savedClipMap_ = nullptr;
}

// Buffs ----------------------------------------------------------------------

QXSceneObject::BuffList* QXSceneObject::inEffectList(BuffOverlapKey key) {
  if (!buffs_) return nullptr;
  for (auto& [filed, list] : buffs_->inEffect)
    if (filed == key) return &list;
  return nullptr;
}

const QXSceneObject::BuffList* QXSceneObject::inEffectList(BuffOverlapKey key) const {
  return const_cast<QXSceneObject*>(this)->inEffectList(key);
}

bool QXSceneObject::isBuffInEffect(const BuffPtr& buff) const {
  if (!buff) return false;
  const BuffList* list = inEffectList(buff->overlapKey());
  return list != nullptr && std::find(list->begin(), list->end(), buff) != list->end();
}

void QXSceneObject::addBuff(const BuffPtr& buff) {
  if (!buff) return;
  // A refused debuff leaves no trace: it gets no owner, no timer and no place in the list. The
  // flags are read here alone, so debuffs already on the object stay when a flag goes up.
  if (buff->isDebuff() && (canNotAddDebuff_ || invincible_)) return;
  if (!buffs_) buffs_ = std::make_unique<BuffRecords>();
  buffs_->list.push_back(buff);
  // Needs the object to be held by a shared_ptr already, so a buff cannot be added from a
  // constructor.
  buff->setOwner(std::static_pointer_cast<QXSceneObject>(shared_from_this()));
  // Started before the stacking is decided, so a buff that ends up waiting uses up its life too.
  buff->startLastTimer();
  BuffList* inEffect = inEffectList(buff->overlapKey());
  if (inEffect == nullptr || inEffect->empty()) {
    activateBuff(buff);
    return;
  }
  switch (buff->overlapMode()) {
    case QXGlobaldef::BUFF_OVERLAP_MODE_OVERLAP: activateBuff(buff); break;
    case QXGlobaldef::BUFF_OVERLAP_MODE_COVER: {
      // Held by value: deactivateBuff erases this entry from the list, and a reference into the
      // list would no longer name the same buff.
      const BuffPtr front = inEffect->front();
      // Strictly heavier wins. With weight 2 in front, a new 3 takes over and the 2 goes back to
      // waiting; a new 2 waits behind it.
      if (front->buffTypeWeight() < buff->buffTypeWeight()) {
        deactivateBuff(front);
        activateBuff(buff);
      }
      break;
    }
    default: break;  // waits
  }
}

void QXSceneObject::activateBuff(const BuffPtr& buff) {
  if (buff->canBeAddChild()) {
    addObjectChild(buff->showPicture(),
                   buff->getInSceneObjectLayer() == QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS);
    buff->locateToSceneObject();
  }
  buff->effect(type());
  const BuffOverlapKey key = buff->overlapKey();
  BuffList* inEffect = inEffectList(key);
  if (inEffect == nullptr) {
    // Filed in key order, as the stacking rules were first written over an ordered map.
    if (!buffs_) buffs_ = std::make_unique<BuffRecords>();
    EffectMap& keys = buffs_->inEffect;
    // Finds the first filed key greater than the new one and inserts before it, or at the end when
    // there is none. The insertion can move the lists, so a list pointer obtained before this call
    // must not be used after it.
    const auto at =
        std::find_if(keys.begin(), keys.end(), [key](const auto& entry) { return key < entry.first; });
    inEffect = &keys.emplace(at, key, BuffList{})->second;
  }
  // Filed before active is called, so code run from there already sees the buff as in effect.
  inEffect->push_back(buff);
  buff->active(this);
}

void QXSceneObject::deactivateBuff(const BuffPtr& buff) {
  if (const auto& picture = buff->picture()) {
    removeObjectChild(*picture, buff->getInSceneObjectLayer() == QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS);
  }
  buff->disEffect();
  // The key's entry stays even when its list becomes empty, and addBuff treats such an empty list
  // as a free place. The buff is out of the list before disActive is called.
  if (BuffList* inEffect = inEffectList(buff->overlapKey())) std::erase(*inEffect, buff);
  buff->disActive(this);
}

void QXSceneObject::removeBuff(const BuffPtr& buff) {
  if (!buffs_ || !buff) return;
  BuffList& list = buffs_->list;
  auto at = std::find(list.begin(), list.end(), buff);
  if (at == list.end()) return;
  // Erased before any call into the buff, so a nested removal of the same buff finds nothing and
  // returns. The argument must not be a reference into this list, as the erase would shift or
  // destroy what it names.
  list.erase(at);
  buff->dispose();
  const BuffOverlapKey key = buff->overlapKey();
  const BuffList* inEffect = inEffectList(key);
  if (inEffect == nullptr || inEffect->empty()) return;
  if (std::find(inEffect->begin(), inEffect->end(), buff) != inEffect->end()) {
    deactivateBuff(buff);
    if (!buffs_) return;  // disposed by what the buff's leaving did
    if (buff->overlapMode() == QXGlobaldef::BUFF_OVERLAP_MODE_COVER) {
      // The first of the heaviest waiting buffs of the key takes its place.
      const BuffPtr* heaviest = nullptr;
      // The removed buff has already left this list, so it cannot be chosen again. With waiting
      // weights 2, 5 and 5, the first 5 is picked, because a later equal weight does not replace
      // it.
      for (const auto& other : buffs_->list) {
        if (other->overlapKey() != key) continue;
        if (!heaviest || other->buffTypeWeight() > (*heaviest)->buffTypeWeight()) heaviest = &other;
      }
      // Held: taking effect may change the buff list.
      if (heaviest && (*heaviest)->activity()) activateBuff(BuffPtr(*heaviest));
    }
  }
  if (!buffs_) return;  // disposed by what the buff's leaving did
  const std::int32_t type = buff->buffType();
  auto& ended = buffs_->endedTicks;
  // Adds to the running sum for the type, starting from 0: two ended buffs of one type with 3 and
  // 5 ticks leave 8.
  auto ticks = std::find_if(ended.begin(), ended.end(), [type](const auto& entry) { return entry.first == type; });
  if (ticks == ended.end()) ticks = ended.insert(ticks, {type, 0});
  ticks->second += buff->getEffectTickCount();
}

template <class Match>
void QXSceneObject::removeMatching(Match match) {
  if (!buffs_) return;
  // Walks a copy because removeBuff changes the list and may lead to the records being disposed. A
  // buff that an earlier removal already took out is skipped by removeBuff itself, and buffs added
  // meanwhile are not visited.
  const BuffList copy = buffs_->list;
  for (const auto& buff : copy)
    if (match(*buff)) removeBuff(buff);
}

void QXSceneObject::removeObjectAllDebuff() {
  removeMatching([](const QXBaseBuff& b) { return b.isDebuff(); });
}
// Leaves debuffs in place; both this and the debuff version are needed to clear the list.
void QXSceneObject::removeObjectAllBuff() {
  removeMatching([](const QXBaseBuff& b) { return !b.isDebuff(); });
}
void QXSceneObject::removeBuffByType(std::int32_t buffType) {
  removeMatching([buffType](const QXBaseBuff& b) { return b.buffType() == buffType; });
}

std::int32_t QXSceneObject::getBuffEffectTick(std::int32_t buffType) const {
  if (!buffs_) return 0;
  for (const auto& [type, ticks] : buffs_->endedTicks)
    if (type == buffType) return ticks;
  return 0;
}

void QXSceneObject::settlementBuff(int settlementType, const BuffPtr& buff) {
  if (!buff || !buff->activity()) return;
  buff->settlementBuff(*this, settlementType);
}

void QXSceneObject::restartObject() {
  threshold = 128;
  dead_ = disposed_ = blinking_ = select_ = objectFocus_ = layersHidden_ = false;
  activity_ = canMouseEnabled_ = true;
  invincible_ = canNotAddDebuff_ = false;
  gravity_ = head_ = centre_ = skill_ = {};
  buffLastTimeEffect_ = deBuffLastTimeEffect_ = 0;
  savedClipMap_ = nullptr;
  // The qualified call runs the sprite's part alone. A virtual call would enter this class's
  // dispose and mark the object disposed and inactive again.
  QXSprite::dispose();  // its kept points
  setInvalid(false);
  setMouseEnabled(true);
  setVisible(true);
  setPosition(0, 0);
  setRotation(0);
  restartPlayer();
}

void QXSceneObject::dispose() {
  if (disposed_) return;
  // Raised before anything else is disposed, so a call that comes back here from the companion or
  // a buff returns at once.
  disposed_ = true;
  // Taken out of the slot first: the companion's own dispose may empty it.
  if (auto companion = std::move(summons_)) companion->dispose();
  if (skillAnimation_) skillAnimation_->dispose();
  if (buffs_) {
    for (const auto& buff : buffs_->list) buff->dispose();
  }
  activity_ = false;
  gravity_ = head_ = centre_ = skill_ = {};
  // From here buff queries answer as if no buff had ever come. A removeBuff still running further
  // up the call stack notices the null and stops.
  buffs_.reset();
  AbstractAnimation::dispose();
}
