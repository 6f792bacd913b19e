#pragma once
// The rows of the friend-list screen over "mc_all_list": each shows a
// platform friend's name, head picture (FriendHead) with the level in
// "mc_avatar", and combat power, in the order of its rows.
#include <memory>
#include <vector>

#include "features/social/friends/QXFriendBaseInfo.h"
#include "ui/QXTileList.h"

class QXFriendInfoList : public QXTileList {
 public:
  using Rows = std::vector<std::shared_ptr<QXFriendBaseInfo>>;
  using ChooseFn = std::function<void(const std::shared_ptr<QXFriendBaseInfo>& row)>;

  QXFriendInfoList(std::shared_ptr<runtime::display::Group> listClip, ChooseFn choose);
  void setRows(Rows rows);
  const Rows& rows() const { return rows_; }

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) override;

 private:
  Rows rows_;
};
