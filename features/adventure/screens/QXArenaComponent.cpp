/*
 * Runs the arena screen: it draws the player's own figures, the list of opponents and the robbery
 * notice, and turns clicks into arena requests. Data comes from the account, the arena manager and
 * the class info; bus events call the matching update method again when something changes. The
 * rank and stage number are stored first, because the reward shown depends on both. Two countdowns
 * belong to the account and are merely lent a text field here, while the notice countdown belongs
 * to the screen and ends with it.
 */
#include "features/adventure/screens/QXArenaComponent.h"

#include <algorithm>

#include "battle/module/ClipLastFrameAction.h"
#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXArenaInfoManager.h"
#include "features/adventure/screens/ArenaRows.h"
#include "features/adventure/QXUserClassInfo.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXAreanRewardTemp.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;

namespace {
// Their addresses, not their values, tell the four bus registrations of one screen apart. They
// must stay separate objects, or two callbacks would share an id.
const char kSelf = 0, kAll = 0, kCool = 0, kRavage = 0;
constexpr int kListRows = 5;

Clip* clipIn(const Group& parent, std::string_view name) { return dynamic_cast<Clip*>(parent.childByName(name)); }

// The countdown timers take a shared pointer to the field they write to, while the skin lookup
// gives a plain one. A missing field gives null, the same value closeComponent() uses to detach a
// timer.
std::shared_ptr<TextBox> sharedField(const Group& parent, std::string_view name) {
  TextBox* box = field(parent, name);
  return box ? std::dynamic_pointer_cast<TextBox>(box->shared_from_this()) : nullptr;
}

}  // namespace

QXArenaComponent::QXArenaComponent(ArenaScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// The callbacks capture this unguarded, so they rely on removeCallBacks() closing the bus handle
// before the screen goes.
void QXArenaComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_AREAN_COOL_TIME, QXFunctionId{this, &kCool}, [this](const QXFunctionArgs&) { onCoolTimeEnded(); });
  bus_.registerFunction(QXGlobaldef::UPDATE_SELF_AREAN_INFO, QXFunctionId{this, &kSelf}, [this](const QXFunctionArgs&) { updateSelfAreanInfo(); });
  bus_.registerFunction(QXGlobaldef::UPDATE_AREAN_INFO, QXFunctionId{this, &kAll}, [this](const QXFunctionArgs&) { updateAll(); });
  bus_.registerFunction(QXGlobaldef::UPDATE_RAVAGE_WARRIOR, QXFunctionId{this, &kRavage}, [this](const QXFunctionArgs& args) {
    const Value pushed = args.get<Value>(0);
    updateRavageWarrior(&pushed);
  });
}

void QXArenaComponent::removeCallBacks() { bus_.close(); }

void QXArenaComponent::initializeView() {
  QXBaseComponent::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  if (!mainClip() || services_.arena == nullptr) return;
  QXSession::isRefreshAreanData() = true;
  myRank_ = services_.arena->getMyRank();
  // The opening data doubles as the first robbery notice: 0 is the seconds left, 1 the warrior id,
  // 2 the robber's name. Element 3 is the stage number here, but a user id in a pushed notice.
  notice_ = data();
  // Data without a stage number, or with one below 1, counts as stage 1.
  stageNum_ = std::max(1, data().at(3).toInt());
  if (Clip* stage = clipIn(*mainClip(), "mc_stage_num")) stage->gotoAndStop("frame_" + std::to_string(stageNum_));
  if (services_.account && services_.account->coolRewardTimer)
    services_.account->coolRewardTimer->setShowObject(sharedField(*mainClip(), "txt_residue_time"));
  for (std::string_view quiet : {"mc_stage_num", "mc_warrior", "txt_tip", "mc_anim", "mc_can_fight"}) SkinParts::quiet(mainClip()->childByName(quiet));
  if (Clip* anim = clipIn(*mainClip(), "mc_anim")) {
    anim->stop();
    anim->setVisible(false);
  }
  // Comes after myRank_ and stageNum_ are set, since the reward band is chosen by rank and the
  // amounts are scaled by stage.
  updateSelfAreanInfo();
  updateDefierInfo();
  updateRavageWarrior(nullptr);
}

void QXArenaComponent::updateAll() {
  if (!mainClip() || services_.arena == nullptr) return;
  // The new rank must be read before the redraw, which prints it and may pick the gift by it.
  myRank_ = services_.arena->getMyRank();
  updateSelfAreanInfo();
  updateDefierInfo();
}

// A reward waiting to be claimed wins over the one the present rank would earn. Otherwise the
// first band that contains the rank is used, both ends included: rank 20 falls in a band of 11 to
// 20. With no such band the result is 0.
std::int32_t QXArenaComponent::shownGiftId() const {
  if (services_.account && services_.account->areanRewardGiftId != 0) return services_.account->areanRewardGiftId;
  for (const auto& band : tables::allRows(&QXTemplateDataManager::areanRewardLoader))
    if (band->min <= myRank_ && band->max >= myRank_) return band->gift_id;
  return 0;
}

// If the formula gives 10 and defyCount is 3, 7 challenges are left. Both the label and the check
// in challenge() use this, so they agree.
std::int32_t QXArenaComponent::challengesLeft() const {
  return QXFormulaUtil::runFormulaInt("arena_original_num") - (services_.account ? services_.account->defyCount : 0);
}

void QXArenaComponent::updateSelfAreanInfo() {
  if (!mainClip() || services_.account == nullptr) return;
  const Group& view = *mainClip();
  QXUserInfo& account = *services_.account;
  if (Clip* reward = clipIn(view, "mc_reward")) reward->gotoAndStop(account.areanRewardGiftId != 0 ? "frame_normal" : "frame_disabled");
  const auto gift = tables::lookup(&QXTemplateDataManager::giftLoader, shownGiftId());
  const double factor = QXFormulaUtil::runFormula("arena_award_type", {{"type", stageNum_}});
  // A missing gift blanks the three amounts instead of printing 0. A gift value of 200 at a stage
  // factor of 1.5 shows as 300.
  const auto amount = [&](std::int32_t value) { return gift ? std::to_string(runtime::cutInt32(value * factor)) : std::string(); };
  SkinParts::setText(view, "txt_honor", amount(gift ? gift->honour_point : 0));
  SkinParts::setText(view, "txt_silver", amount(gift ? gift->award_silver : 0));
  SkinParts::setText(view, "txt_piece", amount(gift ? gift->equipment_fragment : 0));
  SkinParts::setText(view, "txt_my_rank", std::to_string(myRank_));
  SkinParts::setText(view, "txt_win_count", std::to_string(account.winCount));
  SkinParts::setText(view, "txt_my_honor", std::to_string(services_.classInfo ? services_.classInfo->honourPoint : 0));
  SkinParts::setText(view, "txt_my_capacity", std::to_string(account.fightCapability()));
  // The cooldown group and the ready sign are opposites: above 0 seconds the first shows and the
  // second hides. onCoolTimeEnded() makes the same switch when the countdown runs out.
  const bool cooling = account.areanCd > 0;
  if (Group* cool = group(view, "mc_cool_time")) {
    SkinParts::setText(*cool, "txt_add_cost", std::to_string(QXFormulaUtil::runFormulaInt("arena_cooldown_gold", {{"get_time", account.areanCd}})));
    cool->setVisible(cooling);
    if (account.coolAreanTimer) account.coolAreanTimer->setShowObject(sharedField(*cool, "txt_cool_time"));
  }
  if (auto* canFight = view.childByName("mc_can_fight")) canFight->setVisible(!cooling);
  SkinParts::setText(view, "txt_fight_count", std::to_string(challengesLeft()));
  SkinParts::setText(view, "txt_figth_cost", std::to_string(QXFormulaUtil::runFormulaInt("arena_num_gold", {{"num", account.buyDefyCount}})));
  runtime::trace(runtime::LogLevel::Info, "[ui]arena rank " + std::to_string(myRank_) + " left " + std::to_string(challengesLeft()) +
                                              " cool " + std::to_string(account.areanCd) + " gift " + std::to_string(shownGiftId()));
}

// Picks a frame for each of the four digit clips, left to right, and leaves unused ones on
// frame_default. Rank 42 uses clips 1 and 2, rank 345 clips 1 to 3, rank 1234 all four, and rank 7
// clip 3 alone, which showRankDigits() then moves. From 10000 up, just the last four digits
// appear.
std::array<std::string, 4> QXArenaComponent::rankDigitFrames(std::int32_t rank) {
  std::array<std::string, 4> frames{"frame_default", "frame_default", "frame_default", "frame_default"};
  // The remainder drops the higher digits, so callers need only divide: for 345, 345 / 10 = 34
  // gives frame_4.
  const auto digit = [](std::int32_t v) { return "frame_" + std::to_string(v % 10); };
  if (rank < 10) {
    frames[3] = digit(rank);
  } else if (rank < 100) {
    frames[1] = digit(rank / 10), frames[2] = digit(rank);
  } else if (rank < 1000) {
    frames[1] = digit(rank / 100), frames[2] = digit(rank / 10), frames[3] = digit(rank);
  } else {
    frames[0] = digit(rank / 1000), frames[1] = digit(rank / 100), frames[2] = digit(rank / 10), frames[3] = digit(rank);
  }
  return frames;
}

void QXArenaComponent::showRankDigits(Group& rank, std::int32_t value) {
  Clip* digits[4];
  for (int i = 0; i < 4; ++i) digits[i] = clipIn(rank, "mc_rank_" + std::to_string(i));
  // The home positions are read once, before anything has moved. Reading them again later could
  // take a shifted single digit for its home place. The first row drawn supplies them for the
  // other rows too, so the rows must be laid out alike.
  if (!digitXKept_) {
    for (int i = 0; i < 4; ++i) digitX_[static_cast<std::size_t>(i)] = digits[i] ? digits[i]->x() : 0;
    digitXKept_ = true;
  }
  const auto frames = rankDigitFrames(value);
  for (int i = 0; i < 4; ++i) {
    if (digits[i] == nullptr) continue;
    // Rows are reused, so a clip that was shifted for a one-digit rank must go home before a
    // longer rank is drawn.
    digits[i]->setX(digitX_[static_cast<std::size_t>(i)]);
    digits[i]->gotoAndStop(frames[static_cast<std::size_t>(i)]);
  }
  // A single digit stands where the tens digit would.
  if (value < 10 && digits[3] != nullptr) digits[3]->setX(digitX_[2]);
}

// Fills row i from entry i of the list, the pairing that challenge() relies on when it turns a row
// name back into an entry. With 3 opponents, rows 3 and 4 are hidden; entries past the fifth are
// not drawn.
void QXArenaComponent::updateDefierInfo() {
  Group* list = mainClip() ? group(*mainClip(), "mc_defys") : nullptr;
  if (list == nullptr || services_.arena == nullptr) return;
  const auto& defiers = services_.arena->getDefyList();
  const std::string me = services_.account ? services_.account->userId : std::string();
  for (int i = 0; i < kListRows; ++i) {
    Group* row = group(*list, "mc_item_" + std::to_string(i));
    if (row == nullptr) continue;
    const bool shown = static_cast<std::size_t>(i) < defiers.size();
    row->setVisible(shown);
    if (!shown) continue;
    const QXDefierInfo& d = defiers[static_cast<std::size_t>(i)];
    // The player can appear in the list too; that row loses its fight buttons and gets the
    // disabled status frame.
    const bool own = d.id == me;
    for (std::string_view name : {"btn_fight", "btn_pk"})
      if (auto* button = row->childByName(name)) button->setVisible(!own);
    if (Clip* status = clipIn(*row, "mc_status")) status->gotoAndStop(own ? "frame_disabled" : "frame_normal");
    for (std::string_view quiet : {"mc_status", "mc_rank", "txt_name", "txt_lvl"}) SkinParts::quiet(row->childByName(quiet));
    // The name is escaped before it is wrapped in bold tags, so that characters such as < in a
    // player's name show as text and do not act as markup.
    if (TextBox* name = field(*row, "txt_name")) name->setHtmlText(QXUiFunction::boldHtml(QXGlobalFunction::escapeHtml(d.name)));
    if (TextBox* lvl = field(*row, "txt_lvl")) lvl->setHtmlText(QXUiFunction::boldHtml(std::to_string(d.lvl)));
    if (Group* rank = group(*row, "mc_rank")) showRankDigits(*rank, d.rank);
  }
}

// Reads the state off the skin, where updateRavageWarrior() sets it, so there is no separate flag
// to keep in step.
bool QXArenaComponent::robberyShown() const {
  const auto* warrior = mainClip() ? mainClip()->childByName("mc_warrior") : nullptr;
  return warrior != nullptr && warrior->visible();
}

// A pushed value replaces the stored notice and its countdown; null redraws the stored notice, as
// on opening and when the countdown ends.
void QXArenaComponent::updateRavageWarrior(const Value* pushed) {
  if (!mainClip()) return;
  const Group& view = *mainClip();
  auto* tip = field(view, "txt_tip");
  Group* warrior = group(view, "mc_warrior");
  // Both parts are hidden up front, so the early return below leaves no old notice on show.
  if (tip) tip->setVisible(false);
  if (warrior) warrior->setVisible(false);
  if (pushed != nullptr) {
    notice_ = *pushed;
    // The old countdown is closed without its callback, which would otherwise set the seconds of
    // the new notice to 0.
    if (noticeTimer_) noticeTimer_->closeNotCall();
    noticeTimer_.reset();
  }
  const std::int32_t seconds = notice_.at(0).toInt();
  const std::string robber = notice_.at(2).isNullish() ? std::string() : notice_.at(2).toText();
  // Checked for pushed notices alone, because element 3 of the opening data is the stage number
  // and not a user id.
  const bool ownRobbery = pushed != nullptr && services_.account && notice_.at(3).toText() == services_.account->userId;
  if (notice_.size() == 0 || seconds == 0 || ownRobbery) return;
  // A countdown still held is kept and merely given its field again, so a redraw does not restart
  // the time.
  if (!noticeTimer_) {
    // The screen owns the timer, so a strong pointer in the callback would form a cycle and keep
    // both alive.
    std::weak_ptr<QXArenaComponent> self = std::static_pointer_cast<QXArenaComponent>(shared_from_this());
    noticeTimer_ = QXCountDownTimer::create(seconds, INT_MAX, true, [self](const std::any&) {
      auto screen = self.lock();
      if (!screen) return;
      // With the seconds at 0, the redraw on the next line hides the notice and returns before it
      // would create another timer.
      screen->notice_.setAt(0, Value(0));
      screen->updateRavageWarrior(nullptr);
    });
  }
  if (warrior) {
    noticeTimer_->setShowObject(sharedField(*warrior, "txt_time"));
    warrior->setVisible(true);
    showRobbedHead(*warrior, notice_.at(1).toInt());
  }
  if (tip) {
    // Has to be a named local, since the call below gets its address with a count of 1.
    const std::string name = QXGlobalFunction::escapeHtml(robber);
    tip->setHtmlText(QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("ravage"), {&name, 1}));
    tip->setVisible(true);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]arena robbery notice " + std::to_string(seconds) + " s by " + robber);
}

void QXArenaComponent::showRobbedHead(Group& warrior, std::int32_t warriorId) {
  Group* head = group(warrior, "loader_warrior_head");
  const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId);
  if (head == nullptr) return;
  BmdLoader::load(*head, row ? BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                        std::to_string(row->assets_id))
                             : nullptr);
}

// Ends the display at once, without waiting for fresh account data. The account's timer is cleared
// even when the skin is not there.
void QXArenaComponent::onCoolTimeEnded() {
  if (services_.account && services_.account->coolAreanTimer) services_.account->coolAreanTimer->clear();
  if (!mainClip()) return;
  if (auto* canFight = mainClip()->childByName("mc_can_fight")) canFight->setVisible(true);
  if (auto* cool = mainClip()->childByName("mc_cool_time")) cool->setVisible(false);
}

void QXArenaComponent::onMouseClick(Event& event) {
  QXToolTip::hide();
  const std::string_view name = targetName(event);
  // Handled before the service check, so the screen can be closed even when it was made without an
  // arena or account.
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_ARENA);
    return;
  }
  // The handlers called below use both pointers unchecked, so this test is their precondition.
  if (services_.arena == nullptr || services_.account == nullptr) return;
  if (name == "btn_receive_reward") claimReward();
  else if (name == "btn_add_fight_count") buyChallenge();
  else if (name == "btn_clear_time") clearCoolDown();
  else if ((name == "btn_fight" || name == "btn_pk") && event.target() != nullptr) challenge(*event.target());
  else if (name == "btn_gift") services_.arena->sendEliteInfo();
}

void QXArenaComponent::claimReward() {
  // Gift id 0 means there is nothing to claim, so neither the animation nor the request starts.
  if (services_.account->areanRewardGiftId == 0) return;
  if (Clip* anim = clipIn(*mainClip(), "mc_anim")) {
    anim->setVisible(true);
    auto action = std::make_shared<ClipLastFrameAction>();
    std::weak_ptr<Clip> weak = std::dynamic_pointer_cast<Clip>(anim->shared_from_this());
    // The callback keeps its own reference to the action, which must live past the end of this
    // method. The clip is held weakly, since the skin may be gone by the last frame. The claim
    // request below does not wait for the animation.
    action->play(*anim, "", [weak, action] {
      if (auto clip = weak.lock()) {
        clip->stop();
        clip->setVisible(false);
      }
      action->cancel();
    });
  }
  services_.arena->sendRecvAreanRewardInfo();
}

// Prices the next purchase by the number already bought and refreshes the label, so that the price
// shown matches the one passed on.
void QXArenaComponent::buyChallenge() {
  QXUserInfo& account = *services_.account;
  const std::int32_t cost = QXFormulaUtil::runFormulaInt("arena_num_gold", {{"num", account.buyDefyCount}});
  SkinParts::setText(*mainClip(), "txt_figth_cost", std::to_string(cost));
  QXArenaInfoManager* arena = services_.arena;
  QXUserInfo* user = &account;
  // The callback holds the arena and account instead of the screen, so it does not depend on the
  // screen still being open. The limit is tested when it runs, against the count at that moment:
  // with a limit of 5, a buyDefyCount of 5 gives the warning and sends nothing.
  QXGoldCommonUtil::consumeGold(cost, QXGlobalFunction::goldConsumTips(GoldConsumptionType::ADD_DEFIER_COUNT), [arena, user] {
    if (user->buyDefyCount >= QXFormulaUtil::runFormulaInt("arena_max_add_num", {{"vip_lv", user->vipLvl()}})) {
      QXScrollMessage::warn(QXCoreServices::localMessage("buyMaxLimit"));
      return;
    }
    arena->buyDefyCount();
  });
}

void QXArenaComponent::clearCoolDown() {
  // The price comes from the cooldown held by the account at the click, by the same formula as the
  // label in updateSelfAreanInfo().
  const std::int32_t cost = QXFormulaUtil::runFormulaInt("arena_cooldown_gold", {{"get_time", services_.account->areanCd}});
  QXArenaInfoManager* arena = services_.arena;
  QXGoldCommonUtil::consumeGold(cost, QXGlobalFunction::goldConsumTips(GoldConsumptionType::CLEAR_COOL_TIME),
                                [arena] { arena->clearAreanCD(); });
}

void QXArenaComponent::challenge(const Node& button) {
  // The button's own name carries no row, so the number is taken from the nearest parent: a button
  // inside mc_item_2 gives entry 2. A control outside any row gives -1 and is dropped by the range
  // check, as is a row past the end of the list.
  const std::int32_t index = ArenaRows::rowOf(button, "mc_item_");
  const auto& list = services_.arena->getDefyList();
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  // The cooldown is tested before the count, so a player held back by both sees one warning.
  if (services_.account->areanCd > 0) {
    QXScrollMessage::warn(QXCoreServices::localMessage("TimeMoreZero"));
    return;
  }
  if (challengesLeft() <= 0) {
    QXScrollMessage::warn(QXCoreServices::localMessage("countLessZero"));
    return;
  }
  // A copy, so the arguments do not hang on the manager's list while the request is being sent.
  const QXDefierInfo d = list[static_cast<std::size_t>(index)];
  runtime::trace(runtime::LogLevel::Info, "[ui]arena challenge " + std::to_string(d.targetId) + " rank " + std::to_string(d.rank));
  services_.arena->sendDefyInfoToService(d.targetId, d.rank, d.id, d.lvl);
}

// Finds the first reward band that grants the gift and splits its description at commas, so "a,b"
// becomes two lines. An unknown gift gives no lines.
std::vector<std::string> QXArenaComponent::rewardTip(std::int32_t giftId) {
  for (const auto& row : tables::allRows(&QXTemplateDataManager::areanRewardLoader))
    if (row->gift_id == giftId) {
      const std::string description = row->description.value_or("");
      std::vector<std::string> lines;
      for (const auto line : tables::splitText(description, ',')) lines.emplace_back(line);
      return lines;
    }
  return {};
}

void QXArenaComponent::onMouseOver(Event& event) {
  const std::string_view name = targetName(event);
  const auto tip = [](std::string_view key) { QXToolTip::showTextTip({QXCoreServices::localMessage(key)}, false); };
  if (name == "btn_no_reward") tip("noreward");
  else if (name == "btn_fight") tip("challenge");
  else if (name == "btn_clear_time") tip("endCoolTime");
  else if (name == "btn_add_fight_count") tip("addFightNum");
  else if (name == "btn_receive_reward" && services_.account)
    QXToolTip::showTextTip(rewardTip(services_.account->areanRewardGiftId), false);
}

void QXArenaComponent::onMouseOut(Event&) { QXToolTip::hide(); }

// The account's countdowns run on after the screen, so they just let go of their text fields. The
// notice countdown is the screen's own and is closed without its callback, which would redraw a
// closing screen. The base class closes last, once no timer points at the skin.
void QXArenaComponent::closeComponent() {
  QXSession::isRefreshAreanData() = false;
  if (services_.account) {
    if (services_.account->coolRewardTimer) services_.account->coolRewardTimer->setShowObject(nullptr);
    if (services_.account->coolAreanTimer) services_.account->coolAreanTimer->setShowObject(nullptr);
  }
  if (noticeTimer_) noticeTimer_->closeNotCall();
  noticeTimer_.reset();
  QXBaseComponent::closeComponent();
}
