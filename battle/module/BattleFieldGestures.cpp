/*
 * Turns pointer events on the battle field into scene requests by walking up from the event's
 * target and matching node names or types. A tower drag runs through a ghost: a press on the
 * bottom list or a long hold on a tower ends in `startDragTower`, `move` feeds `feedback`, and a
 * release on the holder goes through `addTowerToStage` to `removeGhost`. The ghost, its record and
 * the weak reference to a tower being moved belong together and are set and cleared as one.
 * `sceneDragLock` and `createTowerState` tie the handlers together, so the order in which they are
 * written matters. After `dispose` the event handlers return at once.
 */
#include "battle/module/BattleFieldGestures.h"

#include <utility>

#include "battle/module/BattleHudCommands.h"
#include "battle/module/BattleObstacleDrag.h"
#include "battle/module/BattleSession.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXObstacle.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/skills/QXWakeUpTower.h"
#include "battle/skills/QXWell.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/display/Button.h"
#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"


using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::Point;

namespace {

// Returns a reference, so the fallback for a missing user id is a static empty string that
// outlives the call.
const std::string& localUser() {
  static const std::string none;
  const auto& id = QXSession::localUserID();
  return id ? *id : none;
}

// The nearest node from the target up whose name is `name`, below `top`.
Node* named(Node* target, std::string_view name, const Node* top = nullptr) {
  // `top` itself is not tested, and a null target simply gives null. Without a `top` the walk goes
  // on to the root.
  for (Node* node = target; node != nullptr && node != top; node = node->parent())
    if (node->name() == name) return node;
  return nullptr;
}

// The same walk as `named`, but by type: it finds the object that owns a clicked part, however
// deep the part lies in it.
template <class T>
T* nearest(Node* target, const Node* top) {
  for (Node* node = target; node != nullptr && node != top; node = node->parent())
    if (auto* found = dynamic_cast<T*>(node)) return found;
  return nullptr;
}

}  // namespace

// An invisible pad round the grabbed point, so that a thin or still loading
// figure can be touched again where the finger is.
void addHitPad(Group& holder, Point centre) {
  // The fill has alpha 0, so nothing is seen. A centre of (40, 60) gives a rectangle from (16, 36)
  // to (64, 84) in the holder's own coordinates.
  constexpr double kHalf = 24;
  holder.graphics().beginFill(0, 0);
  holder.graphics().drawRect(centre.x - kHalf, centre.y - kHalf, 2 * kHalf, 2 * kHalf);
  holder.graphics().endFill();
}

BattleFieldGestures::BattleFieldGestures(QXScene& scene, Group& module, Group* skin, Hooks hooks)
    : scene_(scene), module_(module), skin_(skin), hooks_(std::move(hooks)) {
  // A click on the bare map must carry a name (nameless targets are ignored).
  if (scene_.name().empty()) scene_.setName("battleScene");
  // The obstacle helper keeps working through this object, sharing its drag, lock and hooks, so it
  // is owned here and made once the members it may reach exist.
  obstacles_ = std::make_unique<BattleObstacleDrag>(scene_, *this);
  listenRing();
  letBottomListButtonsTakeThePointer();
}

BattleFieldGestures::~BattleFieldGestures() { dispose(); }

// Safe to repeat: the destructor calls it again after an explicit call, and the flag turns the
// second one into nothing.
void BattleFieldGestures::dispose() {
  if (disposed_) return;
  disposed_ = true;
  destroyMouseDownTowerTimer();
  if (mcMoveTower_) removeGhost();
  // Must come after `removeGhost`, which opens the lock. Set earlier, the lock would end up false
  // and a new drag could start.
  sceneDragLock = true;
  drag_.stop();
  mapDrag_.stop();
  ringClicks_.clear();
  if (obstacles_) obstacles_->dispose();
}

bool BattleFieldGestures::repairing() const { return scene_.battleRepair; }

// Null both when there is no map yet and when the point lies on no cell, so callers need only one
// check. The map is asked in the module's coordinates, with the scene passed along.
std::shared_ptr<QXGrid> BattleFieldGestures::gridAt(Point stagePoint) const {
  MapData* map = scene_.battleMapData();
  if (!map) return nullptr;
  const Point p = module_.globalToLocal(stagePoint);
  return map->getGrid(scene_, p.x, p.y);
}

// The HUD's controls in the scene (tower parts, the obstacle's remove button)
// are not the field: a tap on them is never a tap on the cell under them, nor
// a map drag.
bool BattleFieldGestures::inScene(Node* target) const {
  if (scene_.hud().holdsSceneControl(target)) return false;
  for (Node* node = target; node != nullptr; node = node->parent())
    if (node == &scene_) return true;
  return false;
}

// The scene itself, one of its strips, or a scene object that is not a tower.
bool BattleFieldGestures::isMapTarget(Node* target) const {
  if (!inScene(target)) return false;
  // This loop has no null check of its own: `inScene` has just proved that the scene is an
  // ancestor, so the walk is bound to reach it.
  for (Node* node = target; node != &scene_; node = node->parent())
    if (node->name() == QXGlobaldef::TOWER_NAME_IN_SCENE) return false;
  return true;
}

// The scene's centre rectangle bounds the drag, and it is read anew at the start of each one.
void BattleFieldGestures::startMapDrag() { mapDrag_.start(scene_.shared_from_this(), scene_.getCenterRect()); }

void BattleFieldGestures::stopMapDrag() { mapDrag_.stop(); }

// --- press ---

void BattleFieldGestures::press(Event& event) {
  // The checks run from the general to the special. A press on the map starts the map drag and
  // then goes on to the later checks, while the bottom list and the obstacle end the press.
  if (disposed_) return;
  Node* target = event.target();
  if (!target || named(target, "mc_click_princess", &module_)) return;
  if (isMapTarget(target) && !sceneDragLock) {
    startMapDrag();
    scene_.hud().hideWarriorCircle();
    reportGuide(BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR, false);
  }
  // In state 2 a ghost is already on the pointer, so the button under it is left alone and no
  // second tower is picked.
  if (Node* button = named(target, "btn_tower", &module_); button && createTowerState != 2) {
    pressBottomListButton(*button);
    return;
  }
  if (named(target, "mc_obstacle", &module_)) {
    obstacles_->startDrag(event.stagePoint());
    return;
  }
  if (auto* tower = nearest<QXTower>(target, &module_)) {
    const auto shared = std::static_pointer_cast<QXTower>(tower->shared_from_this());
    // The timer object outlives its one tick and is dropped at the release, so its presence also
    // means this hold has already been counted.
    if (scene_.isTrialsFight() && !repairing() && !mouseDownTowerTimer_) startMouseDownTowerTimer(shared);
    if (scene_.isBossFight())
      if (QXWakeUpTower* wake = scene_.getWakeUpTower()) wake->onMouseDownTower(shared);
  }
}

void BattleFieldGestures::pressBottomListButton(Node& button) {
  // Reset before the lock check, so a second press on a list button while a ghost waits untouched
  // leaves state 0 with the ghost still there. `listenFirstTouchOfGhost` accepts 0 as well as 1
  // for that reason.
  createTowerState = 0;
  if (sceneDragLock) return;
  Node* entry = button.parent();
  int index = -1;
  // The prefix "mc_tower_" is 9 characters long, so "mc_tower_3" gives index 3. An entry with
  // another name keeps -1.
  if (entry && entry->name().starts_with("mc_tower_")) index = std::atoi(entry->name().c_str() + 9);
  const std::shared_ptr<QXTower> listed = scene_.hud().bottomListTower(index);
  if (!listed) return;
  const auto& record = listed->getBattleWarriorInfo();
  if (!record) return;
  // A warrior the player already has on the field is not placed twice: the press asks for one more
  // star (from 2 to 3, say) and selects the tower. The list's own figure is passed so that the
  // search can leave it out.
  if (auto onField = scene_.getAddedTowerById(record->warriorID(), localUser(), listed.get())) {
    const auto* asButton = dynamic_cast<runtime::display::Button*>(&button);
    if (!asButton || asButton->enabled()) doLevelUpTower(*onField, onField->getCurrentStarLevel() + 1);
    if (record->mouseEnabled()) selectTower(*onField);
    return;
  }
  // Checked before any ghost exists, so a player short of energy gets the message and nothing has
  // to be undone.
  if (!scene_.hasCreateTowerFood(localUser(), *record)) {
    QXScrollMessage::normal(QXGlobalFunction::getLocalMessage("notEnoughEnergyMadeTower"));
    return;
  }
  startDragTower(record, nullptr);
  createTowerState = 1;
  reportGuide(BATTLE_GUIDE_TYPE_CLICK_TO_ADD_TOWER, true);
  // `startDragTower` gives up without a holder when the module is not on a stage, so there may be
  // nothing to listen to.
  if (mcMoveTower_) listenFirstTouchOfGhost();
}

// The first move or release on a just picked ghost marks it touched; a
// release that comes first (a quick tap) is swallowed and the ghost stays.
void BattleFieldGestures::listenFirstTouchOfGhost() {
  auto first = [this](Event& event, bool isRelease) {
    // The state is copied before it becomes 2, because the release test below needs the old value.
    // For a quick tap: the press sets 1, the first release sets 2 and is stopped before `release`
    // can drop the ghost, and the next release on the holder places the tower. If a move comes
    // first, it sets 2 and the very next release places it.
    const int state = createTowerState;
    ghostMove_.reset();
    ghostUp_.reset();
    createTowerState = 2;
    if (isRelease && (state == 0 || state == 1)) event.stopImmediatePropagation();
  };
  ghostMove_ = mcMoveTower_->on(EventType::MouseMove, [first](Event& event) { first(event, false); }, 100);
  ghostUp_ = mcMoveTower_->on(EventType::MouseUp, [first](Event& event) { first(event, true); }, 100);
}

// --- dragging a tower ---

void BattleFieldGestures::startDragTower(const std::shared_ptr<QXBattleWarriorInfo>& record,
                                         const std::shared_ptr<QXTower>& moving) {
  // `moving` is null for a new tower and names the field tower when one is being moved;
  // `addTowerToStage` later chooses its path by that alone.
  if (!record || !module_.stage()) return;
  ghost_ = scene_.createTower(localUser(), nullptr, record);
  // The dragged figure is seen through: its body at 0.6 (a tower on the field starts at 0 until it is made).
  ghost_->setBitmapAlpha(0.6);
  ghost_->showShootRange(false);
  mcMoveTower_ = std::make_shared<Group>();
  mcMoveTower_->setName(MOVE_TOWER_HOLDER);
  // With its children closed to the pointer, the holder itself is the event's target. `click`
  // compares the target's own name with the holder's, so a figure part as target would slip past
  // that test.
  mcMoveTower_->setMouseChildren(false);
  mcMoveTower_->addChild(ghost_);
  module_.addChild(mcMoveTower_);
  const Point pointer = module_.globalToLocal(module_.stage()->pointer());
  const Point gravity = ghost_->getGravityPoint(false);
  // Puts the figure's gravity point, not its corner, under the pointer. With the pointer at (300,
  // 200) and gravity at (40, 60) the holder goes to (260, 140), and the hit pad round that same
  // point surrounds the finger.
  mcMoveTower_->setPosition(pointer.x - gravity.x, pointer.y - gravity.y);
  addHitPad(*mcMoveTower_, gravity);
  drag_.start(mcMoveTower_);
  sceneDragLock = true;
  if (scene_.startBornMonster) scene_.showMonsterRoadGuide();
  holderRecord_ = record;
  holderMoveTower_ = moving;
  // Forgets the cell of the previous drag, or starting over that same cell would count as no
  // change and show no feedback.
  lastMouseMoveGrid.reset();
}

void BattleFieldGestures::feedback(Point stagePoint) {
  // The last cell is remembered so that the stand area and range are redrawn only when the pointer
  // enters another cell. No cell at all is also a value here: leaving the grid turns both off
  // once, and moving on outside it does nothing more.
  if (!ghost_) return;
  const auto cell = gridAt(stagePoint);
  std::optional<std::pair<std::int32_t, std::int32_t>> at;
  if (cell) at = std::make_pair(cell->rowIndex, cell->colIndex);
  if (at == lastMouseMoveGrid) return;
  lastMouseMoveGrid = at;
  const bool ok = cell && cell->canCreateTower();
  ghost_->showTowerStandArea(ok);
  ghost_->showShootRange(ok);
}

void BattleFieldGestures::addTowerToStage(Point stagePoint) {
  const auto cell = gridAt(stagePoint);
  // Takes the record out of the holder; the one path that keeps the ghost has to put it back.
  const auto record = std::exchange(holderRecord_, nullptr);
  const auto moving = holderMoveTower_.lock();
  if (!moving) {
    // A new tower gets one try: whether or not the scene accepts the cell, the ghost goes and the
    // tutorial hears the result.
    const bool ok = record && cell && scene_.addTower(cell.get(), record.get());
    reportGuide(BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE, ok);
    removeGhost();
    return;
  }
  if (moving->isStartMoving()) {
    // The lift has not run yet: the ghost stays on the pointer for a later release.
    holderRecord_ = record;
    return;
  }
  std::shared_ptr<QXGrid> target = cell;
  // A drop on a bad cell sends the tower back to its current one. Its move time becomes 0, so the
  // failed move costs no cool-down; a good drop stores the present time and starts the wait.
  if (!cell || !cell->canCreateTower()) {
    target = moving->getCurrentGrid();
    moving->setLastMoveTime(0);
  } else {
    moving->setLastMoveTime(static_cast<double>(hooks_.now ? hooks_.now() : 0));
  }
  scene_.endMoveTower(moving.get(), target);
  removeGhost();
}

// The single end of a tower drag, for a placed, refused or abandoned ghost. It opens the drag
// lock, so a caller that wants it shut must set it afterwards.
void BattleFieldGestures::removeGhost() {
  if (scene_.startBornMonster) scene_.removeMonsterRoadGuide();
  drag_.stop();
  sceneDragLock = false;
  ghostMove_.reset();
  ghostUp_.reset();
  if (mcMoveTower_) {
    // Taken off its parent before the pointers are reset, since the module holds the holder as a
    // child and would go on showing it.
    if (Group* parent = mcMoveTower_->parent()) parent->removeChild(*mcMoveTower_);
  }
  if (ghost_) ghost_->dispose();
  ghost_.reset();
  mcMoveTower_.reset();
  holderRecord_.reset();
  holderMoveTower_.reset();
}

// --- release and move ---

void BattleFieldGestures::release(Event& event) {
  // State 1 means the ghost has not been touched yet, so this release belongs to the press that
  // picked it and changes nothing. Otherwise the state returns to idle before the drop is handled.
  if (disposed_) return;
  if (createTowerState == 1) return;
  createTowerState = 0;
  // Letting go before the 12 ticks are over cancels the hold, so a short press never lifts a
  // tower.
  destroyMouseDownTowerTimer();
  Node* target = event.target();
  if (isMapTarget(target)) stopMapDrag();
  if (scene_.isBossFight())
    if (QXWakeUpTower* wake = scene_.getWakeUpTower()) wake->stop();
  // During a repair the release does not place the tower, and the ghost stays as it is.
  if (named(target, MOVE_TOWER_HOLDER, &module_) && !repairing()) return addTowerToStage(event.stagePoint());
  if (named(target, BattleObstacleDrag::HOLDER, &module_)) obstacles_->drop(event.stagePoint());
}

void BattleFieldGestures::move(Event& event) {
  // The boss props are told of every move during a boss fight, whatever lies under the pointer, in
  // scene coordinates. The later checks are independent of one another and depend on the holder or
  // marker being hit.
  if (disposed_) return;
  Node* target = event.target();
  if (scene_.isBossFight()) {
    const Point inScene = scene_.globalToLocal(event.stagePoint());
    if (QXWell* well = scene_.getWellSummons()) well->moveCask(inScene);
    if (QXWakeUpTower* wake = scene_.getWakeUpTower()) wake->moveForWakeUpTower(nearest<QXTower>(target, &module_), inScene);
    if (named(target, QXWell::WELL_ANIMATION_NAME_SKILL_BODY, &module_))
      if (QXWell* well = scene_.getWellSummons()) well->playEmptyCaskAnimation(inScene);
  }
  if (named(target, MOVE_TOWER_HOLDER, &module_)) feedback(event.stagePoint());
  if (named(target, BattleObstacleDrag::HOLDER, &module_)) obstacles_->feedback(event.stagePoint());
  if (Node* marker = named(target, QXGlobaldef::MONSTER_START_POINT_GUIDE, &module_)) scene_.hud().moveTrialsMonsterTip(*marker);
}

// --- hover ---

void BattleFieldGestures::over(Event& event) {
  if (disposed_) return;
  Node* target = event.target();
  // A tower counts only if the scene's tower name is found on the way up, which keeps figures of
  // the same class under other names out of the hover.
  if (auto* tower = nearest<QXTower>(target, &module_); tower && named(target, QXGlobaldef::TOWER_NAME_IN_SCENE)) {
    tower->setFocus(true);
    tower->showNPCDescription();
    focusTower_ = std::static_pointer_cast<QXTower>(tower->shared_from_this());
    return;
  }
  // Monsters take the focus only while the drag lock is held, whereas `out` clears it regardless,
  // so a focus given during a drag does not outlast it.
  if (auto* monster = nearest<QXMonster>(target, &module_); monster && sceneDragLock) monster->setFocus(true);
  if (Node* marker = named(target, QXGlobaldef::MONSTER_START_POINT_GUIDE, &module_); marker && scene_.isTrialsFight())
    if (const std::any* row = marker->property(std::string(QXScene::MONSTER_START_POINT_BORN_ROW)))
      if (const auto* born = std::any_cast<BattleData::BornRow>(row))
        scene_.hud().showTrialsMonsterTip(born->get(), *marker);
}

void BattleFieldGestures::out(Event& event) {
  if (disposed_) return;
  Node* target = event.target();
  // With the lock held the map drag is left to whoever holds the lock.
  if (isMapTarget(target) && !sceneDragLock) stopMapDrag();
  if (auto* tower = nearest<QXTower>(target, &module_); tower && named(target, QXGlobaldef::TOWER_NAME_IN_SCENE)) {
    tower->setFocus(false);
    tower->hideNPCDescription();
    // Cleared only if it is still this tower: when `over` on a neighbour has come first, the newer
    // focus must stay.
    if (focusTower_.lock().get() == tower) focusTower_.reset();
    QXToolTip::hide();
    if (scene_.isBossFight())
      if (QXWakeUpTower* wake = scene_.getWakeUpTower()) wake->stopMoveTower();
    return;
  }
  if (auto* monster = nearest<QXMonster>(target, &module_)) monster->setFocus(false);
  if (named(target, QXWell::WELL_ANIMATION_NAME_SKILL_BODY, &module_) && scene_.isBossFight())
    if (QXWell* well = scene_.getWellSummons()) well->stopEmptyCaskAnimation();
  if (named(target, QXGlobaldef::MONSTER_START_POINT_GUIDE, &module_)) scene_.hud().hideTrialsMonsterTip();
}

// --- click ---

std::optional<std::string> BattleFieldGestures::click(Event& event) {
  // An empty result means the click ends here; a name means it goes on to the HUD commands. The
  // order of the steps counts: a click on a paused field returns before the deselection and so
  // leaves the selection alone.
  if (disposed_) return std::nullopt;
  Node* target = event.target();
  if (!target) return std::nullopt;
  const std::string& name = target->name();
  // 1. Ignored names; the bottom list acts on the press. The drag holders
  // act on the release that came with this click (a second drop would queue
  // the same obstacle twice).
  if (name.empty() || name == "mc_click_princess" || name == "btn_tower" || name == MOVE_TOWER_HOLDER ||
      name == BattleObstacleDrag::HOLDER)
    return std::nullopt;
  // 2. A paused field hears only play and pause.
  if (!scene_.sceneMouseEnabled && name != "btn_play" && name != "btn_pause") return std::nullopt;
  // 3. An obstacle selects itself on its own click, which reaches it before
  // the field: that selection stays (and with it the obstacle's remove button).
  scene_.unSelectSceneObject(nearest<QXObstacle>(target, &module_));
  // 4.
  if (repairing() && !BattleHudCommands::worksDuringRepair(name)) return std::nullopt;
  // 5. Only for the field itself and the ring: a control of the skin that
  // lies over a cell never opens the ring under it.
  const bool onField = inScene(target) || name == "mc_quality_circle" || name == "mc_mask";
  if (onField && tapOnTowerCell(name, event.stagePoint())) return std::nullopt;
  // 6. The field's names.
  if (name == QXGlobaldef::TOWER_NAME_IN_SCENE) {
    if (auto* tower = nearest<QXTower>(target, &module_)) tapTower(*tower);
    return std::nullopt;
  }
  if (name == "mc_obstacle") {
    obstacles_->startDrag(event.stagePoint());
    return std::nullopt;
  }
  if (name == "mc_removeObstacle") {
    obstacles_->clickRemoveButton(*target);
    return std::nullopt;
  }
  // Looked up through the ancestors, unlike the names above, so a click on a part inside the
  // well's animation counts too.
  if (named(target, QXWell::WELL_ANIMATION_NAME_SKILL_BODY, &module_)) {
    if (QXWell* well = scene_.getWellSummons()) well->startCarryWater(scene_.globalToLocal(event.stagePoint()));
    return std::nullopt;
  }
  if (name == QXMonster::MONSTER_NAME_IN_SCENE) {
    if (scene_.isBossFight())
      if (QXWell* well = scene_.getWellSummons())
        if (auto* monster = nearest<QXMonster>(target, &module_)) {
          // The watering starts at the clicked point first, then the monster under it receives the
          // water.
          well->startWatering(scene_.globalToLocal(event.stagePoint()));
          well->pourWaterIntoMonster(*monster);
        }
    return std::nullopt;
  }
  return name;
}

void BattleFieldGestures::unhandledClick() {
  reportGuide(BATTLE_GUIDE_TYPE_CLICK_TOWER_LVL_UP, false);
  sceneDragLock = false;
}

// The ring of warrior icons on a cell that takes a tower (or the last such
// neighbour of a point between cells); true when the click ends here.
bool BattleFieldGestures::tapOnTowerCell(const std::string& name, Point stagePoint) {
  // A cell that exists but takes no tower returns false and leaves the ring as it is, so the click
  // can still mean the object standing there. With neither a cell nor a neighbour to build on the
  // ring is hidden, and the click also goes on.
  MapData* map = scene_.battleMapData();
  if (!map) return false;
  QXSceneHud& hud = scene_.hud();
  const Point p = module_.globalToLocal(stagePoint);
  std::shared_ptr<QXGrid> cell = map->getGrid(scene_, p.x, p.y);
  if (cell && !cell->canCreateTower()) return false;
  if (!cell) cell = map->getSiblingTowerGrid(p.x, p.y, scene_);
  if (!cell) {
    hud.hideWarriorCircle();
    return false;
  }
  // A tap on the ring's own circle or mask closes the ring instead of opening it again at the new
  // point.
  if (name == "mc_quality_circle" || name == "mc_mask") {
    hud.hideWarriorCircle();
  } else {
    // The ring is drawn in the skin, so the tap is converted to the skin's coordinates; the cell
    // search above uses the module's.
    const Point inSkin = skin_ ? skin_->globalToLocal(stagePoint) : p;
    hud.showWarrorCircle(inSkin.x, inSkin.y, cell);
    reportGuide(BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE, true);
  }
  return true;
}

// The ring's icons ask the scene for a tower on the remembered cell.
void BattleFieldGestures::listenRing() {
  // No skin or no ring in it is allowed: the field then works without ring clicks.
  auto* circle = skin_ ? dynamic_cast<Group*>(skin_->childByName("mc_warrior_circle")) : nullptr;
  if (!circle) return;
  for (int i = 0; i < QXSceneHud::WARRIOR_CIRCLE_ICONS; ++i) {
    Node* icon = circle->childByName("mc_warrior_icon_" + std::to_string(i));
    if (!icon) continue;
    // These listeners sit on the icons and do not pass through the steps of `click`, so they test
    // pause and repair themselves. The subscriptions are kept because `dispose` ends them by
    // clearing the list.
    ringClicks_.push_back(icon->on(EventType::Click, [this, i](Event&) {
      if (!disposed_ && scene_.sceneMouseEnabled && !repairing()) scene_.hud().onWarriorCircleClick(i);
    }));
  }
}

// The parts drawn over a bottom-list button (picture, stars, cost, shade,
// arrow) let the press through to the button, which acts on it.
void BattleFieldGestures::letBottomListButtonsTakeThePointer() {
  // The parts are siblings of the button, not its children. As targets they would make the upward
  // search for "btn_tower" in `press` miss it, and the press would do nothing.
  auto* bottom = skin_ ? dynamic_cast<Group*>(skin_->childByName("mc_bottom")) : nullptr;
  auto* list = bottom ? dynamic_cast<Group*>(bottom->childByName("mc_towerList")) : nullptr;
  if (!list) return;
  for (std::size_t i = 0; i < list->numChildren(); ++i) {
    auto* entry = dynamic_cast<Group*>(list->childAt(i));
    if (!entry || !entry->name().starts_with("mc_tower_")) continue;
    for (std::size_t k = 0; k < entry->numChildren(); ++k) {
      Node* part = entry->childAt(k);
      if (part->name() == "btn_tower") continue;
      part->setMouseEnabled(false);
      if (auto* group = part->asGroup()) group->setMouseChildren(false);
    }
  }
}

// --- towers ---

void BattleFieldGestures::selectTower(QXTower& tower) {
  // The old selection goes first; the other way round it would take the new one with it.
  scene_.unSelectSceneObject();
  tower.select(true);
  scene_.hud().updateWarriorInfo(tower);
}

void BattleFieldGestures::tapTower(QXTower& tower) {
  const auto& record = tower.getBattleWarriorInfo();
  // Selecting works during a repair too, but the tutorial report and the double tap do not.
  if (!record || !record->mouseEnabled()) return;
  selectTower(tower);
  if (repairing()) return;
  reportGuide(BATTLE_GUIDE_TYPE_SELECT_TOWER_TO_LEVEL_UP, true);
  if (!scene_.isTrialsFight()) return;
  const std::int64_t now = hooks_.now ? hooks_.now() : 0;
  const auto last = lastClickTower_.lock();
  // Two taps on the same tower within 200 ms, in trials only, ask for star level 6 at once. Taps
  // at 5000 and 5150 count as a pair; the time then goes back to 0, so a third at 5250 starts a
  // new count instead of asking again.
  if (last.get() == &tower && now - static_cast<std::int64_t>(tower.getLastClickTime()) <= DOUBLE_CLICK_MS) {
    doLevelUpTower(tower, TOWER_MAX_STAR_LEVEL);
    tower.setLastClickTime(0);
  } else {
    tower.setLastClickTime(static_cast<double>(now));
  }
  lastClickTower_ = std::static_pointer_cast<QXTower>(tower.shared_from_this());
}

void BattleFieldGestures::doLevelUpTower(QXTower& tower, std::int32_t targetLevel) {
  if (!tower.canUseStarLevelUp()) return;
  // The scene's answer becomes the lock, so the lock follows what happened to the request and not
  // the tap.
  tower.setTowerLevelUpLock(scene_.towerStarLevelUp(tower.getCurrentGrid().get(), targetLevel));
}

// The lock, the pointer and the selection change only after the scene has accepted the sale.
void BattleFieldGestures::deleteTower(QXTower& tower) {
  if (!tower.canUseRemoveTower()) return;
  if (!scene_.removeTower(tower.getCurrentGrid())) return;  // not sold: the tower stays the player's
  tower.setTowerRemoveLock(true);
  tower.mouseEnabled(false);
  tower.select(false);
}

void BattleFieldGestures::moveTower(QXTower* tower) {
  // Only the player's ordinary towers can be lifted: NPCs, copies and towers added by a skill stay
  // where they are.
  if (!scene_.isTrialsFight() || !tower || !tower->activity()) return;
  const auto& record = tower->getBattleWarriorInfo();
  if (!record || record->isNPC() || record->isCopy() || record->addBySkill()) return;
  const std::int64_t now = hooks_.now ? hooks_.now() : 0;
  // Exactly 10000 ms is still too soon: after a move at 20000 the tower can be lifted from 30001
  // on. A move time of 0 lets it go at once.
  if (now - static_cast<std::int64_t>(tower->getLastMoveTime()) <= TOWER_MOVE_COOL_TIME) return;
  // A second drag would overwrite the ghost and its holder, and the first holder would be left in
  // the module with nothing to remove it.
  if (sceneDragLock) return;  // one drag at a time
  tower->select(false);
  scene_.startMoveTower(tower);
  tower->setVisible(false);
  startDragTower(record, std::static_pointer_cast<QXTower>(tower->shared_from_this()));
  // Marks the lift as pending. Until the scene clears the mark, `addTowerToStage` refuses the drop
  // and keeps the ghost.
  tower->setStartMoving(true);
}

void BattleFieldGestures::startMouseDownTowerTimer(const std::shared_ptr<QXTower>& tower) {
  mouseDownTowerTimer_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::defaultInstance(), MOUSE_DOWN_TOWER_TICKS, 1);
  // A weak reference, so a waiting timer does not keep a removed tower alive; if it has gone, the
  // tick does nothing.
  std::weak_ptr<QXTower> weak = tower;
  mouseDownTowerTimer_->setOnTimer([this, weak](QXProxyTimer&) {
    const auto held = weak.lock();
    // The timer is done; it goes at the next release.
    if (held) moveTower(held.get());
  });
  mouseDownTowerTimer_->start();
}

// Called at every release and again by `dispose`, so having no timer is the normal case.
void BattleFieldGestures::destroyMouseDownTowerTimer() {
  if (!mouseDownTowerTimer_) return;
  mouseDownTowerTimer_->destroy();
  mouseDownTowerTimer_.reset();
}
