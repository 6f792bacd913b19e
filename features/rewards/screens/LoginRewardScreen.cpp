/*
 * Draws the seven day rows and the membership block from an AwardSet that the subclass supplies,
 * and turns button clicks into claim requests. A click goes through claim(), which switches the
 * button off and remembers it; the answer comes back over bus_ to onReply or onRefused. On a reply
 * the subclass first stores the new fields, then awardSet() is read afresh, so the drawing code
 * keeps no copy of the award state. inFlight_ and pressed_ are the only claim state held here, and
 * both answer paths must settle them.
 */
#include "features/rewards/screens/LoginRewardScreen.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "launcher/shell/BrowserLink.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXContinuLoginTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
// Only the addresses of these three count: paired with the screen pointer they tell its
// registrations apart, so they must stay separate objects although their values are equal.
const char kDay = 0, kMember = 0, kRefused = 0;

Node* find(Node* parent, std::string_view name) { return QXUiFunction::childIn(parent, name); }
// Gives null both for a missing child and for a child that is not a Clip, so one null test at the
// caller covers both.
Clip* clipOf(Node* parent, std::string_view name) { return dynamic_cast<Clip*>(find(parent, name)); }
void setText(Node* parent, std::string_view name, const std::string& text, bool bold = false) {
  auto* box = dynamic_cast<TextBox*>(find(parent, name));
  if (box == nullptr) return;
  if (bold) box->setHtmlText(QXUiFunction::boldText(text));
  else box->setText(text);
}
void setPicture(Node* parent, std::string_view name, const std::string& path) {
  if (auto* holder = dynamic_cast<Group*>(find(parent, name))) QXUiFunction::showPicture(*holder, path);
}

// The first award item of a gift, or none.
std::optional<QXAwardItem> firstAward(std::int32_t giftId) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto gift = registry && registry->giftLoader ? registry->giftLoader->getValue(giftId) : nullptr;
  if (!gift) return std::nullopt;
  auto items = QXAwardUtil::getAwardContent(*gift);
  if (items.empty()) return std::nullopt;
  return items.front();
}

// A time of 0 is written as a plain "0" and is not put through the date conversion.
std::string dateText(double ms) { return ms == 0 ? std::string("0") : QXGlobalFunction::getLocalDateBySec(ms); }
std::string countText(double count) { return runtime::numberToText(count); }
}  // namespace

// Today is the last awarded day once it is taken, otherwise the one after it. With 3 days awarded
// and today not taken, today is day 4: index 3 gets "frame_rewarding" with "frame_able", index 2
// "frame_rewarded", index 4 "frame_notReward". After the claim the count is 4 and dayTaken is
// true, so index 3 stays today's row but its status turns to "frame_disable". With 7 awarded and
// today not taken, all seven rows are past.
LoginRewardScreen::DayRowLook LoginRewardScreen::dayRowLook(int index, std::int32_t daysAwarded, bool dayTaken) {
  // Widened to 64 bits before adding, so the largest 32-bit count cannot overflow.
  const std::int64_t today = dayTaken ? daysAwarded : std::int64_t{daysAwarded} + 1;
  const std::int64_t day = index + 1;
  if (day == today) return {"frame_rewarding", true, dayTaken ? "frame_disable" : "frame_able"};
  return {day < today ? "frame_rewarded" : "frame_notReward", false, ""};
}

LoginRewardScreen::LoginRewardScreen(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN_MOVIE));
  setAssetName(std::string(SKIN_CLASS));
}

void LoginRewardScreen::registerCallBacks() {
  // Replies are registered under the request id written as text. The day and membership ids must
  // differ, because onReply tells the two kinds of reply apart by comparing with dayRequest().
  bus_.registerFunction(std::to_string(dayRequest()), QXFunctionId{this, &kDay},
                        [this](const QXFunctionArgs& args) { onReply(dayRequest(), args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(memberRequest()), QXFunctionId{this, &kMember},
                        [this](const QXFunctionArgs& args) { onReply(memberRequest(), args.get<Value>(0)); });
  bus_.registerFunction(QXGlobaldef::REPLY_REFUSED, QXFunctionId{this, &kRefused},
                        [this](const QXFunctionArgs& args) {
                          // The refusal key is shared by all requests, with the refused id as its
                          // argument; onRefused does the matching. An argument of another type is
                          // ignored.
                          if (args.holds<std::int32_t>(0)) onRefused(args.get<std::int32_t>(0));
                        });
}

// The registered handlers hold a bare this, so the scope has to be closed before the screen goes
// away.
void LoginRewardScreen::removeCallBacks() { bus_.close(); }

void LoginRewardScreen::initializeView() {
  draw();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]login award screen " + std::string(screenId()) + " day " +
                                              std::to_string(awardSet().daysAwarded));
}

void LoginRewardScreen::draw() {
  // One snapshot serves the whole pass, so the last-award time, the day rows and the membership
  // block agree with each other.
  const AwardSet set = awardSet();
  Node* skin = mainClip().get();
  setText(skin, "txt_current_time", dateText(QXGlobalFunction::getCurrentServerTime()));
  setText(skin, "txt_lastTime", dateText(set.lastAwardMs));
  drawDayRows(set);
  drawMemberBlock(set);
}

void LoginRewardScreen::drawDayRows(const AwardSet& set) {
  Node* list = find(mainClip().get(), "mc_loginRewardList");
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  for (int i = 0; i < DAY_ROWS; ++i) {
    Clip* row = clipOf(list, "mc_reward_" + std::to_string(i));
    // A row absent from the skin is skipped and the remaining rows are still drawn.
    if (row == nullptr) continue;
    const DayRowLook look = dayRowLook(i, set.daysAwarded, set.dayTaken);
    row->gotoAndStop(look.frame);
    if (Clip* status = clipOf(row, "mc_award_status")) {
      status->setVisible(look.statusShown);
      if (look.statusShown) status->gotoAndStop(look.statusFrame);
    }
    // Day templates are keyed from 1 while rows count from 0, so row 0 shows template 1 and row 6
    // template 7.
    const auto template_ = registry && registry->continuLoginReward ? registry->continuLoginReward->getValue(i + 1) : nullptr;
    const auto award = template_ ? firstAward(dayGift(*template_)) : std::nullopt;
    setText(row, "txt_award_type", award ? award->style : std::string(), true);
    Node* type = find(row, "mc_award_type");
    setText(type, "txt_number_reward", award ? countText(award->count) : std::string());
    setPicture(type, "mc_award_icon", award ? award->source : std::string());
  }
}

void LoginRewardScreen::drawMemberBlock(const AwardSet& set) {
  Clip* block = clipOf(mainClip().get(), "mc_plant_award");
  if (block == nullptr) return;
  block->gotoAndStop("frame_default");
  // The VIP award is shown as shut when it is taken, when there is no account, or when the game
  // VIP level is 0. The gift below is still looked up and shown in those cases, with level 0
  // standing in for a missing account.
  const bool vipShut = set.vipTaken || account_ == nullptr || account_->gameVipLevel() == 0;
  if (Clip* receive = clipOf(block, "mc_receive_vip_award")) receive->gotoAndStop(vipShut ? "frame_disable" : "frame_able");
  const std::int32_t vip = account_ ? account_->vipLvl() : 0;
  const auto gift = QXFormulaUtil::runFormulaInt("vip_login_award", {{"vip_lv", vip}});
  const auto award = firstAward(gift);
  Node* shown = find(block, "mc_vip_award");
  setText(shown, "txt_award_name", award ? award->style : std::string(), true);
  setText(shown, "txt_award_count", award ? countText(award->count) : std::string());
  setPicture(shown, "loader_award_icon", award ? award->source : std::string());
  // These two follow the taken flags alone. They are set on every draw, which also switches a
  // button off again after onReply has given it back.
  QXGlobalFunction::enabledButton(find(block, "btn_receive_ambritVip_award"), !set.ambritTaken);
  QXGlobalFunction::enabledButton(find(block, "btn_receive_malowayVip_award"), !set.malowayTaken);
}

// Does nothing while another claim waits or when the button is disabled. Since 0 in inFlight_
// means no claim, request ids must not be 0.
void LoginRewardScreen::claim(Node* button, std::int32_t request, Value body) {
  if (inFlight_ != 0 || button == nullptr || !QXGlobalFunction::isEnabled(*button)) return;
  QXGlobalFunction::enabledButton(button, false);
  // The claim is recorded before sending, so an answer handled during the send would already find
  // it.
  inFlight_ = request;
  // Held weakly: the button may be gone from the skin by the time the answer arrives, and
  // givePressedBack then just forgets it.
  pressed_ = button->weak_from_this();
  BattlePanelRequests::send(request, body);
}

void LoginRewardScreen::givePressedBack() {
  if (auto button = pressed_.lock()) QXGlobalFunction::enabledButton(button.get(), true);
  pressed_.reset();
}

void LoginRewardScreen::onRefused(std::int32_t request) {
  // Refusals of other requests also arrive here and must not release this screen's claim. The test
  // for 0 keeps a refusal carrying id 0 from matching the idle state.
  if (inFlight_ == 0 || request != inFlight_) return;
  inFlight_ = 0;
  givePressedBack();
  runtime::trace(runtime::LogLevel::Info, "[ui]login award claim " + std::to_string(request) + " refused");
}

void LoginRewardScreen::onReply(std::int32_t request, const Value& reply) {
  if (request == inFlight_) inFlight_ = 0;
  // Must come before draw(), which disables the Ambrit or Maloway button again if its award is now
  // taken. In the other order a taken award's button would end up enabled.
  givePressedBack();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply);
  if (request == dayRequest()) takeDayReply(reply);
  else takeMemberReply(reply);
  // Read only after the take call, so that allTaken() and the trace see the state this reply has
  // just changed.
  const AwardSet set = awardSet();
  runtime::trace(runtime::LogLevel::Info, "[ui]login award claimed " + std::to_string(request) + " day " +
                                              std::to_string(set.daysAwarded));
  if (set.allTaken()) {
    QXCompomentManager::close(screenId());
    HudMenu::openScreen(ComponentType::COMPONENT_ACTIVITY_INFO, "QXActivityInfoComponent");
  } else {
    draw();
  }
  // Runs on both paths, whether the screen was closed or redrawn.
  QXFunctionManager::instance().executeFunction("loginRewardReceived");
}

void LoginRewardScreen::openPage(std::string_view address) {
  runtime::trace(runtime::LogLevel::Info, "[ui]browser " + std::string(address));
  if (!browser::open(std::string(address)))
    runtime::trace(runtime::LogLevel::Warn, "[ui]no browser for " + std::string(address));
}

// The three membership claims share one request id and differ only in the "type" they send, so a
// waiting one blocks the other two as well as the day claim. The purchase buttons bypass claim()
// and work at any time.
void LoginRewardScreen::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  Node* button = event.target();
  if (name == "btn_close") QXCompomentManager::close(screenId());
  else if (name == "btn_start_trip") claim(button, dayRequest(), Value::object({}));
  else if (name == "btn_receive_vip_award") claim(button, memberRequest(), Value::object({{"type", VIP}}));
  else if (name == "btn_receive_ambritVip_award") claim(button, memberRequest(), Value::object({{"type", AMBRIT}}));
  else if (name == "btn_receive_malowayVip_award") claim(button, memberRequest(), Value::object({{"type", MALOWAY}}));
  else if (name == "btn_buy_ambritVip") openPage(QXGlobaldef::BUY_AMBRIT_VIP_URL);
  else if (name == "btn_continue_buy_ambritVip") openPage(QXGlobaldef::CONTINUE_BUY_AMBRIT_VIP_URL);
  else if (name == "btn_buy_malowayVIP") openPage(QXGlobaldef::BUY_MALOWAY_VIP);
}
