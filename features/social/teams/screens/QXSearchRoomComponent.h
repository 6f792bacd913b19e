#pragma once
// The search popup ("componentSearchRoom", skin "SearchPanel"): a room of
// the hall's last received list by its number. Found, the popup closes and
// the room is joined, through the password popup when it has a password;
// not found, "serchRoomNotExist" shows and the field empties. btn_ok and
// the Enter key (while the popup holds the focus) search.
#include "ui/QXBaseComponent.h"

class QXSearchRoomComponent : public QXBaseComponent {
 public:
  QXSearchRoomComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onKeyboard(Event& event) override;

 private:
  void search();
};
