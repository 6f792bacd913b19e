#include "battle/scene/QXGlobalFunctionTargeting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/objects/BitmapClip.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/KeyPointNames.h"
#include "runtime/numbers.h"
#include "security/QXRandomSeed.h"

using runtime::display::Group;
using runtime::display::Point;

namespace QXGlobalFunction {
namespace {

bool inRange(Point a, Point b, double range) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) <= range;
}

// The element at int((n - 1) r), one draw; none (and no draw) for an empty list.
template <class T>
std::shared_ptr<T> randomPick(const std::vector<std::shared_ptr<T>>& list) {
  if (list.empty()) return nullptr;
  auto& seed = QXSession::fightRandomSeed();
  const double r = seed ? seed->rand() : 0;
  const auto index = static_cast<std::size_t>(runtime::cutInt32(static_cast<double>(list.size() - 1) * r));
  return list[std::min(index, list.size() - 1)];
}

void sortByRoad(MonsterList& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return sortMonsterByMoveDestance(*a, *b) < 0;
  });
}

}  // namespace

std::optional<SceneObjectList> getObjectListInPointRange(Point point, std::int32_t range, int type,
                                                         const SceneObjectList* exclude) {
  std::optional<SceneObjectList> result;
  if (type == QXGlobaldef::IN_RANGE_OBJECT_TYPE_TOWER) {
    result.emplace();
    if (auto& scene = QXSession::currentScene()) {
      for (const auto& tower : scene->towerList())
        if (tower->activity() && inRange(tower->getGravityPoint(true), point, range)) result->push_back(tower);
    }
  } else if (type == QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER) {
    result = getMonsterListInRange(point, range);
  } else {
    return std::nullopt;
  }
  if (result && exclude && !exclude->empty() && !result->empty()) {
    for (const auto& gone : *exclude) {
      auto it = std::find(result->begin(), result->end(), gone);
      if (it != result->end()) result->erase(it);
    }
  }
  return result;
}

std::optional<SceneObjectList> getObjectListInObjectRange(QXSceneObject* object, std::int32_t range, int type,
                                                          const SceneObjectList* exclude) {
  if (object == nullptr) return std::nullopt;
  const Point at = object->getGravityPoint(true);
  return getObjectListInPointRange(at, range, type, exclude);
}

std::optional<SceneObjectList> getMonsterListInRange(Point point, std::int32_t range) {
  // The strips of getRangeLongitudeSpriteListByPoint, walked in place.
  auto& scene = QXSession::currentScene();
  if (!scene) return std::nullopt;
  const auto& container = scene->sceneObjectContainer();
  if (container.getLongitudeSprite(point.y) == nullptr) return std::nullopt;
  const std::size_t from = container.stripIndexOf(point.y);
  SceneObjectList found;
  auto scan = [&](const Group& strip) {
    for (const auto& child : strip.children()) {
      // Strips hold scene objects only (QXScene files nothing else).
      auto* object = static_cast<QXSceneObject*>(child.get());
      if (object->isMonster() && object->activity() && inRange(object->getGravityPoint(true), point, range))
        found.push_back(std::static_pointer_cast<QXSceneObject>(child));
    }
  };
  for (std::size_t i = from + 1; i-- > 0;) scan(*container.strip(i));
  for (std::size_t i = from + 1; i < container.stripCount(); ++i) scan(*container.strip(i));
  return found;
}

std::optional<StripList> getRangeLongitudeSpriteListByPoint(Point point, std::int32_t range) {
  auto& scene = QXSession::currentScene();
  if (!scene) return std::nullopt;
  return getRangeLongitudeSpriteList(scene->sceneObjectContainer().getLongitudeSprite(point.y), range);
}

std::optional<StripList> getRangeLongitudeSpriteList(Group* strip, std::int32_t /*range*/) {
  auto& scene = QXSession::currentScene();
  if (strip == nullptr || !scene) return std::nullopt;
  const auto& container = scene->sceneObjectContainer();
  const int index = container.childIndex(*strip);
  if (index < 0) return std::nullopt;
  StripList list;
  list.reserve(container.stripCount());
  for (int i = index; i >= 0; --i) list.push_back(container.strip(static_cast<std::size_t>(i)));
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < container.stripCount(); ++i)
    list.push_back(container.strip(i));
  return list;
}

double getTowPointDistance(Point a, Point b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

double getTowSceneObjectDistance(QXSceneObject& a, QXSceneObject& b) {
  const Point pa = a.getGravityPoint(true);
  return getTowPointDistance(pa, b.getGravityPoint(true));
}

std::int32_t atan(double y, double x) { return runtime::cutInt32(std::atan2(y, x) * 180 / std::numbers::pi); }

int sortMonsterByMoveDestance(const QXMonster& a, const QXMonster& b) {
  if (a.getLastRoadDestance() < b.getLastRoadDestance()) return -1;
  if (a.getLastRoadDestance() > b.getLastRoadDestance()) return 1;
  if (a.getMoveDestance() > b.getMoveDestance()) return -1;
  if (a.getMoveDestance() < b.getMoveDestance()) return 1;
  return 0;
}

std::shared_ptr<QXMonster> getActivityMonster(const MonsterList* list) {
  if (list == nullptr || list->empty()) return nullptr;
  for (const auto& monster : *list)
    if (monster->activity()) return monster;
  return list->back();
}

std::shared_ptr<QXMonster> getFromEndNearestMonster() {
  auto& scene = QXSession::currentScene();
  if (!scene || scene->monsterList().empty()) return nullptr;
  sortByRoad(scene->monsterList());
  return getActivityMonster(&scene->monsterList());
}

std::optional<MonsterList> getFormEndNearestMonsterList(std::int32_t count) {
  auto& scene = QXSession::currentScene();
  if (!scene || scene->monsterList().empty()) return std::nullopt;
  sortByRoad(scene->monsterList());
  MonsterList taken;
  for (const auto& monster : scene->monsterList()) {
    if (static_cast<std::int32_t>(taken.size()) >= count) break;
    if (monster->activity()) taken.push_back(monster);
  }
  return taken;
}

std::shared_ptr<QXMonster> getRandomMonster() {
  auto& scene = QXSession::currentScene();
  return scene ? randomPick(scene->monsterList()) : nullptr;
}

std::shared_ptr<QXTower> getRandomTower() {
  auto& scene = QXSession::currentScene();
  return scene ? randomPick(scene->towerList()) : nullptr;
}

std::shared_ptr<QXSceneObject> getNearestSceneObject(QXSceneObject& object, const SceneObjectList& list) {
  const Point at = object.getGravityPoint(true);
  std::shared_ptr<QXSceneObject> nearest;
  double best = 0;
  for (const auto& other : list) {
    if (!other || other.get() == &object || !other->activity()) continue;
    const double d = getTowPointDistance(at, other->getGravityPoint(true));
    if (!nearest || d < best) {
      nearest = other;
      best = d;
    }
  }
  return nearest;
}

std::int32_t monsterCapacity(const QXMonster& monster) {
  const auto& row = monster.monsterTemplate();
  if (!row) return 0;
  const double baseHp = runtime::cutInt32(row->base_hp);
  return runtime::cutInt32(baseHp * (1 + row->armor_value / 100.0));
}

std::shared_ptr<QXMonster> getStrongestCapacityMonster(QXSceneObject* object, std::int32_t range) {
  const auto list = getObjectListInObjectRange(object, range, QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER);
  if (!list || list->empty()) return nullptr;
  std::shared_ptr<QXMonster> strongest;
  std::int32_t best = 0;
  for (const auto& entry : *list) {
    if (!entry->isMonster() || !entry->activity()) continue;
    auto monster = std::static_pointer_cast<QXMonster>(entry);
    const std::int32_t capacity = monsterCapacity(*monster);
    if (!strongest || capacity > best) {
      strongest = monster;
      best = capacity;
    }
  }
  return strongest;
}

std::shared_ptr<QXMonster> getLeastHPMonster() {
  auto& scene = QXSession::currentScene();
  if (!scene) return nullptr;
  std::shared_ptr<QXMonster> least;
  for (const auto& monster : scene->monsterList()) {
    if (!monster->activity()) continue;
    if (!least || monster->getCurrentHP() < least->getCurrentHP()) least = monster;
  }
  return least;
}

int getSkillFloorType(const BitmapClip* clip) {
  return clip && clip->hasPoint(KeyPointNames::POINT_NAME_LOGIC_ABOVE_POINT)
             ? QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS
             : QXGlobaldef::IN_SCENE_OBJECT_LAYER_BELOW_PIXELS;
}

int getSkillPositionType(const BitmapClip* clip) {
  if (clip == nullptr) return QXGlobaldef::SKILL_POSITION_TYPE_CENTER;
  if (clip->hasPoint(KeyPointNames::POINT_NAME_LOGIC_HEAD_POINT)) return QXGlobaldef::SKILL_POSITION_TYPE_HEAD;
  if (clip->hasPoint(KeyPointNames::POINT_NAME_LOGIC_CENTER_POINT)) return QXGlobaldef::SKILL_POSITION_TYPE_CENTER;
  if (clip->hasPoint(KeyPointNames::POINT_NAME_LOGIC_GRAVITY_POINT)) return QXGlobaldef::SKILL_POSITION_TYPE_GRAVITY;
  return QXGlobaldef::SKILL_POSITION_TYPE_CENTER;
}

}  // namespace QXGlobalFunction
