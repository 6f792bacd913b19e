/*
 * Shows a shared list of entries page by page in the numbered item clips of a skin, with sorting,
 * selection, hover and page buttons. setData(), addItem() and removeItem() go through paging(),
 * which sorts the entries, cuts them into pages and redraws; page changes only redraw from the
 * pages already cut. Each filled clip carries its entry in the property "data", and its "selected"
 * and "enabled" flags steer the mouse handlers. Once the list clip leaves the stage, the object
 * drops it and most calls do nothing.
 */
#include "ui/QXTileList.h"

#include <algorithm>

#include "runtime/display/Button.h"
#include "runtime/display/TextBox.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiFunction.h"
#include "ui/QXUiTexts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Node;

namespace {

constexpr std::string_view kItemPrefix = "mc_list_item_";

// Entries are found as themselves: two entries with equal fields are two.
template <class Entries>
auto findEntry(Entries& entries, const Value& entry) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const Value& held) { return runtime::amf::strictEquals(held, entry); });
}

// The check for the property comes first, so a clip without data holds nothing, not even an empty
// Value.
bool holdsEntry(const Clip& clip, const Value& entry) {
  return clip.property("data") != nullptr &&
         runtime::amf::strictEquals(QXUiFunction::property<Value>(clip, "data", Value()), entry);
}

bool flag(const Node& node, std::string_view key, bool fallback) {
  return QXUiFunction::property<bool>(node, key, fallback);
}

bool inside(const Node* node, std::string_view parentName) {
  return node != nullptr && node->parent() != nullptr && node->parent()->name() == parentName;
}

void showFrame(Clip& clip, std::string_view label) { clip.gotoAndStop(label); }

// Text compare or number compare of one field, as the array sort does it.
int compareField(const Value& a, const Value& b, const std::string& name, int options) {
  const Value& x = a[name];
  const Value& y = b[name];
  // Numbers and text sort differently: 9 comes before 10 as a number, but "10" comes before "9" as
  // text.
  if ((options & QXTileList::NUMERIC) != 0) {
    const double p = x.toNumber();
    const double q = y.toNumber();
    return p < q ? -1 : (p > q ? 1 : 0);
  }
  std::string p = x.toText();
  std::string q = y.toText();
  if ((options & QXTileList::CASEINSENSITIVE) != 0) {
    std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::transform(q.begin(), q.end(), q.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return p.compare(q) < 0 ? -1 : (p.compare(q) > 0 ? 1 : 0);
}

}  // namespace

QXTileList::QXTileList(std::shared_ptr<Group> listClip, ClickFn clickCallBack, PageFn pageCallBack)
    : listClip_(std::move(listClip)), clickCallBack_(std::move(clickCallBack)), pageCallBack_(std::move(pageCallBack)) {
  if (!listClip_) return;
  list_ = dynamic_cast<Group*>(listClip_->childByName("mc_list"));
  // At least 1, because paging() steps by the page size and would not end with 0.
  if (list_ != nullptr) pageSize_ = std::max(1, QXUiFunction::countNamed(*list_, kItemPrefix));
  listeners_.push_back(listClip_->on(EventType::Click, [this](Event& e) { onMouseClick(e); }));
  listeners_.push_back(listClip_->on(EventType::MouseOver, [this](Event& e) { onTipOver(e); }));
  listeners_.push_back(listClip_->on(EventType::MouseOut, [](Event&) {
    if (auto& hide = QXUiContext::current().hideTip) hide();
  }));
  // Focus moving from one item to another stays within the list: that is no loss of focus.
  listeners_.push_back(listClip_->on(EventType::FocusOut, [this](Event& e) {
    if (listClip_ && !listClip_->contains(e.relatedObject())) clearList();
  }));
  listeners_.push_back(listClip_->on(EventType::RemovedFromStage, [this](Event& e) {
    // Only the list clip's own removal counts, not that of a clip inside it.
    if (e.target() != listClip_.get()) return;
    // The list is done with: it lets go of its clip and callbacks.
    clickCallBack_ = nullptr;
    pageCallBack_ = nullptr;
    currentClickItem_ = nullptr;
    list_ = nullptr;
    // The clip and the subscriptions move into locals so that they last until this handler ends.
    // Locals go in reverse order, so the subscriptions are released while the clip still exists.
    auto keep = std::move(listClip_);
    auto listeners = std::move(listeners_);
  }));
  if (list_ != nullptr) {
    listeners_.push_back(list_->on(EventType::MouseOver, [this](Event& e) { onListHover(e, true); }));
    listeners_.push_back(list_->on(EventType::MouseOut, [this](Event& e) { onListHover(e, false); }));
    listeners_.push_back(list_->on(EventType::Click, [this](Event& e) { onListClick(e); }));
  }
  // Hides the item clips the skin was drawn with until setData() brings entries.
  updateListItems({});
}

QXTileList::~QXTileList() = default;

// A missing clip leaves a null in its place, so position i in the result is always clip number i
// and lines up with entry i of the page. Callers have to skip the nulls.
std::vector<Clip*> QXTileList::items() const {
  std::vector<Clip*> out;
  if (list_ == nullptr) return out;
  for (int i = 0; i < pageSize_; ++i) {
    if (auto* clip = dynamic_cast<Clip*>(list_->childByName(std::string(kItemPrefix) + std::to_string(i))))
      out.push_back(clip);
    else
      out.push_back(nullptr);
  }
  return out;
}

// Accepts direct children of the list whose name starts with the item prefix. A node deeper inside
// an item gives null.
Clip* QXTileList::itemOf(Node* node) const {
  if (node == nullptr || node->parent() != list_) return nullptr;
  if (node->name().rfind(kItemPrefix, 0) != 0) return nullptr;
  return dynamic_cast<Clip*>(node);
}

void QXTileList::setData(std::shared_ptr<Entries> data) {
  if (!data || !listClip_) return;
  // The vector is shared, not copied: sorting, adding and removing change the caller's list too.
  // The current page number is kept where it still exists.
  data_ = std::move(data);
  paging();
}

// Takes effect at the next paging(); the entries on show are not reordered by this call.
void QXTileList::sortOn(std::vector<std::string> names, int options) {
  sortNames_ = std::move(names);
  sortOptions_ = options;
}

// Needs data_ to be set, which its callers check. It also clears the selection marks, so adding or
// removing an entry does so too.
void QXTileList::paging() {
  Entries& data = *data_;
  if (!sortNames_.empty()) {
    // Earlier names weigh more, and a later one decides only when those before it tie. Entries
    // equal in every name keep their order, in descending sorts as well, since negating 0 changes
    // nothing.
    std::stable_sort(data.begin(), data.end(), [this](const Value& a, const Value& b) {
      for (const auto& name : sortNames_) {
        int c = compareField(a, b, name, sortOptions_);
        if ((sortOptions_ & DESCENDING) != 0) c = -c;
        if (c != 0) return c < 0;
      }
      return false;
    });
  }
  pages_.clear();
  for (std::size_t i = 0; i < data.size(); i += static_cast<std::size_t>(pageSize_)) {
    Entries page;
    // The last page is filled up with nulls: 7 entries at 3 a page give pages of 3, 3, and 1 entry
    // with two nulls. updateListItems() hides the clips for those nulls.
    for (std::size_t j = i; j < i + static_cast<std::size_t>(pageSize_); ++j)
      page.push_back(j < data.size() ? data[j] : Value::null());
    pages_.push_back(std::move(page));
  }
  const int count = pageCount();
  // If the last page has vanished, the view falls back to the new last one: removing the seventh
  // entry at 3 a page moves page index 2 to 1. An empty list gives 0, not -1.
  if (count != previousPageCount_ && curPage_ > count - 1) curPage_ = std::max(0, count - 1);
  previousPageCount_ = count;
  clearList();
  updateListItems(curPageData());
  setButtons();
}

QXTileList::Entries QXTileList::curPageData() const {
  if (curPage_ < 0 || curPage_ >= pageCount()) return {};
  return pages_[static_cast<std::size_t>(curPage_)];
}

void QXTileList::updateListItems(const Entries& page) {
  if (!listClip_) return;
  if (auto* field = dynamic_cast<runtime::display::TextBox*>(listClip_->childByName("txt_pageField"))) {
    // Page numbers count from 0 inside and from 1 on screen; 0 is shown only when there are no
    // pages.
    const int shown = pages_.empty() ? 0 : curPage_ + 1;
    field->setHtmlText("<b>" + std::to_string(shown) + "/" + std::to_string(pageCount()) + "</b>");
  }
  const auto clips = items();
  for (std::size_t i = 0; i < clips.size(); ++i) {
    Clip* clip = clips[i];
    if (clip == nullptr) continue;
    clip->setVisible(false);
    // Cleared before the clip is refilled, so a hidden clip cannot match an entry it showed
    // earlier.
    clip->removeProperty("data");
    if (i >= page.size() || page[i].isNullish()) {
      clip->setProperty("selected", false);
      continue;
    }
    clip->setVisible(true);
    clip->setProperty("data", page[i]);
    clip->setMouseChildren(listItemMouseChildren);
    // Comes last, when the clip is visible and already carries its entry. It is not called for
    // empty places.
    createItemContent(page[i], *clip);
  }
}

void QXTileList::setButtons() {
  if (!listClip_) return;
  if (auto* previous = dynamic_cast<Clip*>(listClip_->childByName("mc_previousBtn")))
    showFrame(*previous, curPage_ > 0 ? "frame_normal" : "frame_disabled");
  if (auto* next = dynamic_cast<Clip*>(listClip_->childByName("mc_nextBtn")))
    showFrame(*next, curPage_ < pageCount() - 1 ? "frame_normal" : "frame_disabled");
}

void QXTileList::onMouseClick(Event& event) {
  Node* target = event.target();
  if (dynamic_cast<runtime::display::Button*>(target) == nullptr) return;
  auto* holder = dynamic_cast<Clip*>(target->parent());
  // The frame label serves as the button's state: setButtons() shows "frame_disabled" at either
  // end of the pages.
  if (holder == nullptr || holder->currentLabel() == "frame_disabled") return;
  if (holder->name() == "mc_previousBtn" && curPage_ > 0) {
    --curPage_;
  } else if (holder->name() == "mc_nextBtn" && curPage_ < pageCount() - 1) {
    ++curPage_;
  } else {
    // Any other button in the list clip ends here, so the page callback runs only after a real
    // page change.
    return;
  }
  setButtons();
  updateListItems(curPageData());
  if (pageCallBack_) pageCallBack_();
}

// A click that hits no item leaves target null, so the loop unmarks every item while selectedData_
// keeps its last value. A click on a disabled item changes nothing.
void QXTileList::onListClick(Event& event) {
  Clip* target = itemOf(event.target());
  if (target != nullptr && !flag(*target, "enabled", true)) return;
  std::optional<Value> clicked;
  for (Clip* clip : items()) {
    if (clip == nullptr) continue;
    if (clip == target) {
      clip->setProperty("selected", true);
      showFrame(*clip, "frame_down");
      selectedData_ = QXUiFunction::property<Value>(*clip, "data", Value());
      if (clickCallBack_) {
        currentClickItem_ = clip;
        clicked = selectedData_;
      }
    } else {
      clip->setProperty("selected", false);
      showFrame(*clip, flag(*clip, "enabled", true) ? "frame_up" : "frame_disabled");
    }
  }
  // Called after the loop, when each clip has its final frame, so that changes made by the
  // callback are not overwritten. It gets a copy of the entry, which stays valid if the callback
  // changes the list.
  if (clicked && clickCallBack_) clickCallBack_(*clicked);
}

void QXTileList::onListHover(Event& event, bool over) {
  Clip* clip = itemOf(event.target());
  // A selected item keeps its "frame_down" look, and a clip with three frames or fewer does not
  // react to hovering.
  if (clip == nullptr || flag(*clip, "selected", false) || !flag(*clip, "enabled", true) || clip->totalFrames() <= 3)
    return;
  showFrame(*clip, over ? "frame_over" : "frame_up");
}

void QXTileList::onTipOver(Event& event) {
  auto& show = QXUiContext::current().showTextTip;
  if (!show) return;
  if (inside(event.target(), "mc_confirmBtn")) show(QXUiTexts::localMessage("confirmAdornment"));
  if (inside(event.target(), "mc_closeBtn")) show(QXUiTexts::localMessage("undo"));
}

void QXTileList::addItem(const Value& entry) {
  // Null marks an empty place on a page, so it cannot be an entry. Before setData() there is no
  // list to add to.
  if (entry.isNullish() || !data_) return;
  data_->push_back(entry);
  paging();
}

std::optional<QXTileList::Entries> QXTileList::removeItem(const Value& entry) {
  if (!data_) return std::nullopt;
  auto it = findEntry(*data_, entry);
  if (it == data_->end()) return std::nullopt;
  // The copy is taken before the erase, which makes the iterator invalid. The result holds that
  // one entry; no match gives nullopt.
  Entries removed{*it};
  data_->erase(it);
  paging();
  return removed;
}

// Redraws the entry only if it is on the current page; on another page it is drawn when that page
// is shown.
void QXTileList::updateItem(const Value& entry) {
  for (Clip* clip : items()) {
    if (clip == nullptr || clip->property("data") == nullptr) continue;
    if (holdsEntry(*clip, entry)) createItemContent(entry, *clip);
  }
}

// The index is the place on the current page, from 0. Places outside the page or without an entry
// give null.
Value QXTileList::getItemData(int index) const {
  const Entries page = curPageData();
  if (index < 0 || static_cast<std::size_t>(index) >= page.size() || page[static_cast<std::size_t>(index)].isNullish())
    return Value::null();
  return page[static_cast<std::size_t>(index)];
}

// Pairs with indexOfData(): at 3 a page, the entry at position 7 is on page 7 / 3 = 2 in place 7 %
// 3 = 1. This works because paging() sorts data_ itself, so positions there match the pages. Both
// return -1 for an unknown entry.
int QXTileList::pageOfData(const Value& entry) const {
  if (!data_) return -1;
  auto it = findEntry(*data_, entry);
  return it == data_->end() ? -1 : static_cast<int>(it - data_->begin()) / pageSize_;
}

int QXTileList::indexOfData(const Value& entry) const {
  if (!data_) return -1;
  auto it = findEntry(*data_, entry);
  return it == data_->end() ? -1 : static_cast<int>(it - data_->begin()) % pageSize_;
}

// An index out of range is ignored, not clamped. A valid one runs the page callback just as a
// button click does, even for the page already shown.
void QXTileList::gotoPage(int index) {
  if (!listClip_ || index < 0 || index > pageCount() - 1) return;
  curPage_ = index;
  setButtons();
  updateListItems(curPageData());
  if (pageCallBack_) pageCallBack_();
}

// Selects an entry from code, without running the click callback. If the entry is not on the
// current page, every item is unmarked and selectedData_ stays as it was.
void QXTileList::downItem(const Value& entry) {
  for (Clip* clip : items()) {
    if (clip == nullptr) continue;
    const bool holds = holdsEntry(*clip, entry);
    clip->setProperty("selected", holds);
    showFrame(*clip, holds ? "frame_down" : "frame_up");
    if (holds) selectedData_ = entry;
  }
}

void QXTileList::clearList() {
  for (Clip* clip : items()) {
    if (clip == nullptr) continue;
    clip->setProperty("selected", false);
    // Disabled items keep their frame, so clearing the marks does not make them look clickable.
    // selectedData_ is not reset.
    if (flag(*clip, "enabled", true)) showFrame(*clip, "frame_up");
  }
}

void QXTileList::enableListItem(const Value& entry, bool enabled) {
  for (Clip* clip : items()) {
    if (clip == nullptr || !holdsEntry(*clip, entry)) continue;
    // onListClick() and onListHover() read this flag, so it blocks the mouse as well as changing
    // the look. Only a clip now showing the entry is reached.
    clip->setProperty("enabled", enabled);
    showFrame(*clip, enabled ? "frame_up" : "frame_disabled");
  }
}

// Paging changes the frames and text of these parts but not their visibility, so they stay hidden
// until openPageButtons().
void QXTileList::hidePageButtons() {
  if (!listClip_) return;
  for (const char* name : {"mc_previousBtn", "mc_nextBtn", "txt_pageField"})
    if (Node* n = listClip_->childByName(name)) n->setVisible(false);
}

void QXTileList::openPageButtons() {
  if (!listClip_) return;
  for (const char* name : {"mc_previousBtn", "mc_nextBtn", "txt_pageField"})
    if (Node* n = listClip_->childByName(name)) n->setVisible(true);
}

bool QXTileList::visible() const { return listClip_ && listClip_->visible(); }
void QXTileList::setVisible(bool v) {
  if (listClip_) listClip_->setVisible(v);
}
