/*
 * Moves named buttons from a pool into a visible row as features open, and opens a screen when one
 * is clicked. initialize fills the pool and catches up with the features already open; later lists
 * arrive over the bus. Both ways go through insert, after which the buttons are either laid out at
 * once or handed to the frame-driven effect. addedBtnList_ holds the row order, from which
 * positions are computed.
 */
#include "features/account/hud/BottomMenu.h"

#include <algorithm>
#include <cctype>

#include "core/QXCoreServices.h"
#include "data/QXFormulaUtil.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "core/QXGlobaldef.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "templates/QXMenuOpenTemplate.h"

using runtime::display::Clip;

namespace {
// The addresses of these two, not their values, keep the registrations apart.
const char kOpen = 0, kAdded = 0;
constexpr double SLIDE_STEP = 6;
constexpr double GROW_FROM = 0.04, GROW_STEP = 0.08;

std::string buttonName(const QXMenuOpenTemplate& row) {
  std::string name = row.name.value_or("");
  // tolower is defined for unsigned char values, hence the parameter type. A row named "Impose"
  // gives "btn_impose"; a row without a name gives "btn_", which matches no pooled button.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "btn_" + name;
}
BottomMenu::OpenList listOf(const QXFunctionArgs& args) { return args.get<BottomMenu::OpenList>(0); }
}  // namespace

BottomMenu::BottomMenu(const QXUserInfo& account) : account_(&account) {
  bus_.registerFunction(QXTaskSystemProxy::MAIN_MENU_OPEN, QXFunctionId{this, &kOpen},
                        [this](const QXFunctionArgs& args) { addStatic(listOf(args)); });
  bus_.registerFunction(QXGlobaldef::MAIN_MENU_ADDED, QXFunctionId{this, &kAdded},
                        [this](const QXFunctionArgs& args) { addAnimated(listOf(args)); });
}

void BottomMenu::initialize(runtime::display::Group& manor) {
  for (const char* name : NAMES) {
    // The local shared_ptr keeps the clip alive between its removal from the manor and its place
    // in the pool. A button the manor lacks is skipped, and insert later ignores its row.
    auto clip = clipIn(manor, name);
    if (!clip) continue;
    manor.removeChild(*clip);
    clip->stop();
    clip->setHandCursor(true);
    allBtnList_.push_back(clip);
  }
  // Lists announced before this point found an empty pool and added nothing, so the proxy's
  // current list is read here.
  if (QXTaskSystemProxy* proxy = QXTaskSystemProxy::instance()) addStatic(proxy->openInfoList());
  listenToClicks();
}

std::shared_ptr<Clip> BottomMenu::pooled(const std::string& name) const {
  for (const auto& clip : allBtnList_)
    if (clip->name() == name) return clip;
  return nullptr;
}

int BottomMenu::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < addedBtnList_.size(); ++i)
    if (addedBtnList_[i]->name() == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> BottomMenu::rowNames() const {
  std::vector<std::string> names;
  for (const auto& clip : addedBtnList_) names.push_back(clip->name());
  return names;
}

int BottomMenu::insert(const QXMenuOpenTemplate& row) {
  const std::string name = buttonName(row);
  // A button already in the row is refused, so a list may repeat earlier rows without doubling
  // them.
  if (indexOf(name) >= 0) return -1;
  auto clip = pooled(name);
  if (!clip) return -1;
  // The position is held within the present row: with two buttons, 5 becomes 2 (the end) and -1
  // becomes 0. The order of rows in a list can therefore affect where they land.
  const auto at = static_cast<std::size_t>(std::clamp<std::int32_t>(row.position, 0, static_cast<std::int32_t>(addedBtnList_.size())));
  addedBtnList_.insert(addedBtnList_.begin() + static_cast<std::ptrdiff_t>(at), clip);
  clip->setScale(1);
  addChild(clip);
  return static_cast<int>(at);
}

void BottomMenu::addStatic(const OpenList& list) {
  for (const auto& row : list) insert(*row);
  updateStaticPositions();
  traceRow();
}

void BottomMenu::addAnimated(const OpenList& list) {
  bool grown = false;
  for (const auto& row : list) {
    const int at = insert(*row);
    // The effect starts before the next insert, which could shift the index just returned.
    if (at >= 0) startEffect(at);
    grown = grown || at >= 0;
  }
  if (grown) traceRow();
}

void BottomMenu::traceRow() const {
  std::string names;
  for (const auto& name : rowNames()) names += (names.empty() ? "" : ",") + name;
  runtime::trace(runtime::LogLevel::Info, "[ui]bottom menu " + names);
}

// Every button has a slot of MC_WIDTH, as the growth effect lays them out: a
// button is 0 wide until its pictures have arrived, which put it at the
// menu's right edge.
void BottomMenu::updateStaticPositions() {
  for (std::size_t i = 0; i < addedBtnList_.size(); ++i) {
    const double n = static_cast<double>(i);
    // Slots are 70 apart because of the negative gap: x is -80 for index 0, -150 for index 1 and
    // -220 for index 2.
    addedBtnList_[i]->setPosition(-(MC_WIDTH * (n + 1) + GAP * n), 0);
  }
}

void BottomMenu::startEffect(int index) {
  // A second button before the first effect has ended puts the row in place first.
  if (effect_) updateStaticPositions();
  // Places the new button and those to its right. The buttons behind it are left out, since
  // effectFrame moves them by steps from where they stand.
  for (int i = 0; i <= index; ++i) {
    const double n = i;
    addedBtnList_[static_cast<std::size_t>(i)]->setPosition(-(MC_WIDTH * (n + 1) + GAP * n), 0);
  }
  addedBtnList_[static_cast<std::size_t>(index)]->setScale(GROW_FROM);
  effect_ = Effect{index, 0};
  frame_ = QXCoreServices::loop().onFrame([this] { effectFrame(); });
}

void BottomMenu::effectFrame() {
  if (!effect_) return;
  const auto index = static_cast<std::size_t>(effect_->index);
  // slid counts the distance covered: 66 after eleven frames is still below 70, 72 after the
  // twelfth ends the slide.
  bool sliding = effect_->slid < MC_WIDTH + GAP;
  if (sliding) {
    for (std::size_t i = index + 1; i < addedBtnList_.size(); ++i) addedBtnList_[i]->setX(addedBtnList_[i]->x() - SLIDE_STEP);
    effect_->slid += SLIDE_STEP;
    // Tested again after the step, so that the effect can end in the frame of its last movement.
    // Growth below does the same.
    sliding = effect_->slid < MC_WIDTH + GAP;
  }
  Clip& grown = *addedBtnList_[index];
  bool growing = grown.scaleX() < 1;
  if (growing) {
    grown.setScale(grown.scaleX() + GROW_STEP);
    growing = grown.scaleX() < 1;
  }
  // Slide and growth finish independently, and the effect ends when both are done. Dropping the
  // frame subscription comes last, as this runs inside its callback.
  if (!sliding && !growing) {
    effect_.reset();
    frame_.reset();
  }
}

void BottomMenu::bottomBtnEffect() {
  // Looked up in the pool rather than the row, so the frame is right even before the button has
  // been added.
  auto impose = pooled("btn_impose");
  if (!impose) return;
  const double price = QXFormulaUtil::runFormula("collect_gold", {{"collect_gold_num", account_->enforceCount}});
  // A formula result of exactly 0 selects the finished frame; the overlay is then looked up in
  // that frame and takes no mouse input.
  impose->gotoAndStop(price == 0 ? "frame_finish" : "frame_normal");
  if (price == 0)
    if (auto* overlay = impose->childByName("mc_impose")) overlay->setMouseEnabled(false);
}

bool BottomMenu::onClick(std::string_view name) {
  using runtime::amf::Value;
  // The tab panels are passed 0 as their argument, the other screens none. An unknown name returns
  // false, telling the caller that it was not handled here.
  if (name == "btn_warrior") openScreen("componentWarrior", "QXWarriorTabPanel", Value::array({Value(0)}));
  else if (name == "btn_princess") openScreen("compnentPrincessList", "QXPrincessListComponent");
  else if (name == "btn_enhance") openScreen("componentLoot", "QXLootTabPanel", Value::array({Value(0)}));
  else if (name == "btn_impose") openScreen("componentImpose", "QXImposeComponent");
  else if (name == "btn_warehouse") openScreen("componentWarehouse", "QXWarehouseTabPanel", Value::array({Value(0)}));
  else if (name == "btn_task") openScreen("componentTask", "TaskComponent");
  else return false;
  return true;
}

void BottomMenu::dispose() {
  // The frame subscription goes before the lists, because effectFrame indexes addedBtnList_.
  frame_.reset();
  effect_.reset();
  bus_.close();
  addedBtnList_.clear();
  allBtnList_.clear();
  HudMenu::dispose();
}
