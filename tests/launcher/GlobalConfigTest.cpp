/*
 * Checks two kinds of configuration lookup: a switch that follows whatever configuration is
 * installed at the moment, and a fight server table that is kept after its first successful read.
 * Both tests feed the lookups by swapping the session's configuration object, and both start with
 * none installed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/QXSession.h"
#include "launcher/QXGlobalFunction.h"
#include "launcher/QXLoadConfig.h"
#include "tests/support/ContextFixture.h"

namespace {

namespace G = QXGlobalFunction;

class GlobalConfig : public testsupport::ContextFixture {
 protected:
  // Replaces the session's configuration with a newly parsed one, so nothing from an earlier body
  // remains in it.
  static void configure(const std::string& body) {
    auto config = std::make_shared<QXLoadConfig>();
    config->parse("<config>" + body + "</config>");
    QXSession::xmlConfig() = config;
  }
};

TEST_F(GlobalConfig, TraceSwitch) {
  EXPECT_FALSE(G::traceGameDataPackage());
  struct Case {
    const char* body;
    bool on;
  };
  // The value counts as a number: 2 is on just like 1, while the word yes is off, as is a missing
  // element.
  const Case cases[] = {{"<traceGameDataPackage>0</traceGameDataPackage>", false},
                        {"<traceGameDataPackage>1</traceGameDataPackage>", true},
                        {"<traceGameDataPackage>2</traceGameDataPackage>", true},
                        {"<traceGameDataPackage>yes</traceGameDataPackage>", false},
                        {"<other>1</other>", false}};
  for (const Case& c : cases) {
    configure(c.body);
    EXPECT_EQ(G::traceGameDataPackage(), c.on) << c.body;
  }
}

TEST_F(GlobalConfig, FightServersReadOnce) {
  EXPECT_FALSE(G::getFightServerInfo(1));  // no configuration yet: nothing is kept
  EXPECT_FALSE(QXSession::fightServers());
  configure(
      "<fightServers><server><id>1</id><ip>f1</ip><port>8002</port></server>"
      "<server><id>2</id><ip>f2</ip><port>8003</port></server>"
      "<server><id>1</id><ip>f1b</ip><port>8004</port></server></fightServers>"
      "<fightChannels><channel><id>7</id><serverId>2</serverId></channel></fightChannels>");
  // Channel 7 leads to server 2; an unlisted channel gives 0.
  EXPECT_EQ(G::getFightServerIdByChannel(7), 2);
  EXPECT_EQ(G::getFightServerIdByChannel(8), 0);
  const auto first = G::getFightServerInfo(1);
  ASSERT_TRUE(first);
  // Id 1 is listed twice and the later entry wins, f1b with port 8004.
  EXPECT_EQ(first->ip, "f1b");
  EXPECT_EQ(first->port, 8004);
  EXPECT_FALSE(G::getFightServerInfo(3));
  // Read once: a new configuration is not read again.
  configure("<fightServers><server><id>3</id><ip>f3</ip><port>1</port></server></fightServers>");
  EXPECT_FALSE(G::getFightServerInfo(3));
}

}  // namespace
