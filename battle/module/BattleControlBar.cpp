/*
 * Drives the HUD by looking up its named children at each use and setting their visibility, frame
 * and mouse handling; lookups pass null along, so a part the skin lacks is skipped. The stage and
 * clip are held from initialize until dispose, and a refresh timer that fires later finds no clip
 * and returns. The princess group is worked out anew at each refresh from the clearings used, two
 * formulas and the user's gold.
 */
#include "battle/module/BattleControlBar.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "battle/module/QXFightData.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/scene/WarriorAttackEffect.h"
#include "core/IUserInfoSource.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::Stage;
using runtime::display::StageQuality;

namespace {

constexpr std::string_view kGuideAnimations[] = {"mc_batchNumGuideAnimation", "mc_powerGuideAnimation",
                                                 "mc_playerHPGuideAnimation"};

// Accepts a null parent, so nested lookups can be chained and checked once at the end.
Node* childOf(const Group* parent, std::string_view name) {
  return parent != nullptr ? parent->childByName(name) : nullptr;
}
Group* groupOf(const Group* parent, std::string_view name) {
  Node* node = childOf(parent, name);
  return node != nullptr ? node->asGroup() : nullptr;
}

// The reverse of qualityName; "high" and every unlisted name give High.
StageQuality qualityFromName(std::string_view name) {
  if (name == "low") return StageQuality::Low;
  if (name == "medium") return StageQuality::Medium;
  if (name == "best") return StageQuality::Best;
  return StageQuality::High;
}

// Children are switched separately because a group's own flag does not cover them.
void setMouseAll(Node& node, bool on) {
  node.setMouseEnabled(on);
  if (Group* group = node.asGroup()) group->setMouseChildren(on);
}

}  // namespace

BattleControlBar::BattleControlBar(Services services) : services_(std::move(services)) {}

// Disposing here drops the click handler, which holds a plain pointer to this bar, before the
// members go.
BattleControlBar::~BattleControlBar() { dispose(); }

std::string BattleControlBar::qualityName(const Stage& stage) {
  switch (stage.quality()) {
    case StageQuality::Low: return "low";
    case StageQuality::Medium: return "medium";
    case StageQuality::High: return "high";
    case StageQuality::Best: return "best";
  }
  return "high";
}

Group* BattleControlBar::top() const { return groupOf(hud_.get(), MC_TOP); }
Group* BattleControlBar::bottom() const { return groupOf(hud_.get(), MC_BOTTOM); }
Group* BattleControlBar::princessSkill() const { return groupOf(bottom(), "mc_princess_skill"); }

// Must run before the other calls, which find their parts through the clip stored here. A null
// clip ends it early with the old quality still empty, and dispose then leaves the stage's quality
// alone.
void BattleControlBar::initialize(std::shared_ptr<Stage> stage, std::shared_ptr<Clip> hud) {
  stage_ = std::move(stage);
  hud_ = std::move(hud);
  if (!hud_) return;
  hud_->setMouseEnabled(false);
  QXGlobalFunction::stopClips(hud_.get());
  // The monster tip shows only while the pointer rests on what it describes.
  if (Node* tip = hud_->childByName(MC_MONSTER_TIP)) tip->setVisible(false);
  // The princess buttons' state faces lie over the buttons and let the taps through.
  for (const std::string_view name : {"mc_skill0", "mc_skill1"})
    if (Node* face = childOf(princessSkill(), name)) setMouseAll(*face, false);
  // The effect gets a shared handle to the meter; the dynamic_cast has already proved the type, so
  // a static cast is enough for the pointer.
  if (auto* meter = dynamic_cast<Clip*>(hud_->childByName(MC_EFFECT_TIP)))
    WarriorAttackEffect::init(std::static_pointer_cast<Clip>(meter->shared_from_this()));
  // Read before the first toggle below changes it, since dispose and the toggle both go back to
  // this value. Without a stage it counts as "low", which hides the toggle.
  oldStageQuality_ = stage_ ? qualityName(*stage_) : "low";
  auto* toggle = dynamic_cast<Clip*>(childOf(top(), "mc_huazhi"));
  if (toggle == nullptr) return;
  if (oldStageQuality_ != "low") {
    toggle->setVisible(true);
    qualityClick_ = toggle->on(runtime::display::EventType::Click, [this](runtime::display::Event& event) {
      event.stopPropagation();
      toggleQuality();
    });
  } else {
    toggle->setVisible(false);
  }
  // This first run lowers the picture: a stage at "high" starts the battle at Low, and the first
  // click brings High back. A stage already at "low" stays there. A skin without the toggle
  // returned above and keeps its quality.
  toggleQuality();
}

void BattleControlBar::toggleQuality() {
  if (!stage_) return;
  // Switches between Low and the remembered quality, not through all four levels: from "best" the
  // runs give Low, Best, Low.
  stage_->setQuality(qualityName(*stage_) != "low" ? StageQuality::Low : qualityFromName(oldStageQuality_));
  showQualityFrame();
}

void BattleControlBar::showQualityFrame() const {
  auto* toggle = dynamic_cast<Clip*>(childOf(top(), "mc_huazhi"));
  // Frame 1 stands for any quality above low, frame 2 for low.
  if (toggle != nullptr && stage_) toggle->gotoAndStop(qualityName(*stage_) != "low" ? 1 : 2);
}

void BattleControlBar::removeBossMonsterHp() {
  Group* parent = top();
  Node* boss = childOf(parent, "mc_bossMonsterHP");
  // A boss node can only be found under a non-null parent, so the parent needs no check of its
  // own.
  if (boss != nullptr) parent->removeChild(*boss);
}

void BattleControlBar::showToolBar() {
  Node* bar = childOf(top(), "mc_toolBar");
  if (bar == nullptr) return;
  const IUserInfoSource* user = IUserInfoSource::current();
  // With no user the level counts as 0, so the bar shows only in a replay. Otherwise level 1 hides
  // it and level 2 shows it.
  const std::int32_t manor = user != nullptr ? user->manorLvl() : 0;
  bar->setVisible(manor >= SHOW_BATTLE_TOOL_BAR_MIN_LEVEL || QXSession::isBattleReplay());
}

void BattleControlBar::updateToolBar() {
  QXGlobalFunction::enabledButton(childOf(groupOf(top(), "mc_toolBar"), "btn_exitBattle"), true);
}

void BattleControlBar::hideSomeGuideAnimations() {
  for (const std::string_view name : kGuideAnimations)
    if (Node* animation = childOf(top(), name)) animation->setVisible(false);
}

// Unlike removeBossMonsterHp, this leaves the bar in the tree, hidden and deaf to the mouse, and
// keeps a handle to it until dispose.
void BattleControlBar::hideBossMonsterHp() {
  Node* boss = childOf(top(), "mc_bossMonsterHP");
  if (boss == nullptr) return;
  bossBar_ = boss->shared_from_this();
  boss->setVisible(false);
  setMouseAll(*boss, false);
}

void BattleControlBar::disableStartButton() {
  Group* controls = groupOf(top(), "mc_batchControlGroup");
  if (controls == nullptr) return;
  QXGlobalFunction::enabledButton(controls, false);
  setMouseAll(*controls, false);
  // The animation is stopped as well as hidden, because hiding a clip alone does not halt its
  // frames.
  if (auto* animation = dynamic_cast<Clip*>(controls->childByName("mc_animation"))) {
    animation->stop();
    animation->setVisible(false);
  }
  QXGlobalFunction::enabledButton(controls->childByName("btn_startImmediate"), false);
}

// Every result is finite: no formula source, a thrown std::exception, NaN or infinity all give 0.
// The callers convert the result to an integer, which is undefined for NaN and infinity.
double BattleControlBar::formula(std::string_view name, const FormulaArgs& args) const {
  if (!services_.formulas) return 0;
  try {
    const double value = services_.formulas(name, args);
    return std::isfinite(value) ? value : 0;
  } catch (const std::exception& e) {
    runtime::trace(runtime::LogLevel::Warn, "[BattleControlBar]formula " + std::string(name) + ": " + e.what());
    return 0;
  }
}

std::int32_t BattleControlBar::clearingCap() const {
  const IUserInfoSource* user = IUserInfoSource::current();
  // The conversion drops the fraction, so a formula result of 2.9 allows two clearings.
  return static_cast<std::int32_t>(
      formula("princess_active_skill_num", {{"vip_lv", user != nullptr ? user->gameVipLevel() : 0}}));
}

std::int32_t BattleControlBar::clearingPrice() const {
  const IUserInfoSource* user = IUserInfoSource::current();
  return static_cast<std::int32_t>(formula(
      "princess_active_skill_gold",
      {{"num", clearCDUsedCount_}, {"user_lv", user != nullptr ? user->manorLvl() : 0}}));
}

void BattleControlBar::showSkillFrames(std::string_view label) const {
  Group* group = princessSkill();
  for (const std::string_view name : {"mc_skill0", "mc_skill1"})
    if (auto* skill = dynamic_cast<Clip*>(childOf(group, name))) skill->gotoAndStop(label);
}

// Hides the group first, so the early return for a user without princesses leaves it hidden. The
// frame then depends on the cap before the gold: with cap 3 and 3 used it is "frame_max" whatever
// the gold. With 2 used and a price of 40, 39 gold gives "frame_disabled" and 40 gives
// "frame_normal".
void BattleControlBar::updatePrincessSkillStatu() {
  if (!hud_) return;
  Group* group = princessSkill();
  if (group == nullptr) return;
  group->setVisible(false);
  const std::string local = QXSession::localUserID().value_or("");
  std::vector<std::shared_ptr<QXPrincessInfo>> princesses;
  if (services_.princesses != nullptr) princesses = services_.princesses->getPrincessInfoList(local);
  if (princesses.empty()) return;
  const std::int32_t cap = clearingCap();
  const std::int32_t price = clearingPrice();
  if (auto* text = dynamic_cast<runtime::display::TextBox*>(group->childByName("txt_cost_gold")))
    text->setText(std::to_string(price));
  group->setVisible(true);
  // A cap of 0 from a failed formula ends here even when no clearing has been used.
  if (cap <= clearCDUsedCount_) {
    showSkillFrames("frame_max");
    return;
  }
  // The flag is never set back, so once one princess was seen the second face stays hidden for
  // this bar.
  if (princesses.size() == 1) singlePrincess_ = true;
  if (singlePrincess_)
    if (Node* second = group->childByName("mc_skill1")) second->setVisible(false);
  const IUserInfoSource* user = IUserInfoSource::current();
  const std::int32_t gold = user != nullptr ? user->gold() : 0;
  showSkillFrames(gold < price ? "frame_disabled" : "frame_normal");
}

void BattleControlBar::updatePrincessSkillBtn() {
  if (!hud_) return;
  // Shows the blocked state at once; the normal frame can come back only through a later
  // updatePrincessSkillStatu, such as the timer's.
  showSkillFrames(clearingCap() <= clearCDUsedCount_ ? "frame_max" : "frame_disabled");
  if (services_.loop == nullptr) return;
  // The timer does not keep the bar alive. It reads the count and gold when it fires, so
  // overlapping timers just repeat the same refresh with current values.
  std::weak_ptr<BattleControlBar*> alive = self_;
  services_.loop->addTimer(REFRESH_DELAY_MS, [alive] {
    if (const auto bar = alive.lock()) (*bar)->updatePrincessSkillStatu();
  });
}

void BattleControlBar::showPlayerCards(const std::vector<std::shared_ptr<QXFightData>>& participants) {
  const Group* list = groupOf(top(), "mc_playerList");
  if (list == nullptr) return;
  // The child count is only an upper bound for the card numbers; indices without a matching card
  // are skipped. With three cards and two participants, card 2 is hidden.
  for (std::size_t i = 0; i < list->numChildren(); ++i) {
    Group* card = groupOf(list, "mc_player_" + std::to_string(i));
    if (card == nullptr) continue;
    const QXFightData* member = i < participants.size() ? participants[i].get() : nullptr;
    card->setVisible(member != nullptr && member->userID);
    // A visible card proves that the member and its userID exist, which the dereferences below
    // rely on.
    if (!card->visible()) continue;
    card->setProperty("userID", *member->userID);
    // The name lies over the card's button and lets the taps through.
    if (auto* name = dynamic_cast<runtime::display::TextBox*>(card->childByName("txt_name"))) {
      name->setText(member->userName.value_or(*member->userID));
      name->setMouseEnabled(false);
    }
    if (Node* left = card->childByName("mc_leveled")) left->setVisible(false);
  }
}

void BattleControlBar::hide() {
  if (hud_) hud_->setVisible(false);
}

void BattleControlBar::show() {
  if (hud_) hud_->setVisible(true);
}

void BattleControlBar::dispose() {
  // A second call must stop here: the effect is shut down through a static call, which could
  // otherwise hit the meter of a bar initialized since.
  if (!hud_ && !stage_) return;
  WarriorAttackEffect::dispose();
  qualityClick_.reset();
  if (hud_) QXGlobalFunction::stopClips(hud_.get());
  hud_.reset();
  if (stage_ && !oldStageQuality_.empty()) stage_->setQuality(qualityFromName(oldStageQuality_));
  stage_.reset();
  bossBar_.reset();
}
