#pragma once
// Pop-up windows over the application: into the parent's list or the pop-up
// list, modal or not. A modal pop-up gets a veil right below it, black at 0.7
// over the whole game area, that takes every pointer input meant for what lies
// below it.
#include <memory>
#include <vector>

#include "runtime/Subscription.h"

namespace runtime::display {

class Group;
class Node;
class Stage;

enum class PopUpChildList { Parent, PopUp };

class PopUpManager {
 public:
  explicit PopUpManager(Stage& stage) : stage_(stage) {}
  PopUpManager(const PopUpManager&) = delete;
  PopUpManager& operator=(const PopUpManager&) = delete;

  void addPopUp(std::shared_ptr<Node> popUp, bool modal = false, PopUpChildList list = PopUpChildList::PopUp);
  // Raises the pop-up (with its veil) to the top of its list.
  void bringToFront(const Node& popUp);
  // Centres it in the 800 x 480 game area by its current size.
  void centerPopUp(Node& popUp);
  // Exchanges the places of two pop-ups, in one list or across the two, without
  // taking either off the stage. A modal pop-up's veil follows it, right below
  // it in its new place, so what now lies below a modal pop-up is veiled.
  // False when either is not on the stage.
  bool swapPopUps(Node& a, Node& b);
  // Takes it (and its veil) away; a pop-up removed some other way loses its veil too.
  void removePopUp(const Node& popUp);

  bool contains(const Node& popUp) const;
  std::size_t modalCount() const;
  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Node> popUp;
    const Node* key;
    std::shared_ptr<Group> veil;  // null when not modal
    Subscription removal;
  };
  Entry* find(const Node& popUp);
  void forget(const Node* key);

  Stage& stage_;
  std::vector<Entry> entries_;
};

}  // namespace runtime::display
