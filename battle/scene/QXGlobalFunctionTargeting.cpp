/*
 * Answers the fight's targeting questions, delivers hits and places effect pictures. Range
 * questions pass through collectObjectsInPointRange, which tests the scene's towers one by one and
 * leaves monsters to the range index. Questions about the road's end sort the scene's own monster
 * list, so they change the order later calls see. Functions that need the scene ask
 * QXSession::currentScene() at each call and find or do nothing without one. Hits may end objects
 * or change lists, so the attack functions hold or copy their targets first. For effects, the key
 * points of the clip choose both the layer and the spot on the target.
 */
#include "battle/scene/QXGlobalFunctionTargeting.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "battle/module/BattleSession.h"
#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BitmapClip.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "battle/scene/WarriorAttackEffect.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXLogger.h"
#include "core/QXRuntimeRandom.h"
#include "core/QXSession.h"
#include "enum/BuffConst.h"
#include "enum/KeyPointNames.h"
#include "runtime/Loop.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "runtime/numbers.h"
#include "security/QXRandomSeed.h"

using runtime::display::Group;
using runtime::display::Point;

namespace QXGlobalFunction {
namespace {

// The border counts as inside: offsets of 3 and 4 give a distance of 5, which is in a range of 5.
bool inRange(Point a, Point b, double range) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) <= range;
}

// The element at int((n - 1) r), one draw; none (and no draw) for an empty list.
template <class T>
std::shared_ptr<T> randomPick(const std::vector<std::shared_ptr<T>>& list) {
  if (list.empty()) return nullptr;
  auto& seed = QXSession::fightRandomSeed();
  // Without a seed the pick is the first element. With five elements, a draw of 0.6 gives 4 * 0.6
  // = 2.4, so index 2.
  const double r = seed ? seed->rand() : 0;
  const auto index = static_cast<std::size_t>(runtime::cutInt32(static_cast<double>(list.size() - 1) * r));
  return list[std::min(index, list.size() - 1)];
}

}  // namespace

void sortByRoad(MonsterList& list) {
  // Strictly less than zero, as the sort needs a strict order; monsters that compare equal keep
  // their places in the list.
  const auto ahead = [](const auto& a, const auto& b) { return sortMonsterByMoveDestance(*a, *b) < 0; };
  // A list already in order stays as it is, without the sort's buffer.
  if (!std::is_sorted(list.begin(), list.end(), ahead)) std::stable_sort(list.begin(), list.end(), ahead);
}

// Appends to out without clearing it. The result tells whether the question could be asked, not
// whether something was found: towers without a scene answer true with nothing added, monsters
// without a scene answer false, and so does any other type.
bool collectObjectsInPointRange(Point point, std::int32_t range, int type, SceneObjectList& out) {
  if (type == QXGlobaldef::IN_RANGE_OBJECT_TYPE_TOWER) {
    if (auto& scene = QXSession::currentScene()) {
      for (const auto& tower : scene->towerList())
        if (tower->activity() && inRange(tower->getGravityPoint(true), point, range)) out.push_back(tower);
    }
    return true;
  }
  if (type == QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER) return collectMonstersInRange(point, range, out);
  return false;
}

// Passes a refused search on as nullopt, distinct from an empty list, which means nothing was in
// range.
std::optional<SceneObjectList> getObjectListInPointRange(Point point, std::int32_t range, int type,
                                                         const SceneObjectList* exclude) {
  std::optional<SceneObjectList> result{std::in_place};
  if (!collectObjectsInPointRange(point, range, type, *result)) return std::nullopt;
  if (exclude && !exclude->empty() && !result->empty()) {
    // Erases the first match of each excluded object, so the order of the others is kept.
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

bool collectMonstersInRange(Point point, std::int32_t range, SceneObjectList& out) {
  // The strips of getRangeLongitudeSpriteListByPoint in their order, searched through the range index.
  auto& scene = QXSession::currentScene();
  if (!scene) return false;
  const auto& container = scene->sceneObjectContainer();
  // The strip under point.y is where the walk starts; without one the search is refused before the
  // index is asked.
  if (container.getLongitudeSprite(point.y) == nullptr) return false;
  scene->monsterRangeIndex().inRange(point, range, container.stripIndexOf(point.y), out);
  return true;
}

std::optional<SceneObjectList> getMonsterListInRange(Point point, std::int32_t range) {
  SceneObjectList found;
  if (!collectMonstersInRange(point, range, found)) return std::nullopt;
  return found;
}

std::optional<StripList> getRangeLongitudeSpriteListByPoint(Point point, std::int32_t range) {
  auto& scene = QXSession::currentScene();
  if (!scene) return std::nullopt;
  return getRangeLongitudeSpriteList(scene->sceneObjectContainer().getLongitudeSprite(point.y), range);
}

// The range does not narrow the list: it holds every strip, starting from the given one. Nullopt
// means no strip, no scene, or a group that is not a child of the container.
std::optional<StripList> getRangeLongitudeSpriteList(Group* strip, std::int32_t /*range*/) {
  auto& scene = QXSession::currentScene();
  if (strip == nullptr || !scene) return std::nullopt;
  const auto& container = scene->sceneObjectContainer();
  const int index = container.childIndex(*strip);
  if (index < 0) return std::nullopt;
  StripList list;
  list.reserve(container.stripCount());
  // With five strips and index 2 the order is 2, 1, 0, 3, 4. The range index promises its answers
  // in this same order, so the two must change together.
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

// Whole degrees with the fraction cut off, y first as in atan2: y 1 and x 2 give 26.57, so 26.
std::int32_t atan(double y, double x) { return runtime::cutInt32(std::atan2(y, x) * 180 / std::numbers::pi); }

// Negative when a comes first. The distance walked is compared only when the road left ties;
// sortByRoad relies on this sign.
int sortMonsterByMoveDestance(const QXMonster& a, const QXMonster& b) {
  if (const int order = compareRoadLeft(a.getLastRoadDestance(), b.getLastRoadDestance())) return order;
  return compareWalked(a.getMoveDestance(), b.getMoveDestance());
}

// The first active monster in list order, so the caller's sorting decides who that is. If none is
// active the last entry is returned, so a non-null result may still be inactive.
std::shared_ptr<QXMonster> getActivityMonster(const MonsterList* list) {
  if (list == nullptr || list->empty()) return nullptr;
  for (const auto& monster : *list)
    if (monster->activity()) return monster;
  return list->back();
}

std::shared_ptr<QXMonster> getFromEndNearestMonster() {
  auto& scene = QXSession::currentScene();
  if (!scene || scene->monsterList().empty()) return nullptr;
  // Sorts the scene's list in place. Index picks such as getRandomMonster, and the choice between
  // equals in getLeastHPMonster, follow the new order.
  sortByRoad(scene->monsterList());
  return getActivityMonster(&scene->monsterList());
}

std::optional<MonsterList> getFormEndNearestMonsterList(std::int32_t count) {
  auto& scene = QXSession::currentScene();
  if (!scene || scene->monsterList().empty()) return std::nullopt;
  sortByRoad(scene->monsterList());
  MonsterList taken;
  for (const auto& monster : scene->monsterList()) {
    // Counts only the monsters taken, so inactive ones do not use up places. A count of zero or
    // less gives an empty list; nullopt is kept for no scene or no monsters.
    if (static_cast<std::int32_t>(taken.size()) >= count) break;
    if (monster->activity()) taken.push_back(monster);
  }
  return taken;
}

// Picks from the whole list without testing activity, so the caller may get an inactive monster.
// Each pick from a non-empty list advances the fight's seed, if there is one, so adding or
// dropping a call shifts the later draws.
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
    // The strict comparison keeps the earlier of two equally near objects; best means nothing
    // until nearest is set.
    if (!nearest || d < best) {
      nearest = other;
      best = d;
    }
  }
  return nearest;
}

// Base health raised by armour as a percentage: base_hp 200 with armor_value 50 gives 200 * 1.5 =
// 300. Health is cut to a whole number before the product and the product is cut again. A monster
// without a template row counts as 0.
std::int32_t monsterCapacity(const QXMonster& monster) {
  const auto& row = monster.getMonsterTemplate();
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
    // The isMonster test is what makes the static cast below valid.
    if (!entry->isMonster() || !entry->activity()) continue;
    auto monster = std::static_pointer_cast<QXMonster>(entry);
    const std::int32_t capacity = monsterCapacity(*monster);
    // The first candidate is taken whatever its capacity, even 0; after that only a greater one
    // replaces it, so ties go to the first in strip order.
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
    // Of monsters with equal health the first in the scene's list stays.
    if (!least || monster->getCurrentHP() < least->getCurrentHP()) least = monster;
  }
  return least;
}

int getSkillFloorType(const BitmapClip* clip) {
  return clip && clip->hasPoint(KeyPointNames::POINT_NAME_LOGIC_ABOVE_POINT)
             ? QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS
             : QXGlobaldef::IN_SCENE_OBJECT_LAYER_BELOW_PIXELS;
}

// The first key point found decides, in the order head, centre, gravity: a clip with both a head
// and a gravity point is placed at the head. No clip, or none of these points, means the centre.
int getSkillPositionType(const BitmapClip* clip) {
  if (clip == nullptr) return QXGlobaldef::SKILL_POSITION_TYPE_CENTER;
  if (clip->hasPoint(KeyPointNames::POINT_NAME_LOGIC_HEAD_POINT)) return QXGlobaldef::SKILL_POSITION_TYPE_HEAD;
  if (clip->hasPoint(KeyPointNames::POINT_NAME_LOGIC_CENTER_POINT)) return QXGlobaldef::SKILL_POSITION_TYPE_CENTER;
  if (clip->hasPoint(KeyPointNames::POINT_NAME_LOGIC_GRAVITY_POINT)) return QXGlobaldef::SKILL_POSITION_TYPE_GRAVITY;
  return QXGlobaldef::SKILL_POSITION_TYPE_CENTER;
}

}  // namespace QXGlobalFunction

namespace QXGlobalFunction {

void attackMonster(QXAttacker* attacker, const std::string& userID, QXSceneObject& object, double attack,
                   std::int32_t armorIgnore, bool crit) {
  // An inactive object is neither counted as attacked nor hurt.
  if (!object.activity()) return;
  // The hit may end the object: held for it.
  const auto held = object.shared_from_this();
  WarriorAttackEffect::addAttackCount();
  object.hurt(attacker, userID, attack, armorIgnore, crit);
}

void attackMonsterList(QXAttacker* attacker, const std::string& userID, const SceneObjectList& objects, double attack,
                       std::int32_t armorIgnore, const std::function<void(QXSceneObject&)>& onHit, bool crit) {
  // Activity is tested when an object's turn comes, so one ended by an earlier hit of the same
  // call is passed over. onHit runs after the damage and may therefore receive an object that is
  // no longer active.
  const auto hit = [&](const std::shared_ptr<QXSceneObject>& object) {
    if (!object || !object->activity()) return;
    WarriorAttackEffect::addAttackCount();
    object->hurt(attacker, userID, attack, armorIgnore, crit);
    if (onHit) onHit(*object);
  };
  // A hit may end objects or change lists: walk a copy (of one target, a
  // single hold: a tower's shot allocates nothing).
  if (objects.size() == 1) {
    hit(std::shared_ptr<QXSceneObject>(objects.front()));
    return;
  }
  const SceneObjectList targets = objects;
  for (const auto& object : targets) hit(object);
}

void hurtMonsterListInRange(QXAttacker& attacker, const std::string& /*userID*/, QXSceneObject& centre,
                            std::int32_t range, double value) {
  auto& scene = QXSession::currentScene();
  if (!scene) return;
  // Read once before the first hit, so the circle stays put even if the centre moves or ends
  // during the loop.
  const Point at = centre.getGravityPoint(true);
  // A copy, since a hit may change the scene's list while it is being walked.
  const MonsterList monsters = scene->monsterList();
  for (const auto& monster : monsters) {
    if (monster->activity() && inRange(monster->getGravityPoint(true), at, range))
      attacker.attackSceneObject(*monster, value, 0);
  }
}

// Draws from QXRuntimeRandom, not from the fight seed that randomPick uses.
bool isGetShoot(double probability) { return QXRuntimeRandom::random() <= probability; }

void playExpodeAnimation(QXSceneObject* target, const std::shared_ptr<BitmapClip>& clip) {
  auto& scene = QXSession::currentScene();
  if (!target || !target->activity() || !clip || !scene) return;
  auto animation = std::make_shared<BaseAnimation>(clip);
  Group& layer = getSkillFloorType(clip.get()) == QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS
                     ? scene->aboveObjectLayer()
                     : scene->belowObjectLayer();
  const Point at = getSkillPositionPoint(*target, clip.get(), true);
  // The animation's own gravity point, in its local coordinates, is subtracted so that it lands on
  // the target's point: a target point of (300, 200) and a gravity point of (20, 35) place the
  // clip at (280, 165).
  const Point gravity = animation->getGravityPoint(false);
  animation->setPosition(at.x - gravity.x, at.y - gravity.y);
  layer.addChild(animation);
  // Set before play, so the last frame cannot pass without it. The animation arrives as an
  // argument; capturing its shared pointer here would make it hold itself.
  animation->addLastFrameScript([](BaseAnimation& played) {
    // Held because removeChild may drop the parent's reference while played is still needed for
    // dispose.
    auto self = played.shared_from_this();
    QXCoreServices::loop().deferRelease(self);  // it ends inside its own tick
    if (auto* parent = played.parent()) parent->removeChild(played);
    played.dispose();
  });
  animation->play(true);
}

// The default covers the centre type, which is also the answer for a null clip.
Point getSkillPositionPoint(QXSceneObject& target, const BitmapClip* clip, bool global) {
  switch (getSkillPositionType(clip)) {
    case QXGlobaldef::SKILL_POSITION_TYPE_HEAD: return target.getHeadPoint(global);
    case QXGlobaldef::SKILL_POSITION_TYPE_GRAVITY: return target.getGravityPoint(global);
    default: return target.getCenterPoint(global);
  }
}

// Null for a type without a default picture, when there is no clip cache, or when creating the
// clip throws, so callers must accept a buff without a clip.
std::shared_ptr<BitmapClip> getDefaultBuffBitmapMovie(std::int32_t buffType) {
  std::string_view name;
  switch (buffType) {
    case BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT: name = BuffConst::DEFAULT_BUFF_ASSETS_SPEED_REDUCE; break;
    case BuffConst::BUFF_TYPE_MONSTER_ARMOR_EFFECT: name = BuffConst::DEFAULT_BUFF_ASSETS_ARMOR_REDUCE; break;
    case BuffConst::BUFF_TYPE_MONSTER_POISON_HURT: name = BuffConst::DEFAULT_BUFF_ASSETS_POISON; break;
    case BuffConst::BUFF_TYPE_STOP_MONSTER_MOVE: name = BuffConst::DEFAULT_BUFF_ASSETS_STOP_MOVE; break;
    case BuffConst::BUFF_TYPE_PETRIFACTION_MONSTER: name = BuffConst::DEFAULT_BUFF_ASSETS_PETROCHEMICAL; break;
    case BuffConst::BUFF_TYPE_GO_BACK_MONSTER: name = BuffConst::DEFAULT_BUFF_ASSETS_GO_BACK; break;
    case BuffConst::BUFF_TYPE_SILENT_MONSTER: name = BuffConst::DEFAULT_BUFF_ASSETS_SILENT; break;
    default: return nullptr;
  }
  BitmapClipManager* cache = BitmapClipManager::instance();
  if (!cache) return nullptr;
  try {
    return cache->createByDefinition(std::string(name));
  } catch (const std::exception& error) {
    // Without its picture the buff still acts; it only shows nothing.
    QXLogger::error(std::string("[QXGlobalFunction.getDefaultBuffBitmapMovie]") + error.what());
    return nullptr;
  }
}

// The value grows as quality falls, from 0 through 1.5 to 4; an unknown setting is treated like
// high quality.
double getGameQualityScaleValue() {
  switch (QXSession::gameQuality()) {
    case QXGlobaldef::GAME_QUALITY_HIGH: return 0;
    case QXGlobaldef::GAME_QUALITY_MIDDLE: return 1.5;
    case QXGlobaldef::GAME_QUALITY_LOW: return 4;
    default: return 0;
  }
}

void setCurrentTollgate(std::int32_t tollgateId, const std::string& reason) {
  // Logged before the assignment, so the line shows both the old and the new id.
  LOGGER_INFO(reason, ", currentTollgate : ", BattleSession::currentTollgate(), " ", tollgateId);
  BattleSession::currentTollgate() = tollgateId;
}

std::int32_t getTollgateMonsterCount(std::int32_t tollgateId) {
  std::int32_t count = 0;
  for (const auto& row : tables::allRows(&QXTemplateDataManager::tollgateMonsterLoader)) {
    if (!row || row->tollgate_id != tollgateId) continue;
    // Adds the number of listed entries, so a row with "3,3,7" adds 3; a row without monster_ids
    // is read as empty text.
    count += static_cast<std::int32_t>(tables::splitText(row->monster_ids.value_or(""), ',').size());
  }
  return count;
}

bool shouldPlayGuideObstacleAnimation() {
  const std::int32_t id = BattleSession::currentTollgate();
  auto row = tables::lookup(&QXTemplateDataManager::tollgateLoader, id);
  // A tollgate without a template row answers false, as the row is tested before its type is read.
  return row && row->type == QXTollgateTemplate::FIGHT_TYPE_SINGLE && !BattleSession::isRandomFight() &&
         id == QXGlobaldef::GUIDE_OBSTACLE_TOLLGAGE_ID;
}

}  // namespace QXGlobalFunction
