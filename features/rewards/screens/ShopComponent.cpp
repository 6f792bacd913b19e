/*
 * Sets up five tabs that share one page class and keeps the player's means written above them. The
 * tab switching is left to QXTabPanel; this class picks the first tab, redraws the means on each
 * reward sync and adds the recharge button.
 */
#include "features/rewards/screens/ShopComponent.h"

#include <algorithm>
#include <string>

#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/rewards/screens/ShopSubPanel.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

namespace {
// Only its address matters: together with this it forms the id under which the sync callback is
// registered.
const char kSync = 0;
}  // namespace

ShopComponent::ShopComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  const std::string page(ShopSubPanel::SKIN);
  std::vector<QXSubPanelInfo> pages;
  // Every tab gets the same page type and skin, so a tab differs only by its index.
  for (int tab = 0; tab < TAB_COUNT; ++tab) pages.emplace_back(QXSubPanelInfo::of<ShopSubPanel>(), page, page);
  setDataList(std::move(pages));
}

void ShopComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{this, &kSync},
                        [this](const QXFunctionArgs&) { drawMeans(); });
}

void ShopComponent::removeCallBacks() { bus_.close(); }

void ShopComponent::initializeView() {
  // Opening data that is no array means tab 0. The clamp keeps the index on an existing tab: 7
  // becomes 4 and -1 becomes 0. It is set before the base initializeView runs, so the base already
  // finds the wanted tab.
  const std::int32_t asked = data().isArray() ? data()[0].toInt() : 0;
  initViewIndex = std::clamp(asked, 0, TAB_COUNT - 1);
  QXTabPanel::initializeView();
  if (mainClip()) SkinParts::quiet(mainClip()->childByName("txt_warrior_piece"));
  drawMeans();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]shop shown tab " + std::to_string(initViewIndex));
}

// Called on opening and again on each sync, so it reads the account afresh. Without a skin or an
// account the texts stay as they are, and a missing text field is skipped.
void ShopComponent::drawMeans() {
  if (!mainClip() || account_ == nullptr) return;
  if (auto* gold = SkinParts::field(*mainClip(), "txt_gold"))
    gold->setHtmlText(QXUiFunction::boldText(std::to_string(account_->gold())));
  if (auto* pieces = SkinParts::field(*mainClip(), "txt_warrior_piece"))
    pieces->setHtmlText(QXUiFunction::boldText(std::to_string(account_->warriorPatch)));
  runtime::trace(runtime::LogLevel::Info, "[ui]shop means gold " + std::to_string(account_->gold()) + " pieces " +
                                              std::to_string(account_->warriorPatch) + " silver " +
                                              std::to_string(account_->silver()));
}

void ShopComponent::onMouseClick(Event& event) {
  QXTabPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_recharge") HudMenu::openScreen(ComponentType::COMPONENT_RECHARGE, "RechargeOptionComponent");
}
