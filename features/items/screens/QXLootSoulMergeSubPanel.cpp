/*
 * Runs the soul merge page: the player picks a stack of souls, sets how many merges to make and
 * sends them in one request. selectStack sets the selected stack, the merge slots and the result
 * soul; the draw methods turn that state into clips, and canMerge decides the button from it.
 * After merge has sent, the button stays off until the bus brings a refusal or a success. A
 * success plays the animation under a timer, and afterAnimation then reads the stack from the
 * store again and redraws.
 */
#include "features/items/screens/QXLootSoulMergeSubPanel.h"

#include <algorithm>
#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "enum/ComponentType.h"
#include "enum/ItemConst.h"
#include "features/account/hud/HudMenu.h"
#include "features/items/QXItemInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/warriors/screens/EquipmentPictures.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFilterFactory.h"
#include "ui/QXPageController.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiTexts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
namespace skin = EnhanceSkin;

namespace {

// Just the addresses matter. They must differ, since both registrations share the same this.
const char kSoulMerged = 0, kSoulMergeRefused = 0;
// The number of souls a stack must hold before it can be merged; selectStack also passes it to
// splitItemInfo to fill the merge slots.
constexpr std::int32_t kMergeNum = QXGlobaldef::MAX_SOUL_MERGE_NUM;

QXItemInfoManager* store() { return ItemScreenServices::current().items; }

// Gives null both when there is no item store and when the store finds no such stack, so callers
// test one result.
std::shared_ptr<QXItemInfo> stackOf(std::int32_t templateId) {
  return store() ? store()->getItemInfoByTemplateId(ItemConst::ITEM_TYPE_SOUL, templateId) : nullptr;
}

std::string soulName(const QXItemSoulInfoTemplate& soul) {
  // The name goes into an HTML text field, so it is escaped to keep its characters from being read
  // as markup. A quality without a colour is written in white.
  return "<b><font color = '" + QXGlobalFunction::SoulTextFormatColor(soul.quality).value_or("#ffffff") + "'>" +
         QXGlobalFunction::escapeHtml(soul.name.value_or("")) + "</font></b>";
}

// A list row, merge slot or result slot: picture, "x" + count, the name where there is a field for it.
void drawSoul(Group& slot, const QXItemSoulInfoTemplate* soul, std::int32_t count) {
  // Clears the selection mark for all kinds of slot; drawRow sets it again for list rows and must
  // do so after this call.
  if (Node* mark = slot.childByName("mc_selected")) mark->setVisible(false);
  if (Group* picture = SkinParts::group(slot, "mc_loader")) {
    SkinParts::quiet(picture);
    picture->setVisible(soul != nullptr);
    EquipmentPictures::showSoul(*picture, soul);
  }
  if (TextBox* num = SkinParts::field(slot, "txt_num")) {
    SkinParts::quiet(num);
    num->setVisible(soul != nullptr);
    num->setText("x" + std::to_string(count));
  }
  if (TextBox* name = SkinParts::field(slot, "txt_soul_name")) {
    SkinParts::quiet(name);
    name->setHtmlText(soul ? soulName(*soul) : "");
  }
}

// Gives the slots in the order of their numbers, which drawSlotsResultAndButton relies on to match
// slot i with copy i. With no missing number in between, index and name agree.
std::vector<Group*> mergeSlots(const Group& page) {
  std::vector<Group*> out;
  Group* list = SkinParts::group(page, "mc_merge_soul_list");
  for (std::size_t i = 0; list != nullptr && i < list->numChildren(); ++i)
    if (Group* slot = SkinParts::group(*list, "mc_soul_" + std::to_string(i))) out.push_back(slot);
  return out;
}

std::string timesShown(const Group& page) {
  const Group* counts = SkinParts::group(page, "mc_merger_times");
  const TextBox* box = counts ? SkinParts::field(*counts, "txt_times") : nullptr;
  return box ? box->text() : std::string();
}

// The count text sits in the count controls' clip.
void writeTimes(const Group& page, const std::string& text) {
  if (Group* counts = SkinParts::group(page, "mc_merger_times")) skin::text(*counts, "txt_times", text);
}

void frame(const Group& page, std::string_view control, std::string_view label) {
  if (Group* counts = SkinParts::group(page, "mc_merger_times"))
    if (Clip* clip = skin::clip(*counts, control)) clip->gotoAndStop(label);
}

}  // namespace

QXLootSoulMergeSubPanel::QXLootSoulMergeSubPanel() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

QXLootSoulMergeSubPanel::~QXLootSoulMergeSubPanel() = default;

void QXLootSoulMergeSubPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::ON_RECV_MERGE_SOUL, QXFunctionId{this, &kSoulMerged},
                        [this](const QXFunctionArgs&) { onMerged(); });
  // A refused merge sends no "onRecvMergeSoul": the button would stay dead.
  bus_.registerFunction(QXGlobaldef::REPLY_REFUSED, QXFunctionId{this, &kSoulMergeRefused}, [this](const QXFunctionArgs& args) {
    // The refusal event also reports other requests, so its code is compared first. The button
    // then returns to what the present selection allows, not simply to enabled.
    if (args.holds<std::int32_t>(0) && args.get<std::int32_t>(0) == QXUpwardProtocol::MERGE_SOUL) setMergeEnabled(canMerge());
  });
}

void QXLootSoulMergeSubPanel::removeCallBacks() { bus_.close(); }

void QXLootSoulMergeSubPanel::initializeView() {
  QXSubPanel::initializeView();
  const auto& page = mainClip();
  if (!page) return;
  if (Group* list = SkinParts::group(*page, "mc_soul"))
    list_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                               [this](Node& item, const Value& entry) { drawRow(item, entry); });
  // The switch's two labels lie over its button.
  if (Group* change = SkinParts::group(*page, "mc_changeSoulList"))
    for (std::size_t i = 0; i < change->numChildren(); ++i)
      if (auto* label = dynamic_cast<TextBox*>(change->childAt(i))) SkinParts::quiet(label);
  // The animation stays hidden and stopped until onMerged plays it.
  if (Node* animation = page->childByName("mc_mergeSoulAnimation")) {
    SkinParts::quiet(animation);
    animation->setVisible(false);
    if (auto* clip = dynamic_cast<Clip*>(animation)) clip->stop();
  }
  refresh();
}

// A list entry is just a template id. The stack is looked up at each draw, so the row shows the
// store's present count, and a stack that is gone is drawn as an empty row.
void QXLootSoulMergeSubPanel::drawRow(Node& item, const Value& entry) {
  auto* row = dynamic_cast<Group*>(&item);
  const auto stack = stackOf(entry.toInt());
  if (row == nullptr) return;
  const auto soul = stack ? stack->soulRow() : nullptr;
  drawSoul(*row, soul.get(), stack ? stack->num : 0);
  if (Node* mark = row->childByName("mc_selected"))
    mark->setVisible(selectSoulInfo_ && selectSoulInfo_->templateID == entry.toInt());
}

// For a soul of the highest quality selectStack leaves the merge slots empty, so the first test
// refuses it however many there are.
bool QXLootSoulMergeSubPanel::canMerge() const {
  return !mergeSoulInfoList_.empty() && selectSoulInfo_ && selectSoulInfo_->num >= kMergeNum;
}

// The flag is kept apart from the button's look because merge tests it too. It is set before the
// clip check, so it is right even when there is nothing to draw on.
void QXLootSoulMergeSubPanel::setMergeEnabled(bool enabled) {
  mergeEnabled_ = enabled;
  if (!mainClip()) return;
  if (Node* button = mainClip()->childByName("btn_mergeSoul")) {
    button->setMouseEnabled(enabled);
    button->setFilters(enabled ? std::vector<runtime::display::Filter>{}
                               : std::vector<runtime::display::Filter>{QXFilterFactory::DeepGray()});
  }
}

// Redraws the page from the store and the current selection without changing that selection. The
// stacks are reduced to their template ids for the list, and the trace string is collected in the
// same loop.
void QXLootSoulMergeSubPanel::refresh() {
  if (!mainClip() || store() == nullptr) return;
  const auto souls = showCanMergeSoulList_ ? store()->getCanMergeSoulList() : store()->getSoulList().value_or(QXItemInfoManager::Items{});
  std::vector<Value> entries;
  std::string listed;
  for (const auto& soul : souls) {
    entries.emplace_back(soul->templateID);
    listed += (listed.empty() ? "" : ",") + std::to_string(soul->templateID) + "x" + std::to_string(soul->num);
  }
  if (list_) list_->update(entries);
  drawSlotsResultAndButton();
  // A refresh dims the three count controls even when a selection survives it; a row click or a
  // count button sets them anew.
  showControls(Controls::AllDisabled);
  // The label names the list a click would bring, not the one on show: while the mergeable souls
  // are listed, the switch offers all of them.
  if (Group* change = SkinParts::group(*mainClip(), "mc_changeSoulList"))
    if (auto* clip = dynamic_cast<Clip*>(change)) clip->gotoAndStop(showCanMergeSoulList_ ? "frame_allMergeSoul" : "frame_canMergeSoul");
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]soul merge lists [" + listed + "] selected " +
                     (selectSoulInfo_ ? std::to_string(selectSoulInfo_->templateID) : std::string("none")) + " times " +
                     "\"" + timesShown(*mainClip()) + "\"" + (mergeEnabled_ ? " merge on" : " merge off"));
}

// Slots without a copy are drawn empty, which wipes what the previous selection left there. The
// result slot is hidden unless selectStack found a next soul.
void QXLootSoulMergeSubPanel::drawSlotsResultAndButton() {
  const Group& page = *mainClip();
  const auto slots = mergeSlots(page);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto copy = i < mergeSoulInfoList_.size() ? mergeSoulInfoList_[i] : nullptr;
    const auto soul = copy ? copy->soulRow() : nullptr;
    drawSoul(*slots[i], soul.get(), copy ? copy->num : 0);
  }
  if (Group* result = SkinParts::group(page, "mc_nextLevelSoul")) {
    result->setVisible(nextSoulInfoTemplate_ != nullptr);
    drawSoul(*result, nextSoulInfoTemplate_.get(), 1);
  }
  setMergeEnabled(canMerge());
  // Comes last and puts the count back to 1; a caller that wants another count must write it after
  // this method.
  recountTimes();
}

void QXLootSoulMergeSubPanel::recountTimes() {
  writeTimes(*mainClip(), "");
  // Integer division drops the souls left over that are too few for one more merge.
  if (selectSoulInfo_) maxSoulMergeTimes_ = selectSoulInfo_->num / soulMergeMinCount;
  // When not even one merge is possible, the count text stays empty.
  if (maxSoulMergeTimes_ >= 1) {
    currentSoulMergerTimes_ = 1;
    writeTimes(*mainClip(), "1");
  }
}

// Needs a stack that is not null. It replaces the slots and the result together, so nothing of the
// earlier selection remains, but it draws the list alone; the caller still has to draw the slots,
// the result and the button.
void QXLootSoulMergeSubPanel::selectStack(const std::shared_ptr<QXItemInfo>& stack) {
  selectSoulInfo_ = stack;
  if (list_) list_->setSelectData(Value(stack->templateID));
  mergeSoulInfoList_.clear();
  nextSoulInfoTemplate_.reset();
  const auto row = stack->soulRow();
  // A soul of the highest quality stays selected and marked, but gets a message in place of slots
  // and a result.
  if (row && row->quality == QXGlobaldef::MAX_SOUL_QUALITY) {
    QXScrollMessage::normal(QXUiTexts::localMessage("soulMaxLevel"));
  } else {
    // The result is looked up only for a stack large enough to merge; a smaller one still fills
    // slots but shows no result.
    if (stack->num >= kMergeNum) nextSoulInfoTemplate_ = stack->getNextQualitySoulTemplate();
    mergeSoulInfoList_ = stack->splitItemInfo(kMergeNum);
  }
  // Runs after selectSoulInfo_ has changed, because drawRow compares each row with it to place the
  // mark.
  if (list_) list_->refresh();
}

// Sets the look of the three controls from one state. AtOne dims mc_plus, AtMost dims mc_add and
// mc_max, Between dims none and AllDisabled dims all three. Despite its name, mc_plus goes with
// taking one away: btn_plus calls step with -1.
void QXLootSoulMergeSubPanel::showControls(Controls controls) {
  const Group& page = *mainClip();
  const auto look = [](bool usable) { return usable ? "frame_able" : "frame_disable"; };
  const bool atMostOff = controls == Controls::AllDisabled || controls == Controls::AtMost;
  const bool oneLessOn = controls == Controls::AtMost || controls == Controls::Between;
  frame(page, "mc_max", look(!atMostOff));
  frame(page, "mc_add", look(!atMostOff));
  frame(page, "mc_plus", look(oneLessOn));
}

// Writes the same number in the count text, the result and the slots so that they agree. A count
// of 0 hides the result.
void QXLootSoulMergeSubPanel::writeCount(std::int32_t n) {
  const Group& page = *mainClip();
  writeTimes(page, std::to_string(n));
  if (Group* result = SkinParts::group(page, "mc_nextLevelSoul")) {
    skin::text(*result, "txt_num", "x" + std::to_string(n));
    result->setVisible(n > 0 && nextSoulInfoTemplate_ != nullptr);
  }
  for (Group* slot : mergeSlots(page)) skin::text(*slot, "txt_num", "x" + std::to_string(n));
}

// Keeps the count between 1 and the maximum. With a maximum of 3, a step up from 2 gives 3 and the
// state AtMost; one more stays at 3, and two steps down give 1 and AtOne. Just the sign of delta
// matters.
void QXLootSoulMergeSubPanel::step(std::int32_t delta) {
  if (delta < 0) currentSoulMergerTimes_ = std::max(1, currentSoulMergerTimes_ - 1);
  else currentSoulMergerTimes_ = std::min(maxSoulMergeTimes_, currentSoulMergerTimes_ + 1);
  if (currentSoulMergerTimes_ == 1) showControls(Controls::AtOne);
  else if (currentSoulMergerTimes_ == maxSoulMergeTimes_) showControls(Controls::AtMost);
  else showControls(Controls::Between);
  writeCount(currentSoulMergerTimes_);
}

void QXLootSoulMergeSubPanel::merge() {
  // The flag stops a second click while a request is under way; canMerge makes sure there is a
  // first slot to read below.
  if (!mergeEnabled_ || !canMerge()) return;
  const std::int32_t soul = mergeSoulInfoList_.front()->templateID;
  runtime::trace(runtime::LogLevel::Info, "[ui]soul merge sends " + std::to_string(soul) + " x" +
                                              std::to_string(currentSoulMergerTimes_));
  BattlePanelRequests::send(QXUpwardProtocol::MERGE_SOUL, Value::object({{"itemId", soul}, {"num", currentSoulMergerTimes_}}));
  // Switched off after sending. A refusal switches it on again through setMergeEnabled, a success
  // through the redraw after the animation, in both cases if canMerge agrees.
  setMergeEnabled(false);
}

// The slots are emptied in the state but not yet on screen: drawing waits for afterAnimation.
// Until then the page's children take no mouse input, so the selection cannot change under the
// animation.
void QXLootSoulMergeSubPanel::onMerged() {
  if (!mainClip()) return;
  mergeSoulInfoList_.clear();
  nextSoulInfoTemplate_.reset();
  mainClip()->setMouseChildren(false);
  auto* animation = dynamic_cast<Clip*>(mainClip()->childByName("mc_mergeSoulAnimation"));
  if (animation != nullptr) {
    animation->setVisible(true);
    animation->gotoAndPlay(1);
  }
  // Playing starts on frame 1, so a clip of 20 frames needs 19 more steps to reach its end, and 19
  // is what the timer gets. Without a clip the value is 0 and the timer alone leads on to
  // afterAnimation.
  const int frames = animation != nullptr ? animation->totalFrames() : 1;
  animationTimer_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), std::max(0, frames - 1), 1);
  animationTimer_->setTimerComplete([this](QXProxyTimer&) { afterAnimation(); });
  animationTimer_->start();
  runtime::trace(runtime::LogLevel::Info, "[ui]soul merge plays " + std::to_string(frames) + " frames");
}

void QXLootSoulMergeSubPanel::afterAnimation() {
  if (!mainClip()) return;
  // The merge has used up souls, so the stack is fetched again rather than trusting the held one.
  // If some remain it is selected anew, which refills the slots; otherwise the selection is
  // dropped.
  const auto again = selectSoulInfo_ && store() ? store()->getSameTemplateIDItem(*selectSoulInfo_) : nullptr;
  if (again && again->num > 0) selectStack(again);
  else selectSoulInfo_.reset();
  if (auto* animation = dynamic_cast<Clip*>(mainClip()->childByName("mc_mergeSoulAnimation"))) {
    animation->stop();
    animation->setVisible(false);
  }
  // Undoes the lock set in onMerged; without this line the page would stay dead to the mouse.
  mainClip()->setMouseChildren(true);
  refresh();
}

void QXLootSoulMergeSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  Node* target = event.target();
  Node* item = target ? target->parent() : nullptr;
  // The name btn_soul does not tell which row was clicked, so the button's parent is taken as the
  // row and the list is asked for its entry.
  if (name == "btn_soul" && list_ && item != nullptr) {
    const auto stack = stackOf(list_->getItemData(*item).toInt());
    if (!stack) return;
    selectStack(stack);
    drawSlotsResultAndButton();
    // A fresh selection starts at the most merges possible. This must follow
    // drawSlotsResultAndButton, which computes that maximum and sets the count to 1.
    currentSoulMergerTimes_ = maxSoulMergeTimes_;
    showControls(Controls::AtMost);
    writeCount(currentSoulMergerTimes_);
    runtime::trace(runtime::LogLevel::Info, "[ui]soul merge selected " + std::to_string(stack->templateID) + " x" +
                                                std::to_string(stack->num) + " times " +
                                                std::to_string(currentSoulMergerTimes_));
  } else if (name == "btn_plus") {
    step(-1);
  } else if (name == "btn_add") {
    step(+1);
  } else if (name == "btn_max") {
    currentSoulMergerTimes_ = maxSoulMergeTimes_;
    showControls(Controls::AtMost);
    writeCount(currentSoulMergerTimes_);
  } else if (name == "btn_mergeSoul") {
    merge();
  } else if (name == "btn_changeSoulList") {
    // Changes which souls are listed; the selected stack is kept even if the other list does not
    // contain it.
    showCanMergeSoulList_ = !showCanMergeSoulList_;
    refresh();
  } else if (name == "btn_upgrade" || name == "btn_merge") {
    // This screen is closed before the loot screen opens. The number passed picks its tab: 1 for
    // upgrading, 2 for refining.
    QXCompomentManager::close(ComponentType::COMPONENT_MERGE_SOUL);
    HudMenu::openScreen(ComponentType::COMPONENT_LOOT, "QXLootTabPanel", Value::array({Value(name == "btn_upgrade" ? 1 : 2)}));
  } else if (name == "btn_pray") {
    QXCompomentManager::close(ComponentType::COMPONENT_MERGE_SOUL);
    HudMenu::openScreen("componentPoolVow", "QXPoolVowPanle", Value::null());
  } else if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_MERGE_SOUL);
  }
}

void QXLootSoulMergeSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The timer's callback captures this panel, so the timer is destroyed before the state it would
  // use is cleared.
  if (animationTimer_) animationTimer_->destroy();
  animationTimer_.reset();
  if (list_) list_->destroy();
  list_.reset();
  selectSoulInfo_.reset();
  mergeSoulInfoList_.clear();
  nextSoulInfoTemplate_.reset();
  // The next opening starts with the full list again, as the selection and the slots are also
  // reset here.
  showCanMergeSoulList_ = false;
}
