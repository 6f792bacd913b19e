#pragma once
// The battle module's part of starting an online fight together: once the
// scene is built it sends READY_FIGHT with its battle tick (the clock was
// cleared just before the scene was built), and when the server's
// START_FIGHT names the tick of that count at which the fight begins, it
// waits the rest (at least one tick) on the tool clock and calls `playGame`,
// so every client begins tick 1 at the moment the server chose.
// A start notice that comes after the scene is gone does nothing.
// Both waits are bounded: a start tick further than MAX_START_WAIT_TICK, or
// no start notice within START_TIMEOUT_TICK of READY (the server gives up on
// missing seats well before), ends the wait through `failed` with the reason.
#include <functional>
#include <memory>
#include <string>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXProxyTimer;
class QXScene;

class OnlineFightStart {
 public:
  static constexpr int MAX_START_WAIT_TICK = 250;   // 10 s on the tool clock
  static constexpr int START_TIMEOUT_TICK = 1125;   // 45 s

  using Failed = std::function<void(const std::string& why)>;
  // `started` runs right after playGame (the module removes its loading screen).
  explicit OnlineFightStart(std::weak_ptr<QXScene> scene, std::function<void()> started = {}, Failed failed = {});
  ~OnlineFightStart();
  OnlineFightStart(const OnlineFightStart&) = delete;
  OnlineFightStart& operator=(const OnlineFightStart&) = delete;

  void sendReady();
  bool waiting() const { return timer_ != nullptr; }

 private:
  void onStartFight(const runtime::amf::Value& body);
  void fail(const std::string& why);

  std::weak_ptr<QXScene> scene_;
  std::function<void()> started_;
  Failed failed_;
  QXFunctionScope bus_;
  std::unique_ptr<QXProxyTimer> timer_;
  std::unique_ptr<QXProxyTimer> deadline_;
  bool failedOnce_ = false;
};
