#pragma once
// The persistent key/value store "localData": AMF3 values by name in one
// SQLite file. A write is committed when set() or remove() returns; a write
// that fails throws StoreError and leaves the earlier value in place.
//
// The store holds preferences only, so a broken one must not stop the game:
// openOrReplace sets a file that cannot be opened or fails its integrity
// check aside (kept, named with the time) and starts an empty one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "runtime/amf/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace runtime {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Store {
 public:
  // Opens or creates the database (and its folder) and checks its integrity.
  // Throws StoreError.
  explicit Store(const std::filesystem::path& file);

  struct Opened {
    std::unique_ptr<Store> store;
    // Where a broken file was moved ("<file>.broken-YYYYMMDD-HHMMSS", local
    // time of wallMs); empty when the file was sound or new.
    std::filesystem::path setAside;
  };
  // The store at file; a broken one (or a FIFO, directory ... in its place)
  // is renamed with its journal and replaced by a new one. Throws StoreError
  // only when the new one cannot be made either.
  static Opened openOrReplace(const std::filesystem::path& file, std::int64_t wallMs);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Undefined when the key is missing or its stored bytes no longer decode
  // (the latter logged as a warning). Throws StoreError when the file cannot
  // be read.
  amf::Value get(std::string_view key) const;
  void set(std::string_view key, const amf::Value& value);
  void remove(std::string_view key);
  // Writes are durable on return already; this pushes out any page the
  // connection still caches.
  void flush();

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  Statement prepare(const char* sql) const;
  [[noreturn]] void fail(std::string_view what) const;
  void checkIntegrity() const;
  void bindKey(sqlite3_stmt* statement, std::string_view key) const;
  void runWrite(sqlite3_stmt* statement, std::string_view what);

  sqlite3* db_ = nullptr;
  Statement select_;
  Statement upsert_;
  Statement delete_;
};

}  // namespace runtime
