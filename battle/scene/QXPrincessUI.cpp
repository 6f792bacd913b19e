/*
 * Fills a slot clip with a princess figure, passes taps on as skill requests and runs the
 * cool-down bar from the battle clock. A tap only queues the operation or sends the request; the
 * bar starts later, when the scene calls preLaunchPrincessSkill. That call puts the slot on the
 * timer manager, whose ticks reach update until endCoolDown takes it off again. The two flags
 * onClock_ and armed_ follow that path, and the figure's canSkill mirrors it for click.
 */
#include "battle/scene/QXPrincessUI.h"

#include <algorithm>
#include <exception>

#include "battle/objects/QXClipPlayer.h"
#include "battle/objects/QXPrincess.h"
#include "battle/objects/QXPrincessInfo.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/UserOperation.h"
#include "core/LOGGER.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/numbers.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXPrincessTemplate.h"

using runtime::display::Clip;
using runtime::display::EventType;
using runtime::display::Group;

QXPrincessUI::QXPrincessUI(std::shared_ptr<Clip> slotClip) : slot_(std::move(slotClip)) {
  if (!slot_) return;
  image_ = dynamic_cast<Group*>(slot_->childByName("mc_princessImage"));
  progress_ = slot_->childByName("mc_progress");
  if (auto* circle = slot_->childByName("mc_magicCircle")) {
    auto clip = std::dynamic_pointer_cast<Clip>(circle->shared_from_this());
    circle->setVisible(false);
    circle->setMouseEnabled(false);
    if (clip) magicCircle_ = std::make_unique<QXClipPlayer>(clip);
  }
  // The full size is read here, before any cool-down changes the bar, because update scales from
  // it and endCoolDown restores it.
  if (progress_) {
    fullWidth_ = progress_->width();
    fullHeight_ = progress_->height();
  }
}

// The clock is handed a plain reference to this slot, so a slot still cooling must leave it before
// it is freed.
QXPrincessUI::~QXPrincessUI() {
  if (onClock_) QXProxyTimerManager::defaultInstance().removeTask(*this);
}

// May be called again for the same slot: the info is replaced each time, but the figure and its
// tap handler are made once, so a later onTap has no effect once a figure exists.
void QXPrincessUI::updatePrincess(std::shared_ptr<QXPrincessInfo> info, const Inputs& inputs, OnTap onTap) {
  if (!slot_) return;
  if (!info) {
    slot_->setVisible(false);
    return;
  }
  princessInfo_ = std::move(info);
  slot_->setVisible(true);
  slot_->setMouseEnabled(false);
  if (image_) image_->setMouseEnabled(false);
  const auto row = princessInfo_->getTemplate();
  if (!princess_ && row) {
    runtime::display::Point at{};
    if (image_)
      if (const auto* marker = image_->childByName("mc_gravityPoint")) at = {marker->x(), marker->y()};
    // A figure that cannot be built is logged and the slot goes on without one; the next call
    // tries again, since princess_ is still null.
    try {
      princess_ = std::make_shared<QXPrincess>(row->assets_id, at.x, at.y);
    } catch (const std::exception& error) {
      LOGGER_WARN("[QXPrincessUI.updatePrincess]", error.what());
    }
    if (princess_) {
      princess_->setName(PRINCESS_NAME_IN_SCENE);
      princess_->setPrincessUI(shared_from_this());
      princess_->setHandCursor(true);
      // The handler is stored in this slot, so a strong pointer in it would keep the slot alive
      // for ever.
      std::weak_ptr<QXPrincessUI> weak = shared_from_this();
      handlers_.push_back(princess_->on(EventType::Click, [weak, onTap](runtime::display::Event&) {
        if (auto self = weak.lock()) {
          if (onTap) {
            onTap(*self);
          } else {
            self->click();
          }
        }
      }));
      if (image_) image_->addChild(princess_);
    }
  }
  if (princess_) princess_->play();
  // The result is at least the minimum and so never 0 again: the inputs of the first filled call
  // fix the cool-down for the slot's life.
  if (coolingTime_ == 0) computeCoolingTime(inputs);
}

void QXPrincessUI::computeCoolingTime(const Inputs& inputs) {
  const auto skill = princessInfo_ ? princessInfo_->activeSkill() : nullptr;
  const double base = skill ? double(skill->cool_down) : 0;
  const FormulaArgs args{{"base_princess_skill_cool_down", base},
                         {"soul_princess_skill_cool_down_effect", inputs.soulCoolDownEffect},
                         {"tree_princess_cool_down", double(inputs.treePrincessCoolDown)},
                         {"user_lvl", double(inputs.manorLevel)}};
  // The skill's own cool-down stands in when there is no formula or it throws. A base of 45000
  // then still becomes 60000, or 270000 in trials, through the minimum below.
  double ms = base;
  if (inputs.formulas) {
    try {
      ms = inputs.formulas(inputs.trials ? "trials_princess_active_skill_cool_down" : "princess_active_skill_cool_down",
                           args);
    } catch (const std::exception& error) {
      LOGGER_WARN("[QXPrincessUI.computeCoolingTime]", error.what());
    }
  }
  const std::int32_t least =
      inputs.trials ? TRIALS_PRINCESS_INITIATIVE_SKILL_MIN_COOLTIME : PRINCESS_INITIATIVE_SKILL_MIN_COOLTIME;
  coolingTime_ = std::max(runtime::cutInt32(ms), least);
}

bool QXPrincessUI::click(bool clearCD, std::optional<std::string> key) {
  canClearSkillCD = clearCD;
  const auto& scene = QXSession::currentScene();
  if (!scene || !scene->sceneMouseEnabled || !princessInfo_) return false;
  // A paid launch skips the canSkill test, so it also works while the bar is growing.
  if (!clearCD && (!princess_ || !princess_->canSkill)) return false;
  const auto skill = princessInfo_->activeSkill();
  if (!skill) {
    LOGGER_WARN("[QXPrincessUI.click]princess ", princessInfo_->princessId(), " has no active skill row");
    return false;
  }
  if (scene->isOnlineFight()) {
    scene->sendPrincessSkillRequestToServer(princessInfo_->princessId(), skill->id, std::move(key));
  } else {
    UserOperation op;
    op.userId = QXSession::localUserID().value_or("");
    op.tickCount = QXScene::currentTick() + QXGlobaldef::OUT_LINE_DELAY_TICK;
    op.princessId = princessInfo_->princessId();
    op.skillId = skill->id;
    scene->addPrincessUserOperationData(std::move(op));
  }
  scene->battleSceneData().addUsePrincessSkillTimes();
  return true;
}

void QXPrincessUI::preLaunchPrincessSkill() {
  // This must come before the rest: endCoolDown takes the slot off the clock and sets canSkill,
  // which would undo the new cool-down if it ran after it.
  if (canClearSkillCD) endCoolDown();
  if (progress_) progress_->setHeight(0);
  if (magicCircle_) {
    magicCircle_->setVisible(true);
    magicCircle_->play();
  }
  if (!onClock_) {
    QXProxyTimerManager::defaultInstance().addTask(*this);
    onClock_ = true;
  }
  armed_ = true;
  // Credit given while the slot was off the clock is still waiting here, and is dropped so that it
  // does not shorten this cool-down.
  nextBatchCompensateTime_ = 0;
  if (princess_) princess_->canSkill = false;
}

// Example: lastTick 100 and a 60000 ms cool-down end at tick 1600, as 1500 x 40 = 60000. With a
// credit of 10000 taken in, tick 1350 is enough: 1250 x 40 + 10000.
void QXPrincessUI::update(int tick) {
  if (lastTick == 0) lastTick = tick;
  compensateTime += nextBatchCompensateTime_;
  nextBatchCompensateTime_ = 0;
  const double elapsed = double(tick - lastTick) * 40 + compensateTime;
  if (progress_ && coolingTime_ > 0) {
    progress_->setWidth(fullWidth_ * std::min(elapsed / coolingTime_, 1.0));
    progress_->setHeight(fullHeight_);
  }
  if (elapsed >= coolingTime_) {
    compensateTime = 0;
    if (armed_) endCoolDown();
  }
}

void QXPrincessUI::endCoolDown() {
  armed_ = false;
  if (progress_) {
    progress_->setWidth(fullWidth_);
    progress_->setHeight(fullHeight_);
  }
  if (onClock_) {
    QXProxyTimerManager::defaultInstance().removeTask(*this);
    onClock_ = false;
  }
  // A lastTick of 0 makes the next update take its own tick as the start.
  if (!canClearSkillCD) lastTick = 0;
  canClearSkillCD = false;
  if (princess_) princess_->canSkill = true;
}

void QXPrincessUI::stopMagicCircle() {
  if (!magicCircle_) return;
  magicCircle_->stop();
  magicCircle_->setVisible(false);
}

void QXPrincessUI::dispose() {
  if (onClock_) {
    QXProxyTimerManager::defaultInstance().removeTask(*this);
    onClock_ = false;
  }
  if (magicCircle_) {
    magicCircle_->dispose();
    magicCircle_.reset();
  }
  handlers_.clear();
  if (princess_) {
    princess_->stop();
    if (auto* parent = princess_->parent()) parent->removeChild(*princess_);
  }
  princess_.reset();
  princessInfo_.reset();
  slot_.reset();
  // Both plain pointers lead into the slot clip's tree, which this slot no longer holds.
  image_ = nullptr;
  progress_ = nullptr;
}
