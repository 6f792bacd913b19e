#include "features/rewards/screens/RechargeOptionComponent.h"

#include "core/QXCoreServices.h"
#include "enum/ComponentType.h"
#include "launcher/KerroPayManager.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXRechargeTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;

namespace {
constexpr std::string_view BUY_PREFIX = "btn_buy_";
}

RechargeOptionComponent::RechargeOptionComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

std::string RechargeOptionComponent::optionText(const QXRechargeTemplate& row) {
  std::string text = std::to_string(row.money) + "元 " + std::to_string(row.gold) + "金币";
  if (row.description && !row.description->empty()) text += " " + *row.description;
  return text;
}

void RechargeOptionComponent::initializeView() {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  offers_ = registry && registry->rechargeLoader ? registry->rechargeLoader->getValues()
                                                 : std::vector<std::shared_ptr<QXRechargeTemplate>>{};
  if (offers_.size() > SLOTS) offers_.resize(SLOTS);
  const auto& skin = mainClip();
  if (!skin) return;
  for (int slot = 0; slot < SLOTS; ++slot) {
    const bool shown = static_cast<std::size_t>(slot) < offers_.size();
    const std::string n = std::to_string(slot);
    auto* text = dynamic_cast<runtime::display::TextBox*>(skin->childByName("txt_option_" + n));
    if (text != nullptr) {
      text->setVisible(shown);
      if (shown) text->setText(optionText(*offers_[slot]));
    }
    if (Node* buy = skin->childByName(std::string(BUY_PREFIX) + n)) buy->setVisible(shown);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]recharge options " + std::to_string(offers_.size()));
}

void RechargeOptionComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(SCREEN_ID);
    return;
  }
  if (name == "btn_vip") {
    // Opened anew, so it shows the level as it is now.
    QXCompomentManager::close(ComponentType::COMPONENT_VIP_SYSTEM);
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_VIP_SYSTEM, "QXVIPSystemComponent", Value(), true, "parent");
    return;
  }
  if (name.substr(0, BUY_PREFIX.size()) != BUY_PREFIX) return;
  const std::string_view digits = name.substr(BUY_PREFIX.size());
  if (digits.size() != 1 || digits[0] < '0' || digits[0] >= '0' + SLOTS) return;
  const std::size_t slot = static_cast<std::size_t>(digits[0] - '0');
  if (slot >= offers_.size()) return;
  const QXRechargeTemplate& offer = *offers_[slot];
  if (KerroPayManager* pay = KerroPayManager::instance()) pay->sendPayRequestToSDK(offer.money, offer.id);
}
