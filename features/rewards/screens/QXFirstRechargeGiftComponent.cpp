/*
 * Shows the gift and keeps its claim button in line with the account's firstRechargeAwardState. A
 * click on the claim only sends a request; the state changes when the reply arrives in onReply,
 * which stores it and then announces it on the bus. This screen listens to that same announcement,
 * so its button is redrawn by the same route as for any other sender.
 */
#include "features/rewards/screens/QXFirstRechargeGiftComponent.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/numbers.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;

namespace {
// Only the addresses of these constants matter: paired with the component's pointer they tell its
// registrations apart. Each registration therefore needs a constant of its own.
const char kFirstRechargeReply = 0, kReceive = 0;

Group* awardBar(const std::shared_ptr<Clip>& skin) {
  return skin ? dynamic_cast<Group*>(skin->childByName("mc_award_list")) : nullptr;
}
}  // namespace

QXFirstRechargeGiftComponent::QXFirstRechargeGiftComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXFirstRechargeGiftComponent::registerCallBacks() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::RECEIVE_RECHARGE_AWARD), QXFunctionId{this, &kFirstRechargeReply},
                        [this](const QXFunctionArgs& args) { onReply(args.get<Value>(0)); });
  bus_.registerFunction(QXGlobaldef::UPDATE_RECEIVE_BTN, QXFunctionId{this, &kReceive},
                        [this](const QXFunctionArgs&) { drawClaim(); });
}

// The bus closes first, so no reply or redraw reaches the screen while its award bar is being
// taken down.
void QXFirstRechargeGiftComponent::removeCallBacks() {
  bus_.close();
  if (Group* bar = awardBar(mainClip())) QXAwardUtil::removeMCAwardBar(bar);
}

// The gift id comes from a formula and not from the opening data. When no gift row has that id the
// bar is left unfilled, yet the claim button is still drawn.
void QXFirstRechargeGiftComponent::initializeView() {
  const auto giftId = QXFormulaUtil::runFormulaInt("vip_first_award");
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto gift = registry && registry->giftLoader ? registry->giftLoader->getValue(giftId) : nullptr;
  if (gift) QXAwardUtil::showMCAwardBar(awardBar(mainClip()), gift.get());
  drawClaim();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]first-recharge gift " + std::to_string(giftId) + " state " +
                                              std::to_string(account_ ? account_->firstRechargeAwardState : 0));
}

// Only state 1 makes the claim available; every other value, or a missing account, shows the
// disabled frame.
void QXFirstRechargeGiftComponent::drawClaim() {
  auto* award = mainClip() ? dynamic_cast<Clip*>(mainClip()->childByName("mc_award")) : nullptr;
  if (award == nullptr) return;
  award->gotoAndStop(account_ && account_->firstRechargeAwardState == 1 ? "frame_able" : "frame_disabled");
}

// The order matters: the new state is stored before the button update is announced, since
// drawClaim reads it from the account. Closing comes last, after the reward sync has been given
// the reply.
void QXFirstRechargeGiftComponent::onReply(const Value& reply) {
  if (account_ != nullptr) account_->firstRechargeAwardState = reply["firstRechargeAwardState"].toInt();
  QXFunctionManager& bus = QXFunctionManager::instance();
  bus.executeFunction(QXGlobaldef::UPDATE_RECEIVE_BTN);
  bus.executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply);
  runtime::trace(runtime::LogLevel::Info, "[ui]first-recharge gift taken");
  QXCompomentManager::close(ComponentType::COMPONENT_FIRSST_RECHARGE_GIFT);
}

// The base handler is not called, so the close button is handled here. The claim is sent without
// looking at the state held locally.
void QXFirstRechargeGiftComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") QXCompomentManager::close(ComponentType::COMPONENT_FIRSST_RECHARGE_GIFT);
  else if (name == "btn_award") BattlePanelRequests::send(QXUpwardProtocol::RECEIVE_RECHARGE_AWARD, Value::object({{"type", 1}}));
  else if (name == "btn_recharge") HudMenu::openScreen(ComponentType::COMPONENT_RECHARGE, "RechargeOptionComponent");
}
