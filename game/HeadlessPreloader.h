#pragma once
// The start-up chain for a headless run, until the preloader and the
// platform workflow of the launcher's issue replace it: connects the game
// link, shows the loading-bar texts in the trace, keeps the formula version
// of the server's answer and sends LOGIN with the platform's parameters. The
// formula module itself is loaded by the preloader once it exists.
#include <cstdint>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class HeadlessPreloader {
 public:
  HeadlessPreloader(std::string host, std::int32_t port, std::string httpAngentServerURL = {});
  HeadlessPreloader(const HeadlessPreloader&) = delete;
  HeadlessPreloader& operator=(const HeadlessPreloader&) = delete;

  // Connects the non-fight connection manager.
  void start();

  // The texts the loading bar has shown, oldest first.
  const std::vector<std::string>& loadingMessages() const { return loadingMessages_; }

 private:
  void showMessage(const std::string& text);
  void onFormulaVersion(const runtime::amf::Value& body);
  void onDisposeLoadingBar();

  std::string host_;
  std::int32_t port_;
  std::string agentUrl_;
  std::vector<std::string> loadingMessages_;
  QXFunctionScope functions_;
  QXFunctionScope messageKey_;
};
