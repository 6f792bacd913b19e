/*
 * Shows the handbook sets in a pager, each with its picture, name and count of won-over warriors,
 * and opens the warrior handbook for the set whose button is clicked. The pager holds only set
 * ids; drawing, clicking and hovering each look the template row up again by id. The pager exists
 * from initializeView to closeComponent, and setOf answers null outside that time, so the mouse
 * handlers then do nothing for a set.
 */
#include "features/warriors/screens/QXWarriorHandBookSubPanel.h"

#include "core/QXGlobalFunctionDisplay.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/warriors/QXHandbookManager.h"
#include "features/warriors/screens/HandbookLooks.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXHandbookSystemTeamplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXPageController.h"
#include "ui/QXToolTip.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::field;
using SkinParts::group;

QXWarriorHandBookSubPanel::QXWarriorHandBookSubPanel() = default;
QXWarriorHandBookSubPanel::~QXWarriorHandBookSubPanel() = default;

void QXWarriorHandBookSubPanel::initializeView() {
  handbooks_ = QXHandbookManager::current();
  const auto& skin = mainClip();
  // Without the skin or the manager no pager is made, but the base class is still initialized.
  if (skin && handbooks_ != nullptr) {
    sets_ = tables::allRows(&QXTemplateDataManager::handbookSystemTemplateLoader);
    if (Group* pager = group(*skin, "mc_warrior_handbook_system")) {
      setPage_ = std::make_unique<QXPageController>(
          std::static_pointer_cast<Group>(pager->shared_from_this()), [this](Node& node, const Value& entry) {
            auto* item = dynamic_cast<Group*>(&node);
            const auto set = tables::lookup(&QXTemplateDataManager::handbookSystemTemplateLoader, entry.toInt());
            // An id without a template row, or a node that is not a Group, is left undrawn.
            if (item == nullptr || !set) return;
            // One count drives the picture, the count text and the colour of the name, so the
            // three agree. A count of 3 is logged as "3/4".
            const std::int32_t count = handbooks_->getHandbookImpressionFullWarriors(*set);
            if (Group* holder = group(*item, "mc_loader")) {
              SkinParts::quiet(holder);
              HandbookLooks::showSetPicture(*holder, *set, count);
            }
            if (auto* text = field(*item, "txt_warrior_count")) text->setHtmlText(HandbookLooks::countHtml(count));
            if (auto* text = field(*item, "txt_name"))
              text->setHtmlText(QXGlobalFunction::handBookTextFormatColor(count, set->name.value_or("")));
            runtime::trace(runtime::LogLevel::Info, "[ui]handbook set " + std::to_string(set->id) + " " +
                                                        std::to_string(count) + "/4");
          });
      std::vector<Value> entries;
      for (const auto& set : sets_) entries.emplace_back(set->id);
      setPage_->update(entries);
    }
  }
  QXSubPanel::initializeView();
}

// Takes the target's direct parent as the pager item, so it works for a button placed immediately
// inside the item. The pager maps that item to its set id.
std::shared_ptr<QXHandbookSystemTeamplate> QXWarriorHandBookSubPanel::setOf(const Event& event) const {
  const Node* target = event.target();
  const Node* item = target ? target->parent() : nullptr;
  if (!setPage_ || item == nullptr) return nullptr;
  return tables::lookup(&QXTemplateDataManager::handbookSystemTemplateLoader, setPage_->getItemData(*item).toInt());
}

void QXWarriorHandBookSubPanel::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_WARRIOR_HANDBOOK);
    // Returns before the base handler, so the click that closes the screen is not handled any
    // further here.
    return;
  }
  QXSubPanel::onMouseClick(event);
  if (name != "btn_handbook") return;
  // No set found means no screen is opened; otherwise the set's id is passed as the only argument.
  if (const auto set = setOf(event))
    HudMenu::openScreen(ComponentType::COMPONENT_HANDBOOK_WARRIOR, "QXWarriorHandbookComponent",
                        Value::array({Value(set->id)}));
}

void QXWarriorHandBookSubPanel::onMouseOver(Event& event) {
  if (targetName(event) != "btn_handbook") return;
  if (const auto set = setOf(event)) QXToolTip::showTextTip({set->description.value_or("")}, false);
}

void QXWarriorHandBookSubPanel::onMouseOut(Event&) { QXToolTip::hide(); }

void QXWarriorHandBookSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The pager is told to shut down before it is released. The test covers a page whose pager was
  // never built.
  if (setPage_) setPage_->destroy();
  setPage_.reset();
  sets_.clear();
}
