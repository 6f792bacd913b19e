/*
 * Carries out one cast of a monster skill, chosen by the kind in its row. Kinds that only spread a
 * buff over an area are served from a small table; the others have a routine each, which reads the
 * row's value columns in its own way. Area kinds share one target search and a pool of reusable
 * lists. Most kinds finish within the call, but the projectile and the preparation clip finish in
 * callbacks that hold the cast, so a cast must be owned by a shared pointer.
 */
#include "battle/skills/QXMonsterSkill.h"

#include "battle/objects/BattleClips.h"
#include "battle/objects/QXBullet.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXSceneObjectMoveDriver.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXBuff.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/summons/QXAngryBear.h"
#include "battle/skills/summons/QXHypnosisPollen.h"
#include "battle/skills/summons/MonsterSkillObjects.h"
#include "battle/skills/summons/QXMorph.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/BuffConst.h"
#include "runtime/Loop.h"
#include "runtime/RecyclingAllocator.h"
#include "templates/QXMonsterSkillTemplate.h"
#include "templates/RegistryLookup.h"

namespace {

// Going through weak_from_this gives null for an object no shared pointer owns, where
// shared_from_this would throw.
std::shared_ptr<QXSceneObject> shared(QXSceneObject& object) {
  return std::static_pointer_cast<QXSceneObject>(object.weak_from_this().lock());
}

std::shared_ptr<QXMonster> sharedMonster(QXMonster& monster) {
  return std::static_pointer_cast<QXMonster>(monster.weak_from_this().lock());
}

// Room for the target lists of casts, kept from cast to cast (emptied, so it
// holds no object): a crowd of casters stops allocating a list per cast.
thread_local std::vector<QXSkill::SceneObjectList> spareTargetLists;

// One cast's target list, taking its room from the spare ones and giving it back.
struct SpareTargetList {
  // The list is taken out of the pool, not borrowed in place, so a cast that starts while another
  // is still looping over its targets gets a different one.
  SpareTargetList() {
    if (spareTargetLists.empty()) return;
    targets = std::move(spareTargetLists.back());
    spareTargetLists.pop_back();
  }
  // Clearing drops the references to the targets but keeps the vector's capacity, which is the
  // point of the pool.
  ~SpareTargetList() {
    targets.clear();
    spareTargetLists.push_back(std::move(targets));
  }
  SpareTargetList(const SpareTargetList&) = delete;
  SpareTargetList& operator=(const SpareTargetList&) = delete;
  QXSkill::SceneObjectList targets;
};

// Value and duration are set before the buff is returned, so it is complete when addBuff starts
// it. Family decides the direction: for a speed type, value 30 adds 30 as QXBuff and takes off 30
// as QXDebuff.
template <class Family>
std::shared_ptr<QXBaseBuff> makeBuff(std::int32_t buffId, const std::shared_ptr<QXSceneObject>& owner,
                                     std::shared_ptr<BitmapClip> clip, std::int32_t value, std::int32_t ms) {
  auto buff = runtime::makeRecycledShared<Family>(buffId, "", owner, std::move(clip));
  buff->effectValue = value;
  buff->setLastTime(ms);
  return buff;
}
}  // namespace

// A null row is accepted: kind and target kind stay 0, and active returns before any routine reads
// the row.
QXMonsterSkill::QXMonsterSkill(std::shared_ptr<QXMonsterSkillTemplate> row, std::int32_t assetId)
    : row_(std::move(row)), assetId_(assetId) {
  if (row_) {
    type_ = row_->type;
    targetType_ = row_->target_type;
  }
}

void QXMonsterSkill::cannotAct(const std::string& why) const {
  MonsterSkillObjects::logOnce("[QXMonsterSkill] skill " + std::to_string(row_ ? row_->monster_skill_id : 0) + " of kind " +
          std::to_string(type_) + " does nothing: " + why);
}

// The flag is set before the fetch, so a missing set is looked up once per cast and then simply
// yields null for each child.
std::shared_ptr<BitmapClip> QXMonsterSkill::castClip(const std::string& child) {
  if (!clipsFetched_) {
    clipsFetched_ = true;
    // Every cast asks: the name is written into room kept from cast to cast.
    thread_local std::string assetName;
    assetName.assign(SOURCE_MONSTER_SKILL).append(std::to_string(assetId_));
    clips_ = BattleClips::many(assetName);
  }
  if (!clips_) return nullptr;
  const auto it = clips_->find(child);
  return it == clips_->end() ? nullptr : it->second;
}

void QXMonsterSkill::targets(QXMonster& caster, std::int32_t range, SceneObjectList& out) const {
  out.clear();
  // The caster is its own target whatever the range, and its activity is not tested here.
  if (targetType_ == SKILL_TARGET_TYPE_CURRENT_MONSTER) {
    if (auto self = shared(caster)) out.push_back(std::move(self));
    return;
  }
  const int objectType =
      targetType_ == SKILL_TARGET_TYPE_TOWER ? QXGlobaldef::IN_RANGE_OBJECT_TYPE_TOWER : QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER;
  // Relies on the target kinds being numbered 1 to 5 without gaps; a row with target kind 0 ends
  // here with an empty list.
  if (targetType_ < SKILL_TARGET_TYPE_EXCEPT_CURRENT_MONSTER || targetType_ > SKILL_TARGET_TYPE_SPECIFIED_MONSTER)
    return;
  // An id of 0 means the row names no monster, so nothing is searched.
  if (targetType_ == SKILL_TARGET_TYPE_SPECIFIED_MONSTER && row_->value_d == 0) return;
  // A failed search may have left entries in the list, so it is emptied again.
  if (!QXGlobalFunction::collectObjectsInPointRange(caster.getGravityPoint(true), range, objectType, out)) {
    out.clear();
    return;
  }
  // Returning true drops the object. With value_d 105, an active monster of id 105 stays and one
  // of id 106 goes. The isMonster test must stay ahead of the static_cast below it.
  std::erase_if(out, [&](const std::shared_ptr<QXSceneObject>& object) {
    if (!object || !object->activity()) return true;
    if (targetType_ == SKILL_TARGET_TYPE_TOWER) return false;
    if (!object->isMonster()) return true;
    const auto& monster = static_cast<const QXMonster&>(*object);
    switch (targetType_) {
      case SKILL_TARGET_TYPE_EXCEPT_CURRENT_MONSTER: return object.get() == &caster;
      case SKILL_TARGET_TYPE_THE_SAME_ID_EXCEPT_CURRENT_MONSTER:
        return monster.getMonsterTemplateID() != caster.getMonsterTemplateID();
      case SKILL_TARGET_TYPE_SPECIFIED_MONSTER: return monster.getMonsterTemplateID() != row_->value_d;
      default: return true;
    }
  });
}

void QXMonsterSkill::active(QXMonster& caster) {
  if (!row_) return;
  // The area kinds: the skill clip, then one buff per target (value_b for value_c ms).
  struct AreaBuff {
    int kind;
    std::int32_t buffId;
    bool debuff;
  };
  static constexpr AreaBuff kAreaBuffs[] = {
      {SKILL_TYPE_AOE_ADD_DEFENCE, BuffConst::BUFF_ID_20, false},
      {SKILL_TYPE_AOE_ADD_SPEED, BuffConst::BUFF_ID_16, false},
      {SKILL_TYPE_AOE_ADD_TARGET_DEFENCE, BuffConst::BUFF_ID_21, false},
      {SKILL_TYPE_AOE_REDUCE_TOWER_SPEED, BuffConst::BUFF_ID_6, true},
      {SKILL_TYPE_AOE_REDUCE_TOWER_ATTACK, BuffConst::BUFF_ID_2, true},
  };
  // A kind 5 row with value_a 150, value_b 30 and value_c 4000 plays the clip, then puts debuff
  // BUFF_ID_6 of 30 for 4000 ms on the targets within 150. Kinds found here return before the
  // switch, so a kind belongs in one place or the other.
  for (const auto& area : kAreaBuffs) {
    if (area.kind != type_) continue;
    playSkillAnimation(caster);
    addBuffs(caster, area.buffId, area.debuff, row_->value_b, row_->value_c);
    return;
  }
  switch (type_) {
    case SKILL_TYPE_AOE_ADD_HP: heal(caster); break;
    case SKILL_TYPE_CALL_MONSTER: callMonster(caster); break;
    case SKILL_TYPE_STOP_TOWER_ATTACK: stopNearestTower(caster); break;
    case SKILL_TYPE_MAI_MENG: caster.playMaiMengAnimation(); break;
    case SKILL_TYPE_INVINCIBLE: invincible(caster); break;
    case SKILL_TYPE_LUO_XIONG: angryBear(caster); break;
    case SKILL_TYPE_MIAN_YI_DEBUFF: immunity(caster); break;
    case SKILL_TYPE_CONG_CHI: dash(caster); break;
    case SKILL_TYPE_CUI_MIAN_HUA_FENG: pollen(caster); break;
    case SKILL_TYPE_CHANGE_TO_ANOTHER_MONSTER: morph(caster); break;
    default:
      if (type_ != 0) cannotAct("no such kind");  // kind 0 (the shipped row 0) is the do-nothing row
      break;
  }
}

// An inactive caster or a set without a "skill" child just shows nothing; the effect of the cast
// does not depend on it.
void QXMonsterSkill::playSkillAnimation(QXMonster& caster) {
  if (!caster.activity()) return;
  if (auto clip = castClip("skill")) caster.playSkillAnimation(clip);
}

void QXMonsterSkill::addBuffs(QXMonster& caster, std::int32_t buffId, bool debuff, std::int32_t value,
                              std::int32_t ms) {
  // Fetched once and passed to every target's buff.
  const auto clip = castClip("buff");
  SpareTargetList list;
  targets(caster, row_->value_a, list.targets);
  for (const auto& target : list.targets) {
    // Covers the caster as sole target, which the search does not test, and a target that became
    // inactive while earlier ones got their buffs.
    if (!target->activity()) continue;
    target->addBuff(debuff ? makeBuff<QXDebuff>(buffId, target, clip, value, ms)
                           : makeBuff<QXBuff>(buffId, target, clip, value, ms));
  }
}

void QXMonsterSkill::heal(QXMonster& caster) {
  SpareTargetList list;
  targets(caster, row_->value_a, list.targets);
  // Only monsters have addHP here, so a row aimed at towers heals nobody.
  for (const auto& target : list.targets)
    if (target->isMonster()) static_cast<QXMonster&>(*target).addHP(row_->value_b);
  playSkillAnimation(caster);
}

void QXMonsterSkill::callMonster(QXMonster& caster) {
  const auto& scene = QXSession::currentScene();
  // Here row is the called monster's template, while row_ is still the skill's.
  auto row = tables::lookup(&QXTemplateDataManager::monsterLoader, row_->value_a);
  if (!scene || !row) {
    cannotAct(scene ? "no monster row " + std::to_string(row_->value_a) : "no battle");
    return;
  }
  // The product is formed in 64 bits: max HP 30,000,000 with value_b 50 gives 4,500,000,000, too
  // much for 32 bits, before the division brings it to 45,000,000.
  const auto hp = static_cast<std::int32_t>(static_cast<std::int64_t>(caster.getMaxHP()) * (row_->value_b + 100) / 100);
  auto called = scene->createMonster(hp, caster.getRoadPath(), std::move(row), 0, row_->value_c,
                                     caster.getMonsterResistanceTemplateMap());
  // The monster is placed before it joins the scene, so it does not appear there at some other
  // position first.
  called->locateToMonster(caster);
  scene->addMonster(called);
  playSkillAnimation(caster);
}

void QXMonsterSkill::stopNearestTower(QXMonster& caster) {
  SpareTargetList list;
  targets(caster, row_->value_a, list.targets);
  if (list.targets.empty()) return;
  auto target = QXGlobalFunction::getNearestSceneObject(caster, list.targets);
  const auto& scene = QXSession::currentScene();
  if (!target || !scene) return;
  auto bullet = std::make_shared<QXBullet>(scene->towerBattle(), this, SOURCE_MONSTER_SKILL, assetId_, target,
                                           STOP_TOWER_BULLET_SPEED);
  // The projectile only carries the debuff, so its own damage is turned off. This and the listener
  // are set before shoot, so both are in place however soon it arrives.
  bullet->setCanHurtObject(false);
  // The bullet's listener holds this cast until the projectile arrives.
  auto self = std::static_pointer_cast<QXMonsterSkill>(shared_from_this());
  bullet->setOnShootSceneObjectListener([self](QXBullet&, QXSceneObject& hit) {
    QXCoreServices::loop().deferRelease(self);
    if (!hit.activity()) return;
    auto owner = shared(hit);
    // The duration is value_b here, whereas the area kinds take it from value_c. The clip is asked
    // for only on arrival.
    if (owner) owner->addBuff(makeBuff<QXDebuff>(BuffConst::BUFF_ID_41, owner, self->castClip("buff"), 0, self->row_->value_b));
  });
  bullet->shoot("", 0, caster.getSkillPoint(true));
}

void QXMonsterSkill::invincible(QXMonster& caster) {
  if (!caster.activity()) return;
  auto* mover = caster.getSceneObjectMoveDriver();
  std::string name;
  int flip = AbstractAnimation::TYPE_NONE;
  // Two drawn poses serve four directions: southwest is the southeast clip mirrored, and northwest
  // the northeast one. A caster without a move driver counts as direction 0 and falls to the
  // default.
  switch (mover ? mover->getCurrentMoveDirection() : 0) {
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_SOUTHWEST: name = "skill_prepare_br"; flip = AbstractAnimation::FLIP_TYPE_HORIZONTAL; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_NORTHEAST: name = "skill_prepare_tr"; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_SOUTHEAST: name = "skill_prepare_br"; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_NORTHWEST: name = "skill_prepare_tr"; flip = AbstractAnimation::FLIP_TYPE_HORIZONTAL; break;
    default: return;  // no step taken yet: no preparation to show
  }
  const auto clips = BattleClips::many(ANGRY_BEAR_ASSET);
  // When there is no set, the iterator is only a placeholder; the test below checks clips first
  // and so does not compare it.
  const auto it = clips ? clips->find(name) : BitmapClipManager::Bucket::iterator{};
  if (!clips || it == clips->end()) {
    cannotAct("no clip " + name + " in " + ANGRY_BEAR_ASSET);
    return;
  }
  // From here the caster stands still and hidden, and only the last frame script undoes that.
  // Every check that can give up must therefore come before this line.
  mover->setStopForActiveSkill(true);
  caster.getPixels()->setVisible(false);
  auto prepare = MonsterSkillObjects::addChildClip(caster, it->second, caster.getGravityPoint(false));
  auto self = std::static_pointer_cast<QXMonsterSkill>(shared_from_this());
  std::weak_ptr<QXMonster> weakCaster = sharedMonster(caster);
  // The script is stored in the clip itself, so a strong pointer to the clip would form a cycle
  // and keep it alive. The caster is held weakly too, so a waiting cast does not prolong its life.
  std::weak_ptr<BaseAnimation> weakPrepare = prepare;
  prepare->addLastFrameScript([self, weakCaster, weakPrepare](BaseAnimation&) {
    auto played = weakPrepare.lock();
    // The clip is released first, so that it goes even if the caster is already gone.
    MonsterSkillObjects::releaseChildClip(played);
    const auto monster = weakCaster.lock();
    if (!monster || monster->isDisposed()) return;
    // The stop is lifted before the activity test, so it does not stay set on a caster that has
    // become inactive. Only an active one is shown again and made invincible.
    if (auto* m = monster->getSceneObjectMoveDriver()) m->setStopForActiveSkill(false);
    if (!monster->activity()) return;
    monster->getPixels()->setVisible(true);
    auto buff = makeBuff<QXBuff>(BuffConst::BUFF_ID_64, monster, self->castClip("buff"), 0, self->row_->value_a);
    buff->setHasFlip(true);
    monster->addBuff(buff);
  });
  prepare->play(true, flip);
}

void QXMonsterSkill::angryBear(QXMonster& caster) {
  if (!caster.activity()) return;
  const auto& scene = QXSession::currentScene();
  if (!scene) return;
  if (!BattleClips::hasClass(ANGRY_BEAR_ASSET)) {
    cannotAct("no clip set " + ANGRY_BEAR_ASSET);
    return;
  }
  // A caster that already has its bear gets no second one, but the roar below still sounds. Any
  // other summons does not count and is replaced through setSummons.
  if (!std::dynamic_pointer_cast<QXAngryBear>(caster.getSummons())) {
    auto tower = QXGlobalFunction::getRandomTower();
    if (!tower) return;  // no tower: no bear and no roar
    auto bear = std::make_shared<QXAngryBear>(ANGRY_BEAR_ASSET, sharedMonster(caster), tower);
    bear->setLastTime(2000);
    caster.setSummons(bear);
    bear->endCreate();
  }
  // Both the battle hooks and the sound callback may be unset.
  if (const auto& hooks = scene->towerBattle(); hooks && hooks->playSound) hooks->playSound(BEAR_ROAR);
}

void QXMonsterSkill::immunity(QXMonster& caster) {
  if (!caster.activity()) return;
  // The clip comes from a set of its own, named by the asset id, and not from the cast's clips.
  // The row's value_a is the duration.
  const std::string name = SOURCE_MONSTER_BUFF + std::to_string(assetId_);
  auto clip = BattleClips::one(name);
  auto self = sharedMonster(caster);
  auto buff = makeBuff<QXBuff>(BuffConst::BUFF_ID_65, self, std::move(clip), 0, row_->value_a);
  buff->setHasFlip(true);
  caster.addBuff(buff);
}

void QXMonsterSkill::dash(QXMonster& caster) {
  if (!caster.activity()) return;
  auto self = sharedMonster(caster);
  auto image = makeBuff<QXBuff>(BuffConst::BUFF_ID_66, self, nullptr, 0, row_->value_a);
  // Must be set before addBuff: the image is changed when the buff takes effect, and an empty name
  // would change nothing.
  image->assetsClassName = SOURCE_MONSTER_SKIN + std::to_string(assetId_);
  caster.addBuff(image);
  // Both buffs get value_a as duration, so the changed image and the added speed are meant for the
  // same span; value_b is the amount of speed.
  caster.addBuff(makeBuff<QXBuff>(BuffConst::BUFF_ID_67, self, nullptr, row_->value_b, row_->value_a));
}

void QXMonsterSkill::pollen(QXMonster& caster) {
  const auto& scene = QXSession::currentScene();
  if (!scene) return;
  if (!BattleClips::hasClass(POLLEN_ASSET)) {
    cannotAct("no clip set " + POLLEN_ASSET);
    return;
  }
  const auto clip = BattleClips::one(POLLEN_BUFF_CLIP);
  auto monster = sharedMonster(caster);
  // Walks a copy of the tower list, so the loop stays valid if creating pollen changes the scene's
  // list, and the towers stay alive meanwhile. No range applies.
  for (const auto& tower : std::vector(scene->towerList())) {
    if (!tower->activity()) continue;
    auto buff = makeBuff<QXDebuff>(BuffConst::BUFF_ID_68, tower, clip, 0, row_->value_a);
    auto pollen = std::make_shared<QXHypnosisPollen>(POLLEN_ASSET, monster, tower);
    // The debuff is handed to the pollen and not added to the tower here; it is set before
    // endCreate completes the object.
    pollen->setBuff(buff);
    pollen->endCreate();
  }
}

void QXMonsterSkill::morph(QXMonster& caster) {
  // One morph at a time: a cast during a running one does nothing.
  if (!caster.activity() || std::dynamic_pointer_cast<QXMorph>(caster.getSummons())) return;
  // The row is looked up only to prove it exists, before the caster's summons is touched; the
  // morph itself receives just the id.
  if (!tables::lookup(&QXTemplateDataManager::monsterLoader, row_->value_a)) {
    cannotAct("no monster row " + std::to_string(row_->value_a));
    return;
  }
  auto morph = std::make_shared<QXMorph>(SOURCE_MONSTER_SUMMONS + std::to_string(assetId_), sharedMonster(caster),
                                         row_->value_a);
  caster.setSummons(morph);
  morph->endCreate();
}
