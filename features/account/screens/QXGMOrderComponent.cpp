/*
 * Sends a typed line to the server and shows the text that comes back. initializeView() looks up
 * the two text fields, a click on btn_ok leads to sendOrder(), and the reply arrives later through
 * the callback that registerCallBacks() puts on the bus. A field may be absent from the skin, so
 * its pointer is tested before use.
 */
#include "features/account/screens/QXGMOrderComponent.h"

#include "battle/module/BattlePanelRequests.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
// Serves by its address, which together with the component pointer forms the id of the
// registration; the value is not read here.
const char kAnswer = 0;
}

QXGMOrderComponent::QXGMOrderComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXGMOrderComponent::registerCallBacks() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::GM_COMMAND_EXECUTE), QXFunctionId{this, &kAnswer},
                        [this](const QXFunctionArgs& args) { onAnswer(args.get<Value>(0)); });
}

void QXGMOrderComponent::removeCallBacks() { bus_.close(); }

void QXGMOrderComponent::initializeView() {
  if (const auto& skin = mainClip()) {
    // A child that is absent or not a TextBox leaves the pointer null.
    txtOrder_ = dynamic_cast<TextBox*>(skin->childByName("txt_order"));
    txtContent_ = dynamic_cast<TextBox*>(skin->childByName("txt_content"));
  }
  if (txtOrder_ != nullptr) txtOrder_->setInput(true);
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]gm console shown");
}

void QXGMOrderComponent::sendOrder() {
  if (txtOrder_ == nullptr || txtOrder_->text().empty()) return;
  runtime::trace(runtime::LogLevel::Info, "[ui]gm command " + txtOrder_->text());
  BattlePanelRequests::send(QXUpwardProtocol::GM_COMMAND_EXECUTE, Value::object({{"command", txtOrder_->text()}}));
}

void QXGMOrderComponent::onAnswer(const Value& answer) {
  const std::string message = answer["message"].toText();
  runtime::trace(runtime::LogLevel::Info, "[ui]gm answer " + message);
  if (txtContent_ != nullptr) txtContent_->setText(message);
}

void QXGMOrderComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  if (targetName(event) == "btn_ok") sendOrder();
}
