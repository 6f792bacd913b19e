/*
 * Lets the player type a number of battles, sends it with the tollgate id, and shows the settled
 * result after a win animation. The energy limit is worked out once, when the view is set up, and
 * each change of the input is held to it. The answer is kept in obj_, which also marks that a
 * settlement is being shown. Both the end of the animation and an early close hand it to
 * showReward, which empties obj_ so that the reward opens once per answer.
 */
#include "battle/module/QXQuickBattleComponent.h"

#include <limits>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/QXBattleWinRewardComponent.h"
#include "core/IAccountAwards.h"
#include "enum/ComponentType.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
constexpr std::string_view kWho = "[QXQuickBattleComponent]";
const char kAnswer = 0;
}  // namespace

QXQuickBattleComponent::QXQuickBattleComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// Whole-number division: energy 37 gives 3 battles, and 9 gives none.
std::int32_t QXQuickBattleComponent::limitOf(std::int32_t energy) { return energy / ENERGY_PER_BATTLE; }

// Reading stops at the first character that is not a digit, so "12a" gives 12 and "a12" gives 0.
std::int32_t QXQuickBattleComponent::countOf(std::string_view typed) {
  std::int64_t count = 0;
  for (const char c : typed) {
    if (c < '0' || c > '9') break;
    count = count * 10 + (c - '0');
    // Tested after each digit, so the 64-bit count never grows past about ten times the int range
    // and cannot overflow itself, however long the text.
    if (count > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(count);
}

// With limit 3, "12" becomes "3", while "2", "03" and an empty text come back unchanged.
std::string QXQuickBattleComponent::clampedText(const std::string& typed, std::int32_t limit) {
  return countOf(typed) > limit ? std::to_string(limit) : typed;
}

void QXQuickBattleComponent::registerCallBacks() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::IMMEDIATELY_PASS), QXFunctionId{this, &kAnswer},
                        [this](const QXFunctionArgs& args) { onAnswer(args.get<Value>(0)); });
}

void QXQuickBattleComponent::removeCallBacks() {
  // The bus, the input listener and the animation's end action are let go first, so none of them
  // can call into a screen that is closing.
  bus_.close();
  inputChange_.reset();
  winEnd_.cancel();
  // Closed while the win animation plays: the settled battles are still shown and counted.
  if (!obj_.isNull()) showReward();
}

void QXQuickBattleComponent::initializeView() {
  const auto& skin = *mainClip();
  // Without an account the energy counts as 0, which gives limit 0 and the disabled button frame.
  const IAccountAwards* account = IAccountAwards::current();
  totalBattleNum_ = limitOf(account != nullptr ? account->energy() : 0);
  if (auto* total = QXUiFunction::skinChild<TextBox>(skin, "txt_total_num", kWho)) {
    total->setMouseEnabled(false);
    total->setText(std::to_string(totalBattleNum_));
  }
  if (auto* button = QXUiFunction::skinChild<runtime::display::Clip>(skin, "mc_quick_battle", kWho)) {
    button->gotoAndStop(totalBattleNum_ < 1 ? std::string_view("frame_disabled") : std::string_view("frame_normal"));
  }
  txtBattleNum_ = QXUiFunction::skinChild<TextBox>(skin, "txt_battle_num", kWho);
  if (txtBattleNum_ != nullptr) {
    txtBattleNum_->setInput(true);
    txtBattleNum_->setRestrict("0-9");
    txtBattleNum_->setText("1");
    inputChange_ = txtBattleNum_->on(runtime::display::EventType::Change, [this](auto&) { onInputChange(); });
    // The start digit is selected, so the first digit typed replaces it.
    if (const auto& stage = QXUiContext::current().stage)
      stage->setFocus(std::static_pointer_cast<TextBox>(txtBattleNum_->shared_from_this()));
  }
  if (auto* win = QXUiFunction::skinChild<runtime::display::Clip>(skin, "mc_win", kWho)) {
    mcBattleWinAnim_ = std::static_pointer_cast<runtime::display::Clip>(win->shared_from_this());
    mcBattleWinAnim_->stop();
    mcBattleWinAnim_->setVisible(false);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]quick battle shown, limit " + std::to_string(totalBattleNum_));
}

void QXQuickBattleComponent::onInputChange() {
  if (txtBattleNum_ == nullptr) return;
  const std::string text = clampedText(txtBattleNum_->text(), totalBattleNum_);
  // Written back only when the clamp changed it, so ordinary typing leaves the field alone.
  if (text != txtBattleNum_->text()) txtBattleNum_->setText(text);
}

void QXQuickBattleComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  if (targetName(event) == "btn_quick_battle") sendQuickBattle();
}

void QXQuickBattleComponent::sendQuickBattle() {
  // A skin without the input field sends 0, as an empty input does.
  const std::int32_t count = txtBattleNum_ != nullptr ? countOf(txtBattleNum_->text()) : 0;
  BattlePanelRequests::send(QXUpwardProtocol::IMMEDIATELY_PASS,
                            Value::object({{"count", Value(count)}, {"tollgateId", Value(data()[std::size_t{0}].toInt())}}));
}

void QXQuickBattleComponent::onAnswer(const Value& answer) {
  // One settlement at a time: a second answer while the animation plays is not shown twice.
  if (!obj_.isNull()) return;
  obj_ = answer;
  // A skin without the win clip goes straight to the reward, so the answer is not left held.
  if (!mcBattleWinAnim_) {
    onWinAnimationEnd();
    return;
  }
  mcBattleWinAnim_->setVisible(true);
  winEnd_.play(*mcBattleWinAnim_, "", [this] { onWinAnimationEnd(); });
}

void QXQuickBattleComponent::onWinAnimationEnd() {
  // Keeps this object alive to the end of the method, since clear may drop the last other
  // reference to it.
  auto keep = shared_from_this();
  if (mcBattleWinAnim_) {
    mcBattleWinAnim_->stop();
    mcBattleWinAnim_->setVisible(false);
  }
  // Must come before clear: it empties obj_, so removeCallBacks finds nothing held and does not
  // open the reward a second time.
  showReward();
  QXCompomentManager::clear(*this);
}

void QXQuickBattleComponent::showReward() {
  Value answer = std::move(obj_);
  // Set to null explicitly, because the isNull checks must not depend on what the move leaves
  // behind.
  obj_ = Value::null();
  QXCompomentManager::open<QXBattleWinRewardComponent>(ComponentType::COMPONENT_QUICK_REWARD, Value::array({answer}),
                                                       true, QXCompomentManager::LAYER_PARENT, true);
}
