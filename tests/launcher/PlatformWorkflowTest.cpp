// The login check with its retries, the load-status poll and its time-out,
// and the connection to the configured game server.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/QXSession.h"
#include "launcher/IStartupHost.h"
#include "launcher/PlatformWorkflow.h"
#include "launcher/QXLoadConfig.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/support/ContextFixture.h"

namespace {

// Runs PlatformWorkflow from the login check to the server connection with a scripted platform and
// a host that records alerts. The fixture installs the configuration in the session, and start()
// builds a workflow whose connection callback only notes address and time. Tests set up the
// platform before start(), then move the manual clock and look at what was recorded. Each run
// should end in either one connection or one alert.
class RecordingHost final : public IStartupHost {
 public:
  std::string getConnectServerIPType() override { return "telecomIP"; }
  void showSystemAlert(const std::string& text) override { alerts.push_back(text); }
  void enterGame() override {}
  void toLoginModule() override {}
  std::vector<std::string> alerts;
};

// An adapter whose checks fail a given number of times and whose load
// status follows a script (the last entry stays).
class ScriptedPlatform final : public QXBasePlatform {
 public:
  void checkLoginUser(Callback onFail, Callback onDone) override {
    ++checks;
    // Counts the check but calls neither callback, which leaves the workflow waiting for its
    // time-out.
    if (silent) return;
    if (failures > 0) {
      --failures;
      onFail();
    } else {
      onDone();
    }
  }
  void loadFriendIdList(Callback onFail, Callback) override {
    ++friendLists;
    onFail();  // only logged
  }
  std::string getLoadStatus() const override {
    // The script {"0", "2"} answers 0, then 2 from there on. It must hold at least one entry,
    // since front() of an empty deque is undefined.
    std::string status = statuses.front();
    if (statuses.size() > 1) statuses.pop_front();
    return status;
  }
  int failures = 0;
  bool silent = false;
  int checks = 0;
  int friendLists = 0;
  // Mutable because getLoadStatus is const yet uses up the script.
  mutable std::deque<std::string> statuses{"1"};
};

class Workflow : public testsupport::ContextFixture {
 protected:
  Workflow() {
    auto config = std::make_shared<QXLoadConfig>();
    config->parse(
        "<config><appServer><ip>10.0.0.1</ip><telecomIP>10.0.0.2</telecomIP><port>8301</port></appServer>"
        "<httpAngentServerURL>http://127.0.0.1:9/agent</httpAngentServerURL></config>");
    QXSession::xmlConfig() = config;
  }
  void start() {
    // The fixture keeps no pointer to the workflow, so it has to stay alive by other means once
    // this function returns.
    auto workflow = std::make_shared<PlatformWorkflow>(loop, host, platform);
    workflow->connectServer = [this](const std::string& address, int port, const std::string& tunnel) {
      connects.push_back(address + ":" + std::to_string(port) + " " + tunnel);
      connectedAt = loop.nowMs();
    };
    startedAt = loop.nowMs();
    workflow->initialize();
  }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  RecordingHost host;
  std::shared_ptr<ScriptedPlatform> platform = std::make_shared<ScriptedPlatform>();
  std::vector<std::string> connects;
  std::int64_t startedAt = 0;
  // Stays -1 until a connection is made, a value the loop's time is not expected to take.
  std::int64_t connectedAt = -1;
};

TEST_F(Workflow, RetriesUpToThreeFailedChecks) {
  struct Case {
    int failures;
    int checks;
    bool connected;
  };
  // One check plus three retries makes four. With three failures the fourth check succeeds; with
  // four the last retry fails too, and nine failures cause no further checks.
  const Case cases[] = {{0, 1, true}, {3, 4, true}, {4, 4, false}, {9, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    // A new platform starts its counters at zero, and start() passes on whichever one is set by
    // then.
    platform = std::make_shared<ScriptedPlatform>();
    platform->failures = c.failures;
    host.alerts.clear();
    connects.clear();
    start();
    loop.advance(1000);
    EXPECT_EQ(platform->checks, c.checks);
    EXPECT_EQ(connects.size(), c.connected ? 1u : 0u);
    EXPECT_EQ(host.alerts.size(), c.connected ? 0u : 1u);
    EXPECT_EQ(platform->friendLists, c.connected ? 1 : 0);
  }
}

TEST_F(Workflow, ReadyStatusConnectsOnTheFirstTickToTheConfiguredServer) {
  start();
  // Even a status that is ready at once waits for the first poll, 200 ms after the start.
  loop.advance(199);
  EXPECT_TRUE(connects.empty());
  loop.advance(1);
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_EQ(connects[0], "10.0.0.2:8301 http://127.0.0.1:9/agent");
  // Further time would bring a second connection if the poll went on after the first.
  loop.advance(5000);
  EXPECT_EQ(connects.size(), 1u);
}

TEST_F(Workflow, LoadingStatusIsPolledUntilReady) {
  platform->statuses = {"0", "0", "0", "1"};
  start();
  loop.advance(2000);
  ASSERT_EQ(connects.size(), 1u);
  // The four scripted answers are read at 200, 400, 600 and 800 ms, and the last one connects.
  EXPECT_EQ(connectedAt - startedAt, 800);
  EXPECT_TRUE(host.alerts.empty());
}

TEST_F(Workflow, FailureStatusEndsInTheAlertWithTheStatus) {
  platform->statuses = {"0", "2"};
  start();
  loop.advance(2000);
  EXPECT_TRUE(connects.empty());
  ASSERT_EQ(host.alerts.size(), 1u);
  EXPECT_TRUE(host.alerts[0].ends_with("2"));
}

TEST_F(Workflow, StatusThatNeverLeavesZeroTimesOut) {
  platform->statuses = {"0"};
  start();
  // Stops 400 ms early and then goes 600 ms past the limit, so the test does not depend on the
  // exact tick that notices the time-out.
  loop.advance(PlatformWorkflow::LOAD_STATUS_TIMEOUT_MS - 400);
  EXPECT_TRUE(host.alerts.empty());
  loop.advance(1000);
  ASSERT_EQ(host.alerts.size(), 1u);
  EXPECT_TRUE(host.alerts[0].ends_with("0"));
  // Another full period shows that the alert is not repeated.
  loop.advance(PlatformWorkflow::LOAD_STATUS_TIMEOUT_MS);
  EXPECT_EQ(host.alerts.size(), 1u);
  EXPECT_TRUE(connects.empty());
}

TEST_F(Workflow, LoginCheckThatNeverAnswersTimesOut) {
  platform->silent = true;
  start();
  // This limit is checked to the millisecond: silence one before it, the alert exactly on it.
  loop.advance(PlatformWorkflow::CHECK_TIMEOUT_MS - 1);
  EXPECT_TRUE(host.alerts.empty());
  loop.advance(1);
  EXPECT_EQ(host.alerts.size(), 1u);
  EXPECT_TRUE(connects.empty());
}

}  // namespace
