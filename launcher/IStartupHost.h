#pragma once
// What the start-up chain asks of the entry application, which sits above
// the launcher kit: the server address kind, the fatal system alert, and the
// two ways into the game.
#include <string>

class IStartupHost {
 public:
  virtual ~IStartupHost() = default;
  // "ip", "telecomIP" or "unicomIP".
  virtual std::string getConnectServerIPType() = 0;
  // A system alert whose confirmation ends the program.
  virtual void showSystemAlert(const std::string& text) = 0;
  virtual void enterGame() = 0;
  virtual void toLoginModule() = 0;
};
