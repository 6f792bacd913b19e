/*
 * Fills the player bar's fields from the account and keeps them current by listening on the bus.
 * The values are not cached: each redraw reads the account again, so the account must be updated
 * before its key is sent and must outlive the bar. Construction ends with a full refresh, so the
 * bar is filled before the first key arrives. Without a clip the refresh steps return early while
 * the handlers stay registered, so a level-up still sends its request.
 */
#include "features/account/hud/UserInfoBar.h"

#include "battle/module/BattlePanelRequests.h"
#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextBox.h"
#include "templates/QXFirstWarriorTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXUserLvlExpTemplate.h"
#include "ui/SkinParts.h"

using runtime::display::Group;

namespace {
// Four separate objects with four addresses; the addresses, not the zeros, tell the registrations
// apart.
const char kBase = 0, kExp = 0, kVip = 0, kLvlUp = 0;
}  // namespace

UserInfoBar::UserInfoBar(std::shared_ptr<runtime::display::Clip> clip, const QXUserInfo& account)
    : mc_(std::move(clip)), account_(&account) {
  if (mc_) {
    mc_->stop();
    mc_->setMouseChildren(false);
    mc_->setHandCursor(true);
    press_ = mc_->on(runtime::display::EventType::Click, [](runtime::display::Event&) {
      HudMenu::openScreen("componentPersionInfo", "QXPersionInfoComponent");
    });
  }
  const auto base = [this](const QXFunctionArgs&) { updateBase(); };
  bus_.registerFunction(QXGlobaldef::USER_GOLD_CHANGE, QXFunctionId{this, &kBase}, base);
  bus_.registerFunction(QXGlobaldef::USER_SILVER_CHANGE, QXFunctionId{this, &kBase}, base);
  // A level change redraws head, name, level and money here; the experience bar waits for
  // UPDATE_EXP_BAR_INFO.
  bus_.registerFunction(QXGlobaldef::USER_LVL_CHANGE, QXFunctionId{this, &kBase}, base);
  bus_.registerFunction(QXGlobaldef::UPDATE_EXP_BAR_INFO, QXFunctionId{this, &kExp},
                        [this](const QXFunctionArgs&) { updateExp(); });
  bus_.registerFunction(QXGlobaldef::USER_GAME_VIP_CHANGE, QXFunctionId{this, &kVip},
                        [this](const QXFunctionArgs&) { updateVip(); });
  bus_.registerFunction(QXGlobaldef::LVL_UP_COMPLETE, QXFunctionId{this, &kLvlUp}, [](const QXFunctionArgs&) {
    BattlePanelRequests::send(QXUpwardProtocol::MEETTING_WARRIOR, runtime::amf::Value::object({}));
  });
  update();
}

void UserInfoBar::update() {
  updateBase();
  updateExp();
  updateVip();
  if (!mc_) return;
  // Read back from the field, so the log gives the experience as drawn; this has to follow
  // updateExp.
  auto* exp = SkinParts::field(*mc_, "txt_exp");
  runtime::trace(runtime::LogLevel::Info, "[ui]player bar " + account_->userName() + " level " +
                                              std::to_string(account_->manorLvl) + " gold " + std::to_string(account_->gold()) +
                                              " silver " + std::to_string(account_->silver()) + " exp " +
                                              (exp ? exp->text() : std::string()) + " vip " + std::to_string(account_->vipLvl()));
}

std::int32_t UserInfoBar::headPicture(std::int32_t picWarriorId) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // A missing registry, loader or row gives NO_HEAD_PICTURE, so updateBase has an id to load in
  // each case.
  const auto row = registry && registry->firstWarriorLoader ? registry->firstWarriorLoader->getValue(picWarriorId) : nullptr;
  return row ? row->head_assets : NO_HEAD_PICTURE;
}

std::string UserInfoBar::formatSilver(std::int32_t silver, const std::string& unit) {
  if (silver < 10000) return std::to_string(silver);
  const std::string digits = std::to_string(silver);
  // Cuts, never rounds: 123456 gives 12 and the unit, 19999 gives 1 and the unit. The check above
  // leaves at least five digits here, so one or more remain.
  return digits.substr(0, digits.size() - 4) + unit;
}

void UserInfoBar::updateBase() {
  if (!mc_) return;
  if (auto* head = dynamic_cast<Group*>(mc_->childByName("loader_player_head"))) {
    BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                  std::to_string(headPicture(account_->picWarriorId))));
  }
  SkinParts::setBoldHtml(*mc_, "txt_player_name", account_->userName());
  if (auto* level = SkinParts::field(*mc_, "txt_player_lvl")) level->setText(std::to_string(account_->manorLvl));
  // The gold and silver fields are children of mc_money_bar; without that container neither is
  // written.
  if (auto* money = dynamic_cast<Group*>(mc_->childByName("mc_money_bar"))) {
    SkinParts::setBoldHtml(*money, "txt_gold_value", std::to_string(account_->gold()));
    const std::string silver = formatSilver(account_->silver(), QXCoreServices::localMessage("million"));
    SkinParts::setBoldHtml(*money, "txt_silver_value", silver);
    runtime::trace(runtime::LogLevel::Info, "[ui]player bar shows gold " + std::to_string(account_->gold()) + " silver " + silver);
  }
}

void UserInfoBar::updateExp() {
  if (!mc_) return;
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->userLvlExpLoader) return;
  // At the highest level text and bar keep what they show.
  if (account_->manorLvl == static_cast<std::int32_t>(registry->userLvlExpLoader->getValues().size())) return;
  const auto row = registry->userLvlExpLoader->getValue(account_->manorLvl);
  // A level without a row leaves the text and the bar as they are.
  if (!row) return;
  // Experience beyond the row's need is capped: 1500 against 1200 shows 1200/1200 and a full bar
  // of 119 px. Below it the bar is a share: 300 of 1200 gives 119 * 300 / 1200 = 29.75 px.
  const std::int32_t shown = std::min(account_->exp, row->exp);
  if (auto* text = SkinParts::field(*mc_, "txt_exp")) text->setText(std::to_string(shown) + "/" + std::to_string(row->exp));
  // A level row needing no experience shows an empty bar rather than a division by zero.
  const double width = row->exp > 0 ? EXP_BAR_WIDTH * shown / row->exp : 0;
  if (auto* bar = dynamic_cast<Group*>(mc_->childByName("mc_exp_bar")))
    if (auto* percent = bar->childByName("mc_exp_percent")) percent->setWidth(width);
}

void UserInfoBar::updateVip() {
  if (!mc_) return;
  const std::int32_t vip = account_->vipLvl();
  if (auto badge = HudMenu::clipIn(*mc_, "mc_is_vip")) badge->gotoAndStop(vip > 0 ? "frame_vip" : "frame_no_vip");
  // Frame 1 stands for no VIP, so each level sits one frame further: level 3 is frame 4.
  if (auto level = HudMenu::clipIn(*mc_, "mc_vip_lvl")) level->gotoAndStop(vip > 0 ? vip + 1 : 1);
}

void UserInfoBar::dispose() {
  bus_.close();
  press_.reset();
}
