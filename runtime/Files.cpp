/*
 * Reads and changes files under two roots, the application's directory and the storage directory.
 * Settings come from arguments, then the environment, then defaults. Files methods that take a
 * relative path turn it into a full one through confinePath, which refuses names and symlinks that
 * lead out of the root. Reads report a missing file as an empty optional, and most other failures
 * are thrown as FileError. Whole-file writes go to a temporary beside the target and are renamed
 * over it; removeStaleTemporaries collects those left behind.
 */
#include "runtime/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace runtime {

FileError::FileError(const std::string& what, std::error_code code)
    : std::runtime_error(code ? what + ": " + code.message() : what), code_(code) {}

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Files::write's temporaries: "." + the target's name + this + six characters.
constexpr std::string_view kTemporaryMark = ".tmp-";

// The shortest match has 13 characters: the dot, one of the target's name, the mark and six more.
// For ".save.tmp-Ab12Cd", 16 long, the mark is looked for at 16 - 6 - 5 = 5.
bool isTemporaryName(std::string_view name) {
  constexpr std::size_t kUnique = 6;
  if (name.size() < 1 + 1 + kTemporaryMark.size() + kUnique || name.front() != '.') return false;
  const std::size_t mark = name.size() - kUnique - kTemporaryMark.size();
  if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return false;
  for (char c : name.substr(name.size() - kUnique)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Treats a variable set to an empty string as if it were unset.
std::optional<std::string> nonEmpty(std::optional<std::string> value) {
  if (value && value->empty()) return std::nullopt;
  return value;
}

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc link the current directory stands in.
  if (ec) return fs::current_path();
  return exe.parent_path();
}

fs::path defaultStorageDir(const EnvLookup& env) {
  // XDG: an empty or relative XDG_DATA_HOME is to be ignored.
  if (auto xdg = nonEmpty(env("XDG_DATA_HOME")); xdg && fs::path(*xdg).is_absolute())
    return fs::path(*xdg) / "qxgame" / "storage";
  if (auto home = nonEmpty(env("HOME"))) return fs::path(*home) / ".local" / "share" / "qxgame" / "storage";
  throw FileError("no storage directory: neither XDG_DATA_HOME nor HOME is set (use --storage-dir or QX_STORAGE_DIR)");
}

// Empty and "." segments vanish, so "a//./b" gives "a" and "b"; ".." is kept for confinePath to
// refuse. The views point into the argument and must not outlive its text.
std::vector<std::string_view> splitSegments(std::string_view relative) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view segment = relative.substr(start, end - start);
    if (!segment.empty() && segment != ".") segments.push_back(segment);
    start = end + 1;
  }
  return segments;
}

// Compares whole components, so "/data/app2" is not within "/data/app", which a plain prefix test
// would accept. A path counts as within itself.
bool isWithin(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

[[noreturn]] void refuse(std::string_view relative, const char* why) {
  std::string shown;
  // A NUL would cut the message short for readers of what(), so it is shown as a question mark.
  for (char c : relative) shown += c == '\0' ? '?' : c;
  throw FileError("refused path \"" + shown + "\": " + why);
}

// Follows every symlink on the way down from root and refuses one that leads
// outside it, or nowhere (a dangling link would let a create escape).
void checkLinks(const fs::path& root, std::string_view relative, const std::vector<std::string_view>& segments) {
  std::error_code ec;
  // The weak form accepts a root that does not exist yet, as before the first write to storage.
  fs::path realRoot = fs::weakly_canonical(fs::absolute(root), ec);
  if (ec) throw FileError("cannot resolve " + root.string(), ec);
  fs::path current = realRoot;
  for (std::string_view segment : segments) {
    current /= segment;
    fs::file_status status = fs::symlink_status(current, ec);
    // Tested before ec, which a missing entry may set as well.
    if (status.type() == fs::file_type::not_found) return;  // nothing further down exists
    if (ec) throw FileError("cannot inspect " + current.string(), ec);
    if (status.type() != fs::file_type::symlink) continue;
    // canonical follows a whole chain of links. The walk goes on from the real target, so the next
    // segment is checked where it really lies.
    current = fs::canonical(current, ec);
    if (ec) refuse(relative, "a symlink leads nowhere");
    if (!isWithin(current, realRoot)) refuse(relative, "a symlink leads outside its root");
  }
}

void writeAll(int fd, std::string_view bytes, const fs::path& target) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError("cannot write " + target.string(), lastError());
    }
    // A write may take only part of the bytes: if 4 of 10 went out, the next round offers the
    // remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void createParents(const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) throw FileError("cannot create the directory of " + target.string(), ec);
}

// Closes the descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor to the caller and leaves -1, so the destructor does not close it a second
  // time.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

// For each directory an argument beats the environment variable, which beats the default. A
// repeated option takes its last value, and other arguments are skipped. The value must be a
// separate, non-empty argument.
FileSettings parseFileSettings(int argc, const char* const* argv, const EnvLookup& env) {
  std::optional<std::string> appArg;
  std::optional<std::string> storageArg;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg != "--app-dir" && arg != "--storage-dir") continue;
    if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
      throw std::invalid_argument(std::string(arg) + " needs a directory");
    (arg == "--app-dir" ? appArg : storageArg) = argv[++i];
  }
  if (!appArg) appArg = nonEmpty(env("QX_APP_DIR"));
  if (!storageArg) storageArg = nonEmpty(env("QX_STORAGE_DIR"));

  FileSettings settings;
  // A relative directory is fixed against the current one now, so a later change of working
  // directory does not move it.
  settings.appDir = appArg ? fs::absolute(*appArg) : executableDir();
  settings.storageDir = storageArg ? fs::absolute(*storageArg) : defaultStorageDir(env);
  return settings;
}

FileSettings parseFileSettings(int argc, const char* const* argv) {
  return parseFileSettings(argc, argv, [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

// Checks the text first and the file system second. The result is root plus the cleaned segments
// with links left unresolved, and the file itself need not exist.
fs::path confinePath(const fs::path& root, std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) refuse(relative, "NUL byte");
  if (relative.find('\\') != std::string_view::npos) refuse(relative, "backslash");
  if (!relative.empty() && relative.front() == '/') refuse(relative, "absolute path");
  std::vector<std::string_view> segments = splitSegments(relative);
  if (segments.empty()) refuse(relative, "names no file");
  if (segments.front().find(':') != std::string_view::npos) refuse(relative, "scheme or drive");
  fs::path result = root;
  for (std::string_view segment : segments) {
    // Refused even where it would stay inside, as in "a/../b".
    if (segment == "..") refuse(relative, "\"..\"");
    result /= segment;
  }
  checkLinks(root, relative, segments);
  return result;
}

// An empty optional means that the path does not exist; an empty file gives an empty string, and
// other failures throw.
std::optional<std::string> readRegularFile(const fs::path& path, std::size_t maxBytes) {
  // Non-blocking, so that a FIFO or a device in the file's place cannot hold
  // the open (or the read) up; fstat then refuses anything but a regular file.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw FileError("cannot open " + path.string(), lastError());
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file inspected is the one read even if
  // the name is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) throw FileError("cannot inspect " + path.string(), lastError());
  if (!S_ISREG(info.st_mode)) throw FileError("not a regular file: " + path.string());
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    throw FileError("too large (" + std::to_string(info.st_size) + " bytes): " + path.string());
  }

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError("cannot read " + path.string(), lastError());
    }
    if (n == 0) break;
    // The file may grow after fstat. With a limit of 100 and 90 bytes held, a piece of 11 throws.
    // The subtraction cannot wrap, because the held size never passes the limit.
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) throw FileError("grew while read: " + path.string());
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

Files::Files(FileSettings settings) : settings_(std::move(settings)) {}

const fs::path& Files::dir(Root root) const {
  return root == Root::App ? settings_.appDir : settings_.storageDir;
}

fs::path Files::locate(Root root, std::string_view relative) const { return confinePath(dir(root), relative); }

std::optional<std::string> Files::read(Root root, std::string_view relative) const {
  return readRegularFile(locate(root, relative));
}

// Readers of the target see the old content or the new, never a part. A symlink as the last
// segment is itself replaced by the file; its target stays as it was.
void Files::write(Root root, std::string_view relative, std::string_view bytes) const {
  fs::path target = locate(root, relative);
  createParents(target);
  // Placed in the target's own directory because rename cannot cross file systems. mkostemp turns
  // the six X characters into a unique name.
  std::string temp = (target.parent_path() / ("." + target.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
  Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) throw FileError("cannot create a temporary file for " + target.string(), lastError());
  try {
    writeAll(fd.get(), bytes, target);
    // Flushed before the rename, so that after a power cut the name does not lead to content that
    // never reached the disk.
    if (::fsync(fd.get()) != 0) throw FileError("cannot flush " + target.string(), lastError());
    // Closed by hand because the destructor would discard an error from close.
    if (::close(fd.release()) != 0) throw FileError("cannot close " + target.string(), lastError());
    if (::rename(temp.c_str(), target.c_str()) != 0) throw FileError("cannot replace " + target.string(), lastError());
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

// Writes in place, without a temporary: a failure part-way leaves the bytes already added. The
// mode 0600 applies only when the file is created here.
void Files::append(Root root, std::string_view relative, std::string_view bytes) const {
  fs::path target = locate(root, relative);
  createParents(target);
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  if (fd.get() < 0) throw FileError("cannot open " + target.string(), lastError());
  writeAll(fd.get(), bytes, target);
  if (::close(fd.release()) != 0) throw FileError("cannot close " + target.string(), lastError());
}

// False for a directory or when the status cannot be read, but a path that confinePath refuses
// still throws.
bool Files::exists(Root root, std::string_view relative) const {
  std::error_code ec;
  return fs::is_regular_file(locate(root, relative), ec);
}

bool Files::removeFile(Root root, std::string_view relative) const {
  fs::path target = locate(root, relative);
  std::error_code ec;
  // Looks at the entry itself, so a symlink is removed and its target stays.
  fs::file_status status = fs::symlink_status(target, ec);
  if (status.type() == fs::file_type::not_found) return false;
  if (ec) throw FileError("cannot inspect " + target.string(), ec);
  if (status.type() == fs::file_type::directory) throw FileError("is a directory: " + target.string());
  fs::remove(target, ec);
  if (ec) throw FileError("cannot remove " + target.string(), ec);
  return true;
}

// Takes a single file as well as a directory, and returns false when there was nothing to remove.
bool Files::removeTree(Root root, std::string_view relative) const {
  fs::path target = locate(root, relative);
  std::error_code ec;
  std::uintmax_t removed = fs::remove_all(target, ec);
  // Checked before the count is used, because remove_all returns the largest integer on failure,
  // which would pass for a success.
  if (ec) throw FileError("cannot remove " + target.string(), ec);
  return removed > 0;
}

// Empties the root but keeps the directory itself; a root that does not exist counts as empty.
void Files::clear(Root root) const {
  const fs::path& top = dir(root);
  std::error_code ec;
  if (fs::symlink_status(top, ec).type() == fs::file_type::not_found) return;
  std::vector<fs::path> entries;
  // Listed in full before anything is removed, since whether an iterator notices deletions made
  // during the walk is unspecified.
  for (fs::directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) throw FileError("cannot list " + top.string(), ec);
  for (const fs::path& entry : entries) {
    fs::remove_all(entry, ec);
    if (ec) throw FileError("cannot remove " + entry.string(), ec);
  }
}

// The age limit spares writes in progress: with 60 seconds, a temporary written 10 seconds ago
// stays. Errors do not throw; a failed listing ends the sweep and the count so far is returned.
std::size_t Files::removeStaleTemporaries(std::chrono::seconds olderThan) const {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  std::size_t removed = 0;
  // Links are not followed: the sweep stays inside storage.
  fs::recursive_directory_iterator it(settings_.storageDir, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
    if (!isTemporaryName(it->path().filename().string())) continue;
    const auto written = it->last_write_time(entryError);
    if (entryError || now - written < olderThan) continue;
    // Counts only entries really removed, so one that has gone meanwhile adds nothing.
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  return removed;
}

}  // namespace runtime
