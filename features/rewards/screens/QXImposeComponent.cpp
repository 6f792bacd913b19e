#include "features/rewards/screens/QXImposeComponent.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
const char kImpose = 0, kCoolDown = 0;

TextBox* textIn(const std::shared_ptr<runtime::display::Clip>& skin, std::string_view name) {
  return skin ? dynamic_cast<TextBox*>(skin->childByName(name)) : nullptr;
}

std::shared_ptr<runtime::display::Node> nodeIn(const std::shared_ptr<runtime::display::Clip>& skin, std::string_view name) {
  runtime::display::Node* node = skin ? skin->childByName(name) : nullptr;
  return node ? node->shared_from_this() : nullptr;
}
}  // namespace

QXImposeComponent::QXImposeComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXImposeComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::SILVER_IMPOSE_COMPLETE, QXFunctionId{this, &kImpose},
                        [this](const QXFunctionArgs& args) { onImposeComplete(args.get<Value>(0)); });
  bus_.registerFunction(QXGlobaldef::COLLECTION_COOL_DOWN_COMPLETE, QXFunctionId{this, &kCoolDown},
                        [this](const QXFunctionArgs& args) { onCoolDownComplete(args.get<Value>(0)); });
}

void QXImposeComponent::removeCallBacks() {
  bus_.close();
  if (seat_) seat_->close();
  seat_.reset();
}

void QXImposeComponent::initializeView() {
  const auto& skin = mainClip();
  seat_ = std::make_unique<QXVieSeatProxy>(textIn(skin, "txt_vieSeat"), textIn(skin, "txt_curUserCount"),
                                           nodeIn(skin, "mc_vie7"), nodeIn(skin, "mc_vie77"), nodeIn(skin, "mc_vie777"));
  showLevies();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]levy screen shown");
}

void QXImposeComponent::showLevies() {
  if (account_ == nullptr) return;
  if (TextBox* count = textIn(mainClip(), "txt_collect_count"))
    count->setText(QXCoreServices::localMessage("imposeCountLeft") + std::to_string(account_->collectCount));
  if (TextBox* cool = textIn(mainClip(), "txt_cool_down"))
    cool->setText(account_->collectStatus ? QXCoreServices::localMessage("imposeReady")
                                          : QXCoreServices::localMessage("imposeCooling"));
}

void QXImposeComponent::takeLevyFields(const Value& answer) {
  if (account_ == nullptr) return;
  QXUserInfo& a = *account_;
  auto has = [&](std::string_view key) { return answer.has(key) && !answer[key].isNullish(); };
  if (has("silver")) a.setSilver(answer["silver"].toInt());
  if (has("gold")) a.setGold(answer["gold"].toInt());
  if (has("collectCount")) a.collectCount = answer["collectCount"].toInt();
  if (has("collectGoldNum")) a.enforceCount = answer["collectGoldNum"].toInt();
  if (has("collectStatus")) a.collectStatus = answer["collectStatus"].toBool();
  if (has("collectCountDown")) {
    a.collectCountDown = answer["collectCountDown"].toInt();
    if (a.collectionCountDownTimer) {
      a.collectionCountDownTimer->clear();
      a.collectionCountDownTimer->addSecond(a.collectCountDown);
      a.collectionCountDownTimer->setTimeStatus(a.collectStatus);
    }
  }
  if (has("collectRecoveryCountDown")) {
    a.collectRecoveryCountDown = answer["collectRecoveryCountDown"].toInt();
    if (a.collectRecoveryCountDownTimer) {
      a.collectRecoveryCountDownTimer->clear();
      a.collectRecoveryCountDownTimer->addSecond(a.collectRecoveryCountDown);
    }
  }
  showLevies();
}

void QXImposeComponent::onImposeComplete(const Value& answer) {
  takeLevyFields(answer);
  runtime::trace(runtime::LogLevel::Info, "[ui]levy silver " + answer["silver"].toText() + " levies left " +
                                              std::to_string(account_ ? account_->collectCount : 0));
}

void QXImposeComponent::onCoolDownComplete(const Value& answer) {
  takeLevyFields(answer);
  runtime::trace(runtime::LogLevel::Info, "[ui]levy cool-down cleared");
}

void QXImposeComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_impose") {
    BattlePanelRequests::send(QXUpwardProtocol::SILVER_IMPOSE, Value::object({{"isRobbery", true}}));
  } else if (name == "btn_cool_down") {
    BattlePanelRequests::send(QXUpwardProtocol::COLLECTION_COOL_DOWN, Value::object({}));
  }
}
