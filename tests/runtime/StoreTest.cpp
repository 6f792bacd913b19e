#include "runtime/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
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
  explicit RawConnection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
  }
  ~RawConnection() { sqlite3_close(db_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  void exec(const char* sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
  }

 private:
  sqlite3* db_ = nullptr;
};

const Value kProfile = Value::object({{"name", "小明"}, {"level", 12}, {"items", Value::array({1, 2.5})}});
const char* kHostileKey = "k'); DROP TABLE localData; --";

TEST(Store, ValuesSurviveARestart) {
  testsupport::TempDir dir;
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
    other.exec("BEGIN EXCLUSIVE");
    EXPECT_THROW(store.set("coins", 999), StoreError);
    EXPECT_THROW(store.remove("coins"), StoreError);
    other.exec("ROLLBACK");
  }
  EXPECT_EQ(store.get("coins"), Value(100));
  EXPECT_EQ(Store(file).get("coins"), Value(100));
  store.set("coins", 101);  // the store still works afterwards
  EXPECT_EQ(Store(file).get("coins"), Value(101));
}

TEST(Store, CorruptBlobReadsAsUndefinedWithAWarning) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "localData.db";
  Store store(file);
  store.set("good", "kept");
  RawConnection(file).exec(
      "INSERT INTO localData (key, value) VALUES ('bad', X'0A07'), ('empty', X'')");
  std::vector<std::string> warnings;
  const auto previous = runtime::setLogSink([&](runtime::LogLevel level, std::string_view line) {
    if (level == runtime::LogLevel::Warn) warnings.emplace_back(line);
  });
  EXPECT_TRUE(store.get("bad").isUndefined());
  EXPECT_TRUE(store.get("empty").isUndefined());
  runtime::setLogSink(previous);
  ASSERT_EQ(warnings.size(), 2U);
  EXPECT_NE(warnings[0].find("\"bad\""), std::string::npos);
  EXPECT_EQ(store.get("good"), Value("kept"));
}

TEST(Store, UnusableFileRaises) {
  testsupport::TempDir dir;
  const auto notDatabase = dir.path() / "text.db";
  std::ofstream(notDatabase) << "this is not a database file, only some text in it....";
  EXPECT_THROW(Store{notDatabase}, StoreError);
  EXPECT_THROW(Store{dir.path()}, StoreError);  // a directory
}

}  // namespace
