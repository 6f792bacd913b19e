#pragma once
// The meeting screen's paged list: a met warrior's tile shows its name, its
// figure on its quality's backdrop and its impression gauge; an unmet one's
// shows the row's name, how it is met (with the login days for a warrior met
// by logging in) and a greyed figure. Entries are WarriorMeetingRules'.
#include "ui/QXTileList.h"

class QXWarriorInfoManager;

class WarriorList : public QXTileList {
 public:
  static constexpr double HEAD_WIDTH = 164;
  static constexpr double HEAD_HEIGHT = 200;
  static constexpr std::int32_t LOGIN_RECRUIT = 5;

  WarriorList(std::shared_ptr<runtime::display::Group> listClip, const QXWarriorInfoManager* warriors,
              ClickFn clickCallBack, PageFn pageCallBack);

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) override;

 private:
  const QXWarriorInfoManager* warriors_;
};
