/*
 * Keeps a battle's objects sorted by depth in a fixed row of display groups, each a child of this
 * container. One function turns a y into a strip index, and filing, removal and outside lookups go
 * through it, so they agree on the same cut. The strips are made once by the constructor and given
 * up by dispose, after which a lookup gives null and the calls built on it return early.
 */
#include "battle/scene/QXSceneObjectContainer.h"

#include <algorithm>

#include "core/LOGGER.h"
#include "enum/GameConst.h"
#include "runtime/numbers.h"

using runtime::display::Group;
using runtime::display::Node;

QXSceneObjectContainer::QXSceneObjectContainer(double height, std::int32_t longitude, ObjectHooks hooks)
    : longitude_(std::max<std::int32_t>(longitude, 1)), hooks_(std::move(hooks)) {
  setMouseEnabled(false);
  // Written as a negation so that NaN, which fails any comparison, also takes the default.
  if (!(height > 0)) height = DEFAULT_HEIGHT;
  const std::int32_t count = std::max(runtime::cutInt32(height / longitude_), 1);
  strips_.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    auto strip = std::make_shared<Group>();
    strip->setMouseEnabled(false);
    strip->reserveChildren(STRIP_ROOM);
    addChild(strip);
    strips_.push_back(std::move(strip));
  }
}

Group* QXSceneObjectContainer::strip(std::size_t index) const {
  return index < strips_.size() ? strips_[index].get() : nullptr;
}

std::size_t QXSceneObjectContainer::stripIndexOf(double y) const {
  const double fromTop = y - GameConst::MAP_PADDING_TOP;
  if (!(fromTop > 0) || strips_.empty()) return 0;
  const double index = fromTop / longitude_;
  const std::size_t last = strips_.size() - 1;
  // The clamp is done on the double, so a huge y never reaches the integer cut. With 140 strips of
  // 10, y 385 gives 23.5 and strip 23, while y 1600 gives 145 and is held at 139.
  return index >= static_cast<double>(last) ? last : static_cast<std::size_t>(runtime::cutInt32(index));
}

Group* QXSceneObjectContainer::getLongitudeSprite(double y) const {
  return strips_.empty() ? nullptr : strips_[stripIndexOf(y)].get();
}

double QXSceneObjectContainer::gravityYOf(const Node& object) const {
  if (hooks_.gravityY) return hooks_.gravityY(object);
  double local = 0;
  if (const Group* group = object.asGroup()) {
    if (const Node* point = group->childByName(GRAVITY_POINT)) local = point->y();
  }
  return object.y() + local;
}

void QXSceneObjectContainer::add(const std::shared_ptr<Node>& object, double y) {
  Group* target = object ? getLongitudeSprite(y == 0 ? gravityYOf(*object) : y) : nullptr;
  if (!target || object->parent() == target) return;
  target->addChild(object);  // takes it from its former strip
}

void QXSceneObjectContainer::remove(const Node& object) {
  Group* expected = getLongitudeSprite(gravityYOf(object));
  if (!expected || expected->removeChild(object)) return;
  // The object moved since it was last filed, so its y no longer names its strip and all of them
  // are searched.
  for (const auto& strip : strips_) {
    if (strip->removeChild(object)) {
      LOGGER_WARN("[QXSceneObjectContainer.remove] object was not filed at its current y");
      return;
    }
  }
}

void QXSceneObjectContainer::dispose() {
  for (const auto& strip : strips_) {
    const Children objects = strip->children();  // listed first, then ended
    for (const auto& object : objects) {
      // The hook runs while the object still lies in its strip; unlinking comes after.
      if (hooks_.dispose) hooks_.dispose(*object);
      strip->removeChild(*object);
    }
  }
  for (const auto& strip : strips_) removeChild(*strip);
  strips_.clear();
  removeChildren();
}
