#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "network/QXSocketConnection.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/support/LoopPump.h"
#include "tests/support/SilentListener.h"

namespace {

// The fallback drops a socket whose connect never finished; its aborted
// connect must not touch a freed socket (ASan watches this in the dev build).
TEST(SocketLinkDrop, DestroyedWhileConnectingReportsNothing) {
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  testsupport::SilentListener silent;
  int reports = 0;
  auto link = std::make_shared<QXSocketConnection>(loop);
  link->addConnectSuccessFun([&](QXConnection&) { ++reports; });
  link->addConnectErrorFun([&](QXConnection&) { ++reports; });
  link->addConnectCloseFun([&](QXConnection&) { ++reports; });
  link->connect("127.0.0.1", silent.port());
  testsupport::pumpFor(loop, std::chrono::milliseconds(30));
  EXPECT_FALSE(link->isConnected());
  link->disConnect();
  link.reset();
  testsupport::pumpFor(loop, std::chrono::milliseconds(30));
  EXPECT_EQ(reports, 0);
}

}  // namespace
