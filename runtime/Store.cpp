/*
 * Keeps AMF-encoded values under text keys in one SQLite table, through three statements prepared
 * once and reused for reading, writing and deleting. openOrReplace moves an unusable file out of
 * the way and starts an empty one, while the plain constructor throws StoreError instead. Each use
 * of a shared statement opens a StepScope, binds the key, then steps, so the next use finds the
 * statement reset.
 */
#include "runtime/Store.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <string>
#include <system_error>

#include "runtime/Log.h"
#include "runtime/amf/Amf3.h"

namespace runtime {

namespace {

// Another process holding the file gets this long before a write gives up.
constexpr int kBusyTimeoutMs = 200;

// Resets a statement however the step went, so it never holds a read lock.
class StepScope {
 public:
  explicit StepScope(sqlite3_stmt* statement) : statement_(statement) {}
  ~StepScope() {
    // fail() has built its message before unwinding gets here, so the reset cannot change the
    // reported text.
    sqlite3_reset(statement_);
    // A reset keeps the bindings; without this the copied key and value would stay in memory until
    // the next use.
    sqlite3_clear_bindings(statement_);
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// "<file>.broken-YYYYMMDD-HHMMSS" for a local time, made unique with "-N".
std::filesystem::path asideName(const std::filesystem::path& file, std::int64_t wallMs) {
  const std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file.string() + ".broken-" + stamp;
  std::filesystem::path name = base;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as taken too. A second file
  // set aside within the same second gets "-2", a third "-3".
  for (int n = 2; std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found; ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

Store::Opened Store::openOrReplace(const std::filesystem::path& file, std::int64_t wallMs) {
  std::string why;
  std::error_code ec;
  const auto type = std::filesystem::status(file, ec).type();
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
    // SQLite would open a FIFO and wait on it; nothing but a file is tried.
    why = "localData: " + file.string() + " is no regular file";
  } else {
    try {
      return {std::make_unique<Store>(file), {}};
    } catch (const StoreError& e) {
      why = e.what();
    }
  }
  const std::filesystem::path aside = asideName(file, wallMs);
  std::filesystem::rename(file, aside, ec);
  if (ec) throw StoreError(why + "; it cannot be set aside: " + ec.message());
  // A journal left beside the broken file belongs to it, not to the new one.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::filesystem::path companion = file.string() + suffix;
    // The suffix goes after the new name, so SQLite still finds the journal when the file set
    // aside is opened.
    if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, aside.string() + suffix, ec);
  }
  trace(LogLevel::Warn, why + "; set aside as " + aside.string() + ", starting a new one");
  // A StoreError from this second attempt goes to the caller; there is no further retry.
  return {std::make_unique<Store>(file), aside};
}

void Store::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Store::Store(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use one Store at
  // the same time.
  const int rc = sqlite3_open_v2(file.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a connection, which holds the message and has to be
    // closed; it is null when SQLite could not allocate one.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("localData: cannot open " + file.string() + ": " + message);
  }
  try {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    char* error = nullptr;
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS localData ("
                     "key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)",
                     nullptr, nullptr, &error) != SQLITE_OK) {
      sqlite3_free(error);
      fail("cannot create the table");
    }
    checkIntegrity();
    select_ = prepare("SELECT value FROM localData WHERE key = ?1");
    // A single statement runs as one transaction of its own.
    upsert_ = prepare(
        "INSERT INTO localData (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    delete_ = prepare("DELETE FROM localData WHERE key = ?1");
  } catch (...) {
    // No destructor runs for a constructor that throws, so the connection is closed here. The
    // statements go first because sqlite3_close refuses a connection that still has some.
    select_.reset();
    upsert_.reset();
    delete_.reset();
    sqlite3_close(db_);
    throw;
  }
}

Store::~Store() {
  // Members are destroyed only after this body, too late for sqlite3_close, hence the explicit
  // resets.
  select_.reset();
  upsert_.reset();
  delete_.reset();
  sqlite3_close(db_);
}

Store::Statement Store::prepare(const char* sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    fail("cannot prepare a statement");
  }
  return Statement(statement);
}

void Store::checkIntegrity() const {
  // Gives a single row: "ok", or the first problem found. Throwing on the latter is what makes
  // openOrReplace set a damaged file aside.
  Statement check = prepare("PRAGMA quick_check(1)");
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) fail("cannot check the file");
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  const std::string text = verdict != nullptr ? verdict : "";
  if (text != "ok") throw StoreError("localData: the file is damaged: " + text);
}

void Store::fail(std::string_view what) const {
  throw StoreError("localData: " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Store::bindKey(sqlite3_stmt* statement, std::string_view key) const {
  if (key.size() > INT_MAX) throw StoreError("localData: key too long");
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
  if (sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    fail("cannot bind the key");
  }
}

// An absent key and an undecodable value both give a default Value; only the second leaves a
// warning in the log.
amf::Value Store::get(std::string_view key) const {
  sqlite3_stmt* statement = select_.get();
  StepScope scope(statement);
  bindKey(statement, key);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) fail("cannot read \"" + std::string(key) + "\"");
  // SQLite returns null for a zero-length blob. The bytes belong to the statement until its reset,
  // which `scope` does only after decoding.
  const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, 0));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
  try {
    return amf::decode(std::string_view(data == nullptr ? "" : data, size));
  } catch (const amf::DecodeError& error) {
    trace(LogLevel::Warn, "localData: stored \"" + std::string(key) + "\" is unreadable, ignored: " +
                              error.what());
    return {};
  }
}

void Store::runWrite(sqlite3_stmt* statement, std::string_view what) {
  // These statements return no rows, so SQLITE_DONE is the one success; a lock held past the busy
  // time-out ends in fail().
  if (sqlite3_step(statement) != SQLITE_DONE) fail(what);
}

void Store::set(std::string_view key, const amf::Value& value) {
  std::string bytes;
  try {
    // Encoding comes before the statement is touched, so a value that cannot be encoded leaves the
    // stored one as it was.
    bytes = amf::encode(value);
  } catch (const std::exception& error) {
    throw StoreError("localData: cannot encode \"" + std::string(key) + "\": " + error.what());
  }
  if (bytes.size() > INT_MAX) throw StoreError("localData: value too large");
  sqlite3_stmt* statement = upsert_.get();
  StepScope scope(statement);
  bindKey(statement, key);
  if (sqlite3_bind_blob(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    fail("cannot bind the value");
  }
  runWrite(statement, "cannot write \"" + std::string(key) + "\"");
}

void Store::remove(std::string_view key) {
  sqlite3_stmt* statement = delete_.get();
  StepScope scope(statement);
  bindKey(statement, key);
  // Deleting an absent key also ends in SQLITE_DONE, so it is no error.
  runWrite(statement, "cannot delete \"" + std::string(key) + "\"");
}

void Store::flush() {
  if (sqlite3_db_cacheflush(db_) != SQLITE_OK) fail("cannot flush");
}

}  // namespace runtime
