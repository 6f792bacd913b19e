/*
 * Draws the leaves, summed bonuses, rank and honour of the knight's truth tree, and turns pointer
 * events into tips, preview bars and the leaf request. The knight manager holds the state; this
 * screen keeps no copy and reads it again on each draw. A click only sends the request, and the
 * picture changes when the completion event calls draw(). leafState() is the one rule shared by
 * drawing, tips and clicks, so they agree on which leaf can be paid for.
 */
#include "features/adventure/screens/QXTruthTreeComponent.h"

#include <algorithm>

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXClassInfoManager.h"
#include "data/QXFormulaUtil.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXTreeRankTemplate.h"
#include "templates/QXTruthTreeTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::field;
using SkinParts::group;

namespace {
// Its address, together with this, identifies the redraw callback; the value is not read.
const char kRedraw = 0;
constexpr std::string_view kLeafPrefix = "mc_leaf_";

// The leaf number of a control inside "mc_leaf_<i>", or -1.
std::int32_t leafOf(const Node* node) {
  // The pointer target is a button nested in the leaf clip, so the search climbs through the
  // parents until a leaf name turns up.
  for (; node != nullptr; node = node->parent()) {
    const std::string_view name = node->name();
    if (name.substr(0, kLeafPrefix.size()) == kLeafPrefix) {
      const std::string_view digits = name.substr(kLeafPrefix.size());
      // Exactly one digit is accepted: "mc_leaf_7" gives 7, while "mc_leaf_10" does not match and
      // the climb goes on. Leaf numbers above 9 would need another parse here.
      if (digits.size() == 1 && digits[0] >= '0' && digits[0] <= '9') return digits[0] - '0';
    }
  }
  return -1;
}

// Gives "name:", the sign for the bonus type and the formatted value; a missing name leaves the
// part before the colon empty.
std::string bonusLine(const TreeNodeProperty& bonus) {
  return bonus.propertyName.value_or("") + ":" + std::string(QXClassInfoManager::signOf(bonus.type)) +
         QXClassInfoManager::valueText(bonus.type, bonus.value);
}
}  // namespace

QXTruthTreeComponent::QXTruthTreeComponent(KnightScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXTruthTreeComponent::registerCallBacks() {
  bus_.registerFunction(QXClassInfoManager::ADD_TREE_POINT_COMPLETE, QXFunctionId{this, &kRedraw},
                        [this](const QXFunctionArgs&) { draw(); });
}

void QXTruthTreeComponent::removeCallBacks() { bus_.close(); }

void QXTruthTreeComponent::initializeView() {
  QXBaseComponent::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  draw();
}

std::int32_t QXTruthTreeComponent::honourCap() { return QXFormulaUtil::runFormulaInt("max_honour"); }

// Opened wins over the price, so an opened leaf stays opened however little honour is left.
// Otherwise honour equal to the price is enough: 50 points pay for a leaf costing 50, 49 do not. A
// leaf without a row counts as LacksHonour and so can't be bought. Needs services_.knight to be
// set.
QXTruthTreeComponent::LeafState QXTruthTreeComponent::leafState(std::int32_t i) const {
  const QXClassInfoManager& knight = *services_.knight;
  if (knight.leafOpened(i)) return LeafState::Opened;
  const auto row = knight.leaf(i);
  return row && knight.classInfo.honourPoint >= row->honour_point ? LeafState::Payable : LeafState::LacksHonour;
}

// The guard here also covers drawLeaves, drawProperties and drawRank, which use the main clip and
// the knight unchecked. Call them through draw().
void QXTruthTreeComponent::draw() {
  if (!mainClip() || services_.knight == nullptr) return;
  if (auto* honour = field(*mainClip(), "txt_honour_point"))
    honour->setText(std::to_string(services_.knight->classInfo.honourPoint) + "/" + std::to_string(honourCap()));
  drawLeaves();
  drawProperties();
  drawRank();
  runtime::trace(runtime::LogLevel::Info, "[ui]truth tree level " + std::to_string(services_.knight->treeLevel()) +
                                              " honour " + std::to_string(services_.knight->classInfo.honourPoint));
}

void QXTruthTreeComponent::drawLeaves() {
  Group* tree = group(*mainClip(), "mc_truth_tree");
  if (tree == nullptr) return;
  for (std::int32_t i = 0; i < QXGlobaldef::MAX_TRUTH_TREE_LEAVES; ++i) {
    auto* leaf = dynamic_cast<Clip*>(tree->childByName(std::string(kLeafPrefix) + std::to_string(i)));
    if (leaf == nullptr) continue;
    // A leaf with no row at this level is hidden; the switch below still gives it a frame, which
    // then isn't seen.
    leaf->setVisible(services_.knight->leaf(i) != nullptr);
    switch (leafState(i)) {
      case LeafState::Opened:
        // A leaf already on its opened frame is left alone, so a redraw does not enter that frame
        // again.
        if (leaf->currentLabel() != "frame_added") leaf->gotoAndStop("frame_added");
        break;
      case LeafState::Payable: leaf->gotoAndStop("frame_normal"); break;
      case LeafState::LacksHonour: leaf->gotoAndStop("frame_disabled"); break;
    }
  }
}

void QXTruthTreeComponent::drawProperties() {
  auto list = services_.knight->getLeavesData();
  // The list is a local copy, so sorting leaves the manager's order untouched. The sorted
  // position, not the index value, picks the text row: indexes 2, 5 and 9 fill rows 0, 1 and 2.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string n = std::to_string(i);
    // showAddBar() finds its row by comparing this exact bold text, so both places must format the
    // name through boldHtml.
    if (auto* name = field(*mainClip(), "txt_property_" + n)) name->setHtmlText(QXUiFunction::boldHtml(list[i].propertyName));
    if (auto* value = field(*mainClip(), "txt_value_" + n))
      value->setHtmlText(QXUiFunction::boldHtml(std::string(QXClassInfoManager::signOf(list[i].type)) +
                              QXClassInfoManager::valueText(list[i].type, list[i].value)));
  }
  // Bars left from a hover would preview a bonus on top of the old sums, so each redraw clears
  // them.
  hideAddBars();
}

void QXTruthTreeComponent::drawRank() {
  const std::int32_t level = services_.knight->treeLevel();
  // Frames count from 1 and levels from 0, so level 0 shows frame 1 and level 3 frame 4. Levels
  // past the last frame stay on it. The inner max keeps the upper bound at 1 or more, as
  // std::clamp requires a range that is not reversed.
  if (auto* identity = dynamic_cast<Clip*>(mainClip()->childByName("mc_identity_clip")))
    identity->gotoAndStop(std::clamp(level + 1, 1, std::max(identity->totalFrames(), 1)));
  const auto rank = services_.knight->currentRank();
  const std::string name = rank ? rank->name.value_or("") : "";
  if (Group* tree = group(*mainClip(), "mc_truth_tree"))
    if (auto* root = field(*tree, "txt_root_leaf")) root->setText(name);
  if (auto* identity = field(*mainClip(), "txt_tree_identity")) identity->setText(name);
}

std::vector<std::string> QXTruthTreeComponent::leafTip(std::int32_t i) const {
  const auto row = services_.knight->leaf(i);
  if (!row) return {};
  // Indexed by the numeric value of LeafState, so the keys must stay in the enum's order: Opened,
  // Payable, LacksHonour.
  static constexpr std::string_view kStateKeys[] = {"alreadyActivated", "clickActivated", "lackOfHonor"};
  return {row->name.value_or(""), QXCoreServices::localMessage("honor") + std::to_string(row->honour_point),
          QXCoreServices::localMessage(kStateKeys[static_cast<int>(leafState(i))]), bonusLine(row->nodeProperty())};
}

std::vector<std::string> QXTruthTreeComponent::nextRankTip() const {
  const auto next = services_.knight->nextRank();
  // No next rank means the top is reached, and the tip is that single line.
  if (!next) return {QXCoreServices::localMessage("topTreeRank")};
  std::vector<std::string> lines{next->name.value_or("")};
  for (const TreeNodeProperty& bonus : next->nodeProperties()) lines.push_back(bonusLine(bonus));
  lines.push_back(QXCoreServices::localMessage("upgradeActivation"));
  return lines;
}

std::vector<std::string> QXTruthTreeComponent::honourTip() const {
  return {QXCoreServices::localMessage("canGetGiftInTrainAndAbysmal"),
          QXCoreServices::localMessage("topLimit") + std::to_string(honourCap())};
}

void QXTruthTreeComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") return closeTree();
  if (name != "btn_normal" || services_.knight == nullptr) return;
  // The number is -1 when the button lies outside a leaf; the row and state tests below must both
  // pass before a request goes out. The state is checked afresh, since honour may have changed
  // after the button was drawn.
  const std::int32_t i = leafOf(event.target());
  if (const auto row = services_.knight->leaf(i); row && leafState(i) == LeafState::Payable)
    services_.knight->truthTreeOpenLeaf(row->index);
}

void QXTruthTreeComponent::onMouseOver(Event& event) {
  if (services_.knight == nullptr) return;
  const std::string_view name = targetName(event);
  if (name == "btn_normal" || name == "btn_disabled" || name == "btn_added") {
    const std::int32_t i = leafOf(event.target());
    const auto row = services_.knight->leaf(i);
    if (!row) return;
    QXToolTip::showTextTip(leafTip(i), false);
    // An opened leaf gets the tip only; the bar previews what a leaf not yet opened would add.
    if (leafState(i) != LeafState::Opened)
      showAddBar(row->addName().value_or(""), QXClassInfoManager::valueText(row->type, row->value));
  } else if (name == "btn_alpha") {
    QXToolTip::showTextTip(nextRankTip(), false);
    // Each bonus of the next rank lights the bar of its own kind, so several bars can show at
    // once.
    if (const auto next = services_.knight->nextRank())
      for (const TreeNodeProperty& bonus : next->nodeProperties())
        showAddBar(bonus.propertyName.value_or(""), QXClassInfoManager::valueText(bonus.type, bonus.value));
  } else if (name == "txt_root_leaf") {
    const auto rank = services_.knight->currentRank();
    QXToolTip::showTextTip({rank ? rank->name.value_or("") : ""}, false);
  } else if (name == "txt_honour_point") {
    QXToolTip::showTextTip(honourTip(), false);
  }
}

void QXTruthTreeComponent::onMouseOut(Event&) {
  QXToolTip::hide();
  if (mainClip()) hideAddBars();
}

// Goes by the name shown in a property row, not by leaf number. A kind with no matching row shows
// nothing, and rows missing from the skin are skipped.
void QXTruthTreeComponent::showAddBar(const std::string& kindName, const std::string& text) {
  for (std::int32_t i = 0; i < QXGlobaldef::MAX_TRUTH_TREE_LEAVES; ++i) {
    const std::string n = std::to_string(i);
    auto* property = field(*mainClip(), "txt_property_" + n);
    Group* bar = group(*mainClip(), "mc_add_bar_" + n);
    if (property == nullptr || bar == nullptr || property->htmlText() != QXUiFunction::boldHtml(kindName)) continue;
    bar->setVisible(true);
    if (auto* value = field(*bar, "txt_add_value")) value->setText(text);
  }
}

void QXTruthTreeComponent::hideAddBars() {
  for (std::int32_t i = 0; i < QXGlobaldef::MAX_TRUTH_TREE_LEAVES; ++i)
    if (Node* bar = mainClip()->childByName("mc_add_bar_" + std::to_string(i))) bar->setVisible(false);
}

// Manor level 19 closes both windows, level 20 only the tree. Without account data the info card
// stays open. The decision is kept in a local, so the trace after the closes reads no member.
void QXTruthTreeComponent::closeTree() {
  const bool infoToo = services_.account && services_.account->manorLvl < INFO_STAYS_LEVEL;
  if (infoToo) QXCompomentManager::close(ComponentType::COMPONENT_PERSION_INFO);
  QXCompomentManager::close(ComponentType::COMPONENT_TRUTH_TREE);
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]truth tree closed") + (infoToo ? " with the own info" : ""));
}

void QXTruthTreeComponent::closeComponent() {
  // The tip is shown through QXToolTip, not as part of this skin, so it is hidden explicitly in
  // case no mouse-out arrives before the close.
  QXToolTip::hide();
  QXBaseComponent::closeComponent();
}
