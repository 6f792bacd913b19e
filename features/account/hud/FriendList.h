#pragma once
// The friend panel of the main scene: the manor's "mc_friends" clip, folded
// ("frame_start") or open ("frame_middle"), paging the friend manager's rows
// in "mc_friend_list" of "mc_friendPanel". A row's btn_frined_info selects
// its friend; delete, mail, private chat and comparison act on the selected
// friend (the last three warn "selectFriend" without one, and so does
// delete). Turning the page drops the selection. Every "updateFriendList"
// refills the panel, keeping the selection but hiding the marks.
// Names and numbers from other players are escaped before they go into the
// rows' HTML fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/social/QXAddUserInfo.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"
#include "ui/QXPageController.h"

class QXFriendsManager;

class FriendList : public runtime::display::Group {
 public:
  static constexpr std::int32_t MAX_FRIENDS = 100;
  static constexpr std::int32_t NO_SMALL_HEAD = 10033;

  explicit FriendList(QXFriendsManager& manager);

  // Takes the manor's "mc_friends" clip (already out of the manor) in.
  void initialize(std::shared_ptr<runtime::display::Clip> panel);
  void showHideFriendPanel();
  void dispose();

  bool shown() const { return shown_; }
  const std::optional<QXAddUserInfo>& selected() const { return selected_; }
  QXPageController* pager() const { return pager_.get(); }
  const std::shared_ptr<runtime::display::Clip>& panel() const { return panel_; }

  // The texts of a row: the name cut to four UTF-16 units and "...", and
  // the fight capability as itself below 1000, else whole thousands and "k".
  static std::string shortName(std::string_view name);
  static std::string fightCapabilityText(std::int32_t fightCapability);
  // The small head picture of a first-warrior id.
  static std::int32_t smallHeadPicture(std::int32_t imgID);

  void onClick(std::string_view name, const runtime::display::Node* target);
  void updateFriendList();

 private:
  void paintRow(runtime::display::Node& row, const runtime::amf::Value& entry);
  void showSelection(std::string_view rowName);
  const QXAddUserInfo* friendOf(const runtime::amf::Value& entry) const;
  bool needsSelection();
  runtime::display::Group* listClip() const;

  QXFriendsManager& manager_;
  std::shared_ptr<runtime::display::Clip> panel_;
  std::unique_ptr<QXPageController> pager_;
  std::optional<QXAddUserInfo> selected_;
  bool shown_ = false;
  bool showNames_ = true;
  runtime::Subscription click_;
  QXFunctionScope bus_;
};
