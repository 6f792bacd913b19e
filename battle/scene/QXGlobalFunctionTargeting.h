#pragma once
// The battle's range and targeting helpers of QXGlobalFunction. They keep no
// state and read the running scene (QXSession::currentScene); battle objects
// call them on every tick, so their results depend only on the order of the
// scene's tower list, monster list and strip children, which every client of
// an online fight keeps alike. The rules every client shares:
//   - an object's position is its global gravity point; every range test is
//     inclusive (distance <= range);
//   - the monster query visits the strip of the point, the strips above it
//     up to strip 0, then those below, each strip's children in order;
//   - the road-order helpers sort the scene's own monster list in place with
//     a stable sort, so later walks over it follow the new order;
//   - the random pick draws once from the fight's generator, only for a
//     non-empty list, and takes index int((n - 1) r): with two or more
//     entries the last one is never taken.
// "Null" results are std::nullopt (no scene, no strip, unknown type).
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/Geometry.h"

class BitmapClip;
class QXAttacker;
class QXMonster;
class QXSceneObject;
class QXTower;
namespace runtime::display {
class Group;
class Node;
}

namespace QXGlobalFunction {

using SceneObjectList = std::vector<std::shared_ptr<QXSceneObject>>;
using MonsterList = std::vector<std::shared_ptr<QXMonster>>;
using StripList = std::vector<runtime::display::Group*>;

std::optional<SceneObjectList> getObjectListInPointRange(runtime::display::Point point, std::int32_t range, int type,
                                                         const SceneObjectList* exclude = nullptr);
std::optional<SceneObjectList> getObjectListInObjectRange(QXSceneObject* object, std::int32_t range, int type,
                                                          const SceneObjectList* exclude = nullptr);
std::optional<SceneObjectList> getMonsterListInRange(runtime::display::Point point, std::int32_t range);
// As the two above, appending to `out` (whose room a caller may keep from
// search to search); false where those give none.
bool collectObjectsInPointRange(runtime::display::Point point, std::int32_t range, int type, SceneObjectList& out);
bool collectMonstersInRange(runtime::display::Point point, std::int32_t range, SceneObjectList& out);
std::optional<StripList> getRangeLongitudeSpriteListByPoint(runtime::display::Point point, std::int32_t range);
std::optional<StripList> getRangeLongitudeSpriteList(runtime::display::Group* strip, std::int32_t range);

double getTowPointDistance(runtime::display::Point a, runtime::display::Point b);
double getTowSceneObjectDistance(QXSceneObject& a, QXSceneObject& b);
// atan2(y, x) in degrees, cut toward zero.
std::int32_t atan(double y, double x);

// -1 when a is nearer the road's end (on a tie, when a walked farther), 1 the other way, else 0.
int sortMonsterByMoveDestance(const QXMonster& a, const QXMonster& b);
// Its two steps on values already read: the road left (getLastRoadDestance),
// then, where that ties (0), the distance walked (getMoveDestance).
constexpr int compareRoadLeft(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }
constexpr int compareWalked(double a, double b) { return a > b ? -1 : a < b ? 1 : 0; }
// Stable sort by sortMonsterByMoveDestance, in place (the scene's list, a focus list).
void sortByRoad(MonsterList& list);
std::shared_ptr<QXMonster> getActivityMonster(const MonsterList* list);
std::shared_ptr<QXMonster> getFromEndNearestMonster();
std::optional<MonsterList> getFormEndNearestMonsterList(std::int32_t count);
std::shared_ptr<QXMonster> getRandomMonster();
std::shared_ptr<QXTower> getRandomTower();
std::shared_ptr<QXSceneObject> getNearestSceneObject(QXSceneObject& object, const SceneObjectList& list);
// int(int(base_hp) * (1 + armor_value / 100)).
std::int32_t monsterCapacity(const QXMonster& monster);
std::shared_ptr<QXMonster> getStrongestCapacityMonster(QXSceneObject* object, std::int32_t range);
std::shared_ptr<QXMonster> getLeastHPMonster();

// Damage. For each active object of the list, in order: one hit on the combo
// meter, its hurt, then onHit. Nothing for an empty list.
void attackMonsterList(QXAttacker* attacker, const std::string& userID, const SceneObjectList& objects, double attack,
                       std::int32_t armorIgnore, const std::function<void(QXSceneObject&)>& onHit = {},
                       bool crit = false);
// The same for a list of the one object, without making the list.
void attackMonster(QXAttacker* attacker, const std::string& userID, QXSceneObject& object, double attack,
                   std::int32_t armorIgnore, bool crit = false);
// attackSceneObject(monster, value, 0) on the attacker for every active monster
// of the scene's list within range of the centre's gravity point, in list order.
void hurtMonsterListInRange(QXAttacker& attacker, const std::string& userID, QXSceneObject& centre,
                            std::int32_t range, double value);

// One draw of the runtime's own generator (not the fight's): r <= p.
bool isGetShoot(double probability);
// A one-shot explosion on the target's head, centre or gravity point, above or
// below the objects by the clip's logic points; it leaves and ends itself
// after its last frame. Nothing for a missing or inactive target or no clip.
void playExpodeAnimation(QXSceneObject* target, const std::shared_ptr<BitmapClip>& clip);
// Shakes the object upwards on an 80 ms runtime timer (a visual effect,
// timed by the device clock): 8.6 and 5.8 amplitudes above its place in
// turn, 0.9 on the first tick past the duration, back in place one tick later.
void shake(const std::shared_ptr<runtime::display::Node>& object, double durationMs, double amplitude);
// The shared default picture of a buff type; null for types without one.
std::shared_ptr<BitmapClip> getDefaultBuffBitmapMovie(std::int32_t buffType);
// 0 for high quality, 1.5 for middle, 4 for low, 0 otherwise.
double getGameQualityScaleValue();
// Logs the reason and the old and new ids, then sets BattleSession::currentTollgate.
void setCurrentTollgate(std::int32_t tollgateId, const std::string& reason);
// The entries of monster_ids over the tollgate's rows (an empty text counts one).
std::int32_t getTollgateMonsterCount(std::int32_t tollgateId);
bool shouldPlayGuideObstacleAnimation();

// Layer 1 (above the objects) for a clip with "mc_logic_abovePoint", else 2.
int getSkillFloorType(const BitmapClip* clip);
// Head 1, centre 2 or gravity 3 by the clip's logic key points; 2 by default.
int getSkillPositionType(const BitmapClip* clip);
// The target's head, centre or gravity point that getSkillPositionType names for the clip.
runtime::display::Point getSkillPositionPoint(QXSceneObject& target, const BitmapClip* clip, bool global);

}  // namespace QXGlobalFunction
