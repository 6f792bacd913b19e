/*
 * Shows the player's VIP level, the recharge still needed for the next one, and a page of benefits
 * for each level. The VIP templates feed both halves: drawBase turns their recharge needs into the
 * progress bar, and build hands their levels to a pager that calls drawPage. The first page is
 * covered by an introduction, which also holds the login award clip. A recharge update rebuilds
 * everything, while a received login reward redraws only that clip.
 */
#include "features/rewards/screens/QXVIPSystemComponent.h"

#include <algorithm>

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXVIPTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
// Only the addresses matter, as ids that keep the two bus registrations of one screen apart.
const char kUpdate = 0, kLoginReward = 0;
constexpr int DESCRIPTIONS = 12;

Node* vipFind(Node* parent, std::string_view name) { return QXUiFunction::childIn(parent, name); }
TextBox* textIn(Node* parent, std::string_view name) { return dynamic_cast<TextBox*>(vipFind(parent, name)); }
// Accepts null, so callers can pass the result of a lookup directly. The text also stops taking
// the pointer.
void setVipBold(TextBox* box, const std::string& text) {
  if (box == nullptr) return;
  box->setMouseEnabled(false);
  box->setHtmlText(QXUiFunction::boldText(text));
}

// Gives an empty list while the templates or their VIP loader are absent, and the screen then
// draws with no levels.
std::vector<std::shared_ptr<QXVIPTemplate>> vipRows() {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  return registry && registry->vipLoader ? registry->vipLoader->getValues() : std::vector<std::shared_ptr<QXVIPTemplate>>{};
}

// Lets the numbered template fields be read by index. k runs from 0 to 11, so k = 0 is
// description1; there is no range check.
const std::optional<std::string>& description(const QXVIPTemplate& row, int k) {
  const std::optional<std::string>* all[DESCRIPTIONS] = {
      &row.description1, &row.description2, &row.description3,  &row.description4,
      &row.description5, &row.description6, &row.description7,  &row.description8,
      &row.description9, &row.description10, &row.description11, &row.description12};
  return *all[k];
}
}  // namespace

// Works out the progress from plain numbers. needs is indexed by level, so the rows must come in
// level order starting at VIP 0. With needs {0, 100, 500}, level 1 and 250 recharged, next is 2,
// need 500, left 250, the text "250/500" and the fill 0.5.
QXVIPSystemComponent::Progress QXVIPSystemComponent::progressOf(std::int32_t level, std::int32_t recharged,
                                                                const std::vector<std::int32_t>& needs) {
  Progress p;
  const std::int32_t top = needs.empty() ? 0 : static_cast<std::int32_t>(needs.size()) - 1;
  p.level = level;
  // Capped at the highest level, so a player at the top sees that same level as the next one.
  p.next = std::min(level + 1, top);
  // The range check covers an empty list and a negative level, both of which give a need of 0.
  p.need = p.next >= 0 && p.next < static_cast<std::int32_t>(needs.size()) ? needs[static_cast<std::size_t>(p.next)] : 0;
  // Subtracted in 64 bits so that extreme values cannot overflow, and held at 0 once the need is
  // passed.
  p.left = std::max<std::int64_t>(std::int64_t{p.need} - recharged, 0);
  p.percentText = std::to_string(recharged) + "/" + std::to_string(p.need);
  // At the top the bar is full; a need of 0 is reached.
  if (level >= top || p.need <= 0) p.fill = 1;
  else p.fill = static_cast<double>(std::clamp(recharged, 0, p.need)) / p.need;
  return p;
}

QXVIPSystemComponent::QXVIPSystemComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXVIPSystemComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_RECHARGE, QXFunctionId{this, &kUpdate},
                        [this](const QXFunctionArgs&) { build(); });
  bus_.registerFunction("loginRewardReceived", QXFunctionId{this, &kLoginReward},
                        [this](const QXFunctionArgs&) { drawLoginAward(); });
}

void QXVIPSystemComponent::removeCallBacks() {
  bus_.close();
  if (pages_) pages_->destroy();
  pages_.reset();
}

void QXVIPSystemComponent::initializeView() {
  // Measured once, before build first resizes the bar inside this clip. drawBase takes it as the
  // full width, so measuring later could pick up a shortened bar.
  if (Node* percent = vipFind(mainClip().get(), "mc_percent")) progressWidth_ = percent->width();
  if (Node* introduce = vipFind(mainClip().get(), "mc_introduce")) {
    if (Node* info = vipFind(introduce, "mc_vip_info")) info->setMouseEnabled(false);
  }
  build();
  QXCompomentManager::adjustComponentPosition(*this);
}

// Runs at opening and again after each recharge update. The old pager is destroyed before a new
// one takes the same list clip, and the introduction is chosen last because that depends on the
// new pager's page.
void QXVIPSystemComponent::build() {
  drawBase();
  if (pages_) pages_->destroy();
  pages_.reset();
  Node* listNode = vipFind(mainClip().get(), "mc_vip_list");
  auto list = listNode ? std::dynamic_pointer_cast<Group>(listNode->shared_from_this()) : nullptr;
  levels_.clear();
  for (const auto& row : vipRows()) levels_.emplace_back(row->vip_lvl);
  if (list) {
    // The pager gets just the level numbers; drawPage looks up the template for each one when it
    // draws.
    pages_ = std::make_unique<QXPageController>(list, [this](Node& slot, const Value& level) { drawPage(slot, level); });
    pages_->update(levels_);
  }
  chooseIntroduction();
  drawLoginAward();
}

void QXVIPSystemComponent::drawBase() {
  Node* skin = mainClip().get();
  const auto rows = vipRows();
  std::vector<std::int32_t> needs;
  for (const auto& row : rows) needs.push_back(row->need_recharge);
  // Without an account the screen shows level 0 with nothing recharged.
  const std::int32_t level = account_ ? account_->gameVipLevel() : 0;
  const std::int32_t recharged = account_ ? account_->currentRechargeGold : 0;
  const Progress p = progressOf(level, recharged, needs);
  if (auto* vip = dynamic_cast<Clip*>(vipFind(skin, "mc_vip_level"))) vip->gotoAndStop("frame_vip_" + std::to_string(level));
  if (auto* gold = dynamic_cast<Clip*>(vipFind(skin, "mc_gold"))) gold->gotoAndStop("frame_maloway");
  if (TextBox* left = textIn(skin, "txt_need_recharge")) {
    left->setMouseEnabled(false);
    left->setText(std::to_string(p.left));
  }
  // Both texts start with the next level. Turning a page later replaces txt_next_vip_info with the
  // viewed level, and the next build sets it back.
  for (std::string_view name : {"txt_next_vip_level", "txt_next_vip_info"}) {
    if (TextBox* box = textIn(skin, name)) {
      box->setMouseEnabled(false);
      box->setText("VIP" + std::to_string(p.next));
    }
  }
  Node* percent = vipFind(skin, "mc_percent");
  setVipBold(textIn(percent, "txt_percent"), p.percentText);
  // The fill lies between 0 and 1, so the bar is never wider than the measured width.
  if (Node* bar = vipFind(percent, "mc_loader_progress")) bar->setWidth(p.fill * progressWidth_);
  runtime::trace(runtime::LogLevel::Info, "[ui]vip screen VIP" + std::to_string(level) + " next VIP" +
                                              std::to_string(p.next) + " left " + std::to_string(p.left) + " " +
                                              p.percentText);
}

void QXVIPSystemComponent::drawPage(Node& slot, const Value& levelValue) {
  const std::int32_t level = levelValue.toInt();
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto row = registry && registry->vipLoader ? registry->vipLoader->getValue(level) : nullptr;
  const std::int32_t own = account_ ? account_->gameVipLevel() : 0;
  // Levels above the player's own get the ahead colour; the own level and those below count as
  // reached.
  const std::string_view colour = level > own ? AHEAD_COLOUR : REACHED_COLOUR;
  for (int k = 0; k < DESCRIPTIONS; ++k) {
    TextBox* line = textIn(&slot, "txt_vip_info_" + std::to_string(k));
    if (line == nullptr) continue;
    // Without a template each line is blanked, so no text from an earlier page remains. The
    // conditional yields a temporary, which the reference keeps alive to the end of the loop body.
    const std::optional<std::string>& text = row ? description(*row, k) : std::nullopt;
    // A missing description and the text "0" both show as an empty line.
    const std::string shown = text && *text != "0" ? *text : std::string();
    line->setHtmlText("<font size=\"16\" color=\"" + std::string(colour) + "\"><b>" +
                      QXGlobalFunction::escapeHtml(shown) + "</b></font>");
  }
}

void QXVIPSystemComponent::chooseIntroduction() {
  // With no pager the introduction is shown as well. It and the page slots are switched in
  // opposite ways, so they do not overlap.
  const bool introduction = !pages_ || pages_->getCurrentPage() == QXPageController::FIRST_PAGE;
  if (Node* list = vipFind(mainClip().get(), "mc_vip_list")) {
    if (Node* slots = vipFind(list, "mc_list")) slots->setVisible(!introduction);
  }
  if (Node* introduce = vipFind(mainClip().get(), "mc_introduce")) introduce->setVisible(introduction);
}

void QXVIPSystemComponent::drawLoginAward() {
  Node* introduce = vipFind(mainClip().get(), "mc_introduce");
  auto* clip = dynamic_cast<Clip*>(vipFind(vipFind(introduce, "mc_min_fest_award_panel"), "mc_login_award"));
  if (clip == nullptr) return;
  clip->gotoAndStop(QXContinueLoginAwardManager::checkLoginAward() ? "frame_finish" : "frame_normal");
  // With its children closed to the pointer, a click reports the clip itself, and that is the name
  // onMouseClick compares.
  clip->setMouseChildren(false);
}

void QXVIPSystemComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_VIP_SYSTEM);
  } else if (name == "btn_recharge") {
    HudMenu::openScreen(ComponentType::COMPONENT_RECHARGE, "RechargeOptionComponent");
  } else if (name == "btn_cdk") {
    HudMenu::openScreen(ComponentType::COMPONENT_GIFT_CONVERSION, "QXGiftConversionPackageComponent");
  } else if (name == "mc_login_award") {
    QXFunctionManager::instance().executeFunction(QXGlobaldef::OPEN_LOGIN_AWARD_REQUEST, true, std::int32_t{2});
  } else if (name == "btn_nextPage" || name == "btn_previousPage") {
    // The viewed level is the page's own (page n shows level n - 1).
    if (TextBox* info = textIn(mainClip().get(), "txt_next_vip_info"))
      info->setText("VIP" + std::to_string(pages_ ? pages_->getCurrentPage() - 1 : 0));
    // Has to follow each page change, since moving to or from the first page swaps the
    // introduction with the slots.
    chooseIntroduction();
  }
}
