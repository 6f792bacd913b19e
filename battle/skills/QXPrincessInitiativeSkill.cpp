/*
 * Plays a princess's active skill as a chain of animations whose frame labels trigger its effects.
 * active blocks the field's input and starts either the cut-scene route, which goes on to the hurt
 * animation and finish, or the bomb route, where the bombs and the surrounding clip end
 * independently. Both routes meet in onEnterSkillEffectFrame for the effects and in overlayGone
 * for the end. The scene is asked to release the skill only when the overlay is gone and no timer
 * is left, so callbacks lock a weak pointer before they touch the skill.
 */
#include "battle/skills/QXPrincessInitiativeSkill.h"

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BattleClips.h"
#include "battle/objects/QXClipPlayer.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXBuff.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXSkillInfo.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "enum/BuffConst.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/Shape.h"
#include "runtime/numbers.h"

using runtime::cutInt32;

namespace {

// Does nothing for a node without a parent. The caller keeps its own hold on the node, since the
// parent's may be the one removed here.
void leave(runtime::display::Node& node) {
  if (auto* parent = node.parent()) parent->removeChild(node);
}

// A clip player ends inside its own step: it (and the skill its scripts hold) goes at the end of the event.
void releaseLater(std::unique_ptr<QXClipPlayer>& player) {
  // The move empties the member at once, so a second call finds null and does nothing.
  if (player) QXCoreServices::loop().deferRelease(std::shared_ptr<QXClipPlayer>(std::move(player)));
}

// The food picture of an image change by the monster row's volume.
std::string foodClass(const QXMonster& monster) {
  const auto& row = monster.getMonsterTemplate();
  // A monster without a row counts as volume 0 and gets the ham, as does every volume other than 2
  // and 3.
  switch (row ? row->volume : 0) {
    case 2: return "monster_drumstick";
    case 3: return "monster_roast_chicken";
    default: return "monster_ham";
  }
}

}  // namespace

QXPrincessInitiativeSkill::QXPrincessInitiativeSkill(std::shared_ptr<const QXPrincessSkillTemplate> row,
                                                     std::shared_ptr<const QXFightTerms> fightData)
    : QXPrincessSkill(std::move(row), 0, std::move(fightData), nullptr) {}

QXPrincessInitiativeSkill::~QXPrincessInitiativeSkill() {
  // Only timers that have not fired are still listed; a fired one destroys and erases itself in
  // its callback.
  for (const auto& timer : timers_) timer->destroy();
}

void QXPrincessInitiativeSkill::active(const std::string& caster) {
  userID = caster;
  playSkillSound();
  const auto& scene = QXSession::currentScene();
  if (!scene) return;
  // From here the field stays blocked until giveFieldBack, which the cut-scene route reaches
  // through finish and the bomb route through aroundEnd. A new way out of either route has to call
  // it too.
  scene->setSceneMouseEnabled(false);
  overlay_ = std::make_shared<runtime::display::Group>();
  overlay_->setMouseEnabled(false);
  scene->addChildAboveUI(overlay_);
  addBackGround();
  if (type == PRINCESS_SKILL_TYPE_MIESHA) {
    playBombs();
  } else {
    playCutScene();
  }
}

void QXPrincessInitiativeSkill::addBackGround() {
  if (backdrop_) return;
  const auto& scene = QXSession::currentScene();
  auto shape = std::make_shared<runtime::display::Shape>();
  shape->graphics().beginFill(0x000000, 0.65);
  shape->graphics().drawRect(0, 0, scene->mapWidth(), scene->mapHeight());
  shape->graphics().endFill();
  shape->setMouseEnabled(false);
  // The backdrop is a child of the scene and not of the overlay, so taking the overlay away does
  // not remove it; removeBackGround has to be called as well.
  scene->addChild(shape);
  backdrop_ = shape;
}

void QXPrincessInitiativeSkill::removeBackGround() {
  if (!backdrop_) return;
  leave(*backdrop_);
  backdrop_.reset();
}

void QXPrincessInitiativeSkill::playCutScene() {
  const auto cut = skillClip("mc_cutscenes");
  // Fetched before the check for the cut-scene, because the hurt animation's effects use this clip
  // even when the cut-scene is skipped.
  buffClip_ = skillClip("mc_buff");
  const auto weakSelf = weakFromThis();
  if (!cut || !cut->sourceClip()) {
    LOGGER_WARN("[QXPrincessInitiativeSkill.playCutScene]no mc_cutscenes in ", assetName());
    removeBackGround();
    playHurtAnimation();
    return;
  }
  overlay_->addChild(cut->sourceClip());
  cutScene_ = std::make_unique<QXClipPlayer>(cut->sourceClip());
  // The skill owns this player, so a strong pointer in the script would make the two keep each
  // other alive.
  cutScene_->addLastFrameScript([weakSelf](QXClipPlayer& player) {
    auto self = weakSelf.lock();
    if (!self) return;
    self->removeBackGround();
    if (const auto& clip = player.contentClip()) leave(*clip);
    releaseLater(self->cutScene_);
    self->playHurtAnimation();
  });
  cutScene_->play(true);
  playCommonSound();
}

void QXPrincessInitiativeSkill::playHurtAnimation() {
  const auto clip = skillClip("mc_hurtAnimation");
  const auto weakSelf = weakFromThis();
  if (!clip) {
    LOGGER_WARN("[QXPrincessInitiativeSkill.playHurtAnimation]no mc_hurtAnimation in ", assetName());
    finish();
    return;
  }
  hurt_ = std::make_shared<BaseAnimation>(clip);
  hurt_->setBitmapDataScale(QXGlobalFunction::getGameQualityScaleValue());
  // A frame without a frame object is passed on as an empty label, which onEnterSkillEffectFrame
  // ignores.
  hurt_->addEnterFrame([weakSelf](BaseAnimation& shown) {
    auto self = weakSelf.lock();
    if (!self) return;
    const auto* frame = shown.getCurrentFrame();
    self->onEnterSkillEffectFrame(frame ? frame->frameName() : std::string());
  });
  hurt_->addLastFrameScript([weakSelf](BaseAnimation&) {
    if (auto self = weakSelf.lock()) self->finish();
  });
  overlay_->addChild(hurt_);
  hurt_->play(true);
}

// Also the way out when there is no hurt clip, hence the null checks. overlayGone stays last
// because it may make the scene release the skill.
void QXPrincessInitiativeSkill::finish() {
  if (hurt_) {
    leaveAndRelease(*hurt_);
    hurt_.reset();
  }
  giveFieldBack();
  if (overlay_) leave(*overlay_);
  runEnd();
  overlayGone();
}

// The field took no taps but pause and play while the skill's pictures played.
void QXPrincessInitiativeSkill::giveFieldBack() {
  if (const auto& scene = QXSession::currentScene()) scene->setSceneMouseEnabled(true);
  runtime::trace(runtime::LogLevel::Info, "[battle]princess skill over");
}

void QXPrincessInitiativeSkill::overlayGone() {
  overlayGone_ = true;
  checkDone();
}

// Asked when the overlay goes and again after each timer, so whichever happens last triggers the
// release. If the overlay goes while two timers wait, that call and the first timer's do nothing
// and the second timer's releases the skill.
void QXPrincessInitiativeSkill::checkDone() {
  if (!overlayGone_ || !timers_.empty()) return;
  if (const auto& scene = QXSession::currentScene()) scene->releasePrincessSkill(*this);
}

// The callback is moved out and the member cleared before the call, so a callback that leads back
// here finds nothing to run and the function being run is not replaced under itself.
void QXPrincessInitiativeSkill::runEnd() {
  if (!skillEndFun_) return;
  auto fn = std::move(skillEndFun_);
  skillEndFun_ = nullptr;
  fn();
}

void QXPrincessInitiativeSkill::playBombs() {
  const auto weakSelf = weakFromThis();
  auto vector = BattleClips::vector(assetName());
  auto* aroundNode = vector ? vector->childByName("mc_around") : nullptr;
  // The shared pointer keeps the child alive after the local vector it was found in is gone.
  auto around = aroundNode ? std::dynamic_pointer_cast<runtime::display::Clip>(aroundNode->shared_from_this()) : nullptr;
  const auto bomb = BattleClips::one("princess_skill_bomp_" + std::to_string(assetsID));
  const auto chosen = QXGlobalFunction::getFormEndNearestMonsterList(BOMB_COUNT);
  const auto& scene = QXSession::currentScene();
  const bool any = scene && chosen && !chosen->empty();
  if (any) {
    for (int i = 0; i < BOMB_COUNT; ++i) {
      // With two monsters chosen, bombs 0 to 3 go to monsters 0, 1, 0 and 1. The list must not be
      // empty here, or the modulo would divide by zero; `any` guarantees that.
      const auto& monster = (*chosen)[static_cast<std::size_t>(i) % chosen->size()];
      std::weak_ptr<QXMonster> weak = monster;
      monster->setCompulsoryStopMove(true);
      auto animation = std::make_shared<BaseAnimation>(bomb);
      animation->addEnterFrame([weakSelf, weak](BaseAnimation& shown) {
        auto self = weakSelf.lock();
        if (!self) return;
        const auto* frame = shown.getCurrentFrame();
        if (auto m = weak.lock()) self->onEnterSkillEffectFrame(frame ? frame->frameName() : std::string(), m.get());
      });
      animation->addLastFrameScript([weakSelf, weak](BaseAnimation& played) {
        leaveAndRelease(played);
        // Done before the skill is locked, so the monster is let go even if the skill no longer
        // exists.
        if (auto m = weak.lock()) m->setCompulsoryStopMove(false);
        auto self = weakSelf.lock();
        if (!self) return;
        // Every bomb calls this, but the first call empties the callback and the later ones do
        // nothing.
        self->runEnd();
        // A bomb counts even when its monster has gone, since the overlay is removed only when the
        // count reaches BOMB_COUNT.
        if (++self->bombsEnded_ == BOMB_COUNT) {
          if (self->overlay_) leave(*self->overlay_);
          self->overlayGone();
        }
      });
      overlay_->addChild(animation);
      const auto gravity = animation->getGravityPoint(false);
      // The monster's point is the scene's; the overlay lies over the HUD, outside the scene.
      const auto at = overlay_->globalToLocal(scene->localToGlobal(monster->getGravityPoint(true)));
      // If the monster's point is (200, 150) in the overlay and the bomb's gravity point is (40,
      // 60), the bomb goes to (160, 90).
      animation->setPosition(at.x - gravity.x, at.y - gravity.y);
      animation->play(true);
    }
  }
  playCommonSound();
  // Serves both as the around clip's last-frame script and as a direct call when that clip is
  // missing, so around_ may be null inside it.
  const auto aroundEnd = [weakSelf, any] {
    auto self = weakSelf.lock();
    if (!self) return;
    self->removeBackGround();
    self->giveFieldBack();
    if (self->around_ && self->around_->contentClip()) leave(*self->around_->contentClip());
    releaseLater(self->around_);
    // Without targets there is no bomb whose end could run the callback or remove the overlay, so
    // both happen here.
    if (!any) {
      self->runEnd();
      if (self->overlay_) leave(*self->overlay_);
      self->overlayGone();
    }
  };
  if (!around) {
    LOGGER_WARN("[QXPrincessInitiativeSkill.playBombs]no mc_around in ", assetName());
    aroundEnd();
    return;
  }
  overlay_->addChild(around);
  around_ = std::make_unique<QXClipPlayer>(around);
  around_->addLastFrameScript([aroundEnd](QXClipPlayer&) { aroundEnd(); });
  around_->play(true);
}

// Runs once for every labelled frame shown, so a clip with two labels applies most kinds twice.
// Where value_a is a percentage of the maximum hit points, 15 on a monster with 400 gives 60
// damage for each label.
void QXPrincessInitiativeSkill::onEnterSkillEffectFrame(const std::string& label, QXMonster* bombMonster) {
  if (label.empty()) return;
  const QXSkillInfo& v = *skillInfo;
  const auto& scene = QXSession::currentScene();
  if (!scene) return;
  // A copy: a hit may take a monster off the list.
  const auto monsters = scene->monsterList();
  switch (type) {
    case PRINCESS_SKILL_TYPE_LIUXINGYU:
      if (label == "frame_hurt_0") QXGlobalFunction::shake(scene, 1500, 1);
      for (const auto& m : monsters)
        if (m->activity()) attackSceneObject(*m, cutInt32(v.value_a * m->getMaxHP() / 100), cutInt32(v.value_c));
      return;
    case PRINCESS_SKILL_TYPE_MIESHA:
      // bombMonster is null when the call comes from the hurt animation; a bomb passes its own
      // target and hurts no other monster.
      if (bombMonster && bombMonster->activity())
        attackSceneObject(*bombMonster, cutInt32(bombMonster->getMaxHP() * v.value_a / 100), cutInt32(v.value_c));
      return;
    case PRINCESS_SKILL_TYPE_GANGZHENDIYU: {
      const auto stopClip = QXGlobalFunction::getDefaultBuffBitmapMovie(BuffConst::BUFF_TYPE_STOP_MONSTER_MOVE);
      if (stopClip) buffClip_ = stopClip;
      for (const auto& m : monsters) {
        if (!m->activity()) continue;
        attackSceneObject(*m, cutInt32(v.value_a * m->getMaxHP() / 100), 0);
        // Asked again because the attack just above may have ended the monster.
        if (m->activity()) m->addBuff(buffOn<QXDebuff>(*m, BuffConst::BUFF_ID_29, v.value_b, 0, stopClip));
      }
      return;
    }
    case PRINCESS_SKILL_TYPE_GUANGYAOTIANTANG: {
      const auto towers = scene->towerList();
      for (const auto& t : towers)
        if (t->activity()) t->addBuff(buffOn<QXBuff>(*t, BuffConst::BUFF_ID_7, v.value_b, cutInt32(v.value_a), buffClip_));
      return;
    }
    case PRINCESS_SKILL_TYPE_SHUIJINGXIEDEJIANTA:
      for (const auto& m : monsters)
        if (m->activity()) m->addBuff(buffOn<QXDebuff>(*m, BuffConst::BUFF_ID_39, v.value_a, 0, buffClip_));
      return;
    case PRINCESS_SKILL_TYPE_RENYUZHIGE: {
      if (label != "frame_end") return;
      const auto weakSelf = weakFromThis();
      for (std::size_t i = 0; i < monsters.size(); ++i) {
        if (!monsters[i]->activity()) continue;
        // The delay comes from the position in the copied list, and skipped monsters leave gaps:
        // if the first and third of three are active, the delays are 1 and 3.
        auto timer = std::make_shared<QXProxyTimer>(QXProxyTimerManager::defaultInstance(), static_cast<int>(i + 1), 1);
        std::weak_ptr<QXMonster> weak = monsters[i];
        // The timer's own callback holds it weakly, as a strong pointer would make the timer keep
        // itself alive.
        std::weak_ptr<QXProxyTimer> weakTimer = timer;
        timer->setOnTimer([weakSelf, weak, weakTimer](QXProxyTimer&) {
          auto self = weakSelf.lock();
          if (!self) return;
          const auto m = weak.lock();
          // The monster may have died or left between the frame and the timer, so it is checked
          // again when the timer fires.
          if (m && m->activity()) {  // onPlayBuff
            const QXSkillInfo& values = *self->skillInfo;
            auto debuff = self->buffOn<QXDebuff>(*m, BuffConst::BUFF_ID_40, values.value_c,
                                                 cutInt32(values.value_b * m->getMaxHP() / 100), self->buffClip_);
            debuff->range = cutInt32(values.value_a);
            debuff->setAttacker(self->sharedAttacker());
            m->addBuff(debuff);
          }
          if (auto t = weakTimer.lock()) {
            t->destroy();
            // The callback is still running inside this timer, and the erase below drops the
            // skill's hold on it; the deferred release keeps it alive until the event is over.
            QXCoreServices::loop().deferRelease(t);
            std::erase(self->timers_, t);
          }
          // Outside the monster check, so a timer whose target has gone still counts towards the
          // skill's end.
          self->checkDone();
        });
        // Listed before it starts, so checkDone cannot see an empty list while this timer is
        // pending.
        timers_.push_back(timer);
        timer->start();
      }
      return;
    }
    case PRINCESS_SKILL_TYPE_BIAN_XING_YAO_JI: {
      // In a boss fight this kind changes no monster.
      if (scene->isBossFight()) return;
      for (const auto& m : monsters) {
        if (!m->activity()) continue;
        auto image = buffOn<QXDebuff>(*m, BuffConst::BUFF_ID_59, v.value_c, 0, nullptr);
        // The picture is named before addBuff, so the monster receives the debuff complete. The
        // three debuffs after it use the same value_c but need no picture.
        image->assetsClassName = foodClass(*m);
        m->addBuff(image);
        m->addBuff(buffOn<QXDebuff>(*m, BuffConst::BUFF_ID_60, v.value_c, cutInt32(v.value_a), nullptr));
        m->addBuff(buffOn<QXDebuff>(*m, BuffConst::BUFF_ID_61, v.value_c, cutInt32(v.value_b), nullptr));
        m->addBuff(buffOn<QXDebuff>(*m, BuffConst::BUFF_ID_62, v.value_c, 0, nullptr));
      }
      return;
    }
    default:
      return;
  }
}
