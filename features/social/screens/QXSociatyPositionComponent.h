#pragma once
// The member popup ("componentSociatyPosition", skin "sociatyPosition") of
// one member (data [position record]): confer a position (the conferral
// dialog), transfer the leadership (assignment_gold of the guild level) or
// kick the member (kick_gold), each cost through the gold confirmation (a
// cost of 0 asks nothing). The server refuses what the position does not
// allow; the guild manager closes the popup on the reply.
#include <string_view>

#include "features/social/QXSociatyPositionInfo.h"
#include "ui/QXBaseComponent.h"

class QXSociatyPositionComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "sociatyPosition";

  QXSociatyPositionComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  QXSociatyPositionInfo record_;
};
