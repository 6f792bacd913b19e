/*
 * Turns pointer events on the battle skin into scene calls, tower operations and tooltips,
 * choosing each action by the instance name of the node that was hit. A click passes through up to
 * three stages: an armed focus pick, then the field's gestures, then the button commands, and a
 * name that no stage knows goes back to the gestures. Hovers reach the gestures first and the
 * tooltips second. The one state kept between events is the armed flag of the focus button, set by
 * one click and consumed by the next. The scene and the gestures are held by reference and must
 * outlive this object.
 */
#include "battle/module/BattleHudCommands.h"

#include <any>
#include <array>
#include <cstdlib>
#include <utility>

#include "battle/module/BattleFieldGestures.h"
#include "battle/module/BattleObstacleDrag.h"
#include "battle/module/QXPrincessPaidUse.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXObstacle.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXTower.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXWarriorTemplate.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/display/Button.h"
#include "runtime/display/Event.h"
#include "runtime/display/Group.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXAlert.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"
#include "ui/QXToolTipManager.h"

using runtime::display::Event;
using runtime::display::Node;

namespace {

// Names are matched whole, so their order is free. The array size must equal the number of
// entries: a larger size would leave empty names at the end, and a node without a name would then
// match.
constexpr std::array<std::string_view, 11> kRepairList = {
    "btn_play",          "btn_pause",          "btn_speedUp",   "btn_speedDown",
    "btn_help",          "btn_fullScreen",     "btn_normalScreen", "btn_exitBattle",
    "btn_hideMonsterHPNum", "btn_showMonsterHPNum", "TowerInScene"};

// Pointer-out hides these with the plain tooltip, and these with the manager's.
constexpr std::array<std::string_view, 25> kPlainTipNames = {
    "mc_food",          "btn_startImmediate", "btn_nextBatch",         "mc_lastMonster",     "mc_obstacle",
    "mc_batchNum",      "btn_speedUp",        "btn_speedDown",         "btn_remove",         "mc_warriorAttack",
    "mc_warriorSpeed",  "mc_warriorShootRange", "txt_lastLife",        "txt_food",           "txt_batchNum",
    "txt_warriorAttack", "txt_warriorSpeed",  "txt_warriorShootRange", "btn_play",           "btn_pause",
    "btn_player",       "btn_focusMonster",   "mc_leveled",            "btn_cancelAutoNextBatch", "btn_autoNextBatch"};
constexpr std::array<std::string_view, 4> kManagerTipNames = {"btn_tower", "btn_starLevelUp", "btn_moveTower",
                                                              "btn_towerFullLevelUp"};

// The size is a template parameter so that one linear search serves lists of different lengths.
// The comparison is exact and case-sensitive.
template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  for (auto n : names)
    if (n == name) return true;
  return false;
}

// The tower as the star-level tip reads it: the cost is that of the next star.
struct StarTipTower {
  // Borrowed, not owned: an adapter must not be used after its tower is gone.
  const QXTower& tower;
  const std::shared_ptr<QXBattleWarriorInfo>& getBattleWarriorInfo() const { return tower.getBattleWarriorInfo(); }
  std::int32_t getCurrentStarLevel() const { return tower.getCurrentStarLevel(); }
  bool isMaxLevel() const { return tower.isMaxLevel(); }
  std::int32_t getAttack() const { return tower.getAttack(); }
  std::int32_t getNextLevelAttack() const { return tower.getNextLevelAttack(); }
  // The tip asks for a cost without naming a level, so the target is filled in here: a tower at
  // star 2 reports the cost of reaching star 3.
  std::int32_t getUpToTargetLevelCost() const { return tower.getUpToTargetLevelCost(tower.getCurrentStarLevel() + 1); }
};

// Only a Button that is switched off counts as disabled. A null node or one of another type
// passes, so callers that need the node itself still have to test it for null.
bool enabled(const Node* node) {
  const auto* button = dynamic_cast<const runtime::display::Button*>(node);
  return !button || button->enabled();
}

// A missing node, a missing property and a value that is not a std::string all give an empty
// string. The pointer form of any_cast returns null on another type instead of throwing, so an ID
// stored as a number reads as no ID.
std::string textProperty(const Node* node, const std::string& key) {
  if (!node) return {};
  const std::any* value = node->property(key);
  if (!value) return {};
  if (const auto* text = std::any_cast<std::string>(value)) return *text;
  return {};
}

}  // namespace

// The lambdas capture both objects by reference, so the returned subscriptions must be dropped
// before either object is destroyed.
std::vector<runtime::Subscription> BattleHudCommands::routePointerEvents(runtime::display::Group& module,
                                                                         BattleFieldGestures& gestures,
                                                                         BattleHudCommands& commands) {
  using runtime::display::EventType;
  std::vector<runtime::Subscription> out;
  out.push_back(module.on(EventType::MouseDown, [&gestures](Event& e) { gestures.press(e); }));
  out.push_back(module.on(EventType::MouseUp, [&gestures](Event& e) { gestures.release(e); }));
  out.push_back(module.on(EventType::MouseMove, [&gestures](Event& e) { gestures.move(e); }));
  out.push_back(module.on(EventType::MouseOver, [&gestures, &commands](Event& e) {
    gestures.over(e);
    commands.over(e);
  }));
  out.push_back(module.on(EventType::MouseOut, [&gestures, &commands](Event& e) {
    gestures.out(e);
    commands.out(e);
  }));
  out.push_back(module.on(EventType::Click, [&gestures, &commands](Event& e) {
    // This has to come before the gestures, or the tap meant to pick a monster would also act on
    // the field. When no monster is near enough the click carries on as a normal one.
    if (commands.pickFocus(e)) return;
    // An empty result means the field used the click itself. Only a returned name reaches the
    // commands, and only a name they refuse is reported as unhandled.
    if (const auto name = gestures.click(e); name && !commands.click(*name, e)) gestures.unhandledClick();
  }));
  return out;
}

bool BattleHudCommands::worksDuringRepair(std::string_view name) { return among(kRepairList, name); }

BattleHudCommands::BattleHudCommands(QXScene& scene, BattleFieldGestures& gestures, QXPrincessPaidUse* princesses,
                                     Hooks hooks)
    : scene_(scene), gestures_(gestures), princesses_(princesses), hooks_(std::move(hooks)) {}

// Returns whether the name is known, not whether something happened: a greyed button or an unset
// hook still gives true, which keeps the click from being reported as unhandled.
bool BattleHudCommands::click(const std::string& name, Event& event) {
  Node* target = event.target();
  // Null while no tower is selected for the panel, hence the extra test in the branches that
  // dereference it.
  QXTower* panelTower = scene_.hud().getCurrentClickTower();
  if (name == "btn_nextBatch") {
    if (enabled(target) && scene_.isCanClickNextBatch()) scene_.nextBatch();
  } else if (name == "btn_startImmediate") {
    // Without a tower on the field the waves are not started; the player gets a scrolling message
    // and the guide overlay stays.
    if (scene_.getTowerCount() == 0) {
      QXScrollMessage::normal("亲， 你没有让你的勇士出战，不可以开始战斗。");
    } else {
      scene_.startFightImmediate();
      if (hooks_.hideStrongGuide) hooks_.hideStrongGuide();
    }
  } else if (name == "btn_stopImmediate") {
    // The scene wins at once only on the test platform (and never in a release build).
    if (scene_.stopImmediateVisible()) {
      if (target) target->setVisible(false);
      scene_.onStopImmediate();
    }
  } else if (name == "btn_pause") {
    scene_.pause();
  } else if (name == "btn_play") {
    scene_.play();
  } else if (name == "btn_monsterKillStatisticalOpenUp") {
    scene_.hud().clips().openUpMonsterKillStatistical();
  } else if (name == "btn_monsterKillStatisticalShutDown") {
    scene_.hud().clips().shutDownMonsterKillStatistical();
  } else if (name == "btn_player") {
    // The button carries no user itself: the ID is a property of the card around it. A visible
    // "mc_leveled" on that card marks a member who has left, and then no detail screen opens.
    const Node* card = target ? target->parent() : nullptr;
    const Node* left = card && card->asGroup() ? card->asGroup()->childByName("mc_leveled") : nullptr;
    const std::string user = textProperty(card, "userID");
    if ((!left || !left->visible()) && !user.empty() && hooks_.showPlayerDetail) hooks_.showPlayerDetail(user);
  } else if (name == "btn_help") {
    if (hooks_.openScreen) hooks_.openScreen("componentShortCut");
  } else if (name == "btn_exitBattle") {
    if (enabled(target)) exitBattle();
  } else if (name == "btn_starLevelUp") {
    if (enabled(target) && panelTower) gestures_.doLevelUpTower(*panelTower, panelTower->getCurrentStarLevel() + 1);
  } else if (name == "btn_towerFullLevelUp") {
    if (enabled(target) && panelTower) gestures_.doLevelUpTower(*panelTower, BattleFieldGestures::TOWER_MAX_STAR_LEVEL);
  } else if (name == "btn_moveTower") {
    if (enabled(target)) gestures_.moveTower(panelTower);
  } else if (name == "btn_remove") {
    if (enabled(target) && panelTower) gestures_.deleteTower(*panelTower);
  } else if (name == "btn_delete") {
    // The selection is a weak pointer; locking it here keeps the object alive until the branch
    // ends, even if the removal drops the scene's own reference. Its dynamic type decides between
    // removing an obstacle and deleting a tower, and an empty selection matches neither.
    const auto selected = scene_.currentSelectObject.lock();
    if (auto* obstacle = dynamic_cast<QXObstacle*>(selected.get())) {
      if (const auto cell = obstacle->grid()) gestures_.obstacles().removeObstacle(*cell);
    } else if (auto* tower = dynamic_cast<QXTower*>(selected.get())) {
      gestures_.deleteTower(*tower);
    }
  } else if (name == "btn_princess_skill0" || name == "btn_princess_skill1") {
    // The last character picks the princess: "btn_princess_skill1" gives index 1,
    // "btn_princess_skill0" gives 0.
    const std::size_t index = name.back() == '1' ? 1 : 0;
    runtime::trace(runtime::LogLevel::Info, "[battle]princess button " + std::to_string(index));
    if (princesses_) princesses_->clickPrincessSkillButton(index);
  } else if (name == "PrincessInScene") {
    // The figure's own listener runs first (the scene's onPrincessTap hook, wired to the paid use).
  } else if (name == "btn_focusMonster") {
    // Only arms the pick; the monster is chosen by the next click, in pickFocus. A disabled button
    // leaves the flag false.
    focusArmed_ = enabled(target);
  } else if (name == "btn_hideMonsterHPNum" || name == "btn_showMonsterHPNum" || name == "btn_stone") {
    // Handled by their own listeners, or nothing.
  } else {
    return false;
  }
  return true;
}

void BattleHudCommands::exitBattle() {
  const std::string title = QXGlobalFunction::getLocalMessage("warmTips");
  const std::string text = QXGlobalFunction::getLocalMessage("exitFight");
  // The answer captures nothing, so it stays valid if the dialog is answered after this object has
  // gone.
  auto answer = [](bool yes) {
    if (yes) QXFunctionManager::instance().executeFunction("exitClean");
  };
  if (hooks_.confirm) return hooks_.confirm(title, text, answer);
  // The system dialog reports a code, and any code other than YES counts as a no.
  QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, title, text, [answer](int code) { answer(code == QXAlert::YES); });
}

void BattleHudCommands::over(Event& event) {
  Node* target = event.target();
  if (!target) return;
  const std::string& name = target->name();
  if (name == "btn_starLevelUp") {
    if (QXTower* tower = scene_.hud().getCurrentClickTower()) {
      const StarTipTower tip{*tower};
      QXToolTipManager::showTowerStarLevelTip(&tip);
    }
  } else if (name == "btn_tower") {
    // A bottom-list entry: its warrior with the numbers of the local side
    // (the tip reads them from the record; it takes no fight data).
    const Node* entry = target->parent();
    // The digits after the nine characters of "mc_tower_" are the list index, so "mc_tower_3"
    // gives 3. An entry with another name gives -1.
    const int index = entry && entry->name().starts_with("mc_tower_") ? std::atoi(entry->name().c_str() + 9) : -1;
    if (const auto tower = scene_.hud().bottomListTower(index))
      if (const auto& record = tower->getBattleWarriorInfo()) QXToolTipManager::showBattleWarriorTip(*record, nullptr);
  } else if (name == "btn_remove") {
    QXToolTip::showSimpleTextTip(QXGlobalFunction::getLocalMessage("deleteWarriors"), false);
  } else if (name == "btn_player") {
    QXToolTip::showSimpleTextTip(QXGlobalFunction::getLocalMessage("playerDetailInfo"), false);
  } else if (name == "mc_leveled") {
    const std::string user = textProperty(target->parent(), "userID");
    const std::string member = hooks_.memberName && !user.empty() ? hooks_.memberName(user) : std::string();
    if (member.empty()) return;  // no fight data: no tip
    std::string text = QXGlobalFunction::getLocalMessage("leaveGame");
    // Only the first "{0}" is replaced, and a text without the placeholder is shown as it is: "{0}
    // has left" with the name Ann becomes "Ann has left".
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, member);
    QXToolTip::showSimpleTextTip(text, false);
  } else if (name == "btn_cancelAutoNextBatch") {
    QXToolTip::showSimpleTextTip(QXGlobalFunction::getLocalMessage("cancelTheNextWave"), false);
  } else if (name == "btn_autoNextBatch") {
    QXToolTip::showSimpleTextTip(QXGlobalFunction::getLocalMessage("autoTheNextWave"), false);
  } else if (name == "btn_towerFullLevelUp") {
    QXToolTip::showSimpleTextTip(QXGlobalFunction::getLocalMessage("doubleClickWarrior"), false);
  }
}

// There are two tooltip systems with separate hide calls, so the name decides which one is closed.
// A name in neither list closes nothing.
void BattleHudCommands::out(Event& event) {
  const Node* target = event.target();
  if (!target) return;
  if (among(kPlainTipNames, target->name())) QXToolTip::hide();
  else if (among(kManagerTipNames, target->name())) QXToolTipManager::hide();
}

bool BattleHudCommands::pickFocus(Event& event) {
  // The exchange runs first, so the flag is cleared even when the scene ignores the mouse or no
  // monster is hit. One press of the button therefore buys one attempt.
  if (!std::exchange(focusArmed_, false) || !scene_.sceneMouseEnabled) return false;
  const runtime::display::Point tap = event.stagePoint();
  QXMonster* picked = nullptr;
  // Distances stay squared to avoid a root: the limit is 40 * 40 = 1600. A monster 24 across and
  // 32 down gives 576 + 1024 = 1600 and still counts; a later one at 30 and 10 gives 1000 and
  // replaces it.
  double best = FOCUS_PICK_RADIUS * FOCUS_PICK_RADIUS;
  for (const auto& monster : scene_.monsterList()) {
    // Inactive monsters are skipped, and so are those without a parent, which the conversion below
    // needs.
    if (!monster || !monster->activity() || !monster->parent()) continue;
    // A monster's position is relative to its parent while the tap is in stage coordinates, so it
    // is converted before the two are compared.
    const runtime::display::Point at = monster->parent()->localToGlobal({monster->x(), monster->y()});
    const double dx = at.x - tap.x, dy = at.y - tap.y;
    if (dx * dx + dy * dy <= best) {
      best = dx * dx + dy * dy;
      picked = monster.get();
    }
  }
  if (!picked) return false;
  runtime::trace(runtime::LogLevel::Info, "[battle]focus monster " + std::to_string(picked->getMonsterID()));
  scene_.focusMonster(picked);
  return true;
}
