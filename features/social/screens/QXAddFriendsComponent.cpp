/*
 * Copies the friend manager's candidates into the skin's fixed rows and sends the chosen ids back
 * to it. initializeView fills the rows and addAll_ together, so "add all" covers just the
 * candidates on show; both buttons end in add(), which sends and then closes the screen.
 */
#include "features/social/screens/QXAddFriendsComponent.h"

#include <any>

#include "features/social/QXFriendsManager.h"
#include "features/social/screens/SociatyFields.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

using runtime::display::Group;

namespace {
constexpr std::string_view kRowPrefix = "mc_item_";
}

QXAddFriendsComponent::QXAddFriendsComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXAddFriendsComponent::initializeView() {
  // Starts afresh, so showing the screen again does not collect ids twice.
  addAll_.clear();
  const QXFriendsManager* manager = QXFriendsManager::current();
  Group* rows = mainClip() ? sociatyfields::groupIn(*mainClip(), "mc_user_list") : nullptr;
  for (std::size_t i = 0; rows != nullptr; ++i) {
    auto* row = dynamic_cast<Group*>(rows->childByName(std::string(kRowPrefix) + std::to_string(i)));
    if (row == nullptr) break;
    // With 8 rows and 5 candidates, rows 0 to 4 are filled and 5 to 7 hidden; without a manager
    // all rows are hidden.
    const bool shown = manager != nullptr && i < manager->getAddUserList().size();
    row->setVisible(shown);
    if (!shown) continue;
    const QXAddUserInfo& candidate = manager->getAddUserList()[i];
    row->setProperty("userId", candidate.id);
    sociatyfields::showText(*row, "txt_name", candidate.name);
    sociatyfields::showText(*row, "txt_level", std::to_string(candidate.level));
    addAll_.push_back(candidate.id);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]add friends shows " + std::to_string(addAll_.size()));
}

// Taken by value, so the list does not depend on addAll_, which closeComponent clears.
void QXAddFriendsComponent::add(std::vector<std::string> ids) {
  std::string list;
  for (const std::string& id : ids) list += " " + id;
  runtime::trace(runtime::LogLevel::Info, "[ui]add friends" + list);
  if (QXFriendsManager* manager = QXFriendsManager::current()) manager->sendAddFriendInfo(ids);
  QXCompomentManager::close(ID);
}

void QXAddFriendsComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_add_all") {
    add(addAll_);
  } else if (name == "btn_add_friend") {
    const runtime::display::Node* row = sociatyfields::ancestor(event.target(), 1);
    const std::any* id = row ? row->property("userId") : nullptr;
    // The pointer form of any_cast gives null for a missing or differently typed id, and the click
    // then does nothing.
    if (const auto* text = id ? std::any_cast<std::string>(id) : nullptr) add({*text});
  }
}

void QXAddFriendsComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  addAll_.clear();
}
