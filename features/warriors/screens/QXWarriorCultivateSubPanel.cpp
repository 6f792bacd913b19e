/*
 * Lets the player roll changes to a warrior's four potentials and then keep or drop them.
 * showWarrior() sets currentSelectWarrior_, which drawing, requests and answers all refer to.
 * cultivate() asks for a roll, onRolled() switches to view state 2 with the save and cancel
 * buttons, and onKeptOrDropped() returns to state 1 with the cultivate button. The numbers come
 * from the warrior record, so each answer redraws the lines from it.
 */
#include "features/warriors/screens/QXWarriorCultivateSubPanel.h"

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/screens/WarriorCard.h"
#include "features/warriors/screens/WarriorKeys.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/QXFilterFactory.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXPageController.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;
using WarriorPtr = std::shared_ptr<QXWarriorInfo>;

namespace {

// Their addresses, not their values, are passed to WarriorKeys::listen. Two objects are needed
// because one alone would give both registrations the same address.
const char kRolled = 0, kKept = 0;
constexpr std::string_view kOptionPrefix = "mc_option_";
// Indexed by the same number as potentialOf(), so the two orders must be changed together.
constexpr std::string_view kLabels[] = {"attacking", "skill", "hp", "defense"};

// The potential in force, the template's base value from which the cap is worked out, and the
// rolled change not yet kept or dropped.
struct Potential {
  std::int32_t current, base, roll;
};

Potential potentialOf(const QXWarriorInfo& w, const QXWarriorTemplate& row, int index) {
  switch (index) {
    case 0: return {w.attackGrowthValue(), row.attack_potential, w.cacheAttackRate()};
    case 1: return {w.skillGrowthValue(), row.skill_potential, w.cacheSkillRate()};
    case 2: return {w.hpGrowthValue(), row.hit_point_potential, w.cacheHpRate()};
    // Every index other than 0 to 2 ends up as defense, so callers must stay within the four
    // properties.
    default: return {w.defenseGrowthValue(), row.defence_potential, w.cachedefenseRate()};
  }
}

// The option clip a press inside it belongs to, or none.
int optionIndexOf(const Node* node) {
  for (; node != nullptr; node = node->parent()) {
    const std::string& name = node->name();
    // Exactly one character may follow the prefix: "mc_option_2" gives 2, while "mc_option_10"
    // fails the length test and the climb goes on to its parent.
    if (name.rfind(kOptionPrefix, 0) == 0 && name.size() == kOptionPrefix.size() + 1) {
      const int index = name.back() - '0';
      if (index >= 0 && index < 3) return index;
    }
  }
  return -1;
}

}  // namespace

// The sign picks both the frame and the text: -3 gives "frame_down" and a red "-3", 4 gives
// "frame_up" and "+4", 0 gives "frame_null" and "0". Only the plus has to be added, as to_string
// already writes the minus.
QXWarriorCultivateSubPanel::RollView QXWarriorCultivateSubPanel::rollView(std::int32_t roll) {
  if (roll < 0) return {"frame_down", "<font color='#E3201A'>" + std::to_string(roll) + "</font>"};
  if (roll > 0) return {"frame_up", "+" + std::to_string(roll)};
  return {"frame_null", "0"};
}

// Each rate is tested by itself rather than their sum, so rolls of +3 and -3 still count as
// pending.
bool QXWarriorCultivateSubPanel::rollPending(const QXWarriorInfo& w) {
  return w.cacheAttackRate() != 0 || w.cacheSkillRate() != 0 || w.cacheHpRate() != 0 || w.cachedefenseRate() != 0;
}

// The cap depends on the warrior's level as well as the base potential, so it is worked out anew
// at each drawing instead of being stored.
std::int32_t QXWarriorCultivateSubPanel::potentialCap(std::int32_t basePotential, std::int32_t level) {
  return QXFormulaUtil::runFormulaInt("warrior_potential_max", {{"base_potential", basePotential}, {"warrior_lv", level}});
}

QXWarriorCultivateSubPanel::QXWarriorCultivateSubPanel() = default;
QXWarriorCultivateSubPanel::~QXWarriorCultivateSubPanel() = default;

void QXWarriorCultivateSubPanel::registerCallBacks() {
  WarriorKeys::listen(bus_, QXGlobaldef::CULTIVATE_RESULT, this, &kRolled, &QXWarriorCultivateSubPanel::onRolled);
  WarriorKeys::listen(bus_, QXGlobaldef::CULTIVATE_OP_RESULT, this, &kKept, &QXWarriorCultivateSubPanel::onKeptOrDropped);
}

void QXWarriorCultivateSubPanel::removeCallBacks() { bus_.close(); }

void QXWarriorCultivateSubPanel::onRolled(const WarriorPtr& warrior) {
  // An answer that comes before the skin, or for a warrior no longer shown, has nothing here to redraw.
  if (!mainClip() || warrior != currentSelectWarrior_) return;
  setViewState(2);
  drawProperties(*warrior);
}

void QXWarriorCultivateSubPanel::onKeptOrDropped(const WarriorPtr& warrior) {
  // Compares the record objects, not their ids. An answer for a warrior the player has since left
  // does not touch the buttons of the one now shown.
  if (!mainClip() || warrior != currentSelectWarrior_) return;
  setViewState(1);
  drawProperties(*warrior);
}

void QXWarriorCultivateSubPanel::initializeView() {
  warriors_ = ManorScreenServices::current().warriors;
  const auto& skin = mainClip();
  if (skin && warriors_ != nullptr) {
    if (Group* info = group(*skin, "mc_warrior_info"))
      if (Group* holder = group(*info, "loader_head")) figureFoot_ = WarriorCard::footOf(*holder);
    warriorList_ = warriors_->getFullImpressionWarriors();
    if (Group* pager = group(*skin, "mc_warriorInfo")) warriorPage_ = WarriorCard::rosterPager(*pager, *warriors_, warriorList_);
    for (std::size_t i = 0; i < 3; ++i)
      if (auto* option = group(*skin, std::string(kOptionPrefix) + std::to_string(i))) {
        SkinParts::quiet(option->childByName("txt_name"));
        SkinParts::quiet(option->childByName("txt_l_cost"));
        SkinParts::quiet(option->childByName("txt_cost"));
        if (TextBox* cost = field(*option, "txt_cost")) cost->setHtmlText(std::to_string(OPTIONS[i].price));
      }
    // Sets cultivateTypeInfo_, which cultivate() reads, before a warrior is shown and the button
    // can be used.
    chooseOption(0);
    // The first warrior of the list is shown at once; an empty list gives the blank view with the
    // button disabled.
    if (!warriorList_.empty()) showWarrior(warriorList_.front());
    else clearView();
    runtime::trace(runtime::LogLevel::Info, "[ui]warrior cultivation ready " + std::to_string(warriorList_.size()));
  }
  QXSubPanel::initializeView();
}

void QXWarriorCultivateSubPanel::showWarrior(const WarriorPtr& warrior) {
  const auto& skin = mainClip();
  const auto row = warrior ? warrior->getTemplate() : nullptr;
  // A warrior without a template changes nothing, so the one shown before stays selected.
  if (!skin || !row) return;
  currentSelectWarrior_ = warrior;
  if (Group* info = group(*skin, "mc_warrior_info")) {
    if (auto* quality = dynamic_cast<Clip*>(info->childByName("mc_quality_bg")))
      quality->gotoAndStop(std::string_view("frame_" + row->qualityString()));
    if (Group* holder = group(*info, "loader_head")) WarriorCard::showFigure(*holder, figureFoot_, *warrior);
  }
  if (TextBox* name = field(*skin, "txt_warrior_name_0")) name->setHtmlText("<b>" + WarriorCard::nameHtml(*warrior) + "</b>");
  SkinParts::setText(*skin, "txt_warrior_lvl", std::to_string(warrior->lvl()));
  drawProperties(*warrior);
  // A roll left undecided earlier is still in the record, so coming back to that warrior offers
  // save and cancel again.
  setViewState(rollPending(*warrior) ? 2 : 1);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior cultivation card " + std::to_string(warrior->userWarriorID()) +
                                              (rollPending(*warrior) ? " pending" : " no roll"));
}

void QXWarriorCultivateSubPanel::drawProperties(const QXWarriorInfo& warrior) {
  const auto& skin = mainClip();
  const auto row = warrior.getTemplate();
  if (!skin || !row) return;
  int full = 0;
  std::string shown;
  for (int i = 0; i < PROPERTY_COUNT; ++i) {
    Group* line = group(*skin, "mc_property_" + std::to_string(i));
    const Potential p = potentialOf(warrior, *row, i);
    const std::int32_t cap = potentialCap(p.base, warrior.lvl());
    // Counted before the check for a missing line, so a skin lacking one of the lines does not
    // change whether the button is disabled.
    if (p.current >= cap) ++full;
    // A potential of 75 with cap 80 and roll 4 is logged as " 75(80)+4", and with roll -2 as "
    // 75(80)-2".
    shown += " " + std::to_string(p.current) + "(" + std::to_string(cap) + ")" + (p.roll > 0 ? "+" : "") +
             std::to_string(p.roll);
    if (line == nullptr) continue;
    SkinParts::setText(*line, "txt_property", QXCoreServices::localMessage(kLabels[i]));
    SkinParts::setText(*line, "txt_init_value", std::to_string(p.current) + "(" + std::to_string(cap) + ")");
    const RollView view = rollView(p.roll);
    if (auto* tag = dynamic_cast<Clip*>(line->childByName("mc_tag"))) tag->gotoAndStop(view.frame);
    if (TextBox* value = field(*line, "txt_new_value")) value->setHtmlText(view.text);
  }
  if (Node* button = skin->childByName("btn_cultivate")) {
    // One potential below its cap is enough to keep the button usable. Both branches set the mouse
    // and filter state, which also undoes the grey look left by clearView() or by a warrior whose
    // potentials were all full.
    const bool allFull = full == PROPERTY_COUNT;
    button->setMouseEnabled(!allFull);
    button->setFilters(allFull ? std::vector<runtime::display::Filter>{QXFilterFactory::DeepGray()}
                               : std::vector<runtime::display::Filter>{});
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior potentials " + std::to_string(warrior.userWarriorID()) + shown);
}

// State 1 shows the cultivate button, state 2 the save and cancel buttons. Only visibility changes
// here; whether the cultivate button can be pressed is decided in drawProperties() and
// clearView().
void QXWarriorCultivateSubPanel::setViewState(int state) {
  viewState_ = state;
  const auto& skin = mainClip();
  if (!skin) return;
  if (Node* n = skin->childByName("btn_cultivate")) n->setVisible(state == 1);
  if (Node* n = skin->childByName("btn_save")) n->setVisible(state == 2);
  if (Node* n = skin->childByName("btn_cancel")) n->setVisible(state == 2);
}

void QXWarriorCultivateSubPanel::clearView() {
  // With no warrior selected, cultivate() and the save and cancel clicks do nothing.
  currentSelectWarrior_.reset();
  const auto& skin = mainClip();
  if (!skin) return;
  if (Group* info = group(*skin, "mc_warrior_info")) {
    if (auto* quality = dynamic_cast<Clip*>(info->childByName("mc_quality_bg"))) quality->stop();
    if (Group* holder = group(*info, "loader_head")) WarriorCard::clearFigure(*holder);
  }
  if (TextBox* name = field(*skin, "txt_warrior_name_0")) name->setHtmlText("<b>----</b>");
  SkinParts::setText(*skin, "txt_warrior_lvl", "0");
  for (int i = 0; i < PROPERTY_COUNT; ++i)
    if (Group* line = group(*skin, "mc_property_" + std::to_string(i))) {
      SkinParts::setText(*line, "txt_property", QXCoreServices::localMessage(kLabels[i]));
      SkinParts::setText(*line, "txt_init_value", "");
      if (auto* tag = dynamic_cast<Clip*>(line->childByName("mc_tag"))) tag->gotoAndStop(std::string_view("frame_null"));
      if (TextBox* value = field(*line, "txt_new_value")) value->setHtmlText("");
    }
  // Makes the cultivate button visible, so the lines below still have to grey it and turn off its
  // mouse input.
  setViewState(1);
  // Nothing to cultivate without a warrior.
  if (Node* button = skin->childByName("btn_cultivate")) {
    button->setMouseEnabled(false);
    button->setFilters({QXFilterFactory::DeepGray()});
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior cultivation cleared");
}

// Points into OPTIONS, so the index must be one of its entries; the callers pass 0 or a result of
// optionIndexOf(), which lies between 0 and 2. The choice is stored even when there is no skin to
// show it.
void QXWarriorCultivateSubPanel::chooseOption(std::size_t index) {
  cultivateTypeInfo_ = &OPTIONS[index];
  const auto& skin = mainClip();
  if (!skin) return;
  for (std::size_t i = 0; i < 3; ++i)
    if (auto* option = dynamic_cast<Clip*>(skin->childByName(std::string(kOptionPrefix) + std::to_string(i))))
      option->gotoAndStop(std::string_view(i == index ? "frame_selected" : "frame_unselected"));
}

void QXWarriorCultivateSubPanel::cultivate() {
  if (!currentSelectWarrior_ || warriors_ == nullptr) return;
  // Id, type and manager are copied into locals so that the confirmation callback does not use
  // this panel. The player may pick another warrior or option, or close the panel, and the roll
  // still goes to the warrior it was asked for.
  const std::int32_t id = currentSelectWarrior_->userWarriorID();
  const std::int32_t type = cultivateTypeInfo_->type;
  QXWarriorInfoManager* warriors = warriors_;
  // The first option is sent straight away; the others go through the gold confirmation with their
  // own price.
  if (type == OPTIONS[0].type) {
    warriors->cultivateWarrior(id, type);
    return;
  }
  QXGoldCommonUtil::consumeGold(cultivateTypeInfo_->price,
                                QXGlobalFunction::goldConsumTips(GoldConsumptionType::WARRIOR_CULTIVATE),
                                [warriors, id, type] { warriors->cultivateWarrior(id, type); });
}

void QXWarriorCultivateSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_warrior" && warriorPage_ && event.target() != nullptr && event.target()->parent() != nullptr) {
    // The pager knows the item clip, which is the button's parent, and not the button itself.
    const Value entry = warriorPage_->getItemData(*event.target()->parent());
    if (warriors_ != nullptr)
      if (const WarriorPtr w = warriors_->getItemByUserWarriorId(entry.toInt())) showWarrior(w);
  } else if (const int option = optionIndexOf(event.target()); option >= 0) {
    chooseOption(static_cast<std::size_t>(option));
  } else if (name == "btn_cultivate") {
    cultivate();
  } else if ((name == "btn_save" || name == "btn_cancel") && currentSelectWarrior_ && warriors_ != nullptr) {
    // 1 keeps the roll and 0 drops it. The buttons do not change here but when the answer reaches
    // onKeptOrDropped().
    warriors_->cultivateOperate(currentSelectWarrior_->userWarriorID(), name == "btn_save" ? 1 : 0);
  }
}

void QXWarriorCultivateSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

void QXWarriorCultivateSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  if (mainClip())
    if (Group* info = group(*mainClip(), "mc_warrior_info"))
      if (Group* holder = group(*info, "loader_head")) WarriorCard::clearFigure(*holder);
  // The pager is told to destroy itself before it is released, and only then is the list it was
  // built from cleared.
  if (warriorPage_) warriorPage_->destroy();
  warriorPage_.reset();
  warriorList_.clear();
  // With the selection empty, a late answer no longer matches a warrior in onRolled() or
  // onKeptOrDropped() and is ignored.
  currentSelectWarrior_.reset();
}
