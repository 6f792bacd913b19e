#include <gtest/gtest.h>

#include <string>

#include "core/QXSession.h"
#include "templates/QXGlobalFunction.h"
#include "tests/core/TraceCapture.h"
#include "tests/templates/RegistryFixture.h"

namespace {

namespace G = QXGlobalFunction;

class GlobalMessages : public RegistryFixture {};

TEST_F(GlobalMessages, MessagesWithTheirPlaceholders) {
  messages("needExpend\t需要花费${0}金币\nplain\t你好\nempty\n");
  EXPECT_EQ(G::getLocalMessage("plain"), "你好");
  EXPECT_EQ(G::getLocalMessage("empty"), "");
  EXPECT_EQ(G::getLocalMessage("needExpend"), "需要花费${0}金币");
  registry().localMessageLoader->getValue("needExpend")->setValue(0, 20);
  EXPECT_EQ(G::getLocalMessage("needExpend"), "需要花费20金币");
}

TEST_F(GlobalMessages, AMissingKeyGivesItsTextAndALogLine) {
  TraceCapture trace;
  EXPECT_EQ(G::getLocalMessage("noTableYet"), "noTableYet");
  messages("plain\t你好\n");
  EXPECT_EQ(G::getLocalMessage("notInTheTable"), "notInTheTable");
  ASSERT_EQ(trace.lines.size(), 2u);
  EXPECT_NE(trace.lines[1].second.find("notInTheTable"), std::string::npos);
  EXPECT_EQ(G::getLocalMessage("plain"), "你好");
  EXPECT_EQ(trace.lines.size(), 2u);
}

TEST_F(GlobalMessages, VersionedPictureAddresses) {
  fill(registry().directoryVersionLoader, "id\turl\tversion\nitemImages\thttp://a/i/\t3\n");
  QXSession::cacheVersion() = "1.0";
  struct Case {
    int kind;
    const char* expected;
  };
  const Case cases[] = {{1, "http://a/i/12005.png?ver=1.03_"},
                        {2, "http://a/i/12005.jpg?ver=1.03_"},
                        {3, "http://a/i/12005.gif?ver=1.03_"},
                        {7, "http://a/i/12005.png?ver=1.03_"},
                        {0, "http://a/i/12005.png?ver=1.03_"}};
  for (const Case& c : cases) {
    EXPECT_EQ(G::getDirectoryVersion("itemImages", "12005", c.kind), c.expected) << c.kind;
    EXPECT_EQ(G::getDirectoryVersion("itemImages", 12005, c.kind), c.expected) << c.kind;
  }
  EXPECT_EQ(G::getDirectoryVersion("itemImages", "bag/12"), "http://a/i/bag/12.png?ver=1.03_");
  // The row takes the session's cache version each time.
  QXSession::cacheVersion() = "";
  EXPECT_EQ(G::getDirectoryVersion("itemImages", 7, 3), "http://a/i/7.gif?ver=3_");
  EXPECT_EQ(registry().directoryVersionLoader->getValue("itemImages")->getDirectoryVersion(), "3_");

  TraceCapture trace;
  EXPECT_EQ(G::getDirectoryVersion("noSuchImages", 7), "");
  EXPECT_EQ(trace.lines.size(), 1u);
}

}  // namespace
