#pragma once
// The select-friend popup ("componentSelectFriend", skin "SelectFriend"): the
// in-game friends paged over "mc_friends" (rows with "mc_vip", the bold name
// "txt_name", the warrior picture "mc_img" and "btn_add_name"). Choosing a
// row executes "getFriendInfo" with its record, which the write-mail page
// takes as recipient, and closes the popup.
#include <memory>
#include <string_view>

#include "ui/QXBaseComponent.h"

class SociatyPager;

class QXSelectFriendComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view ID = "componentSelectFriend";
  static constexpr std::string_view SKIN = "SelectFriend";

  QXSelectFriendComponent();
  ~QXSelectFriendComponent() override;
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void drawRow(runtime::display::Group& row, std::size_t index) const;

  std::unique_ptr<SociatyPager> pager_;
};
