#pragma once
// The password popup ("componentRoomPassword", skin "PasswordPanel"). With a
// room in its data it joins that room with the typed password; with [null]
// it sets the own room's password (an empty text removes it).
#include <optional>

#include "features/social/teams/QXRoomInfo.h"
#include "ui/QXBaseComponent.h"

class QXPassWordComponent : public QXBaseComponent {
 public:
  QXPassWordComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  std::optional<QXRoomInfo> userRoomData_;
};
