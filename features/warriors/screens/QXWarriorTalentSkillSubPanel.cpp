/*
 * Draws one warrior's talent racks and turns presses on them into requests to the talent manager.
 * Nothing is changed on the page when a request goes out: the answer arrives on the bus with a
 * warrior id, and the page reads the warrior's record again and redraws the parts the answer can
 * affect. Racks are counted from 0 in the skin and in skills_, but from 1 in the record and in the
 * requests. The cool-down timer belongs to the warrior's record and is only lent the page's text
 * box, so it has to be detached before warriorInfo_ changes or is dropped.
 */
#include "features/warriors/screens/QXWarriorTalentSkillSubPanel.h"

#include <charconv>

#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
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
#include "features/warriors/QXWarriorTalentSkillInfo.h"
#include "features/warriors/QXWarriorTalentSkillManager.h"
#include "features/warriors/screens/WarriorCard.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXVIPTemplate.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXPageController.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;
using Racks = QXWarriorTalentSkillInfo;
using WarriorPtr = std::shared_ptr<QXWarriorInfo>;

namespace {

// The addresses of these constants, not their values, tell the page's bus registrations apart in
// QXFunctionId, so each registration needs a constant of its own.
const char kTalentOpen = 0, kTalentLock = 0, kTalentUnlock = 0, kTalentRandom = 0, kCool = 0;
constexpr std::string_view kRackPrefix = "mc_chip_";

Clip* talentClipOf(const Group& parent, std::string_view name) { return dynamic_cast<Clip*>(parent.childByName(name)); }

Group* rackClip(const Group& skin, int index) { return group(skin, std::string(kRackPrefix) + std::to_string(index)); }

// The rack a press inside it belongs to, or -1.
int rackIndexOf(const Node* node) {
  // Climbs from the pressed node to the rack clip that holds it. The length test admits one
  // character after the prefix, so "mc_chip_2" gives 2, while "mc_chip_state", which has the same
  // prefix and lies inside a rack, is passed over and the climb goes on. A character that is no
  // digit leaves index at -1.
  for (; node != nullptr; node = node->parent()) {
    const std::string& name = node->name();
    if (name.size() == kRackPrefix.size() + 1 && name.rfind(kRackPrefix, 0) == 0) {
      int index = -1;
      std::from_chars(name.data() + kRackPrefix.size(), name.data() + name.size(), index);
      if (index >= 0 && index < QXWarriorTalentSkillSubPanel::RACK_COUNT) return index;
    }
  }
  return -1;
}

const Racks* racksOf(const WarriorPtr& w) { return w ? w->talentSkill.get() : nullptr; }

// A state that is neither normal nor locked counts as closed. drawRack relies on this fallback
// when it hides the icon and the level of a closed rack.
std::string_view frameOfState(std::string_view state) {
  if (state == Racks::TALENT_NORMAL) return "frame_open";
  if (state == Racks::TALENT_LOCKED) return "frame_lock";
  return "frame_closed";
}

}  // namespace

// ---- rules

QXWarriorTalentSkillSubPanel::Counts QXWarriorTalentSkillSubPanel::countRacks(const Racks& racks, int usable) {
  // Locked racks count as open too, so lockCount never exceeds openCount. Three usable racks that
  // are normal, locked and closed give openCount 2 and lockCount 1. Racks above the usable number
  // are not looked at, whatever their state in the record.
  Counts c;
  c.usable = std::min(usable, RACK_COUNT);
  for (int rack = 1; rack <= c.usable; ++rack) {
    const std::string_view state = racks.lockOf(rack);
    if (state == Racks::TALENT_NORMAL || state == Racks::TALENT_LOCKED) ++c.openCount;
    if (state == Racks::TALENT_LOCKED) ++c.lockCount;
  }
  return c;
}

int QXWarriorTalentSkillSubPanel::usableRacks(std::int32_t quality) {
  return QXFormulaUtil::runFormulaInt("warrior_talent_slot", {{"warrior_quality", quality}});
}

// A VIP level without a row in the table gives no locks, the same as no VIP status.
std::int32_t QXWarriorTalentSkillSubPanel::lockAllowance(bool isVip, std::int32_t vipLvl) {
  if (!isVip) return 0;
  const auto row = tables::lookup(&QXTemplateDataManager::vipLoader, vipLvl);
  return row ? row->talent_lock_count : 0;
}

// A locked rack keeps its button so that it can be unlocked again. With three usable racks and two
// of them locked, 2 < 2 fails and the third rack loses its button; after one unlock, 1 < 2 holds
// and the buttons return.
bool QXWarriorTalentSkillSubPanel::stateButtonShown(const Counts& c, std::string_view state) {
  return state == Racks::TALENT_LOCKED || c.lockCount < c.usable - 1;
}

QXWarriorTalentSkillSubPanel::QXWarriorTalentSkillSubPanel() = default;
QXWarriorTalentSkillSubPanel::~QXWarriorTalentSkillSubPanel() = default;

// ---- bus

void QXWarriorTalentSkillSubPanel::registerCallBacks() {
  // The handlers run only when the first argument is a 32-bit integer, the warrior id; an answer
  // without one is dropped silently.
  const auto on = [this](std::string_view key, const char* owner, auto handler) {
    bus_.registerFunction(std::string(key), QXFunctionId{this, owner}, [handler](const QXFunctionArgs& args) {
      if (args.holds<std::int32_t>(0)) handler(args.get<std::int32_t>(0));
    });
  };
  on(QXGlobaldef::OPEN_TALENT_RACK_COMPLETE, &kTalentOpen, [this](std::int32_t id) { onRackAnswer(id, false); });
  on(QXGlobaldef::LOCK_TALENT_COMPLETE, &kTalentLock, [this](std::int32_t id) { onRackAnswer(id, true); });
  on(QXGlobaldef::UNLOCK_TALENT_COMPLETE, &kTalentUnlock, [this](std::int32_t id) { onRackAnswer(id, true); });
  on(QXGlobaldef::RANDOM_TALENT_COMPLETE, &kTalentRandom, [this](std::int32_t id) { onReRolled(id); });
  // Any warrior's cool-down may end, also before the skin is in place.
  bus_.registerFunction(std::string(Racks::REFRESH_SKILL_CD_COMPLETE), QXFunctionId{this, &kCool},
                        [this](const QXFunctionArgs&) { drawCoolDown(); });
}

void QXWarriorTalentSkillSubPanel::removeCallBacks() { bus_.close(); }

// Guards the answer handlers: there must be a skin to draw on, and the answer must concern the
// warrior now on the page, since the player may have paged on after sending the request.
bool QXWarriorTalentSkillSubPanel::shown(std::int32_t userWarriorId) const {
  return mainClip() && warriorInfo_ && warriorInfo_->userWarriorID() == userWarriorId;
}

// The handler receives the warrior's id but no rack number, so the rack to redraw is the one
// remembered in currentTalentIndex_ when the button was pressed. Opening a rack passes lockPoints
// false because it uses up no lock. The state buttons of all racks follow, as one lock can change
// the buttons of the others.
void QXWarriorTalentSkillSubPanel::onRackAnswer(std::int32_t userWarriorId, bool lockPoints) {
  if (!shown(userWarriorId)) return;
  if (currentTalentIndex_ >= 0) drawRack(currentTalentIndex_);
  if (lockPoints) drawLockPoints();
  drawRefreshButton();
  drawStateButtons();
  drawCoolDown();
}

// Redraws all racks, since a re-roll is not tied to a single one. The lock points and the re-roll
// button stay as they are: they follow from the numbers of open and locked racks, not from the
// talents in them.
void QXWarriorTalentSkillSubPanel::onReRolled(std::int32_t userWarriorId) {
  if (!shown(userWarriorId)) return;
  drawRacks();
  drawStateButtons();
  drawCoolDown();
}

// ---- building

void QXWarriorTalentSkillSubPanel::initializeView() {
  QXSubPanel::initializeView();
  const ManorScreenServices& services = ManorScreenServices::current();
  warriors_ = services.warriors;
  account_ = services.account;
  skillManager_ = QXWarriorTalentSkillManager::current();
  // Calculated once per opening; drawCoolDown shows this number and reRoll charges the same one.
  refreshCost_ = QXFormulaUtil::runFormulaInt("talent_reflash_gold");
  const auto& skin = mainClip();
  if (!skin || warriors_ == nullptr || account_ == nullptr) return;
  // Read before the first showWarrior puts a figure into the holder, then reused for each figure
  // shown.
  if (Group* holder = group(*skin, "mc_head_anim")) figureFoot_ = WarriorCard::footOf(*holder);
  for (int i = 0; i < RACK_COUNT; ++i)
    if (Group* rack = rackClip(*skin, i))
      if (Group* chip = group(*rack, "mc_chip")) {
        SkinParts::quiet(chip->childByName("txt_skill_lvl"));
        SkinParts::quiet(chip->childByName("mc_loader"));
      }
  const auto list = warriors_->getFullImpressionWarriors();
  // The pager and the first warrior shown come from the same list, so the page opens on the
  // pager's first entry.
  if (Group* pager = group(*skin, "mc_warriorInfo")) warriorPage_ = WarriorCard::rosterPager(*pager, *warriors_, list);
  if (!list.empty()) showWarrior(list.front());
  else clearView();
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior talents ready " + std::to_string(list.size()));
}

// Makes the warrior current and redraws the whole page. A warrior without a template or a talent
// record is refused before anything changes, so the previous one stays on the page.
void QXWarriorTalentSkillSubPanel::showWarrior(const WarriorPtr& warrior) {
  const auto& skin = mainClip();
  const auto row = warrior ? warrior->getTemplate() : nullptr;
  if (!skin || !row || !warrior->talentSkill) return;
  // Has to come before the assignment: detachCoolDown finds the timer through warriorInfo_, and
  // afterwards the old warrior's timer would go on holding the text box.
  detachCoolDown();
  warriorInfo_ = warrior;
  if (TextBox* title = field(*skin, "txt_title")) title->setHtmlText(WarriorCard::nameHtml(*warrior));
  SkinParts::setText(*skin, "txt_warrior_lvl", std::to_string(warrior->lvl()));
  if (Group* holder = group(*skin, "mc_head_anim")) WarriorCard::showFigure(*holder, figureFoot_, *warrior);
  drawRacks();
  drawLockPoints();
  drawRefreshButton();
  drawStateButtons();
  drawCoolDown();
}

// Writes the empty values directly, because drawRack, drawStateButtons and drawCoolDown return
// early when there is no warrior. The timer is detached first, while warriorInfo_ still leads to
// it.
void QXWarriorTalentSkillSubPanel::clearView() {
  detachCoolDown();
  warriorInfo_.reset();
  skills_ = {};
  const auto& skin = mainClip();
  if (!skin) return;
  if (TextBox* title = field(*skin, "txt_title")) title->setHtmlText("----");
  SkinParts::setText(*skin, "txt_warrior_lvl", "0");
  if (Group* holder = group(*skin, "mc_head_anim")) WarriorCard::clearFigure(*holder);
  for (int i = 0; i < RACK_COUNT; ++i)
    if (Group* rack = rackClip(*skin, i)) rack->setVisible(false);
  // Without a warrior nothing can be locked, opened or re-rolled.
  lockPoint_ = 0;
  SkinParts::setText(*skin, "txt_lock_point", "0");
  QXGlobalFunction::enableMCButton(talentClipOf(*skin, "mc_refresh_skill"), false);
  if (Node* tip = skin->childByName("txt_lock_tip")) tip->setVisible(true);
  SkinParts::setText(*skin, "txt_gold_cost", "0");
  SkinParts::setText(*skin, "txt_cool_timer", "00:00:00");
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior talents cleared");
}

// Counted afresh from the record on each call, so no stored count can go stale after an answer.
// Without a warrior, record or template the counts are all 0, which also makes refreshOffered
// false.
QXWarriorTalentSkillSubPanel::Counts QXWarriorTalentSkillSubPanel::counts() const {
  const Racks* racks = racksOf(warriorInfo_);
  const auto row = warriorInfo_ ? warriorInfo_->getTemplate() : nullptr;
  if (racks == nullptr || !row) return {};
  return countRacks(*racks, usableRacks(row->quality.getValue()));
}

// ---- drawing

void QXWarriorTalentSkillSubPanel::drawRack(int index) {
  const auto& skin = mainClip();
  const Racks* racks = racksOf(warriorInfo_);
  Group* rack = skin ? rackClip(*skin, index) : nullptr;
  if (rack == nullptr || racks == nullptr) return;
  const std::string_view state = racks->lockOf(index + 1);
  const auto talent = racks->templateOf(index + 1);
  rack->setVisible(true);
  auto* chip = talentClipOf(*rack, "mc_chip");
  Group* loader = chip ? group(*chip, "mc_loader") : nullptr;
  TextBox* level = chip ? field(*chip, "txt_skill_lvl") : nullptr;
  skills_[static_cast<std::size_t>(index)] = talent;
  if (talent && level) level->setText(std::to_string(talent->level));
  if (loader)
    UIAssetLoader::load(*loader, talent ? QXGlobalFunction::getDirectoryVersion(QXGlobaldef::TALENT_ASSETS_ID,
                                                                                static_cast<double>(talent->assets_id),
                                                                                QXGlobaldef::ASSET_TYPE_GIF)
                                        : std::string());
  rack->setProperty("pos", index);
  rack->setProperty("state", std::string(state));
  const std::string_view frame = frameOfState(state);
  const bool open = state == Racks::TALENT_NORMAL;
  const bool closed = frame == "frame_closed";
  if (chip) {
    chip->gotoAndStop(frame);
    // The effect plays on a normal rack only; on a locked or closed one it is hidden.
    if (auto* effect = talentClipOf(*chip, "mc_show_effect")) {
      effect->setVisible(open);
      if (open) effect->gotoAndPlay(TALENT_EFFECT_FRAME);
    }
  }
  if (auto* stateClip = talentClipOf(*rack, "mc_chip_state")) stateClip->gotoAndStop(frame);
  if (loader) loader->setVisible(!closed);
  if (level) level->setVisible(!closed);
}

// Needs a current warrior, because the trace at the end reads it unchecked. Both callers see to
// that: showWarrior sets one first, and onReRolled passes through shown().
void QXWarriorTalentSkillSubPanel::drawRacks() {
  const auto& skin = mainClip();
  if (!skin) return;
  const Counts c = counts();
  std::string shown;
  for (int i = 0; i < RACK_COUNT; ++i) {
    if (i < c.usable) {
      drawRack(i);
      // Not null here: counts() reports usable racks only when the record exists, so without one
      // this branch is not entered.
      const Racks* racks = racksOf(warriorInfo_);
      shown += " " + std::string(racks->lockOf(i + 1)) + std::to_string(racks->talentOf(i + 1));
    } else {
      // A rack the warrior cannot use shows nothing and opens no detail.
      skills_[static_cast<std::size_t>(i)].reset();
      if (Group* rack = rackClip(*skin, i)) rack->setVisible(false);
    }
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior talents " + std::to_string(warriorInfo_->userWarriorID()) + shown +
                                              " attack " + std::to_string(warriorInfo_->appAttack()));
}

void QXWarriorTalentSkillSubPanel::drawStateButtons() {
  const auto& skin = mainClip();
  const Racks* racks = racksOf(warriorInfo_);
  if (!skin || racks == nullptr) return;
  const Counts c = counts();
  for (int i = 0; i < RACK_COUNT; ++i)
    if (Group* rack = rackClip(*skin, i))
      if (Node* stateClip = rack->childByName("mc_chip_state")) stateClip->setVisible(stateButtonShown(c, racks->lockOf(i + 1)));
}

void QXWarriorTalentSkillSubPanel::drawRefreshButton() {
  const auto& skin = mainClip();
  if (!skin) return;
  const bool offered = refreshOffered(counts());
  QXGlobalFunction::enableMCButton(talentClipOf(*skin, "mc_refresh_skill"), offered);
  if (Node* tip = skin->childByName("txt_lock_tip")) tip->setVisible(!offered);
}

// Shows either a running cool-down with the price of a paid re-roll, or zeros with a price of 0.
// It uses the same test as reRoll, interval above 0, so the price on the page and the kind of
// request agree.
void QXWarriorTalentSkillSubPanel::drawCoolDown() {
  const auto& skin = mainClip();
  const Racks* racks = racksOf(warriorInfo_);
  if (!skin || racks == nullptr) return;
  TextBox* timerText = field(*skin, "txt_cool_timer");
  const auto& timer = racks->cdTimer;
  if (timer && timer->interval() > 0) {
    SkinParts::setText(*skin, "txt_gold_cost", std::to_string(refreshCost_));
    if (timerText) {
      timer->setShowObject(std::static_pointer_cast<TextBox>(timerText->shared_from_this()));
      // Fills the text at once from the timer just attached, so the box does not keep the previous
      // warrior's time.
      timerText->setText(timer->currentText());
    }
    return;
  }
  // A finished timer may still hold the text box, so it is released before the zeros are written.
  detachCoolDown();
  SkinParts::setText(*skin, "txt_gold_cost", "0");
  if (timerText) timerText->setText("00:00:00");
}

void QXWarriorTalentSkillSubPanel::drawLockPoints() {
  const auto& skin = mainClip();
  if (!skin || account_ == nullptr) return;
  // The allowance applies to each warrior separately: with 3 locks allowed and 1 rack locked, 2
  // points remain. The result can be negative when more racks are locked than the VIP level now
  // allows, which is why lockRack tests for <= 0.
  lockPoint_ = lockAllowance(account_->isVIP(), account_->vipLvl()) - counts().lockCount;
  SkinParts::setText(*skin, "txt_lock_point", std::to_string(lockPoint_));
}

void QXWarriorTalentSkillSubPanel::detachCoolDown() {
  const Racks* racks = racksOf(warriorInfo_);
  const auto& skin = mainClip();
  TextBox* timerText = skin ? field(*skin, "txt_cool_timer") : nullptr;
  // Released only when the timer is writing into this page's text box; a timer attached to some
  // other text is left alone.
  if (racks && racks->cdTimer && timerText && racks->cdTimer->getShowObject().get() == timerText)
    racks->cdTimer->setShowObject(nullptr);
}

// ---- input

void QXWarriorTalentSkillSubPanel::openRack(int index) {
  // The price depends on how many racks are already open, so it is worked out at the press. A
  // price of 0 or less skips the gold step and sends the request straight away.
  if (!warriorInfo_ || skillManager_ == nullptr) return;
  currentTalentIndex_ = index;
  const std::int32_t price =
      QXFormulaUtil::runFormulaInt("talent_open_gold", {{"talent_open_count", counts().openCount}});
  QXWarriorTalentSkillManager* manager = skillManager_;
  const std::int32_t id = warriorInfo_->userWarriorID();
  const std::int32_t rack = index + 1;
  if (price <= 0) {
    manager->openTalentRack(id, rack);
    return;
  }
  // The callback holds copies of the manager pointer, the id and the rack instead of the page, so
  // the request stays tied to the warrior and rack that were pressed even if another warrior is
  // shown by then.
  QXGoldCommonUtil::consumeGold(price, QXGlobalFunction::goldConsumTips(GoldConsumptionType::OPEN_TALENT_RACK),
                                [manager, id, rack] { manager->openTalentRack(id, rack); });
}

void QXWarriorTalentSkillSubPanel::lockRack(int index) {
  if (!warriorInfo_ || skillManager_ == nullptr) return;
  if (lockPoint_ <= 0) {
    QXScrollMessage::warn(QXCoreServices::localMessage("talentLockTip"));
    return;
  }
  // Remembered only after the lock point check, so a refused press does not change which rack the
  // next answer redraws.
  currentTalentIndex_ = index;
  skillManager_->lockTalentRack(warriorInfo_->userWarriorID(), index + 1);
}

void QXWarriorTalentSkillSubPanel::reRoll() {
  const Racks* racks = racksOf(warriorInfo_);
  if (racks == nullptr || skillManager_ == nullptr) return;
  QXWarriorTalentSkillManager* manager = skillManager_;
  const std::int32_t id = warriorInfo_->userWarriorID();
  // While the cool-down runs, the request waits for the gold step and carries true; once it has
  // run out, the request goes out at once with false.
  if (racks->cdTimer && racks->cdTimer->interval() > 0) {
    QXGoldCommonUtil::consumeGold(refreshCost_, QXGlobalFunction::goldConsumTips(GoldConsumptionType::REFRESH_TALENT_SKILL),
                                  [manager, id] { manager->refreshTalents(id, true); });
    return;
  }
  manager->refreshTalents(id, false);
}

void QXWarriorTalentSkillSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  Node* target = event.target();
  const int rack = rackIndexOf(target);
  // The pager identifies an entry by its item clip, which is the parent of the pressed button. The
  // entry holds a warrior id, and the warrior is looked up again through the manager.
  if (name == "btn_warrior" && warriorPage_ && target != nullptr && target->parent() != nullptr) {
    const Value entry = warriorPage_->getItemData(*target->parent());
    if (warriors_ != nullptr)
      if (const WarriorPtr w = warriors_->getItemByUserWarriorId(entry.toInt())) showWarrior(w);
  } else if (name == "btn_closed" && rack >= 0) {
    openRack(rack);
  } else if (name == "btn_open" && rack >= 0) {
    lockRack(rack);
  } else if (name == "btn_lock" && rack >= 0 && warriorInfo_ && skillManager_) {
    currentTalentIndex_ = rack;
    skillManager_->unlockTalentRack(warriorInfo_->userWarriorID(), rack + 1);
  } else if (name == "btn_refresh_skill") {
    reRoll();
  } else if (name == "btn_talent" && rack >= 0) {
    // Empty for a rack without a talent or one the warrior cannot use, and then no detail screen
    // opens.
    if (const auto& talent = skills_[static_cast<std::size_t>(rack)])
      HudMenu::openScreen("talentDetail", "WarriorTalentDetail", Value::array({Value(talent->id)}));
  } else if (name == "btn_talent_list" && warriorInfo_) {
    HudMenu::openScreen(ComponentType::COMPONENT_TALENT_LIST, "QXTalentSkillListComponent",
                        Value::array({Value(warriorInfo_->userWarriorID())}));
  }
}

void QXWarriorTalentSkillSubPanel::onMouseOver(Event& event) {
  if (targetName(event) != "mc_lock_point") return;
  QXToolTipManager::Lines lines;
  const std::string text = QXCoreServices::localMessage("vipLockPoint");
  // Splits the message at each semicolon into tooltip lines: "a;b" gives two lines, and a text
  // without a semicolon gives one. The loop ends after the piece that has no semicolon behind it.
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(';', from);
    lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  QXToolTipManager::show(lines);
}

void QXWarriorTalentSkillSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

void QXWarriorTalentSkillSubPanel::closeComponent() {
  // The cool-down keeps counting without this page's text.
  detachCoolDown();
  QXSubPanel::closeComponent();
  // The skin is checked again, as this runs after the base class has closed its part.
  if (mainClip())
    if (Group* holder = group(*mainClip(), "mc_head_anim")) WarriorCard::clearFigure(*holder);
  if (warriorPage_) warriorPage_->destroy();
  warriorPage_.reset();
  warriorInfo_.reset();
  skills_ = {};
}
