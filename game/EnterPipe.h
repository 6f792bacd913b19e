#pragma once
// The start-up pipe: follows the connection events of the connection
// managers, reports them on the preloader's loading bar, asks for the formula
// version once the game link is up, and ends the program when it closes.
// A formula version that does not come within FORMULA_VERSION_TIMEOUT_MS of
// the request ends the run with a system alert, as a lost link does: the
// start-up cannot go on without it.
#include <cstdint>
#include <string>

#include "core/QXFunctionScope.h"
#include "runtime/Loop.h"
#include "runtime/amf/Value.h"

class QXConnectionManager;

class EnterPipe {
 public:
  static constexpr std::int64_t FORMULA_VERSION_TIMEOUT_MS = 30000;

  EnterPipe();
  ~EnterPipe();
  EnterPipe(const EnterPipe&) = delete;
  EnterPipe& operator=(const EnterPipe&) = delete;

 private:
  void onConnectSucceeded(QXConnectionManager* const& manager);
  void onConnectFailed(QXConnectionManager* const& manager);
  void onReconnect(QXConnectionManager* const& manager);
  void onConnectClose(QXConnectionManager* const& manager);
  void onFormulaVersion(const runtime::amf::Value& reply);
  void onFormulaVersionTimeout();
  void stopVersionWait();
  static void showPreloadingMessage(const std::string& text);

  QXFunctionScope functions_;
  QXFunctionScope versionWait_;
  runtime::Loop* versionLoop_ = nullptr;  // the loop the timer runs on (it outlives the pipe)
  runtime::Loop::TimerId versionTimer_{};
  bool versionTimerRunning_ = false;
};
