/*
 * Lists owned princesses and placeholders in one paged view, lets the player mark who is ready,
 * and sends the marked set when the screen closes. A mark is kept in tempReady on the shared
 * princess object, where the manager can count it, and stays local until sendReadySet. The pager
 * holds positions in entries_, so paintRow goes from a position to a princess and entryOfRow goes
 * from a clicked node back to one. Each mark repaints the rows, since the number marked decides
 * what the other buttons show.
 */
#include "features/princess/screens/QXPrincessListComponent.h"

#include <algorithm>
#include <string>

#include "battle/objects/QXPrincessInfo.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/princess/QXPrincessTaskProxy.h"
#include "features/princess/screens/PrincessTexts.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::field;
using SkinParts::group;

QXPrincessListComponent::QXPrincessListComponent(PrincessScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXPrincessListComponent::initializeView() {
  QXBaseComponent::initializeView();
  entries_.clear();
  if (services_.princesses) entries_ = services_.princesses->getPrincessList();
  // Placeholder ids run on from the number of owned princesses: with 2 owned, they go from 3 up to
  // PRINCESS_COUNT. When the owned list already has PRINCESS_COUNT entries, none is added.
  for (auto id = static_cast<std::int32_t>(entries_.size()) + 1; id <= PRINCESS_COUNT; ++id) {
    auto placeholder = std::make_shared<QXPrincessInfo>();
    placeholder->setPrincessId(id);
    placeholder->type = "fake";
    entries_.push_back(std::move(placeholder));
  }
  // Each opening starts from the actual ready state, so marks left over from before are dropped.
  // This has to come before the first paint, because buttonFrame reads tempReady.
  for (const auto& entry : entries_) entry->tempReady = entry->isReady();
  // Positions in entries_ become the pager's item data, so the order must be settled before the
  // indexes are handed out.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const auto& a, const auto& b) { return a->princessId() < b->princessId(); });
  Node* list = mainClip() ? mainClip()->childByName("mc_princess_list") : nullptr;
  auto skin = list ? std::dynamic_pointer_cast<Group>(list->shared_from_this()) : nullptr;
  // Without the list clip pager_ stays null. entryOfRow tests for that, so clicks on rows then
  // find no entry.
  if (!skin) {
    runtime::trace(runtime::LogLevel::Error, "[ui]PrincessListPanel has no mc_princess_list");
    return;
  }
  pager_ = std::make_unique<QXPageController>(skin, [this](Node& row, const Value& entry) { paintRow(row, entry); });
  pager_->hidePageInfo();
  std::vector<Value> indexes;
  for (std::size_t i = 0; i < entries_.size(); ++i) indexes.emplace_back(static_cast<std::int32_t>(i));
  pager_->update(indexes);
  QXCompomentManager::adjustComponentPosition(*this);
  // Counted from the manager because entries_ also holds the placeholders by now.
  const std::size_t own = services_.princesses ? services_.princesses->getPrincessList().size() : 0;
  runtime::trace(runtime::LogLevel::Info, "[ui]princess list " + std::to_string(own) + " own of " +
                                              std::to_string(entries_.size()));
}

// A marked princess gets the frame for resting. An unmarked one gets "frame_fight" while there is
// room and "frame_meet" once the limit is reached. If the limit were 2, one marked princess leaves
// the others on "frame_fight" and two put them on "frame_meet".
std::string_view QXPrincessListComponent::buttonFrame(const QXPrincessInfo& entry) const {
  if (entry.tempReady) return "frame_rest";
  const std::size_t marked = services_.princesses ? services_.princesses->getTempReadyPrincesses().size() : 0;
  return marked < QXPrincessInfoManager::READY_LIMIT ? "frame_fight" : "frame_meet";
}

void QXPrincessListComponent::paintRow(Node& rowNode, const Value& index) {
  auto* row = dynamic_cast<Group*>(&rowNode);
  const auto at = static_cast<std::size_t>(index.toInt());
  if (row == nullptr || at >= entries_.size()) return;
  const QXPrincessInfo& entry = *entries_[at];
  // Decides between two layouts: level, impression and button for an owned princess, or the
  // chapter tip for a placeholder. Both sides are set on every paint, because a row can show
  // another entry after the page turns.
  const bool placeholder = PrincessTexts::isPlaceholder(entry);
  if (Group* holder = group(*row, "loader_princess")) {
    SkinParts::quiet(holder);
    UIAssetLoader::load(*holder, PrincessTexts::bigPicture(entry));
  }
  if (Group* level = group(*row, "mc_lvl")) {
    level->setVisible(!placeholder);
    if (auto* text = field(*level, "txt_impression_lvl")) text->setText(PrincessTexts::levelText(entry));
  }
  if (Group* impression = group(*row, "mc_impression")) {
    impression->setVisible(!placeholder);
    if (auto* text = field(*impression, "txt_impression")) text->setHtmlText(PrincessTexts::impressionText(entry));
  }
  if (auto* tip = field(*row, "txt_op_tip")) {
    tip->setVisible(placeholder);
    tip->setHtmlText(PrincessTexts::chapterText(entry.princessId()));
  }
  if (auto* button = dynamic_cast<Clip*>(row->childByName("mc_item_button"))) {
    button->setVisible(!placeholder);
    button->gotoAndStop(buttonFrame(entry));
  }
}

// Climbs from the clicked node to the first ancestor named as a pager item and reads its position
// there. A node outside the rows, an item without a number or a position past the end gives null.
std::shared_ptr<QXPrincessInfo> QXPrincessListComponent::entryOfRow(const Node* inside) const {
  for (const Node* node = inside; node != nullptr && pager_; node = node->parent()) {
    if (!node->name().starts_with(QXPageController::ITEM_NAME_PREFIX)) continue;
    const Value index = pager_->getItemData(*node);
    if (!index.isNumber()) return nullptr;
    const auto at = static_cast<std::size_t>(index.toInt());
    return at < entries_.size() ? entries_[at] : nullptr;
  }
  return nullptr;
}

void QXPrincessListComponent::mark(const Node* inside, bool ready) {
  const auto entry = entryOfRow(inside);
  // Placeholders cannot be marked. A non-null entry also proves that pager_ exists, so the refresh
  // at the end needs no test of its own.
  if (!entry || PrincessTexts::isPlaceholder(*entry)) return;
  entry->tempReady = ready;
  // Runs after the new mark is stored and before the refresh, so the rows are painted from the
  // state the manager leaves behind.
  if (services_.princesses) services_.princesses->setAllPrincessFightOrNot();
  runtime::trace(runtime::LogLevel::Info, "[ui]princess " + std::to_string(entry->princessId()) +
                                              (entry->tempReady ? " marked ready" : " marked resting"));
  pager_->refresh();
}

void QXPrincessListComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_PRINCESS_LIST);
  } else if (name == "btn_fight") {
    mark(event.target(), true);
  } else if (name == "btn_rest") {
    mark(event.target(), false);
  } else if (name == "btn_princess") {
    const auto entry = entryOfRow(event.target());
    if (!entry) return;
    // The entry with the last id has no training screen and only shows a message. For the others
    // the id alone is passed on, which also works for a placeholder because the training screen
    // builds its own.
    if (entry->princessId() == PRINCESS_COUNT) {
      QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("princessImg"));
      return;
    }
    HudMenu::openScreen(ComponentType::COMPONENT_PRINCESS, "QXPrincessComponent",
                        Value::array({Value(entry->princessId())}));
  }
}

void QXPrincessListComponent::sendReadySet() {
  // Sends at most once while sent_ is set, so a second close adds no request. With a service
  // missing, the flag stays false.
  if (sent_ || !services_.princesses || !services_.proxy) return;
  sent_ = true;
  std::vector<std::int32_t> ids;
  // Takes the marked princesses, not the ready ones, and an empty set is sent as well: that is how
  // resting everyone gets through.
  for (const auto& princess : services_.princesses->getTempReadyPrincesses()) ids.push_back(princess->princessId());
  services_.proxy->newPrincessRequest(ids);
}

void QXPrincessListComponent::closeComponent() {
  // Sent on every close, changed or not: the training screen may close the list too.
  if (isLoadComplete()) sendReadySet();
  // Picture holders are emptied while the rows can still be reached through the pager's item list,
  // so this comes before the pager is destroyed.
  if (mainClip())
    if (Group* list = group(*mainClip(), "mc_princess_list"))
      if (Group* rows = group(*list, QXPageController::ITEM_LIST_NAME))
        for (const auto& child : rows->children())
          if (auto* row = dynamic_cast<Group*>(child.get()))
            if (Group* holder = group(*row, "loader_princess")) holder->removeChildren();
  if (pager_) pager_->destroy();
  pager_.reset();
  entries_.clear();
  QXBaseComponent::closeComponent();
}
