/*
 * Trains one princess: shows her skills, lets the player choose a slot, and asks the server to add
 * a point to it or take one back. Opening resolves princess_, or builds a placeholder, and the
 * painting follows in onPrincessList, which ends by choosing a slot. chooseSkill is the common
 * repaint for a click, a list answer and a skill answer, and it works from chosenType_ and
 * princess_. Points are not changed locally; the screen repaints when an answer event arrives.
 * onPrincessList also stores the ready ids, which closeTraining compares with the current ones.
 */
#include "features/princess/screens/QXPrincessComponent.h"

#include <algorithm>

#include "battle/objects/QXPrincessInfo.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/princess/QXPrincessTaskProxy.h"
#include "features/princess/screens/PrincessTexts.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXToolTip.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::group;

namespace {
// Three separate objects because their addresses tell the three registrations of one screen apart;
// the values are not read.
const char kList = 0, kUp = 0, kDown = 0;

// Pairs the name of a control with the key of the localized message shown while the mouse is over
// it.
struct Tip {
  std::string_view control;
  std::string_view message;
};
constexpr Tip kTips[] = {{"txt_impression_lvl", "skillPoints"},
                         {"txt_impression_label", "standings"},
                         {"txt_impression", "standings"},
                         {"btn_downLvl", "PrincessSkillsRelegation"},
                         {"txt_skill_point_tip", "princessSkillsPoint"}};

Clip* clipOf(const Group* parent, std::string_view name) {
  return parent ? dynamic_cast<Clip*>(parent->childByName(name)) : nullptr;
}

// Sorting makes the comparison in closeTraining independent of order: lists with ids 7, 3 and 3, 7
// both give 3, 7.
std::vector<std::int32_t> idsOf(const std::vector<std::shared_ptr<QXPrincessInfo>>& list) {
  std::vector<std::int32_t> ids;
  for (const auto& princess : list) ids.push_back(princess->princessId());
  std::sort(ids.begin(), ids.end());
  return ids;
}
}  // namespace

// The types are the keys that skillOf and pointsOf branch on, and the clips are the names looked
// up in the skin, so a new slot needs changes in all three places. The views point at string
// literals, which lets chosenType_ keep one for as long as it likes.
const std::vector<QXPrincessComponent::SkillSlot>& QXPrincessComponent::skillSlots() {
  static const std::vector<SkillSlot> slots{{"positive", "mc_positive_skill"},
                                            {"passive0", "mc_passive_skill_0"},
                                            {"passive1", "mc_passive_skill_1"},
                                            {"passive2", "mc_passive_skill_2"},
                                            {"passive3", "mc_passive_skill_3"}};
  return slots;
}

QXPrincessComponent::QXPrincessComponent(PrincessScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN_FILE));
  setAssetName(std::string(SKIN_CLASS));
}

void QXPrincessComponent::registerCallBacks() {
  bus_.registerFunction(QXPrincessTaskProxy::PRINCESS_LIST_COMPLETE, QXFunctionId{this, &kList},
                        [this](const QXFunctionArgs&) { onPrincessList(); });
  // Adding a point and taking one back share a handler, since both answers carry the princess as
  // argument 0 and need the same repaint.
  const auto onAnswer = [this](const QXFunctionArgs& args) {
    onSkillAnswer(args.get<std::shared_ptr<QXPrincessInfo>>(0));
  };
  bus_.registerFunction(QXPrincessTaskProxy::PRINCESS_SKILL_UP_COMPLETE, QXFunctionId{this, &kUp}, onAnswer);
  bus_.registerFunction(QXPrincessTaskProxy::PRINCESS_SKILL_DOWN_COMPLETE, QXFunctionId{this, &kDown}, onAnswer);
}

void QXPrincessComponent::removeCallBacks() { bus_.close(); }

void QXPrincessComponent::initializeView() {
  QXBaseComponent::initializeView();
  // Data that is missing or empty gives id 0 and normally ends in the placeholder below.
  const std::int32_t princessId = data().isArray() && data().size() > 0 ? data()[std::size_t{0}].toInt() : 0;
  princess_ = services_.princesses ? services_.princesses->getPrincessById(princessId) : nullptr;
  if (!princess_) {
    princess_ = std::make_shared<QXPrincessInfo>();
    princess_->setPrincessId(princessId);
    princess_->type = "fake";
  }
  QXCompomentManager::adjustComponentPosition(*this);
  // With a proxy the painting waits for PRINCESS_LIST_COMPLETE. Without one no answer can come, so
  // the same handler is called directly.
  if (services_.proxy) services_.proxy->getPrincessRequest();
  else onPrincessList();
}

void QXPrincessComponent::onPrincessList() {
  if (!mainClip() || !princess_) return;
  // Starting point for the comparison in closeTraining. It is taken again on every list answer, so
  // only changes after the latest one count.
  readyPair_ = services_.princesses ? idsOf(services_.princesses->getReadyPrincesses()) : std::vector<std::int32_t>{};
  const Group& view = *mainClip();
  if (Group* holder = group(view, "loader_princess")) {
    SkinParts::quiet(holder);
    UIAssetLoader::load(*holder, PrincessTexts::bigPicture(*princess_));
  }
  SkinParts::setText(view, "txt_impression_lvl", PrincessTexts::levelText(*princess_));
  SkinParts::setHtml(view, "txt_impression", PrincessTexts::impressionText(*princess_));
  for (const SkillSlot& slot : skillSlots()) {
    Group* display = group(view, slot.clip);
    Group* holder = display ? group(*display, "loader_skill") : nullptr;
    const auto skill = skillOf(slot.type);
    if (holder != nullptr) {
      // An empty slot still goes through the loader with an empty path and gets an empty name, so
      // each slot is handled on every repaint.
      SkinParts::quiet(holder);
      UIAssetLoader::load(*holder, skill ? PrincessTexts::picture(skill->assets_id) : std::string());
    }
    if (display != nullptr) SkinParts::setText(*display, "txt_name", skill ? skill->skill_name.value_or("") : std::string());
  }
  const bool placeholder = PrincessTexts::isPlaceholder(*princess_);
  if (Node* bar = view.childByName("mc_op_bar")) bar->setVisible(!placeholder);
  if (Group* tip = group(view, "mc_tip_bar")) {
    tip->setVisible(placeholder);
    SkinParts::setHtml(*tip, "txt_op_tip", PrincessTexts::chapterText(princess_->princessId()));
  }
  // Every list answer puts the choice back on "passive3". chooseSkill also fills the description,
  // the points and the button states, so it has to run after princess_ is known.
  chooseSkill("passive3");
  runtime::trace(runtime::LogLevel::Info, "[ui]princess training " + std::to_string(princess_->princessId()) +
                                              (placeholder ? " not met" : " points left " + std::to_string(princess_->lastPoints())));
}

// "passive2" is the halo skill, while "passive3" and any unlisted type fall through to the talent
// skill. The result is null without a princess, and callers use that as their check that princess_
// may be read.
std::shared_ptr<QXPrincessSkillTemplate> QXPrincessComponent::skillOf(std::string_view type) const {
  if (!princess_) return nullptr;
  if (type == "positive") return princess_->activeSkill();
  if (type == "passive0") return princess_->passiveSkill1();
  if (type == "passive1") return princess_->passiveSkill2();
  if (type == "passive2") return princess_->haloSkill();
  return princess_->talentSkill();
}

// Must map the types in the same way as skillOf. "positive" falls through to 0, which is why
// canTakeBack is false for the active skill.
std::int32_t QXPrincessComponent::pointsOf(std::string_view type) const {
  if (!princess_) return 0;
  if (type == "passive0") return princess_->skill1Point();
  if (type == "passive1") return princess_->skill2Point();
  if (type == "passive2") return princess_->haloSkillPoint();
  if (type == "passive3") return princess_->talentSkillPoint();
  return 0;
}

// Without formulas the maximum is 0, so canRaise refuses a slot holding 0 or more points.
std::int32_t QXPrincessComponent::slotMaximum() {
  return QXFormulaUtil::hasFormula() ? static_cast<std::int32_t>(QXFormulaUtil::runFormula("princess_skill_level_max"))
                                     : 0;
}

std::int32_t QXPrincessComponent::takeBackCost() {
  return QXFormulaUtil::hasFormula() ? static_cast<std::int32_t>(QXFormulaUtil::runFormula("princess_skill_down_cast", {}))
                                     : 0;
}

// Needs a passive slot below the maximum and a point left to spend. With a maximum of 10 and one
// point left, a slot at 9 can be raised and a slot at 10 cannot. The active skill is refused first
// because it takes no points.
bool QXPrincessComponent::canRaise() const {
  if (!princess_ || chosenType_ == "positive") return false;
  return pointsOf(chosenType_) < slotMaximum() && princess_->lastPoints() != 0;
}

bool QXPrincessComponent::canTakeBack() const { return pointsOf(chosenType_) != 0; }

void QXPrincessComponent::chooseSkill(std::string_view type) {
  // Stores the table's own view and not the argument, so chosenType_ stays valid after a caller's
  // string is gone. A type that is not in the table leaves the choice as it was, and the repaint
  // still runs.
  for (const SkillSlot& slot : skillSlots())
    if (slot.type == type) chosenType_ = slot.type;
  // The choice above is kept even when there is no view to paint. This check also covers
  // drawSkills, which reads mainClip() without testing it.
  if (!mainClip() || !princess_) return;
  const Group& view = *mainClip();
  const auto skill = skillOf(chosenType_);
  SkinParts::setText(view, "txt_princess_desc", skill ? skill->skill_description.value_or("") : std::string());
  if (Group* bar = group(view, "mc_op_bar")) {
    SkinParts::setText(*bar, "txt_last_point", std::to_string(PrincessTexts::isPlaceholder(*princess_) ? 0 : princess_->lastPoints()));
    if (Group* cost = group(*bar, "mc_cost_gold")) SkinParts::setText(*cost, "txt_gold", std::to_string(takeBackCost()));
    // The buttons follow the same two tests that onMouseClick makes again before sending, so the
    // look and the effect of a button agree.
    QXGlobalFunction::enableMCButton(clipOf(bar, "mc_downLvl_btn"), canTakeBack());
    QXGlobalFunction::enableMCButton(clipOf(bar, "mc_upgrade_btn"), canRaise());
  }
  drawSkills();
}

void QXPrincessComponent::drawSkills() {
  const Group& view = *mainClip();
  for (const SkillSlot& slot : skillSlots()) {
    Clip* display = clipOf(&view, slot.clip);
    if (display == nullptr) continue;
    // The chosen slot gets its own frame and the others share "frame_open". The active skill has
    // no points, so its level text is blank instead of "0".
    display->gotoAndStop(slot.type == chosenType_ ? "frame_editable" : "frame_open");
    SkinParts::setText(*display, "txt_skill_lvl", slot.type == "positive" ? std::string() : std::to_string(pointsOf(slot.type)));
  }
}

void QXPrincessComponent::onSkillAnswer(const std::shared_ptr<QXPrincessInfo>& princess) {
  // Compares pointers, not ids: only an answer carrying the very object this screen holds causes a
  // repaint. Passing chosenType_ back in keeps the player's slot, unlike a list answer.
  if (!princess || princess != princess_) return;
  chooseSkill(chosenType_);
  runtime::trace(runtime::LogLevel::Info, "[ui]princess training " + std::to_string(princess_->princessId()) +
                                              " points left " + std::to_string(princess_->lastPoints()));
}

void QXPrincessComponent::onMouseClick(Event& event) {
  // Climbs from the clicked node towards the main clip, so a click on a picture or text inside a
  // slot or button counts for its parent. The first known name ends the search.
  for (const Node* node = event.target(); node != nullptr && node != mainClip().get(); node = node->parent()) {
    const std::string_view name = node->name();
    for (const SkillSlot& slot : skillSlots()) {
      if (name == slot.clip) return chooseSkill(slot.type);
    }
    if (name == "btn_close") return closeTraining();
    if (name == "mc_upgrade_btn") {
      const auto skill = skillOf(chosenType_);
      // The skill id sent is that of the skill in the chosen slot, so an empty slot sends nothing.
      if (canRaise() && skill && services_.proxy) services_.proxy->princessSkillUpgrade(princess_->userPrincessId(), skill->id);
      return;
    }
    if (name == "mc_downLvl_btn") {
      if (!canTakeBack() || !services_.proxy) return;
      // The gold confirmation can be answered after this screen is gone, so the callback holds
      // only a weak pointer. If the object still exists but was closed, princess_ is null, skillOf
      // returns null and nothing is sent. That same check makes the read of princess_ in the
      // callback valid.
      std::weak_ptr<QXPrincessComponent> weak = std::static_pointer_cast<QXPrincessComponent>(shared_from_this());
      QXGoldCommonUtil::consumeGold(takeBackCost(), QXGlobalFunction::goldConsumTips(GoldConsumptionType::PRINCESS_DOWN_LVL),
                                    [weak] {
                                      const auto self = weak.lock();
                                      const auto skill = self ? self->skillOf(self->chosenType_) : nullptr;
                                      if (skill && self->services_.proxy)
                                        self->services_.proxy->princessSkillDownLvl(self->princess_->userPrincessId(), skill->id);
                                    });
      return;
    }
  }
}

void QXPrincessComponent::onMouseOver(Event& event) {
  const std::string_view name = targetName(event);
  // Looks only at the target's own name and does not climb to its parents as onMouseClick does.
  for (const Tip& tip : kTips)
    if (name == tip.control) return QXToolTip::showTextTip({QXCoreServices::localMessage(tip.message)});
}

void QXPrincessComponent::onMouseOut(Event&) { QXToolTip::hide(); }

void QXPrincessComponent::closeTraining() {
  if (services_.princesses && services_.proxy) {
    const auto ready = services_.princesses->getReadyPrincesses();
    // The comparison uses sorted ids, while the request below sends them in the manager's order.
    // Ready ids 3, 7 at the start and 7, 3 now count as unchanged.
    if (idsOf(ready) != readyPair_) {
      std::vector<std::int32_t> ids;
      for (const auto& princess : ready) ids.push_back(princess->princessId());
      services_.proxy->newPrincessRequest(ids);
    }
  }
  // At manor level 9 the list closes as well, at 10 it stays open; without account data it stays
  // too. Closing the list can send its own set of marked princesses.
  if (services_.account && services_.account->manorLvl < LIST_STAYS_LEVEL)
    QXCompomentManager::close(ComponentType::COMPONENT_PRINCESS_LIST);
  QXCompomentManager::close(ComponentType::COMPONENT_PRINCESS);
}

void QXPrincessComponent::closeComponent() {
  if (mainClip()) {
    // Empties the picture holders while the skin can still be searched, before the base class
    // closes the view.
    if (Group* holder = group(*mainClip(), "loader_princess")) holder->removeChildren();
    for (const SkillSlot& slot : skillSlots())
      if (Group* display = group(*mainClip(), slot.clip))
        if (Group* holder = group(*display, "loader_skill")) holder->removeChildren();
  }
  QXToolTip::hide();
  // From here on a late list answer, skill answer or gold confirmation finds no princess and
  // returns early.
  princess_.reset();
  QXBaseComponent::closeComponent();
}
