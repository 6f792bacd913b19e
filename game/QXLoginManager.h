#pragma once
// Receives the login reply, which the server sends in five parts under one
// protocol id, merges the parts, fills the session's login fields and hands
// the merged reply to eleven managers in a fixed order.
#include <memory>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"

namespace runtime {
class Timer;
}

class QXLoginManager {
 public:
  static constexpr int LOGIN_PROTOCOL_PART_COUNT = 5;
  // How long the parts after the first may take before the login counts as failed.
  static constexpr double LOGIN_PARTS_TIMEOUT_MS = 30000;

  QXLoginManager();
  ~QXLoginManager();
  QXLoginManager(const QXLoginManager&) = delete;
  QXLoginManager& operator=(const QXLoginManager&) = delete;

  // One part of the login reply (protocol 20000, result 888).
  void onLoginResult(const runtime::amf::Value& part);

  // Login replies received in this run.
  int infoCount() const { return infoCount_; }
  bool complete() const { return complete_; }
  // Every field of every part received; a later part's value replaces an earlier one.
  const runtime::amf::Value& response() const { return response_; }

 private:
  void fillSession();
  void handOver();
  void onPartsTimeout();
  void stopTimeout();

  int infoCount_ = 0;
  bool complete_ = false;
  runtime::amf::Value response_ = runtime::amf::Value::object();
  std::shared_ptr<runtime::Timer> partsTimer_;
  runtime::Subscription partsTimeout_;
  QXFunctionScope functions_;
};
