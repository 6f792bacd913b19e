/*
 * Runs the recruiting page around three things: a paged list of warriors not yet ready, a strip of
 * battle slots and a card for one current warrior. Picking a list entry, turning a page or
 * pressing a filled slot ends in setRecruitWarriorData, which draws the card and decides which
 * button it offers. Buttons send requests through proxy_, and the answers come back over bus_ to
 * the on... handlers, which change the lists and redraw. recruitWarriorList_ is the shared state:
 * slots_ holds indices into it and its size decides what may be hired or rested. It must therefore
 * be changed first, and the card and the slots drawn afterwards.
 */
#include "features/warriors/screens/QXWarriorRecruitSubPanel.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/PictureBox.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/QXWarriorInfoProxy.h"
#include "features/warriors/screens/QXCommonTileList.h"
#include "features/warriors/screens/WarriorCard.h"
#include "features/warriors/screens/WarriorKeys.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXToolTipManager.h"
#include "ui/QXUiFunction.h"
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

// Serve as keys by address, paired with the panel pointer; their values do not matter. They have
// to stay separate objects, because two registrations sharing one address would share one key.
const char kRecruitHire = 0, kRecruitFire = 0, kRecruitGift = 0, kRecruitSlot = 0, kFest = 0, kName = 0;
constexpr std::string_view kRecruitSlotPrefix = "mc_list_item_";

Group* card(const Group& skin) { return group(skin, "mc_warrior_info0"); }

// The skin decides how many slots there are, so battleSlots has to cope with any number.
int slotCount(const Group& strip) { return QXUiFunction::countNamed(strip, kRecruitSlotPrefix); }

}  // namespace

// Works in two passes: first it gives the ready warriors the leading slots and marks the rest
// open, then it overwrites the slots from bought + base onward as buyable or locked. With 8 slots,
// 2 ready, none bought and a base of 3, slots 0 and 1 hold warriors, 2 is open, 3 and 4 can be
// bought, and 5 to 7 show lock5, lock10 and lock20.
std::vector<QXWarriorRecruitSubPanel::Slot> QXWarriorRecruitSubPanel::battleSlots(int slots, std::size_t ready,
                                                                                 int bought, int base) {
  std::vector<Slot> out(static_cast<std::size_t>(std::max(0, slots)));
  for (std::size_t i = 0; i < out.size(); ++i) {
    // An index into the ready list, not a warrior, so it holds only until that list changes.
    if (i < ready) out[i].warrior = i;
    else out[i].data = ALREADY_OPEN;
  }
  const int open = bought + base;
  // Bought and base slots already cover the strip, so nothing is left to lock.
  if (slots - open <= 0) return out;
  int costGold = 0, locks = 0;
  for (int i = std::max(0, open); i < slots; ++i) {
    Slot& slot = out[static_cast<std::size_t>(i)];
    // A ready warrior beyond the open slots is dropped from the strip: with 4 ready and 3 open,
    // slot 3 loses its warrior.
    slot.warrior.reset();
    slot.data = LOCK;
    // Two slots are on offer while none is bought, one after the first purchase and none after the
    // second.
    if ((bought == 0 && costGold < 2) || (bought == 1 && costGold == 0)) {
      slot.icon = "costGold";
      slot.data = BUY_SOLT;
      ++costGold;
    } else if (base == 3 && locks < 3) {
      // The lock pictures run in order from the first slot not on offer, and the locks tests keep
      // the index inside the array. A base of 4 starts at lock10, a base of 5 shows lock20
      // throughout, and what remains gets lock5.
      slot.icon = std::array{"lock5", "lock10", "lock20"}[static_cast<std::size_t>(locks++)];
    } else if (base == 4 && locks < 2) {
      slot.icon = std::array{"lock10", "lock20"}[static_cast<std::size_t>(locks++)];
    } else if (base == 5) {
      slot.icon = "lock20";
    } else {
      slot.icon = "lock5";
    }
  }
  return out;
}

// Chooses the card's button, whether it can be pressed, and the message key that explains a
// refusal. The first matching test wins, so a full team is reported before a level that is too
// low.
QXWarriorRecruitSubPanel::Action QXWarriorRecruitSubPanel::actionFor(std::int32_t recordState, bool inTraining,
                                                                     std::size_t readyCount, std::int32_t needLevel,
                                                                     std::int32_t manorLvl) {
  if (recordState == QXWarriorInfo::RECRUIT) {
    if (inTraining) return {STATE_FIRE, false, "theWarriorsInTraining"};
    // The last ready warrior cannot be rested, so the team never becomes empty through this
    // button.
    if (readyCount == 1) return {STATE_FIRE, false, "oneWarrior"};
    return {STATE_FIRE, true, ""};
  }
  if (recordState == QXWarriorInfo::CAN_RECRUIT) {
    if (readyCount == MAX_READY) return {STATE_RECRUIT, false, "yourMightymenalreadyenough"};
    // An equal level is enough: needing 10 at manor level 10 passes, at level 9 it does not.
    if (needLevel > manorLvl) return {STATE_RECRUIT, false, "yourLevelIsNotEnough"};
    return {STATE_RECRUIT, true, ""};
  }
  // Any other record state can be neither hired nor rested; setAction then hides both buttons.
  return {STATE_SENDGIFT, false, ""};
}

QXWarriorRecruitSubPanel::QXWarriorRecruitSubPanel() = default;
QXWarriorRecruitSubPanel::~QXWarriorRecruitSubPanel() = default;

void QXWarriorRecruitSubPanel::registerCallBacks() {
  WarriorKeys::listen(bus_, QXWarriorInfoProxy::RECRUIT_WARRIOR_COMPLETE, this, &kRecruitHire, &QXWarriorRecruitSubPanel::onRecruited);
  WarriorKeys::listen(bus_, QXWarriorInfoProxy::FIRE_WARRIOR_COMPLETE, this, &kRecruitFire, &QXWarriorRecruitSubPanel::onFired);
  WarriorKeys::listen(bus_, QXWarriorInfoProxy::SEND_GIFT_COMPLETE, this, &kRecruitGift, &QXWarriorRecruitSubPanel::onGift);
  WarriorKeys::listen(bus_, QXWarriorInfo::FEST_TIMER_COMPLETE, this, &kFest, &QXWarriorRecruitSubPanel::onFestivalEnd);
  WarriorKeys::listen(bus_, QXGlobaldef::UPDATE_WARRIOR_NAME, this, &kName, &QXWarriorRecruitSubPanel::onRenamed);
  // Registered directly because the handler needs no warrior; it redraws the strip, reading the
  // number of bought slots from the account again.
  bus_.registerFunction(std::string(QXWarriorInfoProxy::BUY_WARRIOR_SOLT), QXFunctionId{this, &kRecruitSlot},
                        [this](const QXFunctionArgs&) { updateBattleWarriorList(); });
}

void QXWarriorRecruitSubPanel::removeCallBacks() { bus_.close(); }

void QXWarriorRecruitSubPanel::initializeView() {
  const ManorScreenServices& services = ManorScreenServices::current();
  warriors_ = services.warriors;
  account_ = services.account;
  proxy_ = QXWarriorInfoProxy::current();
  const auto& skin = mainClip();
  if (skin && warriors_ != nullptr) {
    // The figure stands on the holder's bottom centre, measured before anything empties it.
    if (Group* info = card(*skin))
      if (Group* holder = group(*info, "loader_head")) figureFoot_ = WarriorCard::footOf(*holder);
    // The panel's working list from here on: onRecruited and onFired edit it themselves instead of
    // fetching it again.
    recruitWarriorList_ = warriors_->getRecruitList();
    if (Node* property = skin->childByName("mc_property")) SkinParts::quiet(property);
    if (auto* list = group(*skin, "mc_all_list")) {
      allWarriorList_ = std::make_unique<QXCommonTileList>(
          std::static_pointer_cast<Group>(list->shared_from_this()), warriors_,
          [this](const Value& entry) {
            // Picking the warrior already on the card does nothing, which spares a redraw of its
            // figure.
            if (auto w = warriorOfEntry(entry); w && w != curWarriorInfo_) setRecruitWarriorData(w);
          },
          [this] { showFirstOfPage(); });
      allWarriorList_->sortOn({"warriorTempId"}, QXTileList::NUMERIC | QXTileList::DESCENDING);
      auto data = std::make_shared<QXTileList::Entries>();
      for (const auto& w : warriors_->getFullImpNotReadyWarriors()) data->push_back(entryOf(*w));
      allWarriorList_->setData(data);
    }
    updateBattleWarriorList();
    // The card starts on the first list entry, else on the first ready warrior, else cleared.
    WarriorPtr first = allWarriorList_ ? warriorOfEntry(allWarriorList_->getItemData(0)) : nullptr;
    if (!first && !recruitWarriorList_.empty()) first = recruitWarriorList_.front();
    if (first) setRecruitWarriorData(first);
    else clearRecruitView();
    updateBattleWarriorList();
    runtime::trace(runtime::LogLevel::Info,
                   "[ui]warrior roster ready " + std::to_string(recruitWarriorList_.size()) + " list " +
                       std::to_string(allWarriorList_ && allWarriorList_->data() ? allWarriorList_->data()->size() : 0));
  }
  QXSubPanel::initializeView();
}

// Keeps one entry per user warrior id in entries_, so adding, finding, updating and removing a
// warrior in the list all work with the entry first made for it. closeComponent empties the store.
Value QXWarriorRecruitSubPanel::entryOf(const QXWarriorInfo& warrior) {
  for (const Value& entry : entries_)
    if (QXCommonTileList::userWarriorIdOf(entry) == warrior.userWarriorID()) return entry;
  entries_.push_back(QXCommonTileList::warriorEntry(warrior));
  return entries_.back();
}

WarriorPtr QXWarriorRecruitSubPanel::warriorOfEntry(const Value& entry) const {
  // Without a warrior manager, or for a value that is not an object, the result is null, which
  // callers take as no warrior.
  if (warriors_ == nullptr || !entry.isObject()) return nullptr;
  return warriors_->getItemByUserWarriorId(QXCommonTileList::userWarriorIdOf(entry));
}

// ---- the battle slots

void QXWarriorRecruitSubPanel::updateBattleWarriorList() {
  const auto& skin = mainClip();
  Group* strip = skin ? group(*skin, "mc_battle_warrior_list") : nullptr;
  if (strip == nullptr || account_ == nullptr) return;
  // The number of slots that come with the manor level; bought ones are added in battleSlots.
  const int base = QXFormulaUtil::runFormulaInt("warrior_battle_num", {{"manor_lv", account_->manorLvl}});
  // Rebuilt as a whole, since its warrior indices refer to recruitWarriorList_ as it is now. Call
  // this method after each change to that list, or a press on a slot could pick the wrong warrior.
  slots_ = battleSlots(slotCount(*strip), recruitWarriorList_.size(), account_->addRecruitNum, base);
  std::string shown;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    auto* item = dynamic_cast<Clip*>(strip->childByName(std::string(kRecruitSlotPrefix) + std::to_string(i)));
    if (item == nullptr) continue;
    const Slot& slot = slots_[i];
    Group* head = group(*item, "loader_warrior_head");
    TextBox* level = field(*item, "txt_lvl_field");
    // The slot's button takes the press, whatever the slot shows.
    SkinParts::quiet(head);
    SkinParts::quiet(level);
    if (slot.warrior) {
      const QXWarriorInfo& w = *recruitWarriorList_[*slot.warrior];
      if (head) BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                            std::to_string(w.getAssetsID())));
      if (level) level->setHtmlText("<b>Lv" + std::to_string(w.lvl()) + "</b>");
      shown += std::to_string(w.userWarriorID()) + " ";
      continue;
    }
    // From here the slot has no warrior, so a level left by an earlier one is wiped. An open slot
    // has no icon and gets an empty holder; buyable and locked ones load their icon as a picture.
    if (level) level->setText("");
    // Emptied, the holder keeps its size for the next picture.
    if (head && slot.icon.empty()) PictureBox::prepare(*head);
    if (head && !slot.icon.empty())
      BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID, slot.icon));
    shown += slot.data + " ";
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]battle slots " + shown);
}

// The button sits inside the slot's clip and the clip inside the strip, so both are found by going
// up from the button. A press shows the warrior, offers a purchase or, on an open or locked slot,
// only moves the highlight.
void QXWarriorRecruitSubPanel::clickSlot(Node& button) {
  auto* item = dynamic_cast<Clip*>(button.parent());
  Group* strip = item ? dynamic_cast<Group*>(item->parent()) : nullptr;
  if (item == nullptr || strip == nullptr || item->name().rfind(kRecruitSlotPrefix, 0) != 0) return;
  const std::string& name = item->name();
  // Starts out of range: if no number can be read from the name, from_chars leaves it untouched
  // and the test below fails.
  std::size_t index = slots_.size();
  std::from_chars(name.data() + kRecruitSlotPrefix.size(), name.data() + name.size(), index);
  if (index < slots_.size()) {
    const Slot& slot = slots_[index];
    if (slot.warrior) {
      setRecruitWarriorData(recruitWarriorList_[*slot.warrior]);
    } else if (slot.data == BUY_SOLT && account_ != nullptr) {
      // The price depends on how many slots have been bought so far, so it is worked out at each
      // press.
      const std::int32_t price =
          QXFormulaUtil::runFormulaInt("warrior_battle_gold_num", {{"num", account_->addRecruitNum}});
      // Copied so that the callback holds the proxy and not the panel, which may be closed before
      // the purchase is confirmed.
      QXWarriorInfoProxy* proxy = proxy_;
      QXGoldCommonUtil::consumeGold(price, QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_WARRIOR_SOLT),
                                    [proxy] {
                                      if (proxy) proxy->buyWarriorSolt();
                                    });
    }
  }
  // Exactly the pressed slot gets frame_down; its siblings go back to frame_up, including one
  // pressed earlier.
  for (std::size_t i = 0; i < strip->numChildren(); ++i)
    if (auto* other = dynamic_cast<Clip*>(strip->childAt(i)); other && other->name().rfind(kRecruitSlotPrefix, 0) == 0)
      other->gotoAndStop(std::string_view(other == item ? "frame_down" : "frame_up"));
}

// ---- the card

void QXWarriorRecruitSubPanel::setRecruitWarriorData(const WarriorPtr& warrior) {
  // A null warrior clears the card. With no skin or no template row the method returns early, and
  // both the card and curWarriorInfo_ stay as they were.
  const auto& skin = mainClip();
  if (!warrior) {
    clearRecruitView();
    return;
  }
  const auto row = warrior->getTemplate();
  if (!skin || !row) return;
  if (Group* info = card(*skin))
    if (auto* quality = dynamic_cast<Clip*>(info->childByName("mc_quality_bg")))
      quality->gotoAndStop(std::string_view("frame_" + row->qualityString()));
  setWarriorName(*warrior);
  setWarriorBodyAnimation(*warrior);
  if (TextBox* level = field(*skin, "txt_warrior_lvl")) level->setText(std::to_string(warrior->lvl()));
  if (auto* property = dynamic_cast<Clip*>(skin->childByName("mc_property")))
    property->gotoAndStop(std::string_view("frame_" + std::to_string(row->property)));
  setProgressValue(warrior->impression(), row->impression_threshold);
  // Wiped first, because the text is written again below only when the action carries a tip key.
  if (TextBox* tip = field(*skin, "txt_btntip")) tip->setText("");
  SkinParts::setBoldHtml(*skin, "txt_attack", std::to_string(warrior->appAttack()));
  SkinParts::setBoldHtml(*skin, "txt_skill", std::to_string(warrior->appSkill()));
  SkinParts::setBoldHtml(*skin, "txt_defense", std::to_string(warrior->appDefense()));
  SkinParts::setBoldHtml(*skin, "txt_hp", std::to_string(warrior->appHp()));
  SkinParts::setBoldHtml(*skin, "txt_speed", runtime::numberToText(warrior->appAttackSpeed()));
  SkinParts::setBoldHtml(*skin, "txt_range", std::to_string(warrior->appAttackRange()));
  const auto skill = tables::lookup(&QXTemplateDataManager::warriorSkillLoader, row->skill_id);
  SkinParts::setBoldHtml(*skin, "txt_skill_desc", QXGlobalFunction::escapeHtml(skill ? skill->description.value_or("") : ""));

  if (Group* info = card(*skin)) {
    if (auto* board = group(*info, "mc_time_board")) {
      // The time board is for festival warriors still below full impression: at 40 of 100 it
      // shows, at 100 it is hidden.
      const bool festival = row->type == QXWarriorTemplate::FEST_WARRIOR && warrior->impression() < row->impression_threshold;
      board->setVisible(festival);
      // The timer is handed the text box to write to; closeComponent takes it away again.
      if (festival && warrior->festTimer)
        if (auto* time = field(*board, "txt_time"))
          warrior->festTimer->setShowObject(std::static_pointer_cast<TextBox>(time->shared_from_this()));
    }
  }
  // A timer with nothing left to run does not count as training.
  const bool inTraining = warrior->countDownTimer && warrior->countDownTimer->interval() > 0;
  // Uses the current size of recruitWarriorList_, so callers that hire or rest must edit the list
  // first. Without an account the manor level counts as 0, which refuses any warrior needing more.
  const Action action =
      actionFor(warrior->state(), inTraining, recruitWarriorList_.size(), row->need_level, account_ ? account_->manorLvl : 0);
  setAction(action);
  if (!action.tipKey.empty()) {
    std::string tip = QXCoreServices::localMessage(action.tipKey);
    if (action.tipKey == "yourLevelIsNotEnough") {
      // This message alone has a placeholder, filled with the level the warrior needs.
      const std::vector<std::string> level{std::to_string(row->need_level)};
      tip = QXGlobalFunction::replaceParameters(tip, level);
    }
    SkinParts::setBoldHtml(*skin, "txt_btntip", tip);
  }
  // Set once the card is drawn; the ready, rest and rename buttons and the hover tips act on this
  // warrior.
  curWarriorInfo_ = warrior;
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior card " + std::to_string(warrior->userWarriorID()) + " " +
                                              warrior->warriorName().value_or(row->name.value_or("")) + " " +
                                              std::string(curState_) + " attack " + std::to_string(warrior->appAttack()));
}

// Needs a skin, which setRecruitWarriorData has checked before calling. At most one of the two
// buttons is visible, and only that one has its enabled look set.
void QXWarriorRecruitSubPanel::setAction(const Action& action) {
  curState_ = action.state;
  const auto& skin = mainClip();
  auto* ready = dynamic_cast<Clip*>(skin->childByName("mc_ready"));
  auto* rest = dynamic_cast<Clip*>(skin->childByName("mc_rest"));
  if (ready) ready->setVisible(action.state == STATE_RECRUIT);
  if (rest) rest->setVisible(action.state == STATE_FIRE);
  if (action.state == STATE_RECRUIT) QXGlobalFunction::enableMCButton(ready, action.enabled);
  if (action.state == STATE_FIRE) QXGlobalFunction::enableMCButton(rest, action.enabled);
}

void QXWarriorRecruitSubPanel::setWarriorName(const QXWarriorInfo& warrior) {
  if (mainClip()) SkinParts::setBoldHtml(*mainClip(), "txt_warrior_name_0", WarriorCard::nameHtml(warrior));
}

// Reaches the holder through the card clip and does nothing if skin, card or holder is missing, so
// closeComponent can call it in any state.
void QXWarriorRecruitSubPanel::clearFigure() {
  Group* info = mainClip() ? card(*mainClip()) : nullptr;
  if (Group* holder = info ? group(*info, "loader_head") : nullptr) WarriorCard::clearFigure(*holder);
}

// figureFoot_ was measured in initializeView, before a figure was ever drawn into the holder.
void QXWarriorRecruitSubPanel::setWarriorBodyAnimation(const QXWarriorInfo& warrior) {
  Group* info = mainClip() ? card(*mainClip()) : nullptr;
  if (Group* holder = info ? group(*info, "loader_head") : nullptr) WarriorCard::showFigure(*holder, figureFoot_, warrior);
}

void QXWarriorRecruitSubPanel::setProgressValue(std::int32_t value, std::int32_t maximum) {
  WarriorCard::drawProgress(mainClip() ? group(*mainClip(), "mc_progress") : nullptr, value, maximum);
}

void QXWarriorRecruitSubPanel::clearRecruitView() {
  // Dropped before the skin test, so even without a skin the buttons and tips no longer act on the
  // former warrior.
  curWarriorInfo_.reset();
  const auto& skin = mainClip();
  if (!skin) return;
  SkinParts::setBoldHtml(*skin, "txt_warrior_name_0", "----");
  clearFigure();
  if (Group* info = card(*skin))
    if (auto* quality = dynamic_cast<Clip*>(info->childByName("mc_quality_bg"))) quality->stop();
  if (TextBox* level = field(*skin, "txt_warrior_lvl")) level->setText("LVL: 0");
  setProgressValue(0, 0);
  if (TextBox* tip = field(*skin, "txt_btntip")) tip->setText("");
  // Both are disabled whichever is visible, since setAction is not called for a cleared card.
  QXGlobalFunction::enableMCButton(dynamic_cast<Clip*>(skin->childByName("mc_ready")), false);
  QXGlobalFunction::enableMCButton(dynamic_cast<Clip*>(skin->childByName("mc_rest")), false);
  // Nothing to rename on a cleared card.
  if (auto* rename = skin->childByName("btn_rename")) rename->setMouseEnabled(false);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior card cleared");
}

// Runs when the list reports a page change and after a festival warrior is removed; a page with no
// usable entry clears the card.
void QXWarriorRecruitSubPanel::showFirstOfPage() {
  const auto page = allWarriorList_ ? allWarriorList_->curPageData() : QXTileList::Entries{};
  WarriorPtr first = page.empty() ? nullptr : warriorOfEntry(page.front());
  if (first) setRecruitWarriorData(first);
  else clearRecruitView();
}

// ---- answers

void QXWarriorRecruitSubPanel::onRecruited(const WarriorPtr& warrior) {
  if (allWarriorList_) {
    allWarriorList_->removeItem(entryOf(*warrior));
    allWarriorList_->clearList();
  }
  // Appended before the card is drawn, because actionFor looks at the size. The first warrior
  // hired makes it 1, so the card offers rest but disabled, with the tip "oneWarrior".
  recruitWarriorList_.push_back(warrior);
  setRecruitWarriorData(warrior);
  updateBattleWarriorList();
}

void QXWarriorRecruitSubPanel::onFired(const WarriorPtr& warrior) {
  if (allWarriorList_) {
    const Value entry = entryOf(*warrior);
    // Added first, since its page can be looked up only once it is in the list; then that page is
    // opened and the entry marked as pressed.
    allWarriorList_->addItem(entry);
    allWarriorList_->gotoPage(allWarriorList_->pageOfData(entry));
    allWarriorList_->downItem(entry);
  }
  const std::int32_t tempId = warrior->warriorTempId();
  // Removed before the card is drawn. Otherwise resting one of MAX_READY warriors would still
  // count a full team and refuse to take it back. The match is on warriorTempId, so it does not
  // depend on being given the same object.
  std::erase_if(recruitWarriorList_, [tempId](const WarriorPtr& w) { return w->warriorTempId() == tempId; });
  setRecruitWarriorData(warrior);
  updateBattleWarriorList();
}

void QXWarriorRecruitSubPanel::onGift(const WarriorPtr& warrior) {
  setRecruitWarriorData(warrior);
  // The card moves to the warrior in any case; the list is touched only if it holds the entry,
  // which a ready warrior's need not be.
  if (allWarriorList_ && allWarriorList_->indexOfData(entryOf(*warrior)) >= 0) allWarriorList_->updateItem(entryOf(*warrior));
}

void QXWarriorRecruitSubPanel::onFestivalEnd(const WarriorPtr& warrior) {
  const auto row = warrior->getTemplate();
  // Acts just for the warrior on the card, and only if it is not ready and its impression fell
  // short: 80 of 100 is removed from the list, 100 of 100 stays.
  if (warrior != curWarriorInfo_ || warrior->isReady() || !row || warrior->impression() >= row->impression_threshold)
    return;
  if (allWarriorList_) allWarriorList_->removeItem(entryOf(*warrior));
  showFirstOfPage();
}

void QXWarriorRecruitSubPanel::onRenamed(const WarriorPtr& warrior) {
  // Only the name is rewritten, so the figure and the values on the card are left alone.
  setWarriorName(*warrior);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior card name " + warrior->warriorName().value_or(""));
}

// ---- input

void QXWarriorRecruitSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  // Ends a click on a slot's own clip, such as "mc_list_item_3". Slots respond through the
  // btn_current_warrior inside them.
  if (name.rfind(kRecruitSlotPrefix, 0) == 0 && name.size() == kRecruitSlotPrefix.size() + 1) return;
  if (name == "btn_more") {
    HudMenu::openScreen(ComponentType::COMPONENT_WARRIOR_NEW, "WarriorComponent");
  } else if (name == "btn_ready" && curWarriorInfo_ && proxy_) {
    proxy_->recruitWarrior(curWarriorInfo_->userWarriorID());
  } else if (name == "btn_rest" && curWarriorInfo_ && proxy_) {
    // The id is taken now because the answer comes later, when the card may show another warrior.
    // The callback holds no panel pointer either.
    const std::int32_t id = curWarriorInfo_->userWarriorID();
    QXWarriorInfoProxy* proxy = proxy_;
    QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXCoreServices::localMessage("warriorsRest"),
                           QXCoreServices::localMessage("warriorsHaveArest"), [proxy, id](int code) {
                             if (code == QXAlert::YES && proxy) proxy->fireWarrior(id);
                           });
  } else if (name == "btn_current_warrior" && event.target() != nullptr) {
    clickSlot(*event.target());
  } else if (name == "btn_rename" && curWarriorInfo_) {
    HudMenu::openScreen(ComponentType::COMPONENT_WARRIOR_RENAME, "QXModifyWarriorNameComponent",
                        Value::array({Value(curWarriorInfo_->userWarriorID())}));
  }
}

void QXWarriorRecruitSubPanel::onMouseOver(Event& event) {
  // Both tips name the current warrior, so a cleared card has none.
  if (!curWarriorInfo_) return;
  const auto row = curWarriorInfo_->getTemplate();
  const std::string name = row ? row->name.value_or("") : "";
  const std::string_view target = targetName(event);
  if (target == "txt_warrior_lvl")
    QXToolTipManager::show(QXToolTipManager::Lines{
        name + ":" + std::to_string(curWarriorInfo_->lvl()) + QXCoreServices::localMessage("howManylevels"),
        QXCoreServices::localMessage("canBeTrainedToAscend")});
  else if (target == "txt_value")
    QXToolTipManager::show(QXToolTipManager::Lines{name + QXCoreServices::localMessage("withMyLikability"),
                                                   QXCoreServices::localMessage("achieveAfterMAXRecruitmen")});
}

void QXWarriorRecruitSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

void QXWarriorRecruitSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // Timers belong to the warrior objects, which can outlive this page, so they must let go of its
  // text boxes. This has to happen before the list is cleared below.
  for (const auto& w : recruitWarriorList_) {
    if (w->countDownTimer) w->countDownTimer->setShowObject(nullptr);
    if (w->festTimer) w->festTimer->setShowObject(nullptr);
  }
  // The warrior on the card may come from the paged list and so be missed by the loop above.
  if (curWarriorInfo_ && curWarriorInfo_->festTimer) curWarriorInfo_->festTimer->setShowObject(nullptr);
  clearFigure();
  allWarriorList_.reset();
  recruitWarriorList_.clear();
  entries_.clear();
}
