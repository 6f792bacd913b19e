/*
 * Exercises the key-value store on real SQLite files in temporary folders. Values are written
 * through one Store and read through another on the same file, so that what reached the disk is
 * tested and not just what the first object remembers. A raw SQLite connection plays the outsider
 * that locks the file or plants bad rows. The later tests damage whole files and check that
 * openOrReplace moves the broken one aside, starts an empty store in its place and leaves a sound
 * store alone.
 */
#include "runtime/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/Log.h"
#include "tests/support/TempDir.h"

namespace {

using runtime::Store;
using runtime::StoreError;
using runtime::amf::Value;

// A second connection to the same file, as another process would have.
class RawConnection {
 public:
  // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
  explicit RawConnection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
  }
  ~RawConnection() { sqlite3_close(db_); }
  // A copy would close the same handle twice.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  void exec(const char* sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(error);
  }

 private:
  sqlite3* db_ = nullptr;
};

const Value kProfile = Value::object({{"name", "小明"}, {"level", 12}, {"items", Value::array({1, 2.5})}});
// Pasted into SQL text, the quote in this key would end the string and run the DROP TABLE. It has
// to be stored and found as an ordinary key.
const char* kHostileKey = "k'); DROP TABLE localData; --";

TEST(Store, ValuesSurviveARestart) {
  testsupport::TempDir dir;
  // The test does not create the "storage" folder, so opening the store has to.
  const auto file = dir.path() / "storage" / "localData.db";
  {
    Store store(file);
    store.set("profile", kProfile);
    store.set("volume", 5);
    store.set(kHostileKey, "just a key");
    store.flush();
  }
  {
    Store store(file);
    EXPECT_EQ(store.get("profile"), kProfile);
    EXPECT_EQ(store.get("volume"), Value(5));
    EXPECT_EQ(store.get(kHostileKey), Value("just a key"));
    EXPECT_TRUE(store.get("missing").isUndefined());
    store.set("volume", 6);
    store.remove("profile");
    // Removing a key that does not exist must not throw. This block also ends without flush(), so
    // the changes must survive on the destructor alone.
    store.remove("never there");
  }
  Store store(file);
  EXPECT_EQ(store.get("volume"), Value(6));
  EXPECT_TRUE(store.get("profile").isUndefined());
}

TEST(Store, FailedWriteRaisesAndKeepsTheEarlierValue) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "localData.db";
  Store store(file);
  store.set("coins", 100);
  {
    // Root ignores file modes, so the file is made unwritable by a lock.
    RawConnection other(file);
    // The exclusive transaction keeps other connections from writing until the ROLLBACK, so both
    // set and remove fail in between.
    other.exec("BEGIN EXCLUSIVE");
    EXPECT_THROW(store.set("coins", 999), StoreError);
    EXPECT_THROW(store.remove("coins"), StoreError);
    other.exec("ROLLBACK");
  }
  EXPECT_EQ(store.get("coins"), Value(100));
  // The line above asks the store whose write failed; this one opens the file afresh, so neither
  // memory nor disk may hold 999.
  EXPECT_EQ(Store(file).get("coins"), Value(100));
  store.set("coins", 101);  // the store still works afterwards
  EXPECT_EQ(Store(file).get("coins"), Value(101));
}

TEST(Store, CorruptBlobReadsAsUndefinedWithAWarning) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "localData.db";
  Store store(file);
  store.set("good", "kept");
  // The temporary connection closes at the end of this statement, before the store reads the
  // planted rows.
  RawConnection(file).exec(
      "INSERT INTO localData (key, value) VALUES ('bad', X'0A07'), ('empty', X'')");
  std::vector<std::string> warnings;
  // The sink refers to the local vector, so the previous one is put back before the test ends.
  const auto previous = runtime::setLogSink([&](runtime::LogLevel level, std::string_view line) {
    if (level == runtime::LogLevel::Warn) warnings.emplace_back(line);
  });
  EXPECT_TRUE(store.get("bad").isUndefined());
  EXPECT_TRUE(store.get("empty").isUndefined());
  runtime::setLogSink(previous);
  // ASSERT stops the test here on a wrong count, since the next line indexes the vector.
  ASSERT_EQ(warnings.size(), 2U);
  EXPECT_NE(warnings[0].find("\"bad\""), std::string::npos);
  EXPECT_EQ(store.get("good"), Value("kept"));
}

TEST(Store, UnusableFileRaises) {
  testsupport::TempDir dir;
  const auto notDatabase = dir.path() / "text.db";
  std::ofstream(notDatabase) << "this is not a database file, only some text in it....";
  // Braces matter: Store(notDatabase) as a statement would declare a variable of that name instead
  // of opening the file.
  EXPECT_THROW(Store{notDatabase}, StoreError);
  EXPECT_THROW(Store{dir.path()}, StoreError);  // a directory
}

}  // namespace

namespace {

// A file that can't be opened yields an empty string, not an error.
std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A sound store whose data pages are then overwritten, as a crash of the
// disk or a half-copied backup would leave it.
void writeDamagedStore(const std::filesystem::path& file) {
  {
    Store store(file);
    for (int i = 0; i < 400; ++i) store.set("key" + std::to_string(i), std::string(200, 'v'));
  }
  // Opening for both reading and writing keeps the existing contents; out alone would truncate the
  // file.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  // The first 8192 bytes, with SQLite's header, stay intact and the next 12288 are overwritten.
  // The 400 values alone come to 80000 bytes.
  out.seekp(4096 * 2);
  const std::string junk(4096 * 3, '\x5A');
  out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

struct BrokenCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  // False for the FIFO and the directory, which have no bytes to compare; reading a FIFO without a
  // writer would block the test.
  bool keepsBytes;  // the set-aside file holds exactly what was there
};

TEST(Store, ABrokenStoreIsSetAsideAndANewOneStarts) {
  const BrokenCase cases[] = {
      {"not a database", [](const auto& file) { std::ofstream(file) << "this is not SQLite at all, just text"; }, true},
      {"damaged pages", writeDamagedStore, true},
      {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
      {"a directory", [](const auto& file) { std::filesystem::create_directories(file / "inside"); }, false},
  };
  constexpr std::int64_t kWallMs = 1798200000000;  // any moment: the name carries its local time
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const auto file = dir.path() / "localData.db";
    c.make(file);
    const std::string before = c.keepsBytes ? fileBytes(file) : "";
    if (c.keepsBytes) {
      EXPECT_THROW(Store{file}, StoreError);
    }

    auto opened = Store::openOrReplace(file, kWallMs);
    ASSERT_TRUE(opened.store);
    ASSERT_FALSE(opened.setAside.empty());
    EXPECT_EQ(opened.setAside.parent_path(), file.parent_path());
    EXPECT_TRUE(opened.setAside.filename().string().starts_with("localData.db.broken-20"))
        << opened.setAside;
    if (c.keepsBytes) {
      EXPECT_EQ(fileBytes(opened.setAside), before);
    }
    // Nothing is carried over from the broken file: the damaged store did hold "key1".
    EXPECT_TRUE(opened.store->get("key1").isUndefined());
    opened.store->set("volume", 3);
    // The store is closed before the same file is opened again.
    opened.store.reset();

    // The next start finds the new store sound and leaves it be.
    auto again = Store::openOrReplace(file, kWallMs);
    EXPECT_TRUE(again.setAside.empty());
    EXPECT_EQ(again.store->get("volume"), Value(3));
    again.store.reset();
    // A second breakage the same second gets a name of its own.
    std::filesystem::remove(file);
    std::ofstream(file) << "broken again";
    // The same kWallMs gives the same time stamp, so the name has to differ in some other way or
    // the first set-aside file would be lost.
    auto third = Store::openOrReplace(file, kWallMs);
    EXPECT_NE(third.setAside, opened.setAside);
    EXPECT_TRUE(std::filesystem::exists(opened.setAside));
  }
}

}  // namespace
