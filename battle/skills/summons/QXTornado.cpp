/*
 * Moves a damaging object over the grid by random steps until its life runs out. addTornado checks
 * the surroundings, builds the object and calls start, which puts it on the clock and the scene
 * and plays the creation clip. Updates do nothing until that clip ends and sets created_; from
 * then on each one settles, walks and checks the life in a fixed order. The walk calls back into
 * drawNextCell for targets and pointOf for positions, and end takes the object off clock and
 * scene.
 */
#include "battle/skills/summons/QXTornado.h"

#include <algorithm>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/QXAttacker.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXSkill.h"
#include "battle/skills/QXSkillRandom.h"
#include "battle/skills/summons/QXSummons.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"

using runtime::display::Point;

QXTornado::QXTornado(std::shared_ptr<QXAttacker> attacker, const std::string& assetName, std::shared_ptr<QXGrid> cell,
                     std::int32_t speed, std::int32_t range, std::int32_t attack, std::int32_t lastTime)
    : attacker_(std::move(attacker)),
      beginGrid_(std::move(cell)),
      speed_(speed),
      range_(range),
      attack_(attack),
      lastTime_(lastTime) {
  setClipMap(QXSkill::assetClips(assetName));
  if (const auto& clips = clipMap()) {
    if (auto found = clips->find(QXSummons::SKILL); found != clips->end()) bodyClip_ = found->second;
  }
  mouseEnabled(false);
}

QXTornado::~QXTornado() {
  if (clock_) clock_->removeTask(*this);  // dropped with its battle before its end
}

std::shared_ptr<QXTornado> QXTornado::addTornado(std::shared_ptr<QXAttacker> attacker, const std::string& assetName,
                                                 std::shared_ptr<QXGrid> cell, std::int32_t speed, std::int32_t range,
                                                 std::int32_t attack, std::int32_t lastTime) {
  auto& scene = QXSession::currentScene();
  // start uses the scene and the begin cell without testing them, so this check has to come first.
  if (!scene || !scene->battleMapData() || !cell) return nullptr;
  auto tornado = std::make_shared<QXTornado>(std::move(attacker), assetName, std::move(cell), speed, range, attack,
                                             lastTime);
  // start calls shared_from_this, which needs an existing shared owner, so it cannot be part of
  // the constructor.
  tornado->start();
  return tornado;
}

const std::shared_ptr<BitmapClip>& QXTornado::getCurrentMovie() { return bodyClip_ ? bodyClip_ : defaultMovie(); }

Point QXTornado::pointOf(const QXGrid& cell) { return QXSummons::pointOnCell(cell, getGravityPoint(false)); }

void QXTornado::start() {
  auto& scene = QXSession::currentScene();
  clock_ = &QXProxyTimerManager::defaultInstance();
  clock_->addTask(*this);
  const Point at = pointOf(*beginGrid_);
  setPosition(at.x, at.y);
  scene->addSceneObject(std::static_pointer_cast<QXSceneObject>(shared_from_this()));
  walk_.begin(beginGrid_, at);
  std::shared_ptr<BitmapClip> picture;
  if (const auto& clips = clipMap())
    if (auto found = clips->find(QXSummons::CREATING); found != clips->end()) picture = found->second;
  // Both ways into life share this step. The creation tick is read when the clip ends, not when
  // the tornado is placed, so the length of the clip does not shorten its life.
  auto created = [](QXTornado& tornado) {
    tornado.created_ = true;
    tornado.createTick_ = QXProxyTimerManager::defaultInstance().getCurrentTick();
  };
  if (!picture) {  // nothing would ever make it start
    created(*this);
    return;
  }
  creating_ = std::make_shared<BaseAnimation>(picture);
  const Point gravity = getGravityPoint(false);
  const Point clipGravity = creating_->getGravityPoint(false);
  creating_->setPosition(gravity.x - clipGravity.x, gravity.y - clipGravity.y);
  addChild(creating_);
  std::weak_ptr<QXTornado> self = std::static_pointer_cast<QXTornado>(shared_from_this());
  QXSkill::playOnceAndRelease(creating_, [self, created] {
    if (auto tornado = self.lock()) {
      tornado->creating_ = nullptr;
      created(*tornado);
    }
  });
}

std::shared_ptr<QXGrid> QXTornado::drawNextCell() {
  const MapData* map = QXSession::currentScene() ? QXSession::currentScene()->battleMapData() : nullptr;
  const auto& from = walk_.cellBefore();
  if (!map || !from) return nullptr;
  // One number is drawn per call, and only after the checks above, because every draw advances the
  // sequence that the path depends on.
  const double r = QXSkillRandom::rand("tornado");
  std::int32_t row = from->rowIndex, col = from->colIndex;
  if (r <= 0.25) --row;
  else if (r <= 0.5) ++col;
  else if (r <= 0.75) ++row;
  else --col;
  const auto& grids = map->getGrids();
  const std::int32_t rows = static_cast<std::int32_t>(grids.size());
  const std::int32_t cols = rows > 0 ? static_cast<std::int32_t>(grids.front().size()) : 0;
  // A pick beyond the edge is held: from row 0, r = 0.2 gives row -1, which becomes 0, the same
  // cell again. The column limit comes from the first row, so all rows are taken to be equally
  // long.
  row = std::clamp(row, 0, std::max(0, rows - 1));
  col = std::clamp(col, 0, std::max(0, cols - 1));
  return map->getGridAt(row, col);
}

void QXTornado::update(int tick) {
  if (!created_ || ended_) return;
  // Settling comes before the step, so range is measured from where the tornado stood at the end
  // of the last tick. At 40 ms a tick, 12 ticks make 480 ms and 13 make 520, so it settles every
  // 13 ticks.
  if (!settled_ || (tick - lastSettlementTick_) * QXCellWalk::TICK_MS >= SETTLEMENT_MS) {
    settled_ = true;
    lastSettlementTick_ = tick;
    // The product is formed as a double because attack x 500 would overflow 32 bits from about
    // 4.29 million on. An attack of 101 gives 50.5, cut to 50.
    const std::int32_t damage = runtime::cutInt32(static_cast<double>(attack_) * SETTLEMENT_MS / 1000);
    auto found = QXGlobalFunction::getObjectListInObjectRange(this, range_, QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER);
    if (found && attacker_)
      for (const auto& monster : *found) attacker_->attackSceneObject(*monster, damage, 0);
  }
  const auto step = walk_.step(
      tick, speed_, [this] { return drawNextCell(); }, [this](const QXGrid& cell) { return pointOf(cell); });
  if (step.moved) {
    setPosition(x() + step.dx, y() + step.dy);
    if (step.dy != 0)
      if (auto& scene = QXSession::currentScene())
        scene->addSceneObject(std::static_pointer_cast<QXSceneObject>(shared_from_this()));
  }
  // The life is checked last, so the final tick still settles if due and walks. Even a life of 0
  // gets one settlement, on the first update after creation.
  if ((tick - createTick_) * QXCellWalk::TICK_MS >= lastTime_) {
    end();
    return;
  }
  playFrame(QXSummons::SKILL, 0);
  AbstractAnimation::update(tick);
}

void QXTornado::end() {
  ended_ = true;
  // The clock and the scene may hold the last references, so the loop keeps one until this call
  // and the update around it have returned.
  QXCoreServices::loop().deferRelease(shared_from_this());
  if (clock_) clock_->removeTask(*this);
  clock_ = nullptr;
  if (auto& scene = QXSession::currentScene()) {
    // Adding it again files it by its present position, so that the removal looks in the right
    // place.
    scene->addSceneObject(std::static_pointer_cast<QXSceneObject>(shared_from_this()));
    scene->removeSceneObject(*this);
  }
  setActivity(false);
}
