/*
 * Shows the gift of one daily award box and lets the player pick which princess receives it.
 * Opening reads the award id, copies and sorts the princess list, and feeds a pager whose paint
 * callback also makes the choice: painting the first item of a page sets chosen_, and showChosen
 * then fills the name, level and progress bar. The button sends awardId_ together with chosen_, so
 * both must be set before anything goes out. Turning the page is therefore the way to change the
 * recipient.
 */
#include "features/princess/screens/QXDailyTaskAwardComponent.h"

#include <algorithm>
#include <string>

#include "battle/objects/QXPrincessInfo.h"
#include "battle/objects/UIAssetLoader.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/princess/QXPrincessTaskProxy.h"
#include "features/princess/screens/PrincessTexts.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/PrincessLvlExpTemplate.h"
#include "templates/QXDailyAwardTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::field;
using SkinParts::group;

QXDailyTaskAwardComponent::QXDailyTaskAwardComponent(PrincessScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXDailyTaskAwardComponent::initializeView() {
  QXBaseComponent::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // An absent or empty data array gives id 0, which takes the same path as an id with no row.
  awardId_ = data().isArray() && data().size() > 0 ? data()[std::size_t{0}].toInt() : 0;
  const auto row = registry && registry->dailyAwardLoader ? registry->dailyAwardLoader->getValue(awardId_) : nullptr;
  if (!row || !mainClip()) {
    // Id 0 also switches off btn_award, since onMouseClick tests for it. Past this return the
    // registry is known to be non-null, which the gift lookup further down relies on.
    awardId_ = 0;
    return;
  }
  Group& skin = *mainClip();
  if (auto* name = field(skin, "txt_box_name")) name->setText(row->name.value_or(""));
  if (services_.princesses) princesses_ = services_.princesses->getPrincessList();
  // Sorts this dialog's own vector, so the order held by the manager stays as it was.
  // paintPrincess uses positions in this order, so the sort has to come before the pager is
  // filled.
  std::stable_sort(princesses_.begin(), princesses_.end(),
                   [](const auto& a, const auto& b) { return a->princessId() < b->princessId(); });
  if (Group* list = group(skin, "mc_all_list")) {
    // pager_ is assigned before update runs because paintPrincess asks it for the current page and
    // page size; with a null pager_ no princess would be chosen.
    pager_ = std::make_unique<QXPageController>(std::dynamic_pointer_cast<Group>(list->shared_from_this()),
                                                [this](Node& item, const Value& index) { paintPrincess(item, index); });
    std::vector<Value> indexes;
    for (std::size_t i = 0; i < princesses_.size(); ++i) indexes.emplace_back(static_cast<std::int32_t>(i));
    pager_->update(indexes);
  }
  if (services_.account) {
    // The formula result is a number used as a key: it is cut to a whole number and looked up in
    // the gift table. A key without a row hands a null gift to the award bar.
    const double gift = QXFormulaUtil::runFormula("princess_task_prize", {{"manor_lv", services_.account->manorLvl},
                                                                          {"prize_num", awardId_},
                                                                          {"to_now_date", services_.account->today}});
    const auto giftRow = registry->giftLoader ? registry->giftLoader->getValue(runtime::cutInt32(gift)) : nullptr;
    QXAwardUtil::showMCAwardBar(group(skin, "mc_award_bar"), giftRow.get());
  }
  showChosen();
}

// The pager paints a page's items in order: the first one names the chosen princess.
void QXDailyTaskAwardComponent::paintPrincess(Node& itemNode, const Value& index) {
  auto* item = dynamic_cast<Group*>(&itemNode);
  // A negative index turns into a huge unsigned value here, so the single upper bound check below
  // rejects it too.
  const auto at = static_cast<std::size_t>(index.toInt());
  if (item == nullptr || at >= princesses_.size()) return;
  if (Group* holder = group(*item, "loader_princess")) {
    SkinParts::quiet(holder);
    UIAssetLoader::load(*holder, PrincessTexts::bigPicture(*princesses_[at]));
  }
  // Pages count from 1, so the first index of a page is (page - 1) * size. With 4 items to a page,
  // page 1 chooses index 0 and page 2 chooses index 4.
  if (pager_ && at == static_cast<std::size_t>((pager_->getCurrentPage() - 1) * pager_->getPageSize())) {
    chosen_ = princesses_[at];
    showChosen();
  }
}

void QXDailyTaskAwardComponent::showChosen() {
  if (!mainClip() || !chosen_) return;
  Group& skin = *mainClip();
  const QXPrincessInfo& princess = *chosen_;
  const auto row = PrincessTexts::rowOf(princess.princessId());
  if (auto* name = field(skin, "txt_princess_name")) name->setText(row ? row->name.value_or("") : std::string());
  if (auto* level = field(skin, "txt_princess_lvl")) level->setText(PrincessTexts::levelText(princess));
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto levelRow = registry && registry->princessLvlLoader ? registry->princessLvlLoader->getValue(princess.lvl()) : nullptr;
  const std::int32_t need = levelRow ? levelRow->exp : 0;
  // A missing level row leaves need at 0, and an impression of 0 or more then counts as full,
  // which keeps the division below from running with 0. With need 120, impression 30 and a bottom
  // layer 200 wide, the text is "30/120" and the top layer 50 wide; at 120 it reads "120/MAX" at
  // full width.
  const bool full = princess.impression() >= need;
  if (Group* bar = group(skin, "mc_progress_bar")) {
    if (auto* value = field(*bar, "txt_value"))
      value->setText(std::to_string(princess.impression()) + "/" + (full ? std::string("MAX") : std::to_string(need)));
    Node* top = bar->childByName("mc_top_layer");
    Node* bottom = bar->childByName("mc_bottom_layer");
    if (top != nullptr && bottom != nullptr)
      top->setWidth(full ? bottom->width() : bottom->width() * princess.impression() / need);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]daily box " + std::to_string(awardId_) + " for princess " +
                                              std::to_string(princess.princessId()));
}

void QXDailyTaskAwardComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_DAILY_TASK_AWARD);
  } else if (name == "btn_award" && chosen_ && awardId_ != 0) {
    // The princess is named by userPrincessId here, not by the template id used for sorting and
    // texts. The dialog closes right after the request without waiting for an answer.
    if (services_.proxy) services_.proxy->awardToPrincess(awardId_, chosen_->userPrincessId());
    QXCompomentManager::close(ComponentType::COMPONENT_DAILY_TASK_AWARD);
  }
}

void QXDailyTaskAwardComponent::closeComponent() {
  if (mainClip()) QXAwardUtil::removeMCAwardBar(group(*mainClip(), "mc_award_bar"));
  // The paint callback captures this, so the pager goes before the base class closes the view.
  if (pager_) pager_->destroy();
  pager_.reset();
  chosen_.reset();
  QXBaseComponent::closeComponent();
}
