#pragma once
// The start-up pipe: follows the connection events of the connection
// managers, reports them on the preloader's loading bar, asks for the formula
// version once the game link is up, and ends the program when it closes.
#include "core/QXFunctionScope.h"

class QXConnectionManager;

class EnterPipe {
 public:
  EnterPipe();
  EnterPipe(const EnterPipe&) = delete;
  EnterPipe& operator=(const EnterPipe&) = delete;

 private:
  void onConnectSucceeded(QXConnectionManager* const& manager);
  void onConnectFailed(QXConnectionManager* const& manager);
  void onReconnect(QXConnectionManager* const& manager);
  void onConnectClose(QXConnectionManager* const& manager);
  static void showPreloadingMessage(const std::string& text);

  QXFunctionScope functions_;
};
