/*
 * Checks reading, writing, logging and loading through QXAppFile against real files in temporary
 * directories. The static calls answer at once, while a load on a QXAppFile object reports through
 * its callbacks only when the test runs the loop. Each test gets fresh directories from its
 * fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/QXAppFile.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/launcher/AppDirs.h"

namespace {

using launchertest::AppDirs;

class AppFileTest : public testing::Test {
 protected:
  AppDirs dirs;
  runtime::ManualClock clock;
  // Built on clock, which therefore has to stay declared before it.
  runtime::Loop loop{clock};
};

TEST_F(AppFileTest, StorageShadowsTheInstalledFileUntilItIsRemoved) {
  AppDirs::put(dirs.app() / "config/updates.xml", "installed");
  AppDirs::put(dirs.storage() / "config/updates.xml", "stored");
  EXPECT_EQ(QXAppFile::readFile("config/updates.xml"), "stored");
  EXPECT_EQ(QXAppFile::getFileURL("config/updates.xml"), "file://" + (dirs.storage() / "config/updates.xml").string());
  // getBytesContent reads the installed copy even while a stored one shadows it for readFile and
  // getFileURL.
  EXPECT_EQ(QXAppFile::getBytesContent("config/updates.xml"), "installed");
  std::filesystem::remove(dirs.storage() / "config/updates.xml");
  EXPECT_EQ(QXAppFile::readFile("config/updates.xml"), "installed");
  EXPECT_EQ(QXAppFile::getFileURL("config/updates.xml"), "file://" + (dirs.app() / "config/updates.xml").string());
}

TEST_F(AppFileTest, VersionQueryIsNotPartOfTheName) {
  AppDirs::put(dirs.app() / "rsc/a.txt", "A");
  EXPECT_EQ(QXAppFile::readFile("rsc/a.txt?ver=1.0"), "A");
  EXPECT_EQ(QXAppFile::getFileURL("rsc/a.txt?ver=1.0"), "file://" + (dirs.app() / "rsc/a.txt").string());
  QXAppFile file(loop);
  file.load("rsc/a.txt?ver=1.0");
  loop.runPending();
  EXPECT_EQ(file.data, "A");
}

TEST_F(AppFileTest, MissingOrRefusedFilesReadEmptyAndLoadFails) {
  // One name is simply absent; the others climb out with "..", are absolute, or carry a scheme.
  // All four end the same way for the caller.
  for (const char* path : {"rsc/none.txt", "../outside.txt", "/etc/passwd", "http://x/y"}) {
    EXPECT_EQ(QXAppFile::readFile(path), "") << path;
    EXPECT_EQ(QXAppFile::getFileURL(path), path);
    QXAppFile file(loop);
    std::string error;
    bool completed = false;
    file.onIOError = [&](const std::string& e) { error = e; };
    file.onComplete = [&] { completed = true; };
    file.load(path);
    loop.runPending();
    EXPECT_FALSE(completed) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

TEST_F(AppFileTest, WritesOutsideStorageAreRefused) {
  // "a/../../x" begins inside storage but ends one level above it: into a, back out, then out of
  // storage.
  for (const char* path : {"", "../outside.txt", "/tmp/x", "a/../../x", "http://x/y"}) {
    EXPECT_FALSE(QXAppFile::writeFile(path, "x")) << path;
  }
  // The parent of storage is the temporary root, which is where "../outside.txt" would land if it
  // were joined to storage.
  EXPECT_FALSE(std::filesystem::exists(dirs.storage().parent_path() / "outside.txt"));
}

TEST_F(AppFileTest, LoadReportsAsALaterEvent) {
  // The explicit length 3 is needed: built from the bare literal, the string would end at the
  // leading zero byte and be empty.
  AppDirs::put(dirs.app() / "f.bin", std::string("\0\1\2", 3));
  QXAppFile file(loop);
  std::vector<std::string> events;
  file.onProgress = [&](std::uint64_t loaded, std::uint64_t total) {
    events.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
  };
  file.onComplete = [&] { events.push_back("complete " + std::to_string(file.data->size())); };
  file.load("f.bin");
  // load returns before any callback runs, so a caller never sees completion from inside its own
  // call.
  EXPECT_TRUE(events.empty());
  loop.runPending();
  EXPECT_EQ(events, (std::vector<std::string>{"progress 3/3", "complete 3"}));
}

TEST_F(AppFileTest, WriteFileRecreatesStorageAndReplacesWhole) {
  std::filesystem::remove_all(dirs.storage());
  EXPECT_TRUE(QXAppFile::writeFile("config/updates.xml", "a much longer first text"));
  // The second text is shorter than the first, so a write that did not replace the whole file
  // would leave a tail behind. The query is dropped, so both calls hit the same file.
  EXPECT_TRUE(QXAppFile::writeFile("config/updates.xml?ver=2", "short"));
  EXPECT_EQ(AppDirs::get(dirs.storage() / "config/updates.xml"), "short");
}

TEST_F(AppFileTest, WriteLogAppendsLinesEndingInCrLf) {
  // The earlier line must survive, which shows that the log is extended and not started anew.
  AppDirs::put(dirs.storage() / "pelta.log", "old\r\n");
  QXAppFile::writeLog("第一");
  QXAppFile::writeLog("second");
  EXPECT_EQ(AppDirs::get(dirs.storage() / "pelta.log"), "old\r\n第一\r\nsecond\r\n");
}

TEST_F(AppFileTest, WithoutFileAccessPathsComeBackAndNothingIsWritten) {
  // Only the access is removed; the directories stay on disk, so the missing log below shows that
  // writeLog did nothing.
  QXAppFile::setFiles(nullptr);
  EXPECT_FALSE(QXAppFile::available());
  EXPECT_EQ(QXAppFile::getFileURL("config/config.xml?ver=1"), "config/config.xml?ver=1");
  QXAppFile::writeLog("lost");
  EXPECT_FALSE(std::filesystem::exists(dirs.storage() / "pelta.log"));
}

}  // namespace
