#pragma once
// The add-friends screen ("componentAddFriends", skin "AddFriend"), opened by
// the candidates answer: the rows "mc_item_N" of "mc_user_list" show the
// candidates in order (name and level; rows without one hidden, candidates
// beyond the rows neither shown nor added). A row's "btn_add_friend" adds
// that one, "btn_add_all" the shown ones (an empty list is sent all the
// same); either closes the screen.
#include <string>
#include <string_view>
#include <vector>

#include "ui/QXBaseComponent.h"

class QXAddFriendsComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view ID = "componentAddFriends";
  static constexpr std::string_view SKIN = "AddFriend";

  QXAddFriendsComponent();
  const std::vector<std::string>& addAllList() const { return addAll_; }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void add(std::vector<std::string> ids);

  std::vector<std::string> addAll_;
};
