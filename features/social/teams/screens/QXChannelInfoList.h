#pragma once
// The hall's two lists (and the room screen's player list): an entry with a
// "roomId" draws as a room row, any other as a user row. Only a button that
// lies directly in a row selects it; the click's x within that button is
// remembered for the row's private menu.
#include <string>

#include "runtime/amf/Value.h"
#include "ui/QXTileList.h"

class QXChannelInfoList : public QXTileList {
 public:
  // The menu's left edge from the remembered x: x - 49 from MAX_LOCALX on, else x + 10.
  static constexpr double MAX_LOCALX = 132;
  static double menuX(double clickX) { return clickX >= MAX_LOCALX ? clickX - 49 : clickX + 10; }

  // `menuName`: the user row's private menu clip ("btn_start_private_channel"
  // in the hall, "mc_start_private_team" in the room); `showInvite`: the
  // room leader's rows offer an invite, but not on the leader's own.
  QXChannelInfoList(std::shared_ptr<runtime::display::Group> listClip, std::string menuName, ClickFn click = {});

  void setInviteRule(bool leaderLooks, std::string leaderId) {
    leaderLooks_ = leaderLooks;
    leaderId_ = std::move(leaderId);
  }
  // The entry drawn in that row clip (undefined when none).
  runtime::amf::Value entryOf(const runtime::display::Node* row) const;
  // Shows the private menu on the row of the last click (not on the own
  // row), placed by where in the row the pointer pressed.
  void showMenuOnClicked();
  void hideMenus();

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) override;

 private:
  std::string menuName_;
  bool leaderLooks_ = false;
  std::string leaderId_;
  std::vector<std::pair<const runtime::display::Node*, runtime::amf::Value>> drawn_;
};
