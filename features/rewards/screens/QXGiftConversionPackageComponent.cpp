/*
 * Sends the code typed by the player and waits for the award reply, which alone closes the popup
 * from this code. initializeView finds the text field and keeps it in code_; the click handler
 * reads the text from there at the moment of sending.
 */
#include "features/rewards/screens/QXGiftConversionPackageComponent.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;

namespace {
const char kConversionReply = 0;
}  // namespace

QXGiftConversionPackageComponent::QXGiftConversionPackageComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN_CLASS));
}

void QXGiftConversionPackageComponent::registerCallBacks() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::AWARD_SD_KEY), QXFunctionId{this, &kConversionReply},
                        [this](const QXFunctionArgs& args) { onReply(args.get<Value>(0)); });
}

void QXGiftConversionPackageComponent::removeCallBacks() { bus_.close(); }

void QXGiftConversionPackageComponent::initializeView() {
  // code_ is a plain pointer into the skin, which owns the field, so it must not be used once the
  // skin is gone. It is null when the skin lacks the field, and the prize button then does
  // nothing.
  code_ = mainClip() ? SkinParts::field(*mainClip(), "txt_cdk") : nullptr;
  if (code_ != nullptr) {
    code_->setText("");
    code_->setInput(true);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]gift code shown");
}

// The reply goes to the reward sync before the popup closes, as closing may release this object.
void QXGiftConversionPackageComponent::onReply(const Value& reply) {
  runtime::trace(runtime::LogLevel::Info, "[ui]gift code accepted");
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply);
  QXCompomentManager::close(ComponentType::COMPONENT_GIFT_CONVERSION);
}

void QXGiftConversionPackageComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  // The null test must stand before text(). Nothing is trimmed, so a field holding only spaces
  // counts as filled and is sent.
  if (targetName(event) != "btn_prizes" || code_ == nullptr || code_->text().empty()) return;
  runtime::trace(runtime::LogLevel::Info, "[ui]gift code sent");
  BattlePanelRequests::send(QXUpwardProtocol::AWARD_SD_KEY, Value::object({{"cdk", code_->text()}}));
}
