/*
 * Filters the update table down to the notices valid now and shows them through a page controller.
 * The controller is given only notice ids; paintRow() and onMouseClick() turn an id back into its
 * table row through noticeOf(). The pager exists from initializeView() until closeComponent(), and
 * go-to clicks outside that span are ignored.
 */
#include "features/account/screens/QXNoticeComponent.h"

#include <string>

#include "core/QXGlobalFunction.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXUpdateActionTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::quiet;

namespace {
// Ties a notice's leave_for number to the component id and class name that HudMenu::openScreen()
// takes.
struct GoTo {
  std::int32_t target;
  std::string_view id;
  std::string_view className;
};
constexpr GoTo kGoTos[] = {
    {QXNoticeComponent::ACTIVITY, "componentActivityInfo", "QXActivityInfoComponent"},
    {QXNoticeComponent::ZERO_GOLD_SHOP, "componentOlympicShop", "ShopComponent"},
    {QXNoticeComponent::WARRIOR_SUMMON, "componentSummonWarrior", "QXSummonWarriorComponent"},
    {QXNoticeComponent::IMPOSE, "componentImpose", "QXImposeComponent"},
};

// Resolves a pager entry, which is a plain notice id, to its table row. The result is null without
// a registry or update table, so callers must test it.
std::shared_ptr<const QXUpdateActionTemplate> noticeOf(const runtime::amf::Value& entry) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->updateActionLoader) return nullptr;
  return registry->updateActionLoader->getValue(entry.toInt());
}

}  // namespace

QXNoticeComponent::QXNoticeComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

std::vector<std::shared_ptr<const QXUpdateActionTemplate>> QXNoticeComponent::currentNotices() {
  std::vector<std::shared_ptr<const QXUpdateActionTemplate>> notices;
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->updateActionLoader) return notices;
  for (const auto& row : registry->updateActionLoader->getValues()) {
    if (QXGlobalFunction::compareDateString("0", row->start_time.value_or(""), row->end_time.value_or("")))
      notices.push_back(row);
  }
  return notices;
}

void QXNoticeComponent::leaveFor(std::int32_t target) {
  // The target numbers in the table are distinct, so at most one screen opens: 4 opens
  // componentImpose.
  for (const GoTo& go : kGoTos) {
    if (go.target == target) HudMenu::openScreen(go.id, go.className);
  }
}

void QXNoticeComponent::initializeView() {
  QXBaseComponent::initializeView();
  Node* notices = mainClip() ? mainClip()->childByName("mc_notices") : nullptr;
  // The pager is given a shared pointer, so the raw child is converted first. A child that is
  // missing or not a Group ends the setup with no pager.
  auto list = notices ? std::dynamic_pointer_cast<Group>(notices->shared_from_this()) : nullptr;
  if (!list) {
    runtime::trace(runtime::LogLevel::Error, "[ui]NoticePanel has no mc_notices");
    return;
  }
  // The callback captures this, so the pager must not outlive the component.
  pager_ = std::make_unique<QXPageController>(
      list, [this](Node& row, const runtime::amf::Value& entry) { paintRow(row, entry); });
  std::vector<runtime::amf::Value> entries;
  for (const auto& notice : currentNotices()) entries.emplace_back(notice->id);
  pager_->update(entries);
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]notice board lists " + std::to_string(entries.size()) + " notices");
}

void QXNoticeComponent::paintRow(Node& rowNode, const runtime::amf::Value& entry) {
  auto* row = dynamic_cast<Group*>(&rowNode);
  const auto notice = noticeOf(entry);
  if (row == nullptr || !notice) return;
  for (std::string_view name : {"txt_time", "txt_title", "mc_type"}) quiet(row->childByName(name));
  // Visibility is set in both directions, so a row repainted with another notice does not keep the
  // earlier state.
  if (Node* go = row->childByName("btn_goto")) go->setVisible(notice->leave_for != 0);
  if (auto* time = dynamic_cast<TextBox*>(row->childByName("txt_time"))) time->setHtmlText(notice->start_time.value_or(""));
  if (auto* title = dynamic_cast<TextBox*>(row->childByName("txt_title"))) title->setHtmlText(notice->name.value_or(""));
  // The kind selects a labelled frame: type 2 goes to frame_2.
  if (auto* mark = dynamic_cast<Clip*>(row->childByName("mc_type"))) mark->gotoAndStop("frame_" + std::to_string(notice->type));
}

void QXNoticeComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXSession::isOpenNoticePanel() = false;
    QXCompomentManager::close(ComponentType::COMPONENT_NOTICE);
    return;
  }
  if (name != "btn_goto" || !pager_) return;
  // The click names only the button, so the walk climbs its parents until a name with the item
  // prefix marks the row whose entry the pager can return. The first such row ends the search,
  // even if its notice cannot be found.
  for (const Node* node = event.target(); node != nullptr; node = node->parent()) {
    if (node->name().starts_with(QXPageController::ITEM_NAME_PREFIX)) {
      const auto notice = noticeOf(pager_->getItemData(*node));
      if (notice) {
        runtime::trace(runtime::LogLevel::Info, "[ui]notice " + std::to_string(notice->id) + " goes to " +
                                                    std::to_string(notice->leave_for));
        leaveFor(notice->leave_for);
      }
      return;
    }
  }
}

void QXNoticeComponent::closeComponent() {
  // The pager goes before the base class closes the component. Resetting it makes later go-to
  // clicks return early and lets a repeated call skip destroy().
  if (pager_) pager_->destroy();
  pager_.reset();
  QXBaseComponent::closeComponent();
}
