#pragma once
// The team channels ("componentChannelList", skin "ChannelListPanel", class
// "ChannelListSelectPanel"): slot "mc_item_<i>" of "mc_channels" shows the
// i-th channel row by ascending id, greyed ("frame_disabled") below its
// lowest manor level; its "btn_selectChannel" asks for the channel's hall
// (25000) behind the wait window.
#include "ui/QXBaseComponent.h"

class QXUserInfo;

class QXChannelListComponent : public QXBaseComponent {
 public:
  explicit QXChannelListComponent(QXUserInfo* account);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  QXUserInfo* account_;
  std::vector<std::pair<const runtime::display::Node*, std::int32_t>> slots_;
};
