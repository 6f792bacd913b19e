/*
 * Shows what a levy yields and costs, sends the paid requests, and writes their answers into the
 * account. A click goes through the gold confirmation to a request; the answer returns over the
 * bus to onImposeComplete or onCoolDownComplete, which update the account first and redraw from it
 * afterwards. enforceCount_ is a working copy of the account's count, reloaded by each showData.
 * Amounts come from named formulas, fed with template rows that may be absent.
 */
#include "features/rewards/screens/QXImposeComponent.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXAchievementTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXVIPTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXGoldCommonUtil.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
// Two separate constants whose addresses serve as registration ids; their value is not used.
const char kImpose = 0, kCoolDown = 0;

// Gives null both for a missing skin or child and for a child of another type, so callers test the
// result once.
TextBox* textIn(const std::shared_ptr<runtime::display::Clip>& skin, std::string_view name) {
  return skin ? dynamic_cast<TextBox*>(skin->childByName(name)) : nullptr;
}

// Turns the raw child pointer into a shared one, so the holder keeps the node alive independently
// of the skin.
std::shared_ptr<runtime::display::Node> nodeIn(const std::shared_ptr<runtime::display::Clip>& skin, std::string_view name) {
  runtime::display::Node* node = skin ? skin->childByName(name) : nullptr;
  return node ? node->shared_from_this() : nullptr;
}

void showPart(const std::shared_ptr<runtime::display::Clip>& skin, std::string_view name, bool shown) {
  if (auto node = nodeIn(skin, name)) node->setVisible(shown);
}

std::shared_ptr<QXVIPTemplate> vipRow(std::int32_t vipLvl) {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  return registry && registry->vipLoader ? registry->vipLoader->getValue(vipLvl) : nullptr;
}

// A formula that throws is logged and counts as 0, so one bad formula does not stop the screen
// from being drawn.
std::int32_t formulaInt(std::string_view name, std::initializer_list<formula::Arg> args) {
  try {
    return QXFormulaUtil::runFormulaInt(name, args);
  } catch (const std::exception& e) {
    runtime::trace(runtime::LogLevel::Warn, std::string("[ui]levy formula ") + std::string(name) + ": " + e.what());
    return 0;
  }
}
}  // namespace

QXImposeComponent::QXImposeComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// A missing VIP row and a row with a count of 0 both fall back to DEFAULT_ENFORCE_CAP.
std::int32_t QXImposeComponent::enforceCap(std::int32_t vipLvl) {
  const auto row = vipRow(vipLvl);
  return row && row->gold_collect_count != 0 ? row->gold_collect_count : DEFAULT_ENFORCE_CAP;
}

// The yield depends on manor level, VIP bonus and title bonus. A title id of 0 means no title and
// skips the lookup; a missing VIP or title row adds a bonus of 0 instead of failing.
std::int32_t QXImposeComponent::silverPerLevy(const QXUserInfo& account) {
  const auto vip = vipRow(account.vipLvl());
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto title = account.achievementTitleId != 0 && registry && registry->achievementLoader
                         ? registry->achievementLoader->getValue(account.achievementTitleId)
                         : nullptr;
  return formulaInt("collect_silver_ex", {{"manor_lv", account.manorLvl},
                                          {"vip_level", vip ? vip->collect_silver : 0},
                                          {"appellation_collect", title ? title->appellation_collect : 0}});
}

// The argument is the number of enforced levies already made, so the result is the price of the
// next one.
std::int32_t QXImposeComponent::enforceCost(std::int32_t enforced) {
  return formulaInt("collect_gold", {{"collect_gold_num", enforced}});
}

void QXImposeComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::SILVER_IMPOSE_COMPLETE, QXFunctionId{this, &kImpose},
                        [this](const QXFunctionArgs& args) { onImposeComplete(args.get<Value>(0)); });
  bus_.registerFunction(QXGlobaldef::COLLECTION_COOL_DOWN_COMPLETE, QXFunctionId{this, &kCoolDown},
                        [this](const QXFunctionArgs& args) { onCoolDownComplete(args.get<Value>(0)); });
}

// The bus closes first so that no answer redraws a screen being taken down. The seat proxy, which
// holds nodes of the skin, is closed before it is released, and the gold helper's pending callback
// is dropped with the screen.
void QXImposeComponent::removeCallBacks() {
  bus_.close();
  if (seat_) seat_->close();
  seat_.reset();
  QXGoldCommonUtil::diposeCallBack();
}

void QXImposeComponent::initializeView() {
  const auto& skin = mainClip();
  // Hiding must come before showData, which decides anew whether mc_enforceTips is visible; the
  // other way round the hint would be lost.
  for (std::string_view hidden : {"txt_consumeGold", "btn_clearTimer", "mc_enforceTips"}) showPart(skin, hidden, false);
  showCounts();
  showData();
  seat_ = std::make_unique<QXVieSeatProxy>(textIn(skin, "txt_vieSeat"), textIn(skin, "txt_curUserCount"),
                                           nodeIn(skin, "mc_vie7"), nodeIn(skin, "mc_vie77"), nodeIn(skin, "mc_vie777"));
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]levy screen shown");
}

// With 3 enforced levies and a cap of 10 the text reads "3/10". Called at opening and after an
// enforced levy, the one answer here that changes the count.
void QXImposeComponent::showCounts() {
  if (account_ == nullptr) return;
  const std::int32_t cap = enforceCap(account_->vipLvl());
  if (TextBox* count = textIn(mainClip(), "txt_impose_count"))
    count->setHtmlText(std::to_string(account_->enforceCount) + "/" + std::to_string(cap));
  const std::int32_t silver = silverPerLevy(*account_);
  if (TextBox* box = textIn(mainClip(), "txt_silver")) box->setText(std::to_string(silver));
  runtime::trace(runtime::LogLevel::Info, "[ui]levy enforced " + std::to_string(account_->enforceCount) + "/" +
                                              std::to_string(cap) + " silver " + std::to_string(silver));
}

// Reloads the working count from the account, so a change to the count must be stored there before
// this runs. The hint appears when the gold does not cover the price: with a price of 10 it shows
// at 9 gold and is hidden at 10.
void QXImposeComponent::showData() {
  if (account_ == nullptr) return;
  enforceCount_ = account_->enforceCount;
  const std::int32_t cost = enforceCost(enforceCount_);
  if (TextBox* gold = textIn(mainClip(), "txt_enforceGold")) gold->setText(std::to_string(cost));
  showPart(mainClip(), "mc_enforceTips", account_->gold() < cost);
}

void QXImposeComponent::enforce() {
  const std::int32_t cost = enforceCost(enforceCount_);
  // The function captures nothing, so it can be kept by the gold helper without depending on this
  // screen's lifetime.
  auto send = [] { BattlePanelRequests::send(QXUpwardProtocol::SILVER_IMPOSE, Value::object({{"isRobbery", true}})); };
  // A free levy is sent directly, without asking the player to confirm a price of 0.
  if (cost == 0) {
    send();
    return;
  }
  QXGoldCommonUtil::consumeGold(cost, QXGlobalFunction::goldConsumTips(GoldConsumptionType::ENFORCE_IMPOSE), send);
}

// Serves both ordinary and enforced levies: timers, status and silver are taken from every answer,
// while gold and the enforced count change only when isRobbery is set.
void QXImposeComponent::onImposeComplete(const Value& answer) {
  if (account_ == nullptr) return;
  QXUserInfo& a = *account_;
  const bool status = answer["collectStatus"].toBool();
  const std::int32_t coolDown = answer["collectCountDown"].toInt();
  const std::int32_t recovery = answer["collectRecoveryCountDown"].toInt();
  if (a.collectionCountDownTimer) {
    a.collectionCountDownTimer->setTimeStatus(status);
    a.collectionCountDownTimer->setInterval(coolDown);
  }
  if (a.collectRecoveryCountDownTimer)
    a.collectRecoveryCountDownTimer->addSecond(recovery - a.collectRecoveryCountDownTimer->interval());
  a.collectStatus = status;
  a.collectCountDown = coolDown;
  a.collectRecoveryCountDown = recovery;
  a.collectCount = answer["collectCount"].toInt();
  a.setSilver(answer["silver"].toInt());
  if (answer["isRobbery"].toBool()) {
    ++enforceCount_;
    // The raised count is stored in the account before showData below, which would otherwise load
    // the old number again. Gold is stored first for the same reason, as the hint compares it with
    // the new price.
    a.enforceCount = enforceCount_;
    a.setGold(answer["gold"].toInt());
    showCounts();
  }
  showData();
  QXFadeMsgTip::normalAwardMsg(
      QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, "silver", QXGlobaldef::ASSET_TYPE_GIF),
      QXCoreServices::localMessage("gainSilverCoin"),
      QXCoreServices::localMessage("silverCoin") + "+" + answer["silverDelta"].toText());
  runtime::trace(runtime::LogLevel::Info, "[ui]levy silver " + std::to_string(a.silver()) + " levies left " +
                                              std::to_string(a.collectCount) + " enforced " +
                                              std::to_string(a.enforceCount) + " seat " + answer["hitSeat"].toText());
}

// Marks the levy as ready in the account and clears the running timer. The gold left after paying
// is stored before showData, so the hint is judged by the new amount.
void QXImposeComponent::onCoolDownComplete(const Value& answer) {
  if (account_ == nullptr) return;
  account_->collectCountDown = 0;
  account_->collectStatus = true;
  account_->setGold(answer["gold"].toInt());
  if (account_->collectionCountDownTimer) account_->collectionCountDownTimer->clear();
  showData();
  runtime::trace(runtime::LogLevel::Info, "[ui]levy cool-down cleared");
}

void QXImposeComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_enforceImpose") {
    enforce();
  } else if (name == "btn_clearTimer") {
    // The price comes from a formula without arguments and goes to the gold helper in every case,
    // without the shortcut that enforce has for a price of 0.
    QXGoldCommonUtil::consumeGold(formulaInt("collect_cool_down", {}),
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::IMPOSE_COOLTIME),
                                  [] { BattlePanelRequests::send(QXUpwardProtocol::COLLECTION_COOL_DOWN, Value::object({})); });
  }
}
