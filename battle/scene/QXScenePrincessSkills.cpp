// The scene's princess skills: the passive rolls after each shot, the active
// skill of operation 4, and the bottom bar's princess slots.
#include <algorithm>
#include <cmath>

#include "enum/BattleGuideType.h"
#include "battle/module/BattleSession.h"
#include "battle/module/QXFightData.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXBattleWarriorSources.h"
#include "battle/objects/QXPrincess.h"
#include "battle/objects/QXPrincessInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXPrincessUIList.h"
#include "battle/scene/QXScene.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/scene/UserOperation.h"
#include "battle/skills/QXPrincessHaloSkill.h"
#include "battle/skills/QXPrincessInitiativeSkill.h"
#include "battle/skills/QXPrincessPassiveSkill.h"
#include "battle/skills/QXSkillRandom.h"
#include "battle/skills/summons/QXPrincessSummonsMaker.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "runtime/Loop.h"
#include "core/QXSession.h"
#include "enum/PrincessHaloSkillType.h"
#include "enum/TreeAdditionType.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"

using Op = UserOperation;
using runtime::cutInt32;

namespace {

// Asked for anew at each use and possibly null, so callers test it before reading from it.
std::shared_ptr<QXBattleWarriorSources> sources() { return QXBattleWarriorSources::current(); }

}  // namespace

// Ties the active skill into the operation queue in two steps. When the operation is queued, only
// the local player's slot reacts; when its tick comes, the skill is launched for whichever player
// cast it.
void QXScene::installPrincessSkillHooks() {
  hooks.princessPassiveSummon = &QXPrincessSummonsMaker::summon;
  hooks.preApply[Op::USER_OPERATION_TIYE_USE_PRINCESS_SKILL] = [this](UserOperation& op) {
    if (op.userId != QXSession::localUserID().value_or("")) return;
    if (const auto slot = getPrincessUI(op.princessId)) slot->preLaunchPrincessSkill();
  };
  hooks.execute[Op::USER_OPERATION_TIYE_USE_PRINCESS_SKILL] = [this](const UserOperation& op) {
    launchPrincessSkill(op.userId, op.princessId, op.skillId);
  };
}

// Rolls both passive slots of each of the player's princesses. The order of princesses and slots
// is the order of the random draws, so changing it would change the outcome of a fight.
bool QXScene::activeAllPrincessPassiveSkill(const std::string& userID, QXMonster& monster, QXTower& tower) {
  const auto all = sources();
  if (!all) return false;
  bool fired = false;
  for (const auto& princess : all->getFightPrincessInfoList(userID)) {
    if (!princess) continue;
    // The |= always evaluates its right side, so a hit does not spare the later slots their rolls.
    // A short-circuiting || would skip draws and shift the ones after them.
    fired |= activePrincessPassiveSkill(userID, princess->princessId(), princess->passiveSkill1(),
                                        princess->skill1Point(), monster, tower);
    fired |= activePrincessPassiveSkill(userID, princess->princessId(), princess->passiveSkill2(),
                                        princess->skill2Point(), monster, tower);
  }
  return fired;
}

bool QXScene::activePrincessPassiveSkill(const std::string& userID, std::int32_t princessID,
                                         const std::shared_ptr<const QXPrincessSkillTemplate>& row,
                                         std::int32_t skillPoint, QXMonster& monster, QXTower& tower) {
  // A skipped slot draws nothing, so it shifts no later draw.
  if (skillPoint <= 0 || !row || row->isActiveSkill()) return false;
  const auto all = sources();
  const auto fightData = all ? all->getSharedFightData(userID) : nullptr;
  const auto& record = tower.getBattleWarriorInfo();
  // The participant's own level is preferred; without fight data, or with no level in it, the
  // scene's input is used.
  const double manorLevel =
      fightData && fightData->manorLvl ? double(*fightData->manorLvl) : double(fightInputs_.manorLevel);
  // A bonus whose source is missing goes in as 0, so the formula gets the same set of names in any
  // case. The halo bonus is cut to a whole number first: 2.7 counts as 2.
  const double chance = formula(
      "princess_skill_trigger",
      {{"princess_skill_base_trigger", double(row->skill_probability)},
       {"princess_skill_trigger_add",
        double(cutInt32(QXPrincessHaloSkill::getPrincessHaloSkillAdd(
            userID, PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_PRINCESS_SKILL_PROBABILITY_ADD)))},
       {"warrior_count", double(sceneData_.getUserTowerCount(userID))},
       {"soul_princess_skill_trigger_effect",
        record ? record->getSoulEffectValue(QXGlobaldef::PRINCESS_SKILL_PROBABILITY_EFFECT) : 0},
       {"tree_princess_trigger",
        fightData ? double(fightData->getTruthTreeBattleAddValue(TreeAdditionType::TREE_PRINCESS_TRIGGER)) : 0},
       {"talent_effect",
        record ? double(record->getTalentAttackEffect(QXGlobaldef::PRINCESS_SKILL_PROBABILITY_EFFECT)) : 0},
       {"tower_effect", double(tower.getPrincessPassiveSkilTriggerEffect())},
       {"user_lvl", manorLevel}});
  // The one roll of the slot, made after the checks above; a miss ends here with nothing created
  // or shown.
  if (!QXSkillRandom::isHit(chance, "princess")) return false;
  // Takes shared ownership of the monster from the plain reference, so the skill's target cannot
  // be freed while the skill holds it. The tower is handed over as a plain pointer, without
  // ownership.
  auto target = std::static_pointer_cast<QXMonster>(monster.shared_from_this());
  auto skill = std::make_shared<QXPrincessPassiveSkill>(row, skillPoint, std::move(target), fightData, &tower);
  skill->active(userID);
  // Display only: with no slot or no figure the skill has still fired and true is returned.
  if (const auto slot = getPrincessUI(princessID))
    if (const auto& figure = slot->getPrincess()) figure->playPassiveSkillAnimation();
  return true;
}

// Runs an active skill at its operation's tick. An unknown skill id returns before the launch tick
// is noted, so it leaves no trace in the scene's data.
void QXScene::launchPrincessSkill(const std::string& userID, std::int32_t princessID, std::int32_t skillID) {
  const auto row = tables::lookup(&QXTemplateDataManager::princessSkillLoader, skillID);
  if (!row) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] no princess skill " + std::to_string(skillID));
    return;
  }
  // Filed by player, princess and skill together, so the same skill cast by two players keeps two
  // separate ticks.
  sceneData_.setPrincessSkillLaunchTick({userID, princessID, skillID}, currentTick());
  const auto all = sources();
  auto skill = std::make_shared<QXPrincessInitiativeSkill>(row, all ? all->getSharedFightData(userID) : nullptr);
  std::shared_ptr<QXPrincess> figure;
  // Only the local player's slot is touched. For another player the figure stays null, and the
  // callback below then finds nothing to animate.
  if (userID == QXSession::localUserID().value_or("")) {
    if (const auto slot = getPrincessUI(princessID)) {
      slot->stopMagicCircle();
      figure = slot->getPrincess();
      if (figure) figure->playInitiativeSkillAnimation();
    }
  }
  // Weak, so a skill that is still being cast does not keep the figure alive after its slot has
  // let it go.
  std::weak_ptr<QXPrincess> weak = figure;
  skill->setSkillFun([weak] {
    if (auto f = weak.lock()) f->playStandAnimation();
  });
  // Held before it is activated: the local pointer ends with this function, and a release that
  // came during active must already find the skill in the list.
  holdPrincessSkill(skill);
  skill->active(userID);
  if (userID == QXSession::localUserID().value_or(""))
    reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_PRINCESS_INITIATIVE_SKILL, true);
}

void QXScene::holdPrincessSkill(std::shared_ptr<QXPrincessInitiativeSkill> skill) {
  castingPrincessSkills_.push_back(std::move(skill));
}

// Finds the skill by its address and ignores one that is not held, so a second release does
// nothing.
void QXScene::releasePrincessSkill(const QXPrincessInitiativeSkill& skill) {
  auto& list = castingPrincessSkills_;
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == &skill; });
  if (found == list.end()) return;
  // Has to precede the erase, which makes the iterator invalid and drops the list's reference.
  QXCoreServices::loop().deferRelease(*found);  // it may be ending inside its own callback
  list.erase(found);
}

void QXScene::sendPrincessSkillRequestToServer(std::int32_t princessId, std::int32_t skillId,
                                               std::optional<std::string> key) {
  auto body = runtime::amf::Value::object({{"tickCount", runtime::amf::Value(currentTick())},
                                           {"princessId", runtime::amf::Value(princessId)},
                                           {"skillId", runtime::amf::Value(skillId)}});
  // The field is always sent, as an explicit null when there is no key.
  body.set("key", key ? runtime::amf::Value(*key) : runtime::amf::Value::null());
  sendRequest(QXUpwardProtocol::USE_PRINCESS_SKILL, body);
}

void QXScene::setPrincessListClip(std::shared_ptr<runtime::display::Clip> listClip) {
  princessListClip_ = std::move(listClip);
}

// Made once, with the clip known at that moment. setPrincessListClip must therefore come first; a
// clip set later does not reach a list that already exists.
void QXScene::createPrincessUIList() {
  if (!princessUIList_) princessUIList_ = std::make_shared<QXPrincessUIList>(princessListClip_);
}

QXPrincessUI::Inputs QXScene::princessUIInputs() const {
  QXPrincessUI::Inputs inputs;
  // Captures the scene itself, so the inputs must not be used after the scene is gone.
  inputs.formulas = [this](std::string_view name, const FormulaArgs& args) { return formula(name, args); };
  inputs.trials = isTrialsFight();
  inputs.manorLevel = fightInputs_.manorLevel;
  const std::string local = QXSession::localUserID().value_or("");
  if (const auto data = fightDataOf(local))
    inputs.treePrincessCoolDown = data->getTruthTreeBattleAddValue(TreeAdditionType::TREE_PRINCESS_COOL_DOWN);
  // The cool-down effect is summed over all of the local player's warriors: two with 3 and 5 give
  // 8. Without warrior records it keeps its starting value.
  if (battleWarriorInfos_)
    for (const auto& warrior : battleWarriorInfos_->getBattleWarriorInfoList(local))
      if (warrior)
        inputs.soulCoolDownEffect +=
            warrior->getSoulEffectValue(QXGlobaldef::PRINCESS_INITIATIVE_SKILL_COOL_DOWN_TIME_EFFECT);
  return inputs;
}

void QXScene::updatePrincessList() {
  createPrincessUIList();
  // The list already exists at this point, so getPrincessUI and getPrincess can ask it even when
  // there are no sources to fill it.
  const auto all = sources();
  if (!all) return;
  princessUIList_->updatePrincessList(all->getFightPrincessInfoList(QXSession::localUserID().value_or("")),
                                      princessUIInputs(), [this](QXPrincessUI& slot) {
                                        // Looked up at the tap, not when the list is filled, so a
                                        // hook set later still takes effect. It replaces the
                                        // slot's own click instead of adding to it.
                                        if (hooks.onPrincessTap) {
                                          hooks.onPrincessTap(slot);
                                        } else {
                                          slot.click();
                                        }
                                      });
}

std::shared_ptr<QXPrincessUI> QXScene::getPrincessUI(std::int32_t princessId) const {
  return princessUIList_ ? princessUIList_->getPrincessUI(princessId) : nullptr;
}

std::shared_ptr<QXPrincess> QXScene::getPrincess(std::size_t index) const {
  return princessUIList_ ? princessUIList_->getPrincess(index) : nullptr;
}

void QXScene::addChildAboveUI(std::shared_ptr<runtime::display::Node> child) {
  // Falls back to the scene itself both when no hook is set and when the hook gives no layer.
  if (auto* layer = hooks.aboveUILayer ? hooks.aboveUILayer() : nullptr) {
    layer->addChild(std::move(child));
  } else {
    addChild(std::move(child));
  }
}

void QXScene::compensatePrincessSkillCD(std::int32_t ms) {
  if (princessUIList_) princessUIList_->compensatePrincessCD(ms);
  // The slots are moved in milliseconds but the launch ticks in ticks, at 25 a second. Part ticks
  // round up: 1500 ms is 37.5 and moves them by 38.
  sceneData_.movePrincessSkillLaunchTicksBack(static_cast<std::int32_t>(std::ceil(ms * 25.0 / 1000)));
}
