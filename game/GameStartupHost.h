#pragma once
// The entry application as the start-up chain sees it; also registers the
// modules of the start-up ("login", and a bare "mainscene" until the main
// scene's own module is there), each logged as it opens.
#include <memory>
#include <string>

#include "launcher/IStartupHost.h"

class Main;

class GameStartupHost final : public IStartupHost {
 public:
  explicit GameStartupHost(std::shared_ptr<Main> main);

  std::string getConnectServerIPType() override;
  void showSystemAlert(const std::string& text) override;
  void enterGame() override;
  void toLoginModule() override;

 private:
  std::shared_ptr<Main> main_;
};
