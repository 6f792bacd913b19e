/*
 * Fills the slot clips of the skin from the recharge table and turns clicks into a payment request
 * or a change of screen. initializeView pairs slot N's clip with row N in slots_ and offers_, and
 * drawOption writes the row into the clip. A click on a buy button is traced back through the same
 * two arrays by offerHolding, so both must keep the same index.
 */
#include "features/rewards/screens/RechargeOptionComponent.h"

#include "core/QXCoreServices.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "launcher/KerroPayManager.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXRechargeTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
Node* rechargeFind(Node* parent, std::string_view name) { return QXUiFunction::childIn(parent, name); }

// Does nothing when the node is missing or is no text box, so callers pass lookups unchecked.
// Mouse input is switched off so that the text never becomes the target of a click meant for the
// button around it.
void setRechargeBold(Node* node, const std::string& text) {
  auto* box = dynamic_cast<TextBox*>(node);
  if (box == nullptr) return;
  box->setMouseEnabled(false);
  box->setHtmlText(QXUiFunction::boldText(text));
}

// Neither the node nor anything inside it takes pointer input.
void noMouse(Node* node) {
  if (node == nullptr) return;
  node->setMouseEnabled(false);
  // Only a group has children to silence; for a plain node the line above is enough.
  if (auto* group = dynamic_cast<runtime::display::Group*>(node)) group->setMouseChildren(false);
}

void showFrame(Node* node, const std::string& label) {
  if (auto* clip = dynamic_cast<Clip*>(node)) clip->gotoAndStop(label);
}
}  // namespace

RechargeOptionComponent::RechargeOptionComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN_CLASS));
}

void RechargeOptionComponent::initializeView() {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // Without a registry or a recharge loader the list is empty, and the loop below then hides every
  // slot.
  const auto rows = registry && registry->rechargeLoader ? registry->rechargeLoader->getValues()
                                                         : std::vector<std::shared_ptr<QXRechargeTemplate>>{};
  Node* skin = mainClip().get();
  if (skin == nullptr) return;
  int shown = 0;
  for (std::size_t slot = 0; slot < SLOTS; ++slot) {
    Node* option = rechargeFind(skin, "mc_option_" + std::to_string(slot));
    slots_[slot] = option;
    // Both arrays are written for every slot, also when the clip is missing. With four rows, slots
    // 0 to 3 get their offers and slots 4 and 5 get null and are hidden. The shared pointer keeps
    // the row alive for a later click.
    offers_[slot] = slot < rows.size() ? rows[slot] : nullptr;
    if (option == nullptr) continue;
    option->setHandCursor(true);
    option->setVisible(offers_[slot] != nullptr);
    if (!offers_[slot]) continue;
    drawOption(*option, *offers_[slot]);
    ++shown;
  }
  if (auto* banner = dynamic_cast<Clip*>(rechargeFind(skin, "mc_double_recharge"))) {
    const bool vip = account_ != nullptr && account_->isVIP();
    banner->setVisible(!vip);
    if (vip) banner->stop();
    else banner->play();
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]recharge options " + std::to_string(shown));
}

void RechargeOptionComponent::drawOption(Node& option, const QXRechargeTemplate& row) {
  setRechargeBold(rechargeFind(&option, "txt_gold"), std::to_string(row.gold));
  setRechargeBold(rechargeFind(&option, "txt_rmb"), "￥" + std::to_string(row.money));
  if (Node* badge = rechargeFind(&option, "mc_send")) {
    const bool bonus = row.description && !row.description->empty();
    badge->setVisible(bonus);
    noMouse(badge);
    if (bonus) setRechargeBold(rechargeFind(badge, "txt_discount"), *row.description);
  }
  // The same label drives both clips: an offer with id 3 shows "frame_3" in the gold picture and
  // in the status.
  const std::string frame = "frame_" + std::to_string(row.id);
  Node* gold = rechargeFind(&option, "mc_gold_char");
  noMouse(gold);
  showFrame(gold, frame);
  showFrame(rechargeFind(&option, "mc_status"), frame);
}

// Climbs from the clicked node through its parents until one is a slot clip. A slot whose clip was
// not found holds null and can never match, because the loop ends before node becomes null.
const QXRechargeTemplate* RechargeOptionComponent::offerHolding(const Node* node) const {
  for (; node != nullptr; node = node->parent())
    for (std::size_t slot = 0; slot < SLOTS; ++slot)
      if (slots_[slot] == node) return offers_[slot].get();
  return nullptr;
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
  if (name != "btn_buy") return;
  // All slots share the button name "btn_buy", so only the position of the target in the tree
  // tells which offer is meant.
  const QXRechargeTemplate* offer = offerHolding(event.target());
  if (offer == nullptr) return;
  if (KerroPayManager* pay = KerroPayManager::instance()) pay->sendPayRequestToSDK(offer->money, offer->id);
}
