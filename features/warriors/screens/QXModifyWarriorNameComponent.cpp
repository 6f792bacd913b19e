/*
 * Checks a typed warrior name, has the player confirm its gold price and hands the name to the
 * warrior proxy. Both btn_sure and Enter end in confirmWarriorName(), which needs the word filter
 * and the text box that initializeView() sets up. closeComponent() drops both again, so a
 * confirmation answered after the popup has closed comes to nothing.
 */
#include "features/warriors/screens/QXModifyWarriorNameComponent.h"

#include "core/QXCoreServices.h"
#include "core/QXKeyboardCode.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/warriors/QXWarriorInfoProxy.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"

using runtime::display::TextBox;

QXModifyWarriorNameComponent::QXModifyWarriorNameComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// The empty test comes first, so an empty name gets "nullName" and never reaches the filter. The
// keys returned are string literals, so the views stay valid for any caller.
std::optional<std::string_view> QXModifyWarriorNameComponent::refusalOf(std::string_view name, const WordFilter& filter) {
  if (name.empty()) return "nullName";
  if (filter.refused(name)) return "filterChar";
  return std::nullopt;
}

void QXModifyWarriorNameComponent::initializeView() {
  wordFilter_ = std::make_unique<WordFilter>();
  if (const auto& skin = mainClip()) txtName_ = dynamic_cast<TextBox*>(skin->childByName("txt_name"));
  if (txtName_ != nullptr) {
    txtName_->setInput(true);
    txtName_->setMaxChars(MAX_NAME_CHARS);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]rename popup for warrior " + data()[0].toText());
}

void QXModifyWarriorNameComponent::confirmWarriorName() {
  if (txtName_ == nullptr || !wordFilter_) return;
  const std::string typed = txtName_->text();
  if (const auto refusal = refusalOf(typed, *wordFilter_)) {
    runtime::trace(runtime::LogLevel::Info, "[ui]rename refused " + std::string(*refusal));
    QXScrollMessage::warn(QXCoreServices::localMessage(*refusal));
    return;
  }
  const std::int32_t price = QXFormulaUtil::runFormulaInt("rename_gold");
  // Copied now, so the callback below does not depend on what data() holds when the player agrees.
  const std::int32_t id = data()[0].toInt();
  QXGoldCommonUtil::consumeGold(price, QXGlobalFunction::goldConsumTips(GoldConsumptionType::WARRIOR_RENAME),
                                [weak = weak_from_this(), this, id] {
                                  // The weak pointer is tested before any member is touched,
                                  // because the popup may be gone by the time the player agrees. A
                                  // popup that is closed but still alive is caught by the null
                                  // txtName_.
                                  if (weak.expired() || txtName_ == nullptr) return;
                                  if (auto* proxy = QXWarriorInfoProxy::current())
                                    proxy->sendWarriorRenameInfo(id, txtName_->text());
                                });
}

void QXModifyWarriorNameComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_WARRIOR_RENAME);
  } else if (name == "btn_sure") {
    confirmWarriorName();
  }
}

void QXModifyWarriorNameComponent::onKeyboard(Event& event) {
  if (event.keyCode() == QXKeyboardCode::ENTER_KEY) confirmWarriorName();
}

void QXModifyWarriorNameComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  wordFilter_.reset();
  txtName_ = nullptr;
}
