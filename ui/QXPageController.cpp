/*
 * Pages a list of entries over a fixed row of item clips in a skin. New entries, a page step, a
 * refresh or a new selection all end in draw(), which refills the clips from the current page,
 * runs the callbacks and sets the buttons and page text. The skin must be given at construction,
 * since the page size is counted from its clips there; without one, or after destroy(), the paging
 * calls do nothing.
 */
#include "ui/QXPageController.h"

#include <algorithm>
#include <string>

#include "core/QXGlobalFunction.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextBox.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Node;

QXPageController::QXPageController(std::shared_ptr<Group> skin, ItemFn updateFun)
    : skin_(std::move(skin)), updateFun_(std::move(updateFun)) {
  if (!skin_) return;
  // The page size is the number of item clips found, held at 1 or more because update() divides by
  // it.
  if (auto* list = dynamic_cast<Group*>(skin_->childByName(ITEM_LIST_NAME)))
    pageSize_ = std::max(1, QXUiFunction::countNamed(*list, ITEM_NAME_PREFIX));
  click_ = skin_->on(EventType::Click, [this](runtime::display::Event& e) { onClick(e); });
}

Node* QXPageController::child(std::string_view name) const { return skin_ ? skin_->childByName(name) : nullptr; }

void QXPageController::onClick(runtime::display::Event& event) {
  Node* target = event.target();
  if (target == nullptr) return;
  auto* button = dynamic_cast<runtime::display::Button*>(target);
  // A disabled button still counts as a click target here, so it is turned away before its name is
  // looked at.
  if (button != nullptr && !button->enabled()) return;
  if (target->name() == PREVIOUS_PAGE_NAME) {
    previousPage();
  } else if (target->name() == NEXT_PAGE_NAME) {
    nextPage();
  }
}

void QXPageController::update(const std::vector<Value>& entries) {
  if (!skin_) return;
  entries_ = entries;
  const int count = static_cast<int>(entries_.size());
  // Rounds up: 11 entries at 5 a page give (11 + 4) / 5 = 3 pages. An empty list still has one
  // page, so the text reads "1/1".
  pageNumber_ = std::max(1, (count + pageSize_ - 1) / pageSize_);
  // The reader stays on the current page after new data, unless the list has shrunk below it.
  if (currentPage_ > pageNumber_) currentPage_ = pageNumber_;
  draw();
}

void QXPageController::refresh() {
  if (!skin_) return;
  setCurrentPage(currentPage_);
  draw();
}

bool QXPageController::previousPage() {
  if (!skin_ || currentPage_ <= FIRST_PAGE) return false;
  --currentPage_;
  draw();
  return true;
}

bool QXPageController::nextPage() {
  if (!skin_ || currentPage_ >= pageNumber_) return false;
  ++currentPage_;
  draw();
  return true;
}

// Only stores the clamped page; refresh() is what makes it visible. A page past the end becomes
// the last one, and with no entries it is the first.
void QXPageController::setCurrentPage(int page) {
  if (page < FIRST_PAGE || entries_.empty()) page = FIRST_PAGE;
  if (page > pageNumber_) page = pageNumber_;
  currentPage_ = page;
}

void QXPageController::setSelectData(Value entry) {
  selected_ = std::move(entry);
  if (skin_) draw();
}

Value QXPageController::getItemData(const Node& item) const {
  return QXUiFunction::property<Value>(item, ITEM_DATA_NAME, Value());
}

// A clip with no entry attached gives 0, the same as the first entry; -1 means its entry is no
// longer in the list.
int QXPageController::getItemDataIndex(const Node& item) const {
  if (item.property(std::string(ITEM_DATA_NAME)) == nullptr) return 0;
  return indexOfEntry(getItemData(item));
}

int QXPageController::indexOfEntry(const Value& entry) const {
  // The entry itself, not an equal-looking one.
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Value& held) { return runtime::amf::strictEquals(held, entry); });
  return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

void QXPageController::hidePageInfo() {
  if (Node* info = child(PAGE_INFO_NAME)) info->setVisible(false);
}

void QXPageController::openPageInfo() {
  if (Node* info = child(PAGE_INFO_NAME)) info->setVisible(true);
}

void QXPageController::destroy() {
  click_.reset();
  skin_.reset();
  entries_.clear();
  updateFun_ = nullptr;
  selectFun_ = nullptr;
}

void QXPageController::draw() {
  auto* list = dynamic_cast<Group*>(child(ITEM_LIST_NAME));
  // Looked up once per draw over the whole list, so a selected entry on another page simply
  // matches no clip here.
  const int selectedIndex = selected_ ? indexOfEntry(*selected_) : -1;
  for (int i = 0; list != nullptr && i < pageSize_; ++i) {
    Node* item = list->childByName(std::string(ITEM_NAME_PREFIX) + std::to_string(i));
    if (item == nullptr) continue;
    item->setVisible(false);
    // With 5 clips a page, clip 0 of page 2 shows entry (2 - 1) * 5 + 0 = 5.
    const int index = (currentPage_ - 1) * pageSize_ + i;
    if (index >= static_cast<int>(entries_.size())) {
      // Drops the entry left from an earlier page, so getItemData() does not return it for a
      // hidden clip.
      item->removeProperty(std::string(ITEM_DATA_NAME));
      continue;
    }
    const Value& entry = entries_[static_cast<std::size_t>(index)];
    item->setVisible(true);
    item->setProperty(std::string(ITEM_DATA_NAME), entry);
    if (updateFun_) updateFun_(*item, entry);
    // Runs after the update callback so its marking lies on top. Clips are reused between pages
    // and nothing here undoes that marking, so the update callback has to restore the plain look.
    if (index == selectedIndex && selectFun_) selectFun_(*item, entry);
  }
  if (Node* next = child(NEXT_PAGE_NAME)) QXGlobalFunction::enabledButton(next, currentPage_ < pageNumber_);
  if (Node* previous = child(PREVIOUS_PAGE_NAME)) QXGlobalFunction::enabledButton(previous, currentPage_ > FIRST_PAGE);
  if (auto* info = dynamic_cast<runtime::display::TextBox*>(child(PAGE_INFO_NAME)))
    info->setText(std::to_string(currentPage_) + "/" + std::to_string(pageNumber_));
}
