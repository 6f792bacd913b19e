/*
 * Steps a player through the tutorial rows of the current tollgate, one at a time in ascending id.
 * showBattleGuide clears what the last step left on screen, finds the first row not yet complete
 * and hands it to showRow, which draws it through the view hooks and, for a timed kind, starts a
 * timer. A step ends through a report to excuteBattleGuide or when its timer fires; both update
 * the completion map first and then call showBattleGuide again, which reads the next step from
 * that map. The row list and the map last until destroy, so the next battle starts afresh.
 */
#include "battle/module/QXBattleGuideManager.h"

#include <algorithm>

#include "battle/module/BattleGuidePicComponent.h"
#include "battle/module/BattleSession.h"
#include "battle/module/BattleStrongGuideComponent.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "enum/GameConst.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "enum/BattleGuideType.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"
#include "templates/QXFirstWarriorTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"

namespace {

using runtime::display::Group;
using runtime::display::Node;
using runtime::display::Point;
using T = BattleGuideType;

// Every name animationOf can return has to be in this list as well: showBattleGuide stops and
// hides just these, so a clip missing here would go on playing after its step.
constexpr const char* HUD_GUIDE_ANIMATIONS[] = {"mc_batchNumGuideAnimation", "mc_powerGuideAnimation",
                                                "mc_playerHPGuideAnimation"};

void logGuide(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[battle]guide " + text); }

// A null parent or one that is not a group gives null, so lookups can be nested without a check at
// each level.
Node* child(const Node* parent, std::string_view name) {
  const Group* group = parent ? parent->asGroup() : nullptr;
  return group ? group->childByName(name) : nullptr;
}

// For these kinds value_a is the time on show, so placeOf must not read it as a cell or a warrior
// for them.
bool isTimed(int kind) {
  switch (kind) {
    case T::BATTLE_GUIDE_TYPE_SHOW_MOSTER_START_POINT:
    case T::BATTLE_GUIDE_TYPE_SHOW_MOSTER_END_POINT:
    case T::BATTLE_GUIDE_TYPE_SHOW_MONSTER_INFO:
    case T::BATTLE_GUIDE_TYPE_ALERT_MONSTER_ROAD_CHANGE:
    case T::BATTLE_GUIDE_TYPE_GUIDE_MONSTER_BATCH:
    case T::BATTLE_GUIDE_TYPE_GUIDE_PLAYER_HP:
    case T::BATTLE_GUIDE_TYPE_AUTO_OBSTACLE:
      return true;
    default:
      return false;
  }
}

// The HUD animation a kind plays while it is on show, or null.
const char* animationOf(int kind) {
  switch (kind) {
    case T::BATTLE_GUIDE_TYPE_SHOW_BATTLE_POWER:
      return "mc_powerGuideAnimation";
    case T::BATTLE_GUIDE_TYPE_GUIDE_MONSTER_BATCH:
      return "mc_batchNumGuideAnimation";
    case T::BATTLE_GUIDE_TYPE_GUIDE_PLAYER_HP:
      return "mc_playerHPGuideAnimation";
    default:
      return nullptr;
  }
}

// Rows in ascending id (table order among equal ids).
template <class Rows>
void sortById(Rows& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
}

// Tollgates count from 1 and the list from 0: tollgate 3 reads done[2]. A tollgate below 1 or past
// the end of the list counts as not finished.
bool playerFinished(std::int32_t tollgate) {
  const auto& done = QXSession::tollgateList();
  return tollgate >= 1 && static_cast<std::size_t>(tollgate) <= done.size() && done[tollgate - 1];
}

// The picture's callback keeps a reference to the manager, so the manager has to outlive an open
// picture. Closing the picture reports the step as succeeded, which brings up the next one.
QXBattleGuideManager::View defaultView(QXBattleGuideManager& manager) {
  QXBattleGuideManager::View view;
  view.show = [](const QXBattleGuideManager::RowPtr& row, Point p) { BattleStrongGuideComponent::show(row, p); };
  view.hide = [] { BattleStrongGuideComponent::hide(); };
  view.close = [] { BattleStrongGuideComponent::close(); };
  view.showPicture = [&manager](const QXBattleGuideManager::RowPtr& row) {
    BattleGuidePicComponent::open(row, [&manager] {
      manager.excuteBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_PICTURE, true);
    });
  };
  view.closePicture = [] { BattleGuidePicComponent::close(); };
  return view;
}

QXBattleGuideManager::Battle defaultBattle() {
  QXBattleGuideManager::Battle battle;
  battle.scene = [] { return QXSession::currentScene().get(); };
  battle.tollgate = [] { return BattleSession::currentTollgate(); };
  // No tutorial in a replay, in a random fight or on a tollgate the player has already finished.
  battle.skipped = [] {
    return QXSession::isBattleReplay() || BattleSession::isRandomFight() ||
           playerFinished(BattleSession::currentTollgate());
  };
  battle.rows = [] {
    std::vector<QXBattleGuideManager::RowPtr> rows;
    for (auto& row : tables::allRows(&QXTemplateDataManager::battleGuideInfoLoader)) rows.push_back(std::move(row));
    return rows;
  };
  return battle;
}

}  // namespace

QXBattleGuideManager::QXBattleGuideManager() : view_(defaultView(*this)), battle_(defaultBattle()) {}

QXBattleGuideManager::~QXBattleGuideManager() = default;

std::vector<QXBattleGuideManager::RowPtr> QXBattleGuideManager::allRows() const {
  return battle_.rows ? battle_.rows() : std::vector<RowPtr>{};
}

bool QXBattleGuideManager::isComplete(std::int32_t id) const {
  if (!completeMap_) return false;
  const auto it = completeMap_->find(id);
  return it != completeMap_->end() && it->second;
}

// 0 when no timer exists or the last one has stopped.
int QXBattleGuideManager::durationTicks() const {
  return lastTimer_ && !lastTimer_->isStop() ? lastTimer_->getDelayTick() : 0;
}

void QXBattleGuideManager::showBattleGuide() {
  // Decided once a battle: the row list exists only where the tutorial runs.
  if (!rows_ && battle_.skipped && battle_.skipped()) return;
  // Without a scene the HUD part is skipped, but the rows are still chosen and a picture or a
  // timed step still runs.
  QXScene* scene = battle_.scene ? battle_.scene() : nullptr;
  if (scene)
    if (Node* top = child(scene->getBattleUI(), "mc_top"))
      for (const char* name : HUD_GUIDE_ANIMATIONS)
        if (Node* animation = child(top, name)) {
          QXGlobalFunction::stopClips(animation);
          animation->setVisible(false);
        }
  if (view_.hide) view_.hide();
  removeMarker();
  marker_ = std::make_shared<Group>();
  marker_->setName("battleGuideMarker");
  // The marker lies over the spot the player is to click, so it must not take the mouse itself.
  marker_->setMouseEnabled(false);
  current_.reset();
  shownAt_.reset();

  if (!rows_) {
    const std::int32_t tollgate = battle_.tollgate ? battle_.tollgate() : 0;
    // Set even when no row matches: an empty list then records that this tollgate has no steps,
    // and the table is not searched again at the next call.
    rows_.emplace();
    for (auto& row : allRows())
      if (row && row->tollgate_id == tollgate) rows_->push_back(std::move(row));
    if (!rows_->empty())
      logGuide("tollgate " + std::to_string(tollgate) + ": " + std::to_string(rows_->size()) + " steps");
  }
  if (rows_->empty()) return;
  sortById(*rows_);
  // The list is sorted, so the first incomplete row is the one with the lowest id. When all are
  // complete nothing is shown and current_ stays empty.
  for (const RowPtr& row : *rows_) {
    if (isComplete(row->id)) continue;
    return showRow(row);
  }
}

void QXBattleGuideManager::showRow(const RowPtr& row) {
  current_ = row;
  logGuide("step " + std::to_string(row->id) + " kind " + std::to_string(row->type));
  // A picture needs neither scene nor marker, and it has no timer: its own callback ends the step.
  if (row->type == T::BATTLE_GUIDE_TYPE_PICTURE) {
    if (view_.showPicture) view_.showPicture(row);
    return;
  }
  // Started before the scene and the place are looked up, so a timed step still runs out and moves
  // on when there is nothing to point at.
  if (isTimed(row->type)) startDuration(row);
  QXScene* scene = battle_.scene ? battle_.scene() : nullptr;
  if (!scene) return;
  if (const char* name = animationOf(row->type))
    if (Node* animation = child(child(scene->getBattleUI(), "mc_top"), name)) {
      animation->setVisible(true);
      QXGlobalFunction::playClips(animation);
    }
  if (row->type == T::BATTLE_GUIDE_TYPE_PLAY_MONSTER_MOVE_TO_END_ANIMATION) {
    // The scene reports the step when its clip has played.
    scene->playMonsterMoveToEndAnimation();
    return;
  }
  const auto place = placeOf(*row, *scene);
  // Without a place the step stays current but gets no marker, and shownAt_ stays empty.
  if (!place || !place->container || !place->container->asGroup()) return;
  marker_->setPosition(place->point.x, place->point.y);
  const_cast<Group*>(place->container->asGroup())->addChild(marker_);
  // The marker must already be in its container here: its parents' positions are what turn the
  // container's point into the global one the view is given.
  shownAt_ = marker_->localToGlobal({0, 0});
  logGuide("step " + std::to_string(row->id) + " shown at " + std::to_string(static_cast<int>(shownAt_->x)) + "," +
           std::to_string(static_cast<int>(shownAt_->y)));
  if (view_.show) view_.show(row, *shownAt_);
}

// A warrior named by the row wins, whether or not the player has it here. With value_a 0 it is the
// first warrior of the first-warrior table, in id order, that the local player has in this battle.
std::optional<std::int32_t> QXBattleGuideManager::warriorOf(const Row& row, QXScene& scene) const {
  if (row.value_a != 0) return row.value_a;
  const auto& records = scene.battleWarriorInfos();
  if (!records) return std::nullopt;
  const auto own = records->getBattleWarriorInfoList(QXSession::localUserID().value_or(""));
  auto firsts = tables::allRows(&QXTemplateDataManager::firstWarriorLoader);
  sortById(firsts);
  for (const auto& first : firsts)
    for (const auto& warrior : own)
      if (warrior && warrior->warriorID() == first->warrior_id) return first->warrior_id;
  return std::nullopt;
}

// Gives the container the marker goes into and a point in that container's own coordinates.
// Nothing is returned when a part the kind needs is absent, and showRow then shows the step
// without a marker.
std::optional<QXBattleGuideManager::Place> QXBattleGuideManager::placeOf(const Row& row, QXScene& scene) {
  Node* hud = scene.getBattleUI();
  Node* top = child(hud, "mc_top");
  Node* bottom = child(hud, "mc_bottom");
  MapData* map = scene.battleMapData();
  // y grows downwards, so `raise` lifts the point: a grid point at y 200 with raise 10 gives 190.
  const auto cellPoint = [&](std::int32_t r, std::int32_t c, double raise) -> std::optional<Place> {
    if (!map) return std::nullopt;
    const Point p = map->getGridPoint(r, c);
    return Place{&scene, {p.x, p.y - raise}};
  };
  const auto roadEnd = [&](bool start) -> std::optional<Place> {
    const auto road = MapData::getFirstRoad(scene.battleSceneData().monsterRoadPathMap);
    if (!road || road->empty()) return std::nullopt;
    // The road is read from its far end: its last entry is the start point and its first entry the
    // end point.
    const GridPos at = start ? road->back().pos : road->front().pos;
    return cellPoint(at.row, at.col, 0);
  };
  const auto inPart = [](Node* part, Point p) -> std::optional<Place> {
    if (!part) return std::nullopt;
    return Place{part, p};
  };

  switch (row.type) {
    case T::BATTLE_GUIDE_TYPE_SHOW_MOSTER_START_POINT:
      return roadEnd(true);
    case T::BATTLE_GUIDE_TYPE_SHOW_MOSTER_END_POINT:
      return roadEnd(false);
    case T::BATTLE_GUIDE_TYPE_CLICK_TO_ADD_TOWER: {
      Node* list = child(bottom, "mc_towerList");
      const auto warrior = warriorOf(row, scene);
      Node* entry = warrior ? scene.hud().getTowerClip(*warrior) : nullptr;
      if (!list || !entry) return std::nullopt;
      // The entry's position is relative to the list while the point is relative to mc_bottom, so
      // both are added: a list at x 100 with an entry at 60, 50 wide, gives 100 + 60 + 25 = 185,
      // and y is 30 above the list.
      return inPart(bottom, {list->x() + entry->x() + entry->width() / 2, list->y() - 30});
    }
    case T::BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE: {
      const auto cell = map ? map->getGridAt(row.value_a, row.value_b) : nullptr;
      // A cell that already holds a tower gets no marker.
      if (!cell || cell->tower) return std::nullopt;
      return cellPoint(row.value_a, row.value_b, 10);
    }
    case T::BATTLE_GUIDE_TYPE_START_IMMEDIATE:
    case T::BATTLE_GUIDE_TYPE_NEXT_BATCH: {
      Node* group = child(top, "mc_batchControlGroup");
      if (!group) return std::nullopt;
      // With a group at y 10 and 40 high, the start step points at 45 and the next-batch step at
      // 50.
      const double below = row.type == T::BATTLE_GUIDE_TYPE_START_IMMEDIATE ? -5 : 0;
      return inPart(top, {group->x() + group->width() / 2 - 20, group->y() + group->height() + below});
    }
    case T::BATTLE_GUIDE_TYPE_SHOW_MONSTER_INFO:
      return inPart(top, {0, 0});
    case T::BATTLE_GUIDE_TYPE_SHOW_BATTLE_POWER: {
      Node* food = child(top, "txt_food");
      if (!food) return std::nullopt;
      return inPart(top, {food->x(), food->y() + 20});
    }
    case T::BATTLE_GUIDE_TYPE_SELECT_TOWER_TO_LEVEL_UP: {
      const auto& towers = scene.sceneTowerList();
      if (towers.empty() || !towers.back() || !towers.back()->parent()) return std::nullopt;
      QXTower& tower = *towers.back();
      const Point head = tower.getHeadPoint(true);
      // The head point is taken in the coordinates of the tower's parent, so it goes through
      // global ones to reach the scene's; a tower without a parent was turned away above.
      return Place{&scene, scene.globalToLocal(tower.parent()->localToGlobal(head))};
    }
    case T::BATTLE_GUIDE_TYPE_PRINCESS_INITIATIVE_SKILL: {
      Node* list = child(bottom, "mc_princessList");
      Node* first = child(list, "mc_princess_0");
      if (!list || !first) return std::nullopt;
      return inPart(bottom, {list->x() + first->width() / 2 - 35, list->y() + first->y()});
    }
    case T::BATTLE_GUIDE_TYPE_CLICK_ADD_OBSTACLE: {
      Node* info = child(bottom, "mc_fightInfo");
      if (!info) return std::nullopt;
      return inPart(bottom, {info->x() + info->width() / 5, info->y() + 60});
    }
    case T::BATTLE_GUIDE_TYPE_ADD_OBSTACLE_TO_STAGE:
      return cellPoint(row.value_a, row.value_b, 10);
    case T::BATTLE_GUIDE_TYPE_ALERT_MONSTER_ROAD_CHANGE:
      // The cell is in value_b and value_c because this kind is timed and value_a holds its
      // duration.
      return cellPoint(row.value_b, row.value_c, 0);
    case T::BATTLE_GUIDE_TYPE_GUIDE_MONSTER_BATCH:
    case T::BATTLE_GUIDE_TYPE_GUIDE_PLAYER_HP: {
      Node* text = child(top, row.type == T::BATTLE_GUIDE_TYPE_GUIDE_MONSTER_BATCH ? "txt_batchNum" : "txt_lastLife");
      if (!text) return std::nullopt;
      return inPart(top, {text->x() + text->width() / 2, text->y() + text->height()});
    }
    case T::BATTLE_GUIDE_TYPE_CLICK_TOWER_LVL_UP: {
      Node* list = child(bottom, "mc_towerList");
      Node* entry = child(list, "mc_tower_0");
      // This covers the list too: a null list has no child, so an entry means there is a list.
      if (!entry) return std::nullopt;
      return inPart(bottom, {list->x() + entry->x() + entry->width() / 2 - 5, list->y() - 30});
    }
    case T::BATTLE_GUIDE_TYPE_AUTO_OBSTACLE: {
      Node* stone = child(bottom, "btn_stone");
      if (!stone) return std::nullopt;
      return inPart(bottom, {stone->x() + 0.75 * stone->width(), stone->y()});
    }
    case T::BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR: {
      Node* circle = child(hud, "mc_warrior_circle");
      const auto warrior = warriorOf(row, scene);
      if (!circle || !warrior) return std::nullopt;
      std::optional<Place> place;
      for (int i = 0; i < 8; ++i) {
        Node* icon = child(circle, "mc_warrior_icon_" + std::to_string(i));
        const QXBattleWarriorInfo* offered = scene.hud().circleWarrior(i);
        // The icons' own coordinates serve unchanged because the circle itself is the container.
        // The loop runs on after a match, so the last matching icon counts.
        if (icon && offered && offered->warriorID() == *warrior) place = Place{circle, {icon->x() - 10, icon->y() + 25}};
      }
      return place;
    }
    default:
      return std::nullopt;
  }
}

void QXBattleGuideManager::startDuration(const RowPtr& row) {
  // A row without a positive time waits for a report instead. A timer still running is kept, so
  // showing the same step again does not lengthen it.
  if (row->value_a <= 0 || (lastTimer_ && !lastTimer_->isStop())) return;
  QXProxyTimerManager& tool = QXProxyTimerManager::toolInstance();
  retired_.clear();
  lastTimer_ = std::make_unique<QXProxyTimer>(tool, tool.timeTransformTick(row->value_a), 1);
  lastTimer_->setOnTimer([this, row](QXProxyTimer& timer) {
    timer.stop();
    firing_ = true;
    // Completes exactly the row the timer was started for, where excuteBattleGuide would take the
    // first incomplete row of a kind.
    complete(*row);
    stopDuration();
    showBattleGuide();
    firing_ = false;
  });
  lastTimer_->start();
}

void QXBattleGuideManager::stopDuration() {
  if (!lastTimer_) return;
  lastTimer_->stop();
  // A timer is never freed from inside its own firing.
  if (firing_) {
    retired_.push_back(std::move(lastTimer_));
  } else {
    lastTimer_.reset();
  }
}

void QXBattleGuideManager::complete(const Row& row) {
  if (!completeMap_) completeMap_.emplace();
  (*completeMap_)[row.id] = true;
  logGuide("step " + std::to_string(row.id) + " done");
  // Earlier steps that are not strong guides count as passed too. With 1 weak and 2 strong,
  // completing 3 marks 1 and 3; step 2 stays open and comes up next. The sweep covers the whole
  // table, not just this tollgate's rows.
  for (const RowPtr& other : allRows())
    if (other && other->id >= 1 && other->id < row.id && !other->isStrongGuide()) (*completeMap_)[other->id] = true;
}

// Reopens every step from fail_go_back_id up to the failed one, strong or not: a failure at 6 with
// 4 to go back to clears 4, 5 and 6, and 4 is shown next. With no map nothing has been completed,
// so there is nothing to reopen; with 0 the failed step is simply shown again.
void QXBattleGuideManager::goBack(const Row& row) {
  if (!completeMap_ || row.fail_go_back_id == 0 || isComplete(row.id)) return;
  for (std::int32_t id = row.fail_go_back_id; id <= row.id; ++id) (*completeMap_)[id] = false;
}

void QXBattleGuideManager::excuteBattleGuide(int type, bool succeeded) {
  // Any report stops the running timer, even one for a kind that is not waiting. A timed step that
  // is still open then starts its full time again through showBattleGuide.
  stopDuration();
  if (!rows_ || rows_->empty()) return;
  sortById(*rows_);
  for (const RowPtr& row : *rows_) {
    // The row acted on need not be the one on show: a later step done early is completed as well,
    // along with the weak steps before it.
    if (row->type != type || isComplete(row->id)) continue;
    if (succeeded) {
      complete(*row);
    } else {
      goBack(*row);
    }
    break;
  }
  showBattleGuide();
}

// Hides the view alone. The step, its marker and its timer stay, and the next showBattleGuide
// brings the view back if the step is still open.
void QXBattleGuideManager::hideStrongGuide() {
  if (view_.hide) view_.hide();
}

void QXBattleGuideManager::removeMarker() {
  // Taken out of its container before the pointer is dropped; otherwise the container would go on
  // holding the old marker.
  if (marker_ && marker_->parent()) marker_->parent()->removeChild(*marker_);
  marker_.reset();
}

// Dropping rows_ makes the next showBattleGuide ask again whether the tutorial is skipped and read
// the rows of the tollgate then current. Dropping the map forgets all progress, so an unfinished
// tollgate begins again at its first step.
void QXBattleGuideManager::destroy() {
  if (view_.close) view_.close();
  if (view_.closePicture) view_.closePicture();
  removeMarker();
  completeMap_.reset();
  rows_.reset();
  current_.reset();
  shownAt_.reset();
  stopDuration();
  if (!firing_) retired_.clear();
}
