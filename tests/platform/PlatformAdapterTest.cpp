// Choosing the adapter by the configured name, the login parameters each
// adapter gives, and the store login over the launcher's channel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/QXSession.h"
#include "launcher/QXAppStatus.h"
#include "launcher/QXCenterEventDispatcher.h"
#include "launcher/QXChannelData.h"
#include "launcher/QXEventName.h"
#include "launcher/QXLoadConfig.h"
#include "platform/QXBasePlatform.h"
#include "platform/QXCommonPlatform.h"
#include "platform/QXNewTestPlatform.h"
#include "platform/QXTestPlatform.h"
#include "tests/support/ContextFixture.h"

namespace {

using runtime::amf::Value;

// Gives each case a configuration built from a snippet of XML. The device status and the event
// channel are reached through static calls, so TearDown resets them. Otherwise a device set by one
// case would decide the logins of the next, and a listener that captured a finished test's local
// variables would stay registered.
class PlatformAdapter : public testsupport::ContextFixture {
 protected:
  void TearDown() override {
    QXAppStatus::reset();
    QXCenterEventDispatcher::self().reset();
  }
  void configure(const std::string& platformXml) {
    // A fresh config object replaces the session's previous one, so nothing from an earlier
    // snippet carries over within a test.
    auto config = std::make_shared<QXLoadConfig>();
    config->parse("<config>" + platformXml + "</config>");
    QXSession::xmlConfig() = config;
  }
};

struct NameCase {
  const char* xml;
  bool test;
  const char* platformValue;  // the LOGIN field of a store adapter; "" for none
};

TEST_F(PlatformAdapter, ConfiguredNameChoosesTheAdapter) {
  // Names are matched with their case: vindel gives a store adapter, Vindel the test adapter. An
  // empty name or a missing platform element also ends at the test adapter. benchrun is neither a
  // test nor a store adapter.
  const NameCase cases[] = {
      {"<platform><name>test</name></platform>", true, ""},
      {"<platform><name>benchrun</name></platform>", false, ""},
      {"<platform><name>kerro</name></platform>", false, "kerro"},
      {"<platform><name>vindel</name></platform>", false, "vindel"},
      {"<platform><name>tessal</name></platform>", false, "tessal"},
      {"<platform><name>quillop</name></platform>", false, "quillop"},
      {"<platform><name>fennet</name></platform>", false, "fennet"},
      {"<platform><name>Vindel</name></platform>", true, ""},
      {"<platform><name></name></platform>", true, ""},
      {"", true, ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.xml);
    configure(c.xml);
    const auto adapter = QXBasePlatform::getCurrPlatform();
    EXPECT_EQ(adapter->isTestPlatform(), c.test);
    const auto* store = dynamic_cast<QXCommonPlatform*>(adapter.get());
    // The cast gives null for an adapter that is not a store adapter, and the comparison then
    // expects an empty text.
    EXPECT_EQ(store ? store->platformValue() : std::string(), c.platformValue);
    EXPECT_EQ(adapter->getLoadStatus(), "1");
  }
}

TEST_F(PlatformAdapter, GetPlatformKeepsOneAdapterGetCurrPlatformMakesNewOnes) {
  configure("<platform><name>benchrun</name></platform>");
  const auto first = QXBasePlatform::getPlatform();
  EXPECT_EQ(QXBasePlatform::getPlatform(), first);
  configure("<platform><name>test</name></platform>");
  // The adapter is chosen at the first getPlatform call and kept, so a later change of the
  // configuration has no effect on it.
  EXPECT_EQ(QXBasePlatform::getPlatform(), first);
  // Both results live until the comparison ends, so different pointers really mean two objects.
  EXPECT_NE(QXBasePlatform::getCurrPlatform(), QXBasePlatform::getCurrPlatform());
}

TEST_F(PlatformAdapter, TestAdapterAddsItsPlatformOnceToTheTypedPair) {
  QXTestPlatform adapter;
  Value alone = adapter.getParams();
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone["platform"].toText(), "test");

  adapter.setParams(Value::object({{"userIdStr", Value(std::string("demo"))}, {"passwordStr", Value(std::string("pw1"))}}));
  // The result is dropped on purpose. A second call must not add the platform again, so the size
  // stays at the typed pair plus one, 3.
  adapter.getParams();
  const Value params = adapter.getParams();
  EXPECT_EQ(params.size(), 3u);
  EXPECT_EQ(params["userIdStr"].toText(), "demo");
  EXPECT_EQ(params["passwordStr"].toText(), "pw1");
  EXPECT_EQ(params["platform"].toText(), "test");
}

TEST_F(PlatformAdapter, BenchAdapterLogsInAtOnceAsTheConfiguredUser) {
  const std::pair<const char*, const char*> cases[] = {
      {"<platform><name>benchrun</name><userid>42</userid></platform>", "42"},
      {"<platform><name>benchrun</name><userid></userid></platform>", ""},
  };
  for (const auto& [xml, userid] : cases) {
    configure(xml);
    QXNewTestPlatform adapter;
    int done = 0;
    int failed = 0;
    // The failure callback comes first and the success callback second. Success is reported before
    // the call returns, even when the configured user id is empty.
    adapter.checkLoginUser([&] { ++failed; }, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(adapter.getParams()["userIdStr"].toText(), userid);
    EXPECT_TRUE(adapter.getParams()["platform"].isUndefined());
  }
}

TEST_F(PlatformAdapter, StoreLoginCompletesOnlyOnADeviceWithTheLauncherAnswering) {
  int answered = 0;
  // The launcher's side: it answers from inside the request's dispatch.
  QXCenterEventDispatcher& channel = QXCenterEventDispatcher::self();
  // The answer is dispatched while the request is still being handled, so the adapter has to
  // listen for the result before it sends the request. Otherwise the answer would find no
  // listener.
  channel.addEventListener(QXEventName::APP_LOGIN, &answered, [&](const QXAnyDataEvent&) {
    ++answered;
    channel.dispatchEvent(QXAnyDataEvent(QXEventName::APP_LOGIN_RESULT, QXAppLoginResult{{}, "u9", "token"}));
  });
  auto offDevice = std::make_shared<QXCommonPlatform>("quillop");
  int done = 0;
  offDevice->checkLoginUser({}, [&] { ++done; });
  // Without a device the request is never dispatched: the listener above is ready, yet it counts
  // no call and the login does not complete.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(answered, 0);

  QXAppStatus::setDevice({"ARM", {}});
  auto onDevice = std::make_shared<QXCommonPlatform>("quillop");
  onDevice->checkLoginUser({}, [&] { ++done; });
  EXPECT_EQ(done, 1);  // before checkLoginUser returned
  const Value params = onDevice->getParams();
  EXPECT_EQ(params["platform"].toText(), "quillop");
  EXPECT_EQ(params["sid"].toText(), "token");
  EXPECT_EQ(params["uid"].toText(), "u9");
  // The answer's empty first field arrives as a null name, while "u9" becomes uid and "token"
  // becomes sid.
  EXPECT_TRUE(params["name"].isNull());
  EXPECT_FALSE(channel.hasEventListener(QXEventName::APP_LOGIN_RESULT));  // only until the answer
}

TEST_F(PlatformAdapter, PlatformPlayerServicesGiveNothing) {
  QXTestPlatform adapter;
  EXPECT_FALSE(adapter.getPlayerInfoFromNative("7").has_value());
  int calls = 0;
  // Both callbacks raise the same counter, so 0 means that neither success nor failure was
  // reported.
  adapter.getPlatformPlayerInfos({"7"}, [&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(adapter.analysisId("abc"), "abc");
  EXPECT_TRUE(adapter.isAllFriendInfo);
}

}  // namespace
