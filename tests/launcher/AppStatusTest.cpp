// The cache-version wipe of storage and the device-only hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launcher/QXAppFile.h"
#include "launcher/QXAppStatus.h"
#include "launcher/QXAppStatusService.h"
#include "runtime/Files.h"
#include "tests/support/TempDir.h"

namespace {

using Root = runtime::Files::Root;

// Keeps its own pointer to the Files object installed in QXAppFile, so a test can seed and inspect
// storage directly while QXAppStatus works on the same directories.
class AppStatus : public ::testing::Test {
 protected:
  AppStatus() {
    files = std::make_shared<runtime::Files>(runtime::FileSettings{app.path(), storage.path()});
    QXAppFile::setFiles(files);
  }
  // The device, handlers and exit settings are set on the class and not on an object, so they
  // would outlast the test. The handlers capture locals of the test by reference and must not be
  // called after it.
  ~AppStatus() override {
    QXAppFile::setFiles(nullptr);
    QXAppStatus::reset();
  }
  testsupport::TempDir app;
  testsupport::TempDir storage;
  std::shared_ptr<runtime::Files> files;
};

TEST_F(AppStatus, CacheVersionWipesStorageOnlyWhenTheMarkDiffers) {
  struct Case {
    const char* stored;  // nullptr: no mark
    const char* version;
    bool wiped;
    const char* mark;
  };
  // Read a row as stored mark, started version, whether storage is emptied, mark afterwards.
  // Stored "2.0.0" against "2.0.1" removes updates.xml and leaves "2.0.1". An empty version counts
  // as "1.0.0", so it keeps a "1.0.0" storage but wipes a "2.0.1" one.
  const Case cases[] = {
      {"2.0.1", "2.0.1", false, "2.0.1"},
      {nullptr, "2.0.1", true, "2.0.1"},
      {"2.0.0", "2.0.1", true, "2.0.1"},
      {"2.0.1\n", "2.0.1", true, "2.0.1"},  // compared exactly, no trimming
      {"1.0.0", "", false, "1.0.0"},        // no version: "1.0.0"
      {"2.0.1", "", true, "1.0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " vs " + c.version);
    QXAppStatus::reset();
    // All rows share one storage, so the mark of the previous row has to go before seeding;
    // otherwise the row without a mark would find one.
    files->clear(Root::Storage);
    if (c.stored) files->write(Root::Storage, QXAppStatus::CACHE_VERSION_FILE, c.stored);
    files->write(Root::Storage, "config/updates.xml", "<updates/>");
    QXAppStatus::checkCacheVersion(c.version);
    EXPECT_EQ(files->exists(Root::Storage, "config/updates.xml"), !c.wiped);
    // No row expects "?", so a missing mark shows up as a plain mismatch.
    EXPECT_EQ(files->read(Root::Storage, QXAppStatus::CACHE_VERSION_FILE).value_or("?"), c.mark);
  }
}

TEST_F(AppStatus, SecondStartAfterAWipeKeepsStorage) {
  // No mark exists yet, so this call wipes and writes "3.1.0". The log written next survives the
  // second call because the mark now matches.
  QXAppStatus::checkCacheVersion("3.1.0");
  files->write(Root::Storage, "pelta.log", "x");
  QXAppStatus::checkCacheVersion("3.1.0");
  EXPECT_TRUE(files->exists(Root::Storage, "pelta.log"));
}

TEST_F(AppStatus, OffDeviceEveryHookDoesNothing) {
  int quits = 0;
  int calls = 0;
  // With this architecture name available() is false. The quit function is still supplied, so that
  // a stray call would be counted.
  QXAppStatus::setDevice({"x86_64", [&] { ++quits; }});
  EXPECT_FALSE(QXAppStatus::available());
  QXAppStatus::setBackHandler([&] { ++calls; });
  EXPECT_FALSE(QXAppStatus::onBackKey());
  QXAppStatus::setActivateHandler([&] { ++calls; });
  QXAppStatus::onActivate();
  QXAppStatus::exit();
  QXAppStatus::exitApp();
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(AppStatus, BackKeyQuitsBeforeAStoreLoginAndOpensTheSdkFlowAfter) {
  int quits = 0;
  int sdkExits = 0;
  QXAppStatus::setDevice({"ARM", [&] { ++quits; }});
  // The handler goes through exit(), which calls the device's quit function as long as useSDKExit
  // is not set.
  QXAppStatus::setBackHandler([] { QXAppStatus::exit(); });
  EXPECT_TRUE(QXAppStatus::onBackKey());
  EXPECT_EQ(quits, 1);

  QXAppStatus::exitSDK = [&] { ++sdkExits; };
  // From here exit() runs exitSDK instead of the quit function, so the same back handler leads
  // elsewhere and quits stays at 1.
  QXAppStatus::useSDKExit = true;
  EXPECT_TRUE(QXAppStatus::onBackKey());
  EXPECT_EQ(sdkExits, 1);
  EXPECT_EQ(quits, 1);  // the player stays in the SDK's dialog
}

TEST_F(AppStatus, ClearedBackHandlerStillSwallowsTheKey) {
  int calls = 0;
  QXAppStatus::setDevice({"ARM", {}});
  QXAppStatus::setBackHandler([&] { ++calls; });
  // Without an argument the handler is removed, yet onBackKey still answers true, which tells the
  // caller that the key was handled.
  QXAppStatus::setBackHandler();
  EXPECT_TRUE(QXAppStatus::onBackKey());  // default action prevented
  EXPECT_EQ(calls, 0);
}

TEST_F(AppStatus, TheCoreServiceHandsActivationAndDeactivationToTheDeviceAndAnEmptyFunctionRemovesThem) {
  QXAppStatus::setDevice({"ARM", [] {}});
  QXAppStatusService service;
  std::string seen;
  service.setActivateHandler([&] { seen += "A"; });
  service.setDeactivateHandler([&] { seen += "D"; });
  // Deactivation comes first, so "DA" proves both that each handler ran once and that the two are
  // not swapped.
  QXAppStatus::onDeactivate();
  QXAppStatus::onActivate();
  EXPECT_EQ(seen, "DA");
  service.setActivateHandler({});
  service.setDeactivateHandler({});
  QXAppStatus::onDeactivate();
  QXAppStatus::onActivate();
  EXPECT_EQ(seen, "DA");
}

}  // namespace
