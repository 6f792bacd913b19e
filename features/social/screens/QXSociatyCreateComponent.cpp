/*
 * Takes a guild name, checks it and, once the gold is confirmed, asks the guild manager to create
 * the guild. A click on btn_ok runs create(), which reads the field, lets refusalOf judge the name
 * and then either warns or opens the gold question. The word filter and the field pointer are set
 * in initializeView and cleared on close, and create() does nothing without them.
 */
#include "features/social/screens/QXSociatyCreateComponent.h"

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/social/QXSociatySystemManager.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"

using runtime::display::TextBox;

QXSociatyCreateComponent::QXSociatyCreateComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// The order decides which warning wins. With level 3 against a required 5, even an empty name
// gives "userLevel"; with the level met, a name of one space gives "spaceStr", not "nullName".
// Reaching the required level exactly is enough. The results are string literals, so the returned
// view stays valid.
std::optional<std::string_view> QXSociatyCreateComponent::refusalOf(std::string_view name, std::int32_t manorLevel,
                                                                    std::int32_t requiredLevel,
                                                                    const WordFilter& filter) {
  if (manorLevel < requiredLevel) return "userLevel";
  if (name.find(' ') != std::string_view::npos) return "spaceStr";
  if (name.empty()) return "nullName";
  if (filter.refused(name)) return "filterChar";
  return std::nullopt;
}

void QXSociatyCreateComponent::initializeView() {
  wordFilter_ = std::make_unique<WordFilter>();
  if (const auto& skin = mainClip()) txtName_ = dynamic_cast<TextBox*>(skin->childByName("txt_name"));
  if (txtName_ != nullptr) {
    txtName_->setInput(true);
    txtName_->setMaxChars(MAX_NAME_CHARS);
    txtName_->setText("");
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]guild create dialog");
}

void QXSociatyCreateComponent::create() {
  QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  if (txtName_ == nullptr || !wordFilter_ || guilds == nullptr) return;
  const std::string typed = txtName_->text();
  const std::int32_t required = QXFormulaUtil::runFormulaInt("guild_open_level");
  // Without an account the level counts as 0, so any required level above 0 refuses.
  const std::int32_t manorLevel = guilds->account() ? guilds->account()->manorLvl : 0;
  if (const auto refusal = refusalOf(typed, manorLevel, required, *wordFilter_)) {
    runtime::trace(runtime::LogLevel::Info, "[ui]guild name refused " + std::string(*refusal));
    std::string text = QXCoreServices::localMessage(*refusal);
    // This message alone has a placeholder, filled with the required level.
    if (*refusal == "userLevel") text = QXGlobalFunction::replaceParameters(text, std::vector<std::string>{std::to_string(required)});
    QXScrollMessage::warn(text);
    return;
  }
  const std::int32_t price = QXFormulaUtil::runFormulaInt("guild_establish_gold");
  QXGoldCommonUtil::consumeGold(price, QXGlobalFunction::goldConsumTips(GoldConsumptionType::CREATE_SOCIATY),
                                [weak = weak_from_this(), typed] {
                                  if (weak.expired()) return;
                                  if (QXSociatySystemManager* manager = QXSociatySystemManager::current()) {
                                    runtime::trace(runtime::LogLevel::Info, "[ui]guild create " + typed);
                                    manager->sendCreateSociaty(typed);
                                  }
                                });
}

void QXSociatyCreateComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_cancel" || name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_CREATE_SOCIATY);
  } else if (name == "btn_ok") {
    create();
  }
}

void QXSociatyCreateComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  wordFilter_.reset();
  // The field belongs to the skin; clearing the pointer keeps it from being used after the close.
  txtName_ = nullptr;
}
