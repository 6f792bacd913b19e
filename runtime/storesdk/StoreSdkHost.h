#pragma once
// What the store SDK stand-in needs of the program it runs in: the event
// thread, HTTP to the store's servers and a place to draw its dialogs. The
// launcher and the game program each offer one while they run (the
// stand-in outlives the launcher's window and draws into the game's).
#include <functional>
#include <string>
#include <vector>

namespace runtime::storesdk {

struct Dialog {
  // The dialog's skin class ("StoreLoginDialog", "StorePayDialog", "StoreExitDialog").
  std::string skin;
  std::string title;
  std::string content;
  // The buttons that answer, by instance name.
  std::vector<std::string> buttons;
};

class StoreSdkHost {
 public:
  virtual ~StoreSdkHost() = default;
  // Runs `fn` as a later event.
  virtual void post(std::function<void()> fn) = 0;
  // GET; `done` gets the status (0 without an answer) and the body, as a later event.
  virtual void get(const std::string& url, std::function<void(long status, const std::string& body)> done) = 0;
  // Shows the dialog over everything, in place of one shown; `answer` gets
  // the pressed button's name, once, and the dialog closes.
  virtual void showDialog(const Dialog& dialog, std::function<void(const std::string& button)> answer) = 0;
  virtual void closeDialog() = 0;
};

}  // namespace runtime::storesdk
