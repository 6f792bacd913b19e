/*
 * Runs the well as a small state machine made of three values: the activity flag, whether the
 * empty cask may show, and whether the cask holds water. Calls from outside start a step, and the
 * last-frame scripts of the clips finish it, so a step lasts as long as its clip. Body clips are
 * children of the well, made when first needed, while the cask clips are handed to the scene and
 * follow the stored pointer position. Pouring uses up the water at once, but its effect on the
 * bear is a separate call, because the scene may make it later.
 */
#include "battle/skills/QXWell.h"

#include "battle/objects/BattleClips.h"
#include "battle/objects/QXMonster.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXPointerClips.h"
#include "battle/skills/QXWellWaterTarget.h"
#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXTickClocks.h"

namespace {
// The cell's screen point is its top corner's row; the well stands half a cell lower.
constexpr double HALF_CELL_HEIGHT = 12;
}  // namespace

QXWell::QXWell(std::int32_t row, std::int32_t col, const std::string& clipSet)
    : row_(row), col_(col), clips_(BattleClips::many(clipSet)) {
  // Without a current battle `scene_` stays empty; `endCreate` then returns without placing the
  // well, and a pour calms the bear directly.
  if (BattleContext* battle = BattleContext::find()) scene_ = battle->scene();
  setActivity(false);
  mouseEnabled(false);
  normal_ = QXPointerClips::make(clips_, "skill_normal");
  if (normal_) addChild(normal_);
  emptyCask_ = QXPointerClips::addToScene(clips_, "empty_cask", scene_.lock().get());
  carryWater_ = QXPointerClips::addToScene(clips_, "carry_water", scene_.lock().get());
  fullCask_ = QXPointerClips::addToScene(clips_, "full_cask", scene_.lock().get());
  watering_ = QXPointerClips::addToScene(clips_, "watering", scene_.lock().get());
  buff_ = QXPointerClips::make(clips_, "buff");
  if (buff_) buff_->setVisible(false);
  if (carryWater_) {
    // The script captures a bare `this`, so the clip must not play on after the well is gone; the
    // destructor disposes it for that reason as well. The full cask appears at the latest pointer
    // position, which `moveCask` keeps storing while the carry clip runs.
    carryWater_->addLastFrameScript([this](BaseAnimation& clip) {
      clip.stop();
      clip.setVisible(false);
      QXPointerClips::showAt(fullCask_.get(), pointer_, false);
      hawWater_ = true;
    });
  }
  if (watering_) {
    // The end of this clip is what makes the well ready again. Water not poured on a monster by
    // then is lost.
    watering_->addLastFrameScript([this](BaseAnimation& clip) {
      clip.setVisible(false);
      mouseEnabled(true);
      canPlayEmptyCaskAnimation_ = true;
      hawWater_ = false;
    });
  }
}

// The cask clips and the buff clip are disposed here and not in `dispose`. The body clips may have
// been through `dispose` already, so disposing a clip twice has to be harmless.
QXWell::~QXWell() {
  for (auto* clip : {normal_.get(), prepare_.get(), body_.get(), end_.get(), emptyCask_.get(), carryWater_.get(),
                     fullCask_.get(), watering_.get(), buff_.get()})
    if (clip) clip->dispose();
}

BaseAnimation* QXWell::bodyClip(std::shared_ptr<BaseAnimation>& slot, const std::string& name) {
  if (!slot) {
    slot = QXPointerClips::make(clips_, name);
    if (!slot) return nullptr;
    // The offset puts both gravity points on one spot: with the idle clip's at (30, 40) and this
    // one's at (50, 70), the clip is placed at (-20, -30).
    const runtime::display::Point mine = getGravityPoint(false);
    const runtime::display::Point its = slot->getGravityPoint(false);
    slot->setPosition(mine.x - its.x, mine.y - its.y);
    if (name == "skill_body") slot->setName(WELL_ANIMATION_NAME_SKILL_BODY);
    addChild(slot);
  }
  return slot.get();
}

// Makes nothing: the prepare, body and end clips give null until `active` or `disActive` has first
// needed them.
BaseAnimation* QXWell::clip(const std::string& name) const {
  const std::pair<const char*, BaseAnimation*> clips[] = {
      {"skill_normal", normal_.get()},    {"skill_prepare", prepare_.get()}, {"skill_body", body_.get()},
      {"skill_end", end_.get()},          {"empty_cask", emptyCask_.get()},  {"carry_water", carryWater_.get()},
      {"full_cask", fullCask_.get()},     {"watering", watering_.get()},     {"buff", buff_.get()}};
  for (const auto& [clipName, c] : clips)
    if (name == clipName) return c;
  return nullptr;
}

void QXWell::endCreate() {
  auto scene = scene_.lock();
  if (!scene) return;
  if (MapData* map = scene->battleMapData()) {
    const runtime::display::Point cell = map->getGridPoint(row_, col_);
    const runtime::display::Point gravity = getGravityPoint(false);
    // For a cell point of (100, 200) and a gravity point of (30, 40) the well lands at (70, 172).
    setPosition(cell.x - gravity.x, cell.y + HALF_CELL_HEIGHT - gravity.y);
  }
  // `shared_from_this` needs the well to be owned by a shared pointer already, so this step cannot
  // move into the constructor.
  scene->addSceneObject(std::static_pointer_cast<QXSceneObject>(shared_from_this()));
  if (normal_) normal_->play();
}

// The returned reference is to a member that the next call overwrites, local or global alike; copy
// the point to keep it.
const runtime::display::Point& QXWell::getGravityPoint(bool global) {
  const runtime::display::Point local = normal_ ? normal_->getGravityPoint(false) : runtime::display::Point{};
  gravity_ = global ? runtime::display::Point{x() + local.x, y() + local.y} : local;
  return gravity_;
}

void QXWell::active() {
  if (BaseAnimation* prepare = bodyClip(prepare_, "skill_prepare")) {
    prepare->addLastFrameScript([this](BaseAnimation& clip) {
      clip.setVisible(false);
      if (BaseAnimation* body = bodyClip(body_, "skill_body")) {
        body->setVisible(true);
        body->play();
      }
    });
    prepare->resetFrame();
    prepare->setVisible(true);
    prepare->play(true);
  }
  if (normal_) QXPointerClips::hide(normal_.get());
  // The well counts as ready from here on, while the prepare clip may still be playing.
  setActivity(true);
  mouseEnabled(true);
  canPlayEmptyCaskAnimation_ = true;
}

void QXWell::disActive() {
  if (BaseAnimation* end = bodyClip(end_, "skill_end")) {
    end->addLastFrameScript([this](BaseAnimation& clip) {
      clip.setVisible(false);
      if (normal_) {
        normal_->setVisible(true);
        normal_->play();
      }
    });
    end->resetFrame();
    end->setVisible(true);
    end->play(true);
  }
  // `body_` is still null if the well was never made ready, so `hide` has to accept null.
  QXPointerClips::hide(body_.get());
  setActivity(false);
  mouseEnabled(false);
  QXPointerClips::hide(fullCask_.get());
  hawWater_ = false;
}

void QXWell::playEmptyCaskAnimation(runtime::display::Point pointer) {
  pointer_ = pointer;
  if (canPlayEmptyCaskAnimation_ && activity()) QXPointerClips::showAt(emptyCask_.get(), pointer, false);
}

void QXWell::stopEmptyCaskAnimation() { QXPointerClips::hide(emptyCask_.get()); }

void QXWell::startCarryWater(runtime::display::Point pointer) {
  if (!activity()) return;
  pointer_ = pointer;
  if (carryWater_ && !carryWater_->visible()) QXPointerClips::showAt(carryWater_.get(), pointer, true);
  QXPointerClips::hide(fullCask_.get());
  QXPointerClips::hide(emptyCask_.get());
  // Pointer input stays off until the watering clip ends, so a second cask cannot be started from
  // a click on the well meanwhile.
  mouseEnabled(false);
  canPlayEmptyCaskAnimation_ = false;
  // Without a carry clip the cask fills at once.
  if (!carryWater_) {
    QXPointerClips::showAt(fullCask_.get(), pointer, false);
    hawWater_ = true;
  }
}

void QXWell::moveCask(runtime::display::Point pointer) {
  pointer_ = pointer;
  if (fullCask_ && fullCask_->visible()) QXPointerClips::showAt(fullCask_.get(), pointer, false);
}

void QXWell::startWatering(runtime::display::Point pointer) {
  pointer_ = pointer;
  if (!fullCask_ || !fullCask_->visible()) return;
  if (watering_ && !watering_->visible()) QXPointerClips::showAt(watering_.get(), pointer, true);
  // `hawWater_` is left true here, so a pour can still follow while the watering clip plays.
  QXPointerClips::hide(fullCask_.get());
}

void QXWell::pourWaterIntoMonster(QXMonster& monster) {
  if (!activity() || !monster.activity() || !hawWater_) return;
  // Cleared before the effect, so one cask waters one monster even if the pointer meets several.
  hawWater_ = false;
  // With no watering clip there is no last-frame script to make the well ready again, so it is
  // done here.
  if (!watering_) {
    mouseEnabled(true);
    canPlayEmptyCaskAnimation_ = true;
  }
  if (const auto scene = scene_.lock()) {
    scene->waterMonsterByPlayer(*this, monster);
  } else {
    calmBear(monster);
  }
}

void QXWell::calmBear(QXMonster& monster) {
  // Tested again because the scene may deliver the water after the pour, when the well or the
  // monster may have gone inactive.
  if (!activity() || !monster.activity()) return;
  const auto& summons = monster.getSummons();
  // The cast gives null for a missing summon and for one of another kind, and both are left alone.
  if (auto* bear = dynamic_cast<QXWellWaterTarget*>(summons.get())) {
    if (buff_) bear->playWaterBuffAnimation(buff_->clip());
    summons->setActivity(false);
  }
}

void QXWell::dispose() {
  for (auto* c : {prepare_.get(), normal_.get(), body_.get(), end_.get()})
    if (c) c->dispose();
  if (auto scene = scene_.lock()) {
    scene->removeSceneObject(*this);
  }
  if (auto& clock = QXContext::current().tickClocks().defaultInstance) clock->removeTask(*this);
  QXSceneObject::dispose();
}
