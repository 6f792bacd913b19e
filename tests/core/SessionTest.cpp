/*
 * Tests cached settings kept per user and session fields kept per context. The cache writes to a
 * store in a temporary folder under keys that begin with the current user id, so a test sets
 * QXSession::localUserID() before it touches the cache. Refused writes show up as player notices
 * instead of exceptions. The static QXSession accessors work on the current context, so making
 * another one current swaps every field checked here at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/QXGlobaldef.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "runtime/Store.h"
#include "tests/core/FakePlayerNotice.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/TempDir.h"

namespace {

using runtime::amf::Value;

// Member order matters: the folder path needs dir, the store needs the path, and the cache needs
// the store. Destruction runs in reverse, so the store is gone before its directory.
class SessionTest : public testsupport::ContextFixture {
 public:
  testsupport::TempDir dir;
  // A level below dir, so a test can delete the store's folder while the temporary directory
  // itself stays.
  std::filesystem::path folder = dir.path() / "store";
  std::unique_ptr<runtime::Store> store = std::make_unique<runtime::Store>(folder / "localData.db");
  QXLocalCacheUtil cache{*store};
  std::shared_ptr<FakePlayerNotice> notice = std::make_shared<FakePlayerNotice>();

  SessionTest() { context_.setPlayerNotice(notice); }
};

TEST_F(SessionTest, KeysArePrefixedWithTheUserId) {
  struct Case {
    std::optional<std::string> user;
    const char* stored;
  };
  // A missing user id is written as the word null, so settings saved without a user share the
  // prefix "null:".
  const Case cases[] = {{"42", "42:smooth"}, {std::nullopt, "null:smooth"}, {"7", "7:smooth"}};
  for (const Case& c : cases) {
    QXSession::localUserID() = c.user;
    cache.setData(QXGlobaldef::PIC_SMOOTH, true);
    // Reads the store directly, since going through the cache would hide a wrong prefix: both
    // directions would use the same one.
    EXPECT_EQ(store->get(c.stored), Value(true)) << c.stored;
    EXPECT_EQ(cache.getData(QXGlobaldef::PIC_SMOOTH, false), Value(true));
  }
  // Each user reads only his own entry.
  QXSession::localUserID() = "43";
  EXPECT_EQ(cache.getData(QXGlobaldef::PIC_SMOOTH, "default"), Value("default"));
  EXPECT_TRUE(notice->shown.empty());
}

TEST_F(SessionTest, StoredValuesBeatTheDefaultUnlessNothingIsThere) {
  QXSession::localUserID() = "42";
  struct Case {
    const char* key;
    std::optional<Value> stored;  // nothing when empty
    Value expected;
  };
  // Only null and a missing entry give way to the default. False, 0 and empty text are real
  // values, so a plain truth test in the lookup would break the first three cases.
  const Case cases[] = {
      {"storedFalse", Value(false), Value(false)},
      {"storedZero", Value(0), Value(0)},
      {"storedEmptyText", Value(""), Value("")},
      {"storedNull", Value::null(), Value("default")},
      {"neverStored", std::nullopt, Value("default")},
  };
  for (const Case& c : cases) {
    if (c.stored) cache.setData(c.key, *c.stored);
    EXPECT_EQ(cache.getData(c.key, "default"), c.expected) << c.key;
  }
  EXPECT_TRUE(cache.getData("neverStored").isUndefined());
}

TEST_F(SessionTest, WritesSurviveARestartAndRemovalsToo) {
  QXSession::localUserID() = "42";
  cache.setData(QXGlobaldef::GAME_QUALITY, 3);
  cache.setData(QXGlobaldef::MUTE_TAG, true);
  cache.removeData(QXGlobaldef::MUTE_TAG);
  cache.removeData("neverStored");
  EXPECT_TRUE(notice->shown.empty());
  // Opened while the first store is still open, so the values must already be on disk and not wait
  // for it to close.
  runtime::Store reopened(folder / "localData.db");
  // The key text is part of the saved data: with any other spelling, values already on disk would
  // not be found.
  EXPECT_EQ(reopened.get("42:gameGuality"), Value(3));
  EXPECT_TRUE(reopened.get("42:muteTag").isUndefined());
}

TEST_F(SessionTest, AStoreThatRefusesIsReportedAndKeepsNothing) {
  QXSession::localUserID() = "42";
  cache.setData("kept", 1);
  // The folder goes away under the open store: a write has nowhere to put its journal.
  std::filesystem::remove_all(folder);
  cache.setData("lost", 2);
  cache.removeData("kept");
  // One notice for each refused change: the write and the removal.
  EXPECT_EQ(notice->shown, (std::vector<std::string>{"askAllowCache", "askAllowCache"}));
  // The refused value is not kept in memory either, so the cache never shows something that a
  // restart would lose.
  EXPECT_EQ(cache.getData("lost", "default"), Value("default"));
}

TEST_F(SessionTest, FieldsStartAtTheirValuesInEveryContext) {
  runtime::assets::ClassSpace* const first = QXSession::commonLoaderContext();
  QXSession::gameQuality() = 1;
  QXSession::localUserID() = "42";
  QXSession::tollgateList() = {true};
  {
    QXContext other;
    // Declared after other, so it ends first and the fixture's context is current again before
    // other is destroyed.
    QXContext::Scope current(other);
    EXPECT_EQ(QXSession::gameQuality(), QXGlobaldef::GAME_QUALITY_MIDDLE);
    EXPECT_FALSE(QXSession::localUserID().has_value());
    EXPECT_TRUE(QXSession::tollgateList().empty());
    EXPECT_EQ(QXSession::loginTime(), -1);
    EXPECT_EQ(QXSession::currentChapter(), 1);
    EXPECT_EQ(QXSession::defaultJuiceId(), 1);
    EXPECT_EQ(QXSession::enterFightTime(), -1);
    EXPECT_EQ(QXSession::sceneState(), "scene_self");
    EXPECT_TRUE(QXSession::playMusic());
    EXPECT_TRUE(QXSession::hasReward());
    EXPECT_TRUE(QXSession::isOpenNoticePanel());
    EXPECT_TRUE(QXSession::shareBox().isArray());
    EXPECT_EQ(QXSession::currentScene(), nullptr);
    // Each run has a class space of its own; no battle is open.
    ASSERT_NE(QXSession::commonLoaderContext(), nullptr);
    EXPECT_EQ(QXSession::commonLoaderContext(), QXSession::data().programClassSpace.get());
    EXPECT_EQ(QXSession::fightLoaderContext(), nullptr);
    EXPECT_NE(QXSession::commonLoaderContext(), first);
  }
  // The value set before the block is back, untouched by the reads in the other context.
  EXPECT_EQ(QXSession::gameQuality(), 1);
}

TEST_F(SessionTest, BitmapSmoothingFollowsAWideStage) {
  struct Case {
    int width;  // 0: no stage yet
    bool stored;
    bool reads;
  };
  // Above 960 the answer is true whatever was stored; at 960 or below, or with no stage, the
  // stored value decides. Hence 961 with false reads true, and 960 with false reads false.
  const Case cases[] = {
      {1280, false, true}, {961, false, true}, {960, false, false}, {800, true, true}, {0, true, true}, {0, false, false},
  };
  for (const Case& c : cases) {
    // Width 0 installs an empty function, which means no stage at all and not a stage 0 wide.
    QXSession::data().stageWidth = c.width == 0 ? std::function<int()>() : [w = c.width] { return w; };
    QXSession::setBITMAP_SMOOTHING(c.stored);
    EXPECT_EQ(QXSession::BITMAP_SMOOTHING(), c.reads) << c.width << " " << c.stored;
  }
}

}  // namespace
