/*
 * Checks the settings file, with its dotted lookups, and the server list that overrides those
 * settings. QXLoadConfig is filled either directly from text or from the application files through
 * a loop. QXServiceConfigFile takes the list's address from that configuration, requests it on
 * construction and, once a server is selected, changes the same QXLoadConfig object, so later
 * lookups see that server's values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "launcher/QXLoadConfig.h"
#include "launcher/QXServiceConfigFile.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"
#include "tests/launcher/AppDirs.h"
#include "tests/support/CaseName.h"

namespace {

using testing::HasSubstr;

// The values cover the cases used below: a zero, a number with spaces around it, a text where a
// number is expected, and settings that a server entry will or will not replace.
const std::string kConfig =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<config>\n"
    "  <!-- game server -->\n"
    "  <appServer><ip>game.example</ip><telecomIP>10.0.0.1</telecomIP><port>8001</port></appServer>\n"
    "  <fightServers><server><id>1</id><ip>f1</ip><port>8002</port></server>"
    "<server><id>2</id><ip>f2</ip><port>8002</port></server></fightServers>\n"
    "  <httpAngentServerURL>http://tunnel.example/s2h</httpAngentServerURL>\n"
    "  <platform><name>test</name><userid>1080</userid></platform>\n"
    "  <fightOverImmediate>0</fightOverImmediate>\n"
    "  <loadZIPDataConfig> 1 </loadZIPDataConfig>\n"
    "  <battleBeginDelay>abc</battleBeginDelay>\n"
    "  <servicesUrl>http://list.example/dastel/serviceConfig/serviceList.xml</servicesUrl>\n"
    "</config>\n";

// Every caller gets its own object, which matters because selecting a server modifies the
// configuration.
QXLoadConfig parsed() {
  QXLoadConfig config;
  config.parse(kConfig);
  return config;
}

struct LookupCase {
  const char* path;
  std::string text;
  int integer;
  bool found;
  // For a failed lookup this is where the walk stopped, not the name that was asked for.
  std::string element;  // name of the element reached
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.path; }

class DottedLookups : public testing::TestWithParam<LookupCase> {};

// "appServer.port.deeper" reaches port, finds no child called deeper and stays there: found() is
// false, yet toInt() still reads 8001 from port. Code that must tell a missing setting from a
// present one has to ask found().
TEST_P(DottedLookups, WalkChildNamesAndStopAtTheNearestPresentAncestor) {
  const QXLoadConfig config = parsed();
  const QXConfigElement element = config.getConfigInfoByUrl(GetParam().path);
  EXPECT_EQ(element.node().name(), GetParam().element);
  EXPECT_EQ(element.found(), GetParam().found);
  // Text that is not a number gives 0, and surrounding spaces are ignored, so " 1 " gives 1. A
  // result of 0 can mean "0", "abc" or a missing setting.
  EXPECT_EQ(element.toInt(), GetParam().integer);
  // A failed lookup still refers to an element, so its text is not compared; the empty text in
  // those rows is only a filler.
  if (GetParam().found) {
    EXPECT_EQ(element.text(), GetParam().text);
  }
}

// When even the first name is missing, the walk has not left the root, so the element is "config".
INSTANTIATE_TEST_SUITE_P(
    Config, DottedLookups,
    testing::Values(LookupCase{"appServer.port", "8001", 8001, true, "port"},
                    LookupCase{"appServer.ip", "game.example", 0, true, "ip"},
                    LookupCase{"fightOverImmediate", "0", 0, true, "fightOverImmediate"},
                    LookupCase{"loadZIPDataConfig", " 1 ", 1, true, "loadZIPDataConfig"},
                    LookupCase{"battleBeginDelay", "abc", 0, true, "battleBeginDelay"},
                    LookupCase{"platform.name", "test", 0, true, "name"},
                    LookupCase{"appServer.unicomIP", "", 0, false, "appServer"},
                    LookupCase{"appServer.port.deeper", "", 8001, false, "port"},
                    LookupCase{"loadZIPAssetsVersionDataConfig", "", 0, false, "config"}), testsupport::CaseName());

TEST(Config, ChildrenOfAListAreWalkedInFileOrder) {
  const QXLoadConfig config = parsed();
  std::vector<std::string> ips;
  // The entries share one element name, so they are reached by iterating over the children of the
  // list's node and not by a path of their own.
  for (const auto server : config.getConfigInfoByUrl("fightServers").node().children("server")) {
    ips.push_back(server.child("ip").text().get());
  }
  EXPECT_EQ(ips, (std::vector<std::string>{"f1", "f2"}));
}

// The file name is part of the message even though this configuration was parsed from a string.
TEST(Config, RequiredSettingThatIsMissingNamesTheFileAndThePath) {
  const QXLoadConfig config = parsed();
  EXPECT_EQ(config.requireText("platform.userid"), "1080");
  try {
    (void)config.requireText("localMessageURL");
    // Reached only if requireText returned instead of throwing.
    FAIL();
  } catch (const QXConfigError& e) {
    EXPECT_THAT(e.what(), HasSubstr("config/config.xml"));
    EXPECT_THAT(e.what(), HasSubstr("localMessageURL"));
  }
}

// load() can be called several times in one test; completions and errors add up over the calls.
class ConfigFile : public testing::Test {
 protected:
  launchertest::AppDirs dirs;
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXLoadConfig config;
  int completions = 0;
  std::vector<std::string> errors;
  void load() {
    config.loadConfig(
        loop, "config/config.xml?ver=1.0",
        [this](QXLoadConfig& loaded) {
          // The callback receives the object that was loaded, not a copy, so later changes to it
          // are seen by its owner.
          EXPECT_EQ(&loaded, &config);
          ++completions;
        },
        [this](const std::string& e) { errors.push_back(e); });
    // The result arrives as a loop event, so without this no callback would have run when load()
    // returns.
    loop.runPending();
  }
};

TEST_F(ConfigFile, LoadsThroughTheApplicationFilesAndCompletesOnce) {
  launchertest::AppDirs::put(dirs.app() / "config/config.xml", kConfig);
  load();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(config.getConfigInfoByUrl("appServer.port").toInt(), 8001);
  // A further run would deliver a completion that had been queued twice.
  loop.runPending();
  EXPECT_EQ(completions, 1);
}

TEST_F(ConfigFile, MissingOrMalformedFileEndsInAnErrorNamingIt) {
  // The first load finds no file; the second finds one whose appServer element is never closed.
  // Both report through the error callback.
  load();
  launchertest::AppDirs::put(dirs.app() / "config/config.xml", "<config><appServer></config>");
  load();
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("config/config.xml"));
  EXPECT_THAT(errors[1], HasSubstr("config/config.xml"));
}

// Id 3 occurs twice, to show which entry wins. Entry 4 replaces one setting that the base file has
// and adds one that it lacks. The notice spans three lines.
const std::string kServerList =
    "<list>\n"
    "  <notice>欢迎\n来到\n游戏</notice>\n"
    "  <service><id>3</id><area>一区</area><name>火山</name><status>0</status><type>1</type>\n"
    "    <config><appServer><ip>s3.example</ip><port>9003</port></appServer>"
    "<platform><name>benchrun</name></platform></config></service>\n"
    "  <service><id>3</id><area>二区</area><name>重复</name><status>1</status><type>0</type>\n"
    "    <config><appServer><ip>duplicate.example</ip></appServer></config></service>\n"
    "  <service><id>4</id><area>二区</area><name>海洋</name><status>2</status><type>0</type>\n"
    "    <config><httpAngentServerURL>http://t4/s2h</httpAngentServerURL>"
    "<httpOperationStatisticURL>http://stat4/</httpOperationStatisticURL></config></service>\n"
    "</list>\n";

class ServerList : public testing::Test {
 protected:
  ServerList() : config(parsed()) {
    // The constructor already sends the request, before the two callbacks below are set. That
    // works because the answer is held in deliver until the test calls it. The lambda assigns
    // requested and deliver, which are declared after list, so the list must be created in the
    // constructor body, when all members exist.
    list = std::make_unique<QXServiceConfigFile>(config, [this](const std::string& url, auto done) {
      requested = url;
      deliver = std::move(done);
    });
    list->onConfigLoadComplete = [this] { ++completions; };
    list->onError = [this](const std::string& e) { errors.push_back(e); };
  }
  // The list works on this object, so config has to stay declared before list and thus be
  // destroyed after it.
  QXLoadConfig config;
  std::unique_ptr<QXServiceConfigFile> list;
  std::string requested;
  std::function<void(tables::FetchResult)> deliver;
  int completions = 0;
  std::vector<std::string> errors;
};

TEST_F(ServerList, IsFetchedWithAFreshRandomQuery) {
  const std::string prefix = "http://list.example/dastel/serviceConfig/serviceList.xml?version=";
  // The address is the servicesUrl setting of kConfig, with the query appended.
  ASSERT_EQ(requested.substr(0, prefix.size()), prefix);
  const double random = runtime::textToNumber(requested.substr(prefix.size()));
  EXPECT_GE(random, 0.0);
  EXPECT_LT(random, 1.0);
}

TEST_F(ServerList, ParsesNoticeAndServersInFileOrder) {
  deliver({true, kServerList, {}});
  EXPECT_EQ(completions, 1);
  // A notice without a version attribute gives an empty version, not an error.
  EXPECT_EQ(list->noticeVersion(), "");
  // Line breaks are dropped without putting spaces in their place.
  EXPECT_EQ(list->getNoticeContext(), "欢迎来到游戏");
  const auto& services = list->getServiceList();
  // The repeated id 3 stays in the list; only selection has to choose between the two.
  ASSERT_EQ(services.size(), 3u);
  EXPECT_EQ(services[0].name, "火山");
  EXPECT_EQ(services[2].id, 4);
  EXPECT_EQ(services[2].status, 2);
  EXPECT_EQ(services[1].type, 0);
  EXPECT_EQ(services[0].area, "一区");
}

TEST_F(ServerList, NoticeVersionComesFromItsAttribute) {
  deliver({true, "<l><notice version=\"7.1\">x</notice></l>", {}});
  EXPECT_EQ(list->noticeVersion(), "7.1");
}

TEST_F(ServerList, SelectingAServerOverridesItsSettingsForLaterLookups) {
  deliver({true, kServerList, {}});
  ASSERT_TRUE(list->setServiceId(3));
  EXPECT_EQ(config.getConfigInfoByUrl("appServer.ip").text(), "s3.example");  // the first entry of id 3
  EXPECT_EQ(config.getConfigInfoByUrl("appServer.port").toInt(), 9003);
  // The base appServer had a telecomIP, the server's has none. Top-level elements are swapped as a
  // whole and not merged, so an entry has to bring everything it needs within an element.
  EXPECT_FALSE(config.getConfigInfoByUrl("appServer.telecomIP").found());      // replaced whole
  EXPECT_EQ(config.getConfigInfoByUrl("platform.name").text(), "benchrun");
  EXPECT_EQ(config.getConfigInfoByUrl("httpAngentServerURL").text(), "http://tunnel.example/s2h");  // not in the entry

  // Overrides add up: entry 4 has no appServer, so the lookup below still gives s3.example from
  // the earlier selection and not the base file's game.example.
  ASSERT_TRUE(list->setServiceId(4));
  EXPECT_EQ(config.getConfigInfoByUrl("httpAngentServerURL").text(), "http://t4/s2h");
  EXPECT_EQ(config.getConfigInfoByUrl("httpOperationStatisticURL").text(), "http://stat4/");  // added
  EXPECT_EQ(config.getConfigInfoByUrl("appServer.ip").text(), "s3.example");
  EXPECT_EQ(config.getConfigInfoByUrl("fightOverImmediate").text(), "0");  // never overridden
}

TEST_F(ServerList, UnknownServerChangesNothing) {
  deliver({true, kServerList, {}});
  // The return value is the only sign of an unknown id; the base settings stay in force.
  EXPECT_FALSE(list->setServiceId(99));
  EXPECT_EQ(config.getConfigInfoByUrl("appServer.ip").text(), "game.example");
}

TEST_F(ServerList, UnreadableOrMalformedListEndsInAnErrorNamingIt) {
  // The first answer is a failed fetch, the second a successful one with unclosed elements. Both
  // must reach onError with the list's name, and neither may count as a completion.
  deliver({false, {}, "timed out"});
  deliver({true, "<list><notice>", {}});
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("serviceList.xml"));
  EXPECT_THAT(errors[1], HasSubstr("serviceList.xml"));
}

}  // namespace
