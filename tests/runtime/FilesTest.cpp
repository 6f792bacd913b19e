/*
 * Exercises path confinement, settings parsing and file access on real temporary directories, so
 * symlinks, FIFOs and failed writes behave as they do on disk. The confinement tests come first
 * because the Files tests rely on the same refusals: a relative path either resolves under its
 * root or raises FileError. The fixture then builds a Files object over an app root and a storage
 * root that does not exist yet. Tests prepare and inspect the disk with put and slurp rather than
 * through Files, so a fault in Files cannot hide itself by being wrong in both directions.
 */
#include "runtime/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <map>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using runtime::FileError;
using runtime::Files;
using Root = runtime::Files::Root;

namespace {

// The stream is a temporary, so it is flushed and closed by the end of its statement and the bytes
// are on disk when the caller goes on. The path needs a parent, which is created if absent.
void put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The string is sized from the file first and then filled in binary mode, so NUL bytes and line
// ends arrive unchanged.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(fs::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

TEST(ConfinePath, AcceptsAndNormalisesDataPaths) {
  testsupport::TempDir root;
  // Repeated slashes, single dots and a trailing slash vanish, while names that merely contain
  // dots, colons or a tilde stay literal: "~/x" is a directory called "~", not the home directory.
  const std::pair<std::string, std::string> cases[] = {
      {"a.txt", "a.txt"},
      {"config/updates.xml", "config/updates.xml"},
      {"a//b///c", "a/b/c"},
      {"./a/./b/", "a/b"},
      {"dir/name:with:colons", "dir/name:with:colons"},
      {"~/x", "~/x"},
      {"...", "..."},
      {"..a/b..", "..a/b.."},
      {"中文/文件.txt", "中文/文件.txt"},
  };
  for (const auto& [relative, expected] : cases)
    EXPECT_EQ(runtime::confinePath(root.path(), relative), root.path() / expected) << relative;
}

TEST(ConfinePath, RefusesEscapesAndForeignForms) {
  testsupport::TempDir root;
  // Any ".." component is refused, even in "a/../b", which would end up inside. Paths that name
  // the root itself, such as "." or "//", are refused too. The NUL cases pass an explicit length,
  // as a plain literal would stop at the first NUL.
  const std::string cases[] = {
      "",          "/",          ".",      "./",           "//",        "..",
      "../x",      "a/../b",     "a/..",   "a/b/../../..", "/etc/passwd", "//etc/passwd",
      "http://x/y", "file:///etc/passwd", "C:foo", "C:/x", "c:", "a\\b",
      "..\\x",     std::string("a\0b", 3), std::string("\0", 1),
  };
  for (const std::string& relative : cases)
    EXPECT_THROW(runtime::confinePath(root.path(), relative), FileError) << relative;
}

TEST(ConfinePath, FollowsSymlinksOnlyWhileTheyStayInside) {
  testsupport::TempDir root;
  testsupport::TempDir outside;
  fs::create_directories(root.path() / "real");
  fs::create_directory_symlink(root.path() / "real", root.path() / "inner");
  fs::create_directory_symlink(outside.path(), root.path() / "out");
  // A relative target is resolved from the directory holding the link, so "../real" seen from real
  // leads back to real.
  fs::create_directory_symlink("../real", root.path() / "real" / "up");  // still inside
  // The target does not exist, so a check that only looked at existing targets would let a later
  // create land outside.
  fs::create_symlink(outside.path() / "missing", root.path() / "dangling");
  // Two hops are needed to leave the root here: chain leads to out, and out leads outside.
  fs::create_directory_symlink(root.path() / "out", root.path() / "real" / "chain");

  // The accepted path keeps the link's name instead of its resolved target.
  EXPECT_EQ(runtime::confinePath(root.path(), "inner/x"), root.path() / "inner/x");
  EXPECT_EQ(runtime::confinePath(root.path(), "real/up/x"), root.path() / "real/up/x");
  for (const char* relative : {"out", "out/x", "out/a/b", "dangling", "real/chain/x", "inner/chain/x"})
    EXPECT_THROW(runtime::confinePath(root.path(), relative), FileError) << relative;
}

TEST(ConfinePath, RootItselfMayBeASymlink) {
  testsupport::TempDir base;
  fs::create_directories(base.path() / "store");
  fs::create_directory_symlink(base.path() / "store", base.path() / "link");
  // Only links below the root are judged; the root may be reached through one, and the result
  // still starts with the root as it was given.
  EXPECT_EQ(runtime::confinePath(base.path() / "link", "a/b"), base.path() / "link/a/b");
}

// One run of the parser: arguments after the program name, the variables that are set, and the two
// directories expected from them.
struct SettingsCase {
  const char* name;
  std::vector<const char*> args;
  std::map<std::string, std::string> env;
  std::string appDir;  // empty: the executable's directory
  std::string storageDir;
};

TEST(ParseFileSettings, CommandLineBeatsEnvironmentBeatsDefault) {
  // On Linux this link names the running binary, which gives the default app directory without
  // depending on the working directory.
  const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path cwd = fs::current_path();
  const SettingsCase cases[] = {
      {"xdg default", {}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "", "/x/qxgame/storage"},
      {"home fallback", {}, {{"HOME", "/h"}}, "", "/h/.local/share/qxgame/storage"},
      {"empty xdg ignored", {}, {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "", "/h/.local/share/qxgame/storage"},
      {"relative xdg ignored", {}, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}}, "", "/h/.local/share/qxgame/storage"},
      {"environment", {}, {{"QX_APP_DIR", "/e/app"}, {"QX_STORAGE_DIR", "/e/s"}, {"XDG_DATA_HOME", "/x"}},
       "/e/app", "/e/s"},
      {"empty environment ignored", {}, {{"QX_APP_DIR", ""}, {"QX_STORAGE_DIR", ""}, {"HOME", "/h"}},
       "", "/h/.local/share/qxgame/storage"},
      {"command line", {"--storage-dir", "/c/s", "--app-dir", "/c/app"},
       {{"QX_APP_DIR", "/e/app"}, {"QX_STORAGE_DIR", "/e/s"}}, "/c/app", "/c/s"},
      {"no home needed with option", {"--storage-dir", "/c/s"}, {}, "", "/c/s"},
      {"others left alone", {"--version", "--app-dir", "/c/app", "extra"}, {{"HOME", "/h"}},
       "/c/app", "/h/.local/share/qxgame/storage"},
      {"last option wins", {"--app-dir", "/one", "--app-dir", "/two"}, {{"HOME", "/h"}},
       "/two", "/h/.local/share/qxgame/storage"},
      {"relative made absolute", {"--app-dir", "rel/app", "--storage-dir", "s"}, {},
       (cwd / "rel/app").string(), (cwd / "s").string()},
  };
  for (const auto& c : cases) {
    // Element 0 is the program name, as in a real argv, so the case's own arguments start at index
    // 1.
    std::vector<const char*> argv{"qxgame"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Absent and empty variables are kept apart here, because the cases require an empty one to be
    // treated as if it were not set.
    auto env = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    runtime::FileSettings s = runtime::parseFileSettings(static_cast<int>(argv.size()), argv.data(), env);
    EXPECT_EQ(s.appDir, c.appDir.empty() ? exeDir : fs::path(c.appDir)) << c.name;
    EXPECT_EQ(s.storageDir, fs::path(c.storageDir)) << c.name;
  }
}

TEST(ParseFileSettings, Refusals) {
  // With no variables at all, neither a data directory nor a home directory can supply the storage
  // default.
  auto noEnv = [](const char*) -> std::optional<std::string> { return std::nullopt; };
  const char* missingValue[] = {"qxgame", "--app-dir"};
  // A bad option raises invalid_argument, while a well-formed command line that leaves no storage
  // place raises FileError, so a caller can tell the two apart.
  EXPECT_THROW(runtime::parseFileSettings(2, missingValue, noEnv), std::invalid_argument);
  const char* emptyValue[] = {"qxgame", "--storage-dir", ""};
  EXPECT_THROW(runtime::parseFileSettings(3, emptyValue, noEnv), std::invalid_argument);
  const char* plain[] = {"qxgame"};
  EXPECT_THROW(runtime::parseFileSettings(1, plain, noEnv), FileError);  // nowhere to store
}

// Members are built in declaration order, and this one matters: storage is derived from base, and
// files takes both paths. Each test gets fresh directories.
class FilesTest : public ::testing::Test {
 protected:
  testsupport::TempDir app;
  testsupport::TempDir base;
  fs::path storage = base.path() / "storage";  // not created yet, as on a first start
  Files files{{app.path(), storage}};
};

TEST_F(FilesTest, WriteThenReadCreatesDirectoriesAndKeepsEveryByte) {
  // The length is explicit because the first byte is NUL. It counts three single bytes, six for
  // the two Chinese characters in UTF-8, and two for the line end: 11.
  const std::string bytes("\0\x01\xff中文\r\n", 11);
  files.write(Root::Storage, "config/deep/updates.xml", bytes);
  EXPECT_EQ(files.read(Root::Storage, "config/deep/updates.xml"), bytes);
  EXPECT_EQ(slurp(storage / "config/deep/updates.xml"), bytes);

  // Five bytes replace eleven, so a write that failed to drop the old tail would show up here.
  files.write(Root::Storage, "config/deep/updates.xml", "short");
  EXPECT_EQ(files.read(Root::Storage, "config/deep/updates.xml"), "short");
  files.write(Root::Storage, "empty", "");
  EXPECT_EQ(files.read(Root::Storage, "empty"), "");
  // Only the targets remain: no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(storage / "config/deep"), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, RootsAreSeparate) {
  put(app.path() / "cacheversion.txt", "installed");
  EXPECT_EQ(files.read(Root::App, "cacheversion.txt"), "installed");
  EXPECT_EQ(files.read(Root::Storage, "cacheversion.txt"), std::nullopt);
  // Nothing exists at x/y; locating a path does not require the file to be there.
  EXPECT_EQ(files.locate(Root::App, "x/y"), app.path() / "x/y");
}

TEST_F(FilesTest, ReadTellsMissingFromBroken) {
  put(storage / "file", "x");
  fs::create_directories(storage / "dir");
  EXPECT_EQ(files.read(Root::Storage, "missing"), std::nullopt);
  // A parent that is a regular file counts as missing, the same as an absent name, whereas a
  // directory in the file's place is an error.
  EXPECT_EQ(files.read(Root::Storage, "file/below"), std::nullopt);
  EXPECT_THROW(files.read(Root::Storage, "dir"), FileError);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  put(storage / "dir/keep", "old");
  EXPECT_THROW(files.write(Root::Storage, "dir", "new"), FileError);  // a directory cannot be replaced
  EXPECT_THROW(files.write(Root::Storage, "dir/keep/child", "new"), FileError);  // parent is a file
  EXPECT_EQ(slurp(storage / "dir/keep"), "old");
  // The entry counted is dir itself. A temporary left by the first failed write would sit beside
  // its target, here in storage, and raise the count to two.
  EXPECT_EQ(std::distance(fs::directory_iterator(storage), fs::directory_iterator()), 1);
}

// Opening a FIFO for reading normally blocks until a writer appears, so a plain open would hang
// this test instead of failing it.
TEST_F(FilesTest, ReadRefusesAFifoWithoutWaitingAndNamesIt) {
  fs::create_directories(storage / "config");
  ASSERT_EQ(::mkfifo((storage / "config/config.xml").c_str(), 0600), 0);
  try {
    (void)files.read(Root::Storage, "config/config.xml");
    ADD_FAILURE() << "a FIFO read as a file";
  } catch (const FileError& e) {
    // The message must carry the full path, so that a log line is enough to find the offending
    // entry.
    EXPECT_NE(std::string(e.what()).find("not a regular file: " + (storage / "config/config.xml").string()),
              std::string::npos)
        << e.what();
  }
  put(storage / "big", std::string(100, 'x'));
  // The limit is inclusive: 100 bytes pass a limit of 100 and are refused at 99.
  EXPECT_THROW(runtime::readRegularFile(storage / "big", 99), FileError);
  EXPECT_EQ(runtime::readRegularFile(storage / "big", 100)->size(), 100U);
}

// Writes cut short leave ".<name>.tmp-XXXXXX" beside their target; a start
// removes those old enough to be nobody's write in progress, and nothing else.
TEST_F(FilesTest, StaleTemporariesOfCutWritesAreRemoved) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // The flag says whether the entry must go. Three are true, which is the count expected from the
  // removal below.
  const std::map<std::string, bool> cases = {
      {".localData.sqlite.tmp-a1B2c3", true},
      {"deep/down/.chapter.xml.tmp-ZZZZZZ", true},
      {".x.tmp-abcdef", true},
      {"keep.tmp-abcdef", false},    // no leading dot: not ours
      {".keep.tmp-abc", false},      // not six characters
      {".keep.tmp-abc-de", false},   // not letters and digits
      {"deep/.tmp-abcdef", false},   // no target name
      {"settings.xml", false},
  };
  for (const auto& [name, stale] : cases) {
    put(storage / name, "partial");
    // The files were written just now, so they are back-dated by an hour; otherwise their age
    // alone would protect them.
    fs::last_write_time(storage / name, old);
  }
  put(storage / ".fresh.xml.tmp-q1w2e3", "a write in progress");
  fs::create_directories(storage / ".dir.tmp-abcdef");  // a directory is no temporary

  EXPECT_EQ(files.removeStaleTemporaries(), 3U);
  for (const auto& [name, stale] : cases) EXPECT_EQ(fs::exists(storage / name), !stale) << name;
  EXPECT_TRUE(fs::exists(storage / ".fresh.xml.tmp-q1w2e3"));
  EXPECT_TRUE(fs::is_directory(storage / ".dir.tmp-abcdef"));
  // A storage root that was never created is no error at startup, just nothing to remove.
  EXPECT_EQ(Files({app.path(), base.path() / "none"}).removeStaleTemporaries(), 0U);
}

TEST_F(FilesTest, AppendCreatesThenAppends) {
  // The logs directory does not exist yet, so the first append has to create both it and the file.
  files.append(Root::Storage, "logs/pelta.log", "one\r\n");
  files.append(Root::Storage, "logs/pelta.log", "two\r\n");
  EXPECT_EQ(files.read(Root::Storage, "logs/pelta.log"), "one\r\ntwo\r\n");
}

TEST_F(FilesTest, ExistsMeansARegularFile) {
  put(storage / "a/file", "x");
  EXPECT_TRUE(files.exists(Root::Storage, "a/file"));
  EXPECT_FALSE(files.exists(Root::Storage, "a"));
  EXPECT_FALSE(files.exists(Root::Storage, "a/none"));
}

TEST_F(FilesTest, RemoveFileAndTree) {
  put(storage / "a/b/c.txt", "x");
  put(storage / "a/d.txt", "y");
  // A directory is refused outright rather than reported as absent; removing one is left to
  // removeTree.
  EXPECT_THROW(files.removeFile(Root::Storage, "a/b"), FileError);
  EXPECT_TRUE(files.removeFile(Root::Storage, "a/d.txt"));
  // The result tells whether something was removed, so a second removal returns false instead of
  // throwing.
  EXPECT_FALSE(files.removeFile(Root::Storage, "a/d.txt"));
  EXPECT_TRUE(files.removeTree(Root::Storage, "a"));
  EXPECT_FALSE(fs::exists(storage / "a"));
  EXPECT_FALSE(files.removeTree(Root::Storage, "a"));
}

TEST_F(FilesTest, RemovingATreeDoesNotFollowLinksOut) {
  testsupport::TempDir outside;
  put(outside.path() / "precious", "keep");
  fs::create_directories(storage / "pack");
  // Removal must delete the link itself; descending through it would empty a directory outside the
  // root.
  fs::create_directory_symlink(outside.path(), storage / "pack" / "link");
  EXPECT_TRUE(files.removeTree(Root::Storage, "pack"));
  EXPECT_EQ(slurp(outside.path() / "precious"), "keep");
}

TEST_F(FilesTest, ClearEmptiesTheRootButKeepsIt) {
  files.clear(Root::Storage);  // nothing there yet
  put(storage / "a/b", "x");
  put(storage / "c", "y");
  files.clear(Root::Storage);
  EXPECT_TRUE(fs::is_directory(storage));
  EXPECT_TRUE(fs::is_empty(storage));
}

TEST_F(FilesTest, RefusedPathsTouchNothing) {
  testsupport::TempDir outside;
  fs::create_directories(storage);
  // Opening this link for creation would make the file at its outside target, which the last check
  // looks for.
  fs::create_symlink(outside.path() / "created", storage / "dangling");
  EXPECT_THROW(files.write(Root::Storage, "../escaped", "x"), FileError);
  EXPECT_THROW(files.append(Root::Storage, "dangling", "x"), FileError);
  // "/" names the root itself, so accepting it would delete the whole storage directory.
  EXPECT_THROW(files.removeTree(Root::Storage, "/"), FileError);
  EXPECT_THROW(files.read(Root::App, "../storage/x"), FileError);
  EXPECT_FALSE(fs::exists(base.path() / "escaped"));
  EXPECT_FALSE(fs::exists(outside.path() / "created"));
}

}  // namespace
