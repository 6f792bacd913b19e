/*
 * Shows pop-ups on one of two stage layers and keeps one entry for each, holding the pop-up weakly
 * and its veil strongly. An entry ends through removePopUp(), or through forget() when the
 * pop-up's RemovedFromStage arrives first. Both take the entry out of the list before they touch
 * the display tree, so a call made from a removal listener finds the list already up to date.
 */
#include "runtime/display/PopUpManager.h"

#include <algorithm>

#include "runtime/display/Stage.h"

namespace runtime::display {

namespace {
std::shared_ptr<Group> makeVeil() {
  auto veil = std::make_shared<Group>();
  veil->setName("modalWindow");
  veil->graphics().beginFill(0x000000, 0.7);
  veil->graphics().drawRect(0, 0, kAppWidth, kAppHeight);
  veil->graphics().endFill();
  return veil;
}
}  // namespace

PopUpManager::Entry* PopUpManager::find(const Node& popUp) {
  for (Entry& e : entries_) {
    if (e.key == &popUp) return &e;
  }
  return nullptr;
}

bool PopUpManager::contains(const Node& popUp) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == &popUp; });
}

std::size_t PopUpManager::modalCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.veil != nullptr; }));
}

void PopUpManager::addPopUp(std::shared_ptr<Node> popUp, bool modal, PopUpChildList list) {
  if (!popUp) return;
  // Adding a pop-up again starts afresh, so no node has two entries and the new call may change
  // its layer or whether it is modal.
  if (contains(*popUp)) removePopUp(*popUp);
  Group& layer = list == PopUpChildList::Parent ? stage_.parentPopUps() : stage_.popUps();
  std::shared_ptr<Group> veil = modal ? makeVeil() : nullptr;
  if (veil) layer.addChild(veil);
  layer.addChild(popUp);
  const Node* key = popUp.get();
  Subscription removal = popUp->on(EventType::RemovedFromStage, [this, key](Event& e) {
    // Only the pop-up's own removal counts; an event whose target is some other node is passed
    // over.
    if (e.target() == key) forget(key);
  });
  entries_.push_back({popUp, key, std::move(veil), std::move(removal)});
}

void PopUpManager::forget(const Node* key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
  if (it == entries_.end()) return;
  Entry entry = std::move(*it);
  entries_.erase(it);
  if (entry.veil && entry.veil->parent() != nullptr) entry.veil->parent()->removeChild(*entry.veil);
}

void PopUpManager::removePopUp(const Node& popUp) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == &popUp; });
  if (it == entries_.end()) return;
  Entry entry = std::move(*it);
  entries_.erase(it);
  // Ending the subscription first keeps the removeChild() below from coming back through forget().
  entry.removal.reset();
  if (auto node = entry.popUp.lock(); node && node->parent() != nullptr) node->parent()->removeChild(*node);
  if (entry.veil && entry.veil->parent() != nullptr) entry.veil->parent()->removeChild(*entry.veil);
}

void PopUpManager::bringToFront(const Node& popUp) {
  Entry* entry = find(popUp);
  if (entry == nullptr) return;
  auto node = entry->popUp.lock();
  Group* layer = node ? node->parent() : nullptr;
  if (layer == nullptr) return;
  // The veil goes up first: in a layer of 5 both are sent to index 4, and the pop-up, moved last,
  // pushes the veil down to 3.
  if (entry->veil && entry->veil->parent() == layer) layer->setChildIndex(*entry->veil, layer->numChildren() - 1);
  layer->setChildIndex(*node, layer->numChildren() - 1);
}

bool PopUpManager::swapPopUps(Node& a, Node& b) {
  if (a.stage() != &stage_ || !Group::exchangePlaces(a, b)) return false;
  for (Node* node : {&a, &b}) {
    Entry* entry = find(*node);
    if (entry == nullptr || !entry->veil) continue;
    Group* layer = node->parent();
    if (entry->veil->parent() != nullptr) entry->veil->parent()->removeChild(*entry->veil);
    // The index is read after the old veil is gone: a pop-up then at 2 gets the veil at 2 and
    // itself moves to 3.
    layer->addChildAt(entry->veil, static_cast<std::size_t>(layer->childIndex(*node)));
  }
  return true;
}

void PopUpManager::centerPopUp(Node& popUp) {
  // A 300 x 200 pop-up lands at (250, 140); one larger than the area gets a negative position and
  // overhangs both sides equally.
  popUp.setPosition((kAppWidth - popUp.width()) / 2, (kAppHeight - popUp.height()) / 2);
}

}  // namespace runtime::display
