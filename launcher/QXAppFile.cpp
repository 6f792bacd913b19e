/*
 * Maps paths to files in the storage or application directory through one shared file access
 * object. Reads and writes turn exceptions into empty results, false or an error text, so callers
 * need no try blocks. The static functions work at once, while load() does the same read in a
 * posted loop event and reports through callbacks.
 */
#include "launcher/QXAppFile.h"

#include <exception>

namespace {

using Root = runtime::Files::Root;

// Shared by both programs by design; setFiles installs it at start-up.
std::shared_ptr<const runtime::Files> theFiles;

// "a.zip?ver=2" gives "a.zip"; without a question mark the whole path stays. The result is a view
// into the caller's string.
std::string_view fileName(std::string_view path) { return path.substr(0, path.find('?')); }

// Needs theFiles to be set; the public functions test available() first.
bool existsIn(Root root, std::string_view name) {
  try {
    return theFiles->exists(root, name);
  } catch (const std::exception&) {
    return false;  // a refused path names no file
  }
}

// Storage when the file is there, else the application directory.
Root readRoot(std::string_view name) { return existsIn(Root::Storage, name) ? Root::Storage : Root::App; }

// An empty optional means failure with the reason in error, which keeps an empty file distinct
// from a missing one.
std::optional<std::string> readFrom(Root root, std::string_view name, std::string& error) {
  try {
    auto bytes = theFiles->read(root, name);
    if (!bytes) error = "no such file";
    return bytes;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace

void QXAppFile::setFiles(std::shared_ptr<const runtime::Files> files) { theFiles = std::move(files); }

bool QXAppFile::available() { return theFiles != nullptr; }

std::shared_ptr<const runtime::Files> QXAppFile::files() { return theFiles; }

std::string QXAppFile::readFile(std::string_view path) {
  if (!available()) return {};
  const std::string_view name = fileName(path);
  std::string error;
  // Here that distinction is lost: a missing file and an empty one both give "".
  return readFrom(readRoot(name), name, error).value_or("");
}

bool QXAppFile::writeFile(std::string_view path, std::string_view bytes) {
  if (!available()) return false;
  try {
    theFiles->write(Root::Storage, fileName(path), bytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string QXAppFile::getFileURL(std::string_view path) {
  if (!available()) return std::string(path);
  const std::string_view name = fileName(path);
  for (const Root root : {Root::Storage, Root::App}) {
    if (existsIn(root, name)) return "file://" + theFiles->locate(root, name).string();
  }
  return std::string(path);
}

std::string QXAppFile::getBytesContent(std::string_view path) {
  if (!available()) return {};
  std::string error;
  return readFrom(Root::App, fileName(path), error).value_or("");
}

// The bytes are returned as they are, with no character conversion.
std::string QXAppFile::getTextContent(std::string_view path) { return getBytesContent(path); }

void QXAppFile::writeLog(std::string_view text) {
  if (!available()) return;
  try {
    theFiles->append(Root::Storage, LOG_FILE, std::string(text) + "\r\n");
  } catch (const std::exception&) {
    // The log is diagnostic only: the caller goes on.
  }
}

QXAppFile::QXAppFile(runtime::Loop& loop) : loop_(loop) {}

QXAppFile::~QXAppFile() = default;

void QXAppFile::load(std::string_view path) {
  // Copied into a string because the caller's view may be gone when the posted event runs.
  const std::string name(fileName(path));
  loop_.post([this, alive = std::weak_ptr<bool>(alive_), name] {
    if (alive.expired()) return;
    // This text stands when no file access is installed; otherwise readFrom() supplies the reason.
    std::string error = "no file access";
    std::optional<std::string> bytes;
    if (available()) bytes = readFrom(readRoot(name), name, error);
    if (!bytes) {
      if (onIOError) onIOError(name + ": " + error);
      return;
    }
    if (onProgress) onProgress(bytes->size(), bytes->size());
    // The progress handler may have destroyed this object, so it is tested again before data is
    // written.
    if (alive.expired()) return;
    data = std::move(bytes);
    if (onComplete) onComplete();
  });
}
