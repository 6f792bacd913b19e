/*
 * Shows the warriors that can be trained and one warrior's training card, and sends the requests
 * to start or speed up training, add a slot or refresh a potential. updateTrainWarriorInfo
 * rebuilds the list and counts the running trainings, setTrainWarriorData fills the card, and
 * calculateTrainProfit works out prices, gain, countdown and buttons for the card and the chosen
 * type. The order matters: the train button is judged from the stored count, slot number and type,
 * so these must be up to date before the card is drawn. Answers on the bus start the same steps
 * again. The countdowns belong to the warriors and only borrow this page's text boxes, so they are
 * detached when the card changes or the page closes.
 */
#include "features/warriors/screens/QXWarriorTrainSubPanel.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/PictureBox.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/QXWarriorInfoProxy.h"
#include "features/warriors/screens/WarriorCard.h"
#include "features/warriors/screens/WarriorKeys.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;
using WarriorPtr = std::shared_ptr<QXWarriorInfo>;

namespace {

// Only the addresses are used, to keep this page's four bus registrations apart; the values carry
// nothing.
const char kTrainStart = 0, kTrainClear = 0, kTrainSlotUpdate = 0, kTrainCool = 0;
constexpr std::string_view kTrainItemPrefix = "mc_list_item_";
// The type clips and the training type each stands for.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 3> kTypeClips{{
    {"mc_time0", QXWarriorTrainSubPanel::SILVER_TRAIN},
    {"mc_time1", QXWarriorTrainSubPanel::GOLD_TRAIN_8},
    {"mc_time2", QXWarriorTrainSubPanel::GOLD_TRAIN},
}};
// The order is part of the request: the type sent to the proxy is the index plus one, so
// "btn_hit_potential_refresh" at index 2 sends 3. Reordering the names would refresh a different
// potential.
constexpr std::array<std::string_view, 4> kPotentialButtons{
    "btn_attack_potential_refresh", "btn_skill_potential_refresh", "btn_hit_potential_refresh",
    "btn_defence_potential_refresh"};

// A warrior counts as training only while its countdown has time left. A timer that exists but has
// reached 0 means idle, which frees the slot in the count and enables the idle branch of the card.
bool training(const QXWarriorInfo& w) { return w.countDownTimer && w.countDownTimer->interval() > 0; }

Group* trainCard(const Group& skin) { return group(skin, "mc_warrior_info1"); }

Group* listOf(const Group& skin) {
  Group* holder = group(skin, "mc_recruit_list1");
  return holder ? group(*holder, "mc_list") : nullptr;
}

Group* pricePanel(const Group& skin, bool gold) { return group(skin, gold ? "mc_gold_tips" : "mc_silver_tips"); }

std::int32_t trainFormulaInt(std::string_view name, std::initializer_list<formula::Arg> args) {
  return QXFormulaUtil::runFormulaInt(name, args);
}

std::int32_t trainFormulaInt(std::string_view name) { return QXFormulaUtil::runFormulaInt(name); }

}  // namespace

// ---- rules

std::int32_t QXWarriorTrainSubPanel::getTrainSoltCount(std::int32_t vipLvl, std::int32_t addTrainSlot) {
  // Maps the VIP level to the number of training slots. Level 0 gets the default of 4. Level 7 is
  // the one level where the bought slot counts: 7 slots without it and 8 with it.
  switch (vipLvl) {
    case 1:
    case 2: return 5;
    case 3:
    case 4: return 6;
    case 5:
    case 6: return 7;
    case 7: return addTrainSlot != 0 ? 8 : 7;
    case 8:
    case 9:
    case 10: return 8;
    default: return 4;
  }
}

// Names the VIP level that brings the next slot, in step with getTrainSoltCount: at 4 slots level
// 1 is needed, at 5 level 3, at 6 level 5. An empty result means that a slot may be bought, which
// takes 7 slots and a VIP level of at least 7. With 8 slots the limit is reached.
std::string_view QXWarriorTrainSubPanel::addSlotMessage(std::int32_t slotCount, std::int32_t vipLvl) {
  if (slotCount <= 4) return "needVip1";
  if (slotCount == 5) return "needVip3";
  if (slotCount == 6) return "needVip5";
  if (slotCount == 7) return vipLvl < 7 ? "needVip7" : "";
  return "maxOpenLimit";
}

// A warrior on the manor's own level can gain only up to one point short of the next level, so the
// number shown is cut to that. With 950 of 1000 points and a gain of 100, 1050 exceeds 999 and 49
// is shown. Below the manor's level the gain is shown in full.
std::int32_t QXWarriorTrainSubPanel::shownGain(std::int32_t gain, std::int32_t level, std::int32_t manorLvl,
                                               std::int32_t exp, std::int32_t need) {
  // Never below nothing, for a level without a row (need 0).
  if (level == manorLvl && exp + gain > need - 1 && exp != need - 1) return std::max(0, need - 1 - exp);
  return gain;
}

// The tests run in order and the first that fails supplies the tip, so a lack of silver is
// reported before a full set of slots. Gold is not tested here, because the gold types pass
// through consumeGold when pressed.
QXWarriorTrainSubPanel::TrainButton QXWarriorTrainSubPanel::trainButton(const TrainState& s) {
  if (s.type == SILVER_TRAIN && s.silver < s.silverPrice) return {false, "yourSilverIsNotEnough"};
  if (s.manorLvl < s.level) return {false, "warriorMaxLvl"};
  // One point short of the next level is as far as a warrior on the manor's level gets: with need
  // 1000, 999 points give 999 + 1 >= 1000 and the button is off.
  if (s.manorLvl == s.level && s.exp + 1 >= s.need) return {false, "warriorMaxLvl"};
  if (s.training >= s.slots) return {false, "trainingMaxNum"};
  if (s.level < s.manorLvl) return {true, std::string(hintOf(s.type))};
  return {false, ""};
}

std::string_view QXWarriorTrainSubPanel::hintOf(std::int32_t type) {
  if (type == SILVER_TRAIN) return "train8hour";
  if (type == GOLD_TRAIN_8) return "train24hour";
  return "";
}

QXWarriorTrainSubPanel::QXWarriorTrainSubPanel() = default;
QXWarriorTrainSubPanel::~QXWarriorTrainSubPanel() = default;

// ---- bus

void QXWarriorTrainSubPanel::registerCallBacks() {
  // Starting a training and clearing it share one handler, as both change the running count and
  // the warrior's card in the same way.
  WarriorKeys::listen(bus_, QXWarriorInfoProxy::TRAIN_WARRIOR_COMPLETE, this, &kTrainStart, &QXWarriorTrainSubPanel::onTrained);
  WarriorKeys::listen(bus_, QXWarriorInfoProxy::TRAIN_CLEAR_COMPLETE, this, &kTrainClear, &QXWarriorTrainSubPanel::onTrained);
  WarriorKeys::listen(bus_, QXWarriorInfo::COOL_COMPLETE, this, &kTrainCool, &QXWarriorTrainSubPanel::onCoolComplete);
  bus_.registerFunction(std::string(QXWarriorInfoProxy::UPDATE_TRAIN_SLOT_COMPLETE), QXFunctionId{this, &kTrainSlotUpdate},
                        [this](const QXFunctionArgs&) {
                          // The slot number is renewed first, since calculateTrainProfit compares
                          // it with the running count to decide whether the train button is
                          // enabled.
                          updateTrainSlotNum();
                          calculateTrainProfit();
                        });
}

void QXWarriorTrainSubPanel::removeCallBacks() { bus_.close(); }

// The list comes first because it recounts the running trainings, and the card's button is judged
// from that count. The card then moves to the warrior the answer names, even if another was shown;
// a null warrior clears it.
void QXWarriorTrainSubPanel::onTrained(const WarriorPtr& warrior) {
  updateTrainWarriorInfo();
  setTrainWarriorData(warrior);
}

void QXWarriorTrainSubPanel::onCoolComplete(const WarriorPtr& warrior) {
  // The list's marks and the count follow at once, so that the train button
  // never keeps a slot that a finished training has given back.
  updateTrainWarriorInfo();
  if (warrior == curWarriorInfo_) setTrainWarriorData(warrior);
}

// ---- building

void QXWarriorTrainSubPanel::initializeView() {
  const ManorScreenServices& services = ManorScreenServices::current();
  warriors_ = services.warriors;
  account_ = services.account;
  proxy_ = QXWarriorInfoProxy::current();
  const auto& skin = mainClip();
  if (skin && warriors_ != nullptr && account_ != nullptr) {
    // Taken before the first figure is placed in the holder and used for each figure after that.
    if (Group* info = trainCard(*skin))
      if (Group* holder = group(*info, "loader_head")) figureFoot_ = WarriorCard::footOf(*holder);
    // The type is chosen before the card is filled, because prices, gain and button all depend on
    // it. Below manor level 100 the page starts with silver training, from 100 on with
    // GOLD_TRAIN_8.
    chooseType(account_->manorLvl < 100 ? SILVER_TRAIN : GOLD_TRAIN_8);
    updateTrainWarriorInfo();
    if (!warriorTrainList_.empty()) setTrainWarriorData(warriorTrainList_.front());
    else clearTrainView();
    runtime::trace(runtime::LogLevel::Info, "[ui]warrior training ready " + std::to_string(warriorTrainList_.size()) +
                                                " type " + std::to_string(selectedType_));
  }
  // Called last and outside the check, so the base class is set up even when the skin, the manager
  // or the account is missing.
  QXSubPanel::initializeView();
}

// Fetches the list anew, redraws its entries and recounts the trainings from 0, so repeated calls
// do not add up. The count runs over the whole list, so a warrior without an entry clip still
// takes a slot.
void QXWarriorTrainSubPanel::updateTrainWarriorInfo() {
  const auto& skin = mainClip();
  Group* list = skin ? listOf(*skin) : nullptr;
  if (warriors_ == nullptr) return;
  trainingWarriorCount_ = 0;
  warriorTrainList_ = warriors_->getRecruitList();
  // Entries are found by name, counting up from 0, and the first missing name ends the loop; a gap
  // in the skin's numbering would leave the later clips undrawn.
  for (std::size_t i = 0; list != nullptr; ++i) {
    auto* item = dynamic_cast<Clip*>(list->childByName(std::string(kTrainItemPrefix) + std::to_string(i)));
    if (item == nullptr) break;
    Group* head = group(*item, "loader_warrior");
    TextBox* level = field(*item, "txt_lvl_field");
    Node* mark = item->childByName("mc_watermark");
    SkinParts::quiet(head);
    SkinParts::quiet(level);
    SkinParts::quiet(mark);
    // Entries beyond the end of the list get a null warrior, which empties their level, picture
    // and mark, so nothing remains from a longer list.
    const WarriorPtr w = i < warriorTrainList_.size() ? warriorTrainList_[i] : nullptr;
    if (level) level->setText(w ? "Lv" + std::to_string(w->lvl()) : "");
    if (head && w)
      BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                    std::to_string(w->getAssetsID())));
    else if (head)
      PictureBox::prepare(*head);
    if (mark) mark->setVisible(w && training(*w));
  }
  for (const auto& w : warriorTrainList_)
    if (training(*w)) ++trainingWarriorCount_;
  updateTrainSlotNum();
}

// Renews the slot number from the account and shows it behind the running count, for example
// "3/5". It is separate from the list update because a change of slots leaves the list as it is.
void QXWarriorTrainSubPanel::updateTrainSlotNum() {
  if (account_ == nullptr) return;
  defaultCanTrainNum_ = getTrainSoltCount(account_->vipLvl(), account_->addTrainSlot);
  if (mainClip())
    SkinParts::setText(*mainClip(), "txt_train_count",
            std::to_string(trainingWarriorCount_) + "/" + std::to_string(defaultCanTrainNum_));
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior training count " + std::to_string(trainingWarriorCount_) + "/" +
                                              std::to_string(defaultCanTrainNum_));
}

// ---- the card

void QXWarriorTrainSubPanel::setTrainWarriorData(const WarriorPtr& warrior) {
  // Puts a warrior on the card. Null clears the card, while a warrior without a template changes
  // nothing and the previous card stays.
  const auto& skin = mainClip();
  if (!warrior) {
    clearTrainView();
    return;
  }
  const auto row = warrior->getTemplate();
  if (!skin || !row) return;
  Group* info = trainCard(*skin);
  if (info)
    if (auto* quality = dynamic_cast<Clip*>(info->childByName("mc_quality_bg")))
      quality->gotoAndStop(std::string_view("frame_" + row->qualityString()));
  if (TextBox* name = field(*skin, "txt_warrior_name_1")) name->setHtmlText("<b>" + WarriorCard::nameHtml(*warrior) + "</b>");
  if (Group* holder = info ? group(*info, "loader_head") : nullptr)
    WarriorCard::showFigure(*holder, figureFoot_, *warrior);
  SkinParts::setText(*skin, "txt_warrior_lvl", "Lv" + std::to_string(warrior->lvl()));
  setTip("");
  WarriorCard::drawProgress(group(*skin, "mc_progress"), warrior->exp(),
                            QXGlobalFunction::getWarriorLvlUpExp(warrior->lvl()));
  // Keeps the outgoing warrior reachable, since its countdown may still hold the time text.
  // detachCountDown, called from calculateTrainProfit below, looks at both pointers, so this shift
  // has to happen before that call.
  lastWarriorInfo_ = curWarriorInfo_;
  curWarriorInfo_ = warrior;
  if (auto* board = info ? group(*info, "mc_time_board") : nullptr) {
    // The time board is for festival warriors not yet won over: with a threshold of 100, an
    // impression of 60 shows the board and 100 hides it.
    const bool festival = row->type == QXWarriorTemplate::FEST_WARRIOR && warrior->impression() < row->impression_threshold;
    board->setVisible(festival);
    if (festival && warrior->festTimer)
      if (auto* time = field(*board, "txt_time"))
        warrior->festTimer->setShowObject(std::static_pointer_cast<TextBox>(time->shared_from_this()));
  }
  calculateTrainProfit();
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior training card " + std::to_string(warrior->userWarriorID()) + " Lv" +
                                              std::to_string(warrior->lvl()) + " exp " + std::to_string(warrior->exp()));
}

// Collects what trainButton needs, so that the rule itself stays free of the page and the account.
// The running count and the slot number are the stored ones, so updateTrainWarriorInfo has to run
// first when trainings have changed.
QXWarriorTrainSubPanel::TrainState QXWarriorTrainSubPanel::stateOf(const QXWarriorInfo& w) const {
  TrainState s;
  s.type = selectedType_;
  s.silver = account_ ? account_->silver() : 0;
  s.silverPrice = silverPrice(w);
  s.manorLvl = account_ ? account_->manorLvl : 0;
  s.level = w.lvl();
  s.exp = w.exp();
  s.need = QXGlobalFunction::getWarriorLvlUpExp(w.lvl());
  s.training = trainingWarriorCount_;
  s.slots = defaultCanTrainNum_;
  return s;
}

// This and the next two price methods read the account without a check; calculateTrainProfit tests
// for it before calling them.
std::int32_t QXWarriorTrainSubPanel::silverPrice(const QXWarriorInfo& w) const {
  return trainFormulaInt("train_warrior_silver",
                    {{"manor_lv", account_->manorLvl}, {"train_type", selectedType_}, {"warrior_lv", w.lvl()}});
}

std::int32_t QXWarriorTrainSubPanel::goldPrice() const {
  return trainFormulaInt("train_warrior_gold", {{"train_type", selectedType_}, {"user_lv", account_->manorLvl}});
}

std::int32_t QXWarriorTrainSubPanel::accelerationPrice(const QXWarriorInfo& w) const {
  // The price depends on the time left at the moment of the call, so a press on btn_accelerate
  // works it out again instead of reusing the number on the card. A warrior without a timer counts
  // as 0 time left.
  return trainFormulaInt("speed_training_gold", {{"cool_time", w.countDownTimer ? w.countDownTimer->interval() : 0},
                                            {"speed_num", account_->speedTrainingCount},
                                            {"user_lv", account_->manorLvl}});
}

void QXWarriorTrainSubPanel::setTip(const std::string& text) {
  if (mainClip()) SkinParts::setText(*mainClip(), "btn_train_tip", text);
}

// Frees the time text from the previous and the current warrior, as either may be attached to it.
// A countdown that writes into another text box is not touched.
void QXWarriorTrainSubPanel::detachCountDown() {
  const auto& skin = mainClip();
  TextBox* time = skin ? field(*skin, "txt_cool_time") : nullptr;
  for (const WarriorPtr* w : {&lastWarriorInfo_, &curWarriorInfo_})
    if (*w && (*w)->countDownTimer && time && (*w)->countDownTimer->getShowObject().get() == time)
      (*w)->countDownTimer->setShowObject(nullptr);
}

// Redraws what depends on the chosen type, the account and the time: price, gain, countdown,
// buttons and tip. It is called after a change of warrior, type or slot number and does nothing
// without a warrior. An idle warrior takes the first branch and returns; the rest is for one in
// training.
void QXWarriorTrainSubPanel::calculateTrainProfit() {
  const auto& skin = mainClip();
  const WarriorPtr& w = curWarriorInfo_;
  if (!skin || !w || account_ == nullptr) return;
  const bool gold = selectedType_ != SILVER_TRAIN;
  // Only the panel of the chosen kind is filled; chooseType has made that one visible and hidden
  // the other.
  if (Group* panel = pricePanel(*skin, gold))
    SkinParts::setText(*panel, "txt_train_cost", std::to_string(gold ? goldPrice() : silverPrice(*w)));
  const std::int32_t need = QXGlobalFunction::getWarriorLvlUpExp(w->lvl());
  const std::int32_t gain = trainFormulaInt("train_warrior_addexp", {{"train_type", selectedType_},
                                                                {"manor_lv", account_->manorLvl},
                                                                {"train_exp", 0},
                                                                // No achievement grants a training bonus here yet.
                                                                {"appellation_train", 0}});
  SkinParts::setText(*skin, "txt_train_exp", std::to_string(shownGain(gain, w->lvl(), account_->manorLvl, w->exp(), need)));
  // Done before either branch: the idle one writes zeros that an attached timer could overwrite,
  // and the other attaches the current warrior's timer, which must be the only one writing into
  // the text.
  detachCountDown();
  auto* normTrain = skin->childByName("btn_norm_train");
  auto* accelerate = skin->childByName("btn_accelerate");
  Node* goldMark = skin->childByName("mc_gold_mark");
  TextBox* coolTime = field(*skin, "txt_cool_time");
  if (!training(*w)) {
    QXGlobalFunction::enabledButton(accelerate, false);
    SkinParts::setText(*skin, "txt_acce_cost", "");
    if (goldMark) goldMark->setVisible(false);
    if (coolTime) coolTime->setText("00:00:00");
    const TrainButton button = trainButton(stateOf(*w));
    QXGlobalFunction::enabledButton(normTrain, button.enabled);
    setTip(button.tipKey.empty() ? "" : QXCoreServices::localMessage(button.tipKey));
    return;
  }
  // Set before currentText is read below, so the first text shown already follows this format.
  w->countDownTimer->setFormat("hh:mm:ss");
  if (coolTime) {
    w->countDownTimer->setShowObject(std::static_pointer_cast<TextBox>(coolTime->shared_from_this()));
    coolTime->setText(w->countDownTimer->currentText());
  }
  // A warrior in training cannot be started again, so the train button goes off and the accelerate
  // button takes its place, with its price and gold mark.
  QXGlobalFunction::enabledButton(normTrain, false);
  if (goldMark) goldMark->setVisible(true);
  QXGlobalFunction::enabledButton(accelerate, true);
  SkinParts::setText(*skin, "txt_acce_cost", std::to_string(accelerationPrice(*w)));
  setTip(QXCoreServices::localMessage("trainingInthecountdownto"));
}

// The countdown is detached before curWarriorInfo_ is dropped, because detachCountDown reaches the
// timer through that pointer. Both buttons end up disabled, and their handlers check for a warrior
// as well.
void QXWarriorTrainSubPanel::clearTrainView() {
  detachCountDown();
  curWarriorInfo_.reset();
  const auto& skin = mainClip();
  if (!skin) return;
  Group* info = trainCard(*skin);
  if (info)
    if (auto* quality = dynamic_cast<Clip*>(info->childByName("mc_quality_bg"))) quality->stop();
  if (Group* board = info ? group(*info, "mc_time_board") : nullptr) board->setVisible(false);
  SkinParts::setText(*skin, "txt_train_exp", QXCoreServices::localMessage("gainExperienceZero"));
  // Both price panels are set to 0, so the one shown after a later change of type holds no old
  // price.
  for (bool gold : {false, true})
    if (Group* panel = pricePanel(*skin, gold)) SkinParts::setText(*panel, "txt_train_cost", "0");
  if (TextBox* name = field(*skin, "txt_warrior_name_1")) name->setHtmlText("<b>----</b>");
  if (Group* holder = info ? group(*info, "loader_head") : nullptr) WarriorCard::clearFigure(*holder);
  SkinParts::setText(*skin, "txt_warrior_lvl", "LVL: 0");
  setTip("");
  SkinParts::setText(*skin, "txt_acce_cost", "");
  if (TextBox* coolTime = field(*skin, "txt_cool_time")) coolTime->setText("00:00:00");
  if (Node* goldMark = skin->childByName("mc_gold_mark")) goldMark->setVisible(false);
  WarriorCard::drawProgress(group(*skin, "mc_progress"), 0, 0);
  QXGlobalFunction::enabledButton(skin->childByName("btn_norm_train"), false);
  QXGlobalFunction::enabledButton(skin->childByName("btn_accelerate"), false);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior training card cleared");
}

// ---- input

void QXWarriorTrainSubPanel::chooseType(std::int32_t type) {
  // Stores the type and marks its clip, but leaves the price and the button as they were; the
  // caller has to run calculateTrainProfit or fill the card afterwards. The two gold types share
  // one price panel.
  selectedType_ = type;
  const auto& skin = mainClip();
  if (!skin) return;
  const bool gold = type != SILVER_TRAIN;
  if (Group* panel = pricePanel(*skin, gold)) panel->setVisible(true);
  if (Group* panel = pricePanel(*skin, !gold)) panel->setVisible(false);
  for (const auto& [name, value] : kTypeClips)
    if (auto* clip = dynamic_cast<Clip*>(skin->childByName(name)))
      clip->gotoAndStop(std::string_view(value == type ? "frame_selected" : "frame_unselected"));
}

// Finds the entry from the pressed button: the button's parent is the entry clip, and that clip's
// parent is the list. A button placed anywhere else is ignored.
void QXWarriorTrainSubPanel::pickListItem(Node& button) {
  auto* item = dynamic_cast<Clip*>(button.parent());
  auto* list = item ? dynamic_cast<Group*>(item->parent()) : nullptr;
  if (item == nullptr || list == nullptr || item->name().rfind(kTrainItemPrefix, 0) != 0) return;
  // The loop sets each entry clip to one of the two frames, so the mark of the earlier choice goes
  // away without being remembered.
  for (std::size_t i = 0; i < list->numChildren(); ++i)
    if (auto* other = dynamic_cast<Clip*>(list->childAt(i)); other && other->name().rfind(kTrainItemPrefix, 0) == 0)
      other->gotoAndStop(std::string_view(other == item ? "frame_down" : "frame_up"));
  const std::string& name = item->name();
  // Starts one past the last valid index, because from_chars leaves the value unchanged when it
  // finds no number; such a name then picks nobody. The same test covers empty entries: with 3
  // warriors, "mc_list_item_5" gives 5 and the card stays as it is.
  std::size_t index = warriorTrainList_.size();
  std::from_chars(name.data() + kTrainItemPrefix.size(), name.data() + name.size(), index);
  if (index < warriorTrainList_.size()) setTrainWarriorData(warriorTrainList_[index]);
}

// Any message from the rule refuses the purchase and is shown instead. Otherwise the request is
// sent after the gold step, and the slot number on the page changes only when the slot update
// arrives on the bus.
void QXWarriorTrainSubPanel::addTrainSoltNum() {
  const std::string_view message = addSlotMessage(defaultCanTrainNum_, account_ ? account_->vipLvl() : 0);
  if (!message.empty()) {
    QXScrollMessage::warn(QXCoreServices::localMessage(message));
    return;
  }
  QXWarriorInfoProxy* proxy = proxy_;
  QXGoldCommonUtil::consumeGold(trainFormulaInt("warrior_train_gold"),
                                QXGlobalFunction::goldConsumTips(GoldConsumptionType::ADD_TRAIN_SLOT_COUNT), [proxy] {
                                  if (proxy) proxy->sendAddTrainSlotInfo();
                                });
}

void QXWarriorTrainSubPanel::refreshPotential(std::int32_t type) {
  potentialType_ = type;
  // For the warrior on the card; with none shown there is nothing to refresh.
  if (!curWarriorInfo_) return;
  // The id is copied now, so the refresh goes to the warrior shown at the press even if the card
  // changes before the gold step is done.
  const std::int32_t id = curWarriorInfo_->userWarriorID();
  QXWarriorInfoProxy* proxy = proxy_;
  QXGoldCommonUtil::consumeGold(trainFormulaInt("potential_refresh_gold"),
                                QXGlobalFunction::goldConsumTips(GoldConsumptionType::REFRESH_POTENTIAL),
                                [proxy, id, type] {
                                  if (proxy) proxy->refreshWarriorPotential(id, type);
                                });
}

void QXWarriorTrainSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  Node* target = event.target();
  // The three type clips each hold a button named "btn_0", so the type is read from the name of
  // the button's parent.
  if (name == "btn_0" && target != nullptr && target->parent() != nullptr) {
    const std::string& clip = target->parent()->name();
    for (const auto& [clipName, type] : kTypeClips) {
      if (clip != clipName) continue;
      chooseType(type);
      calculateTrainProfit();
      // Set after calculateTrainProfit, which writes a tip of its own; the hint of the chosen type
      // is the one that stays.
      setTip(type == GOLD_TRAIN ? "" : QXCoreServices::localMessage(hintOf(type)));
    }
  } else if (name == "btn_train_warrior" && target != nullptr) {
    pickListItem(*target);
  } else if (name == "btn_norm_train" && curWarriorInfo_ && proxy_) {
    const std::int32_t id = curWarriorInfo_->userWarriorID();
    const std::int32_t type = selectedType_;
    QXWarriorInfoProxy* proxy = proxy_;
    // Silver training is requested at once, while the gold types pass through consumeGold first.
    // The card is not touched here; it follows in onTrained when the answer comes.
    if (type == SILVER_TRAIN) {
      proxy->trainWarrior(id, type);
      return;
    }
    QXGoldCommonUtil::consumeGold(goldPrice(),
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::GOLD_TRAIN_WARRIOR,
                                                                   type == GOLD_TRAIN ? "24" : "8"),
                                  [proxy, id, type] {
                                    if (proxy) proxy->trainWarrior(id, type);
                                  });
  } else if (name == "btn_accelerate" && curWarriorInfo_ && proxy_ && account_) {
    const std::int32_t id = curWarriorInfo_->userWarriorID();
    QXWarriorInfoProxy* proxy = proxy_;
    QXGoldCommonUtil::consumeGold(accelerationPrice(*curWarriorInfo_),
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::ACCE_COOLTIME), [proxy, id] {
                                    if (proxy) proxy->accelerateTrainWarrior(id);
                                  });
  } else if (name == "btn_add_train") {
    addTrainSoltNum();
  } else {
    for (std::size_t i = 0; i < kPotentialButtons.size(); ++i)
      if (name == kPotentialButtons[i]) refreshPotential(static_cast<std::int32_t>(i) + 1);
  }
}

void QXWarriorTrainSubPanel::onMouseOver(Event& event) {
  if (!curWarriorInfo_) return;
  // The template may be null: the level tip then has an empty name before the colon, and the
  // preference tip is not shown.
  const auto row = curWarriorInfo_->getTemplate();
  const std::string_view target = targetName(event);
  if (target == "btn_accelerate")
    QXToolTipManager::show(QXToolTipManager::Lines{QXCoreServices::localMessage("speedTrainingCostOfGold")});
  else if (target == "txt_warrior_lvl")
    QXToolTipManager::show(QXToolTipManager::Lines{
        (row ? row->name.value_or("") : "") + ":" + std::to_string(curWarriorInfo_->lvl()) +
            QXCoreServices::localMessage("howManylevels"),
        QXCoreServices::localMessage("canBeTrainedToAscend")});
  else if (target == "txt_value")
    QXToolTipManager::show(QXToolTipManager::Lines{QXCoreServices::localMessage("expUpgrade")});
  else if (target == "mc_pre_mask" && row)
    if (const auto preference = tables::lookup(&QXTemplateDataManager::warriorPreferLoader, row->need_preference_id))
      QXToolTipManager::showRecruitPreferenceTip(*preference);
}

void QXWarriorTrainSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

void QXWarriorTrainSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The timers live on with their warriors, so each is released from the page's text boxes before
  // the pointers below are dropped.
  for (const auto& w : warriorTrainList_) {
    if (w->countDownTimer) w->countDownTimer->setShowObject(nullptr);
    if (w->festTimer) w->festTimer->setShowObject(nullptr);
  }
  // The warrior on the card is handled separately, as the list may have been replaced since it was
  // chosen and need not contain it.
  if (curWarriorInfo_ && curWarriorInfo_->festTimer) curWarriorInfo_->festTimer->setShowObject(nullptr);
  if (mainClip())
    if (Group* info = trainCard(*mainClip()))
      if (Group* holder = group(*info, "loader_head")) WarriorCard::clearFigure(*holder);
  warriorTrainList_.clear();
  curWarriorInfo_.reset();
  lastWarriorInfo_.reset();
}
