/*
 * Shows the reward answer held in the screen's data and passes its totals on to the account. Two
 * paths reach applyToAccount, the loaded skin and the failed load, and the applied_ flag keeps the
 * second from counting again. obj_ holds the answer between the skin's arrival and the confirm
 * click.
 */
#include "battle/module/QXBattleWinRewardComponent.h"

#include <string>

#include "battle/module/BattleAwardNotice.h"
#include "battle/module/BattleAwardSlots.h"
#include "core/IAccountAwards.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
constexpr std::string_view kWinRewardWho = "[QXBattleWinRewardComponent]";
}  // namespace

QXBattleWinRewardComponent::QXBattleWinRewardComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// On a failed load initializeView has not run and obj_ is still null, so the answer is read
// straight from the screen's data.
const Value& QXBattleWinRewardComponent::answer() const { return obj_.isNull() ? data()[std::size_t{0}] : obj_; }

void QXBattleWinRewardComponent::initializeView() {
  obj_ = data()[std::size_t{0}];
  const auto& skin = *mainClip();
  // Writes one whole number into a named text box; a box the skin lacks is skipped.
  const auto number = [&](std::string_view name, std::string_view field) {
    if (auto* text = QXUiFunction::skinChild<TextBox>(skin, name, kWinRewardWho)) {
      text->setMouseEnabled(false);
      text->setText(std::to_string(obj_[field].toInt()));
    }
  };
  number("txt_total_silver", "addSilver");
  number("txt_exp", "addExp");
  number("txt_piece", "fragmengCount");
  const int slots = BattleAwardSlots::fill(*mainClip(), obj_);
  applyToAccount();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]quick reward shown, silver " + std::to_string(obj_["addSilver"].toInt()) +
                                              ", " + std::to_string(slots) + " awards");
}

void QXBattleWinRewardComponent::applyToAccount() {
  if (applied_) return;
  // Set before any bus call, so a listener that leads back here finds the work done.
  applied_ = true;
  const Value& reply = answer();
  // The flag is only ever raised here: an answer without a level-up leaves an earlier true in
  // place. Without a current account the totals are skipped, yet both bus keys still run.
  if (reply["LevelUp"].toBool()) QXSession::isManorLvlUp() = true;
  if (IAccountAwards* account = IAccountAwards::current())
    account->applyTotals(QXAccountTotals::fromAnswer(reply, /*withEnergy=*/true));
  auto& bus = QXFunctionManager::instance();
  bus.executeFunction(QXGlobaldef::UPDATE_EXP_BAR_INFO);
  bus.executeFunction(QXGlobaldef::BUY_ENERGY_RESPONSE);
}

void QXBattleWinRewardComponent::loadErrorHandler() {
  applyToAccount();
  QXBaseComponent::loadErrorHandler();
}

void QXBattleWinRewardComponent::onMouseClick(Event& event) {
  if (targetName(event) != "btn_confirm") return;
  // The silver has to be read before obj_ is reset on the next line.
  BattleAwardNotice::silver(obj_["addSilver"].toInt());
  obj_ = Value::null();
  QXCompomentManager::clear(*this);
}
