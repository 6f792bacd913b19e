/*
 * Loads movies into class spaces and looks up the classes they define. load() and loadArray() each
 * build one Request, which is shared by the callbacks of its reads and so lives as long as a read
 * is pending. start() takes the movie from the class space if it is already there, or reads it and
 * passes the bytes to loaded(). Success goes on to arrived(), which starts the next movie of a
 * list or calls the caller, and errors go to failed(). The installed services and the session's
 * common class space are shared by all requests.
 */
#include "launcher/QXAssetClassLoader.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "core/LOGGER.h"
#include "core/QXSession.h"
#include "runtime/AskedNames.h"
#include "runtime/Log.h"

using runtime::LogLevel;
using runtime::assets::Bytes;

namespace {
// "rsc/res/ui/MainScene.zip?ver=3" -> "MainScene": the bundle as content/ names it.
std::string bundleName(std::string_view address) {
  // The query is cut off first, because a slash inside it would otherwise be taken for the last
  // path separator. The name then ends at its first dot, so "a/b.c.zip" gives "b".
  address = address.substr(0, address.find('?'));
  if (const auto slash = address.rfind('/'); slash != std::string_view::npos) address.remove_prefix(slash + 1);
  return std::string(address.substr(0, address.find('.')));
}
}  // namespace

// State of one load() or one loadArray(). A single request uses complete, progress and error,
// while a list uses listComplete, listError, the queue and the counts.
struct QXAssetClassLoader::Request {
  bool list = false;
  CompleteFn complete;
  ProgressFn progress;
  ErrorFn error;
  ListCompleteFn listComplete;
  ListErrorFn listError;
  std::string address;  // the movie being read
  std::any param;
  LoaderContext context = nullptr;
  // Addresses not yet started; the one being read has already been taken out.
  std::deque<std::string> queue;
  std::size_t expected = 0;
  std::size_t loadedCount = 0;
};

Bytes QXAssetClassLoader::restore(Bytes bytes) {
  std::int32_t flag = 0;
  // Fewer than four bytes cannot hold the flag, so flag stays 0 and the data is returned
  // unchanged.
  if (bytes.size() >= 4) {
    // Each byte is widened before the shift, since a high first byte moved by 24 bits would not
    // fit a signed int. The flag 15000 is 0x3A98, so a flagged movie starts with the bytes 00 00
    // 3A 98.
    const std::uint32_t raw = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                              (std::uint32_t{bytes[2]} << 8) | bytes[3];
    flag = static_cast<std::int32_t>(raw);
  }
  if (flag != ENCRYPT_FLAG) return bytes;
  Bytes data(bytes.begin() + 4, bytes.end());
  // Data shorter than the span is unscrambled as far as it goes, exactly the
  // inverse of flagging it; nothing before or after it is touched.
  const std::size_t span = std::min(SCRAMBLE_SPAN, data.size());
  // XOR with the same byte undoes itself. A flagged file of 304 bytes has 300 after the flag, of
  // which the first 100 are changed; one of 24 bytes has 20, and all of them are.
  for (std::size_t i = 0; i < span; ++i) data[i] ^= KEY_BYTE;
  return data;
}

void QXAssetClassLoader::load(const std::string& address, CompleteFn complete, ProgressFn progress, std::any param,
                              LoaderContext context, ErrorFn error) {
  auto request = std::make_shared<Request>();
  request->complete = std::move(complete);
  request->progress = std::move(progress);
  request->error = std::move(error);
  request->param = std::move(param);
  request->context = context;
  start(request, address);
}

void QXAssetClassLoader::loadArray(const std::vector<std::string>& addresses, ListCompleteFn complete,
                                   LoaderContext context, ListErrorFn error) {
  // Neither callback is called for an empty list, so callers must deal with that case themselves.
  if (addresses.empty()) {
    runtime::trace(LogLevel::Warn, "[QXAssetClassLoader.loadArray] empty list: nothing to load");
    return;
  }
  auto request = std::make_shared<Request>();
  request->list = true;
  request->listComplete = std::move(complete);
  request->listError = std::move(error);
  request->context = context;
  // The addresses are copied, so the caller may change or clear its own vector while the list
  // loads.
  request->queue.assign(addresses.begin(), addresses.end());
  request->expected = addresses.size();
  // Copied out before pop_front(), which destroys the element.
  const std::string first = request->queue.front();
  request->queue.pop_front();
  start(request, first);
}

void QXAssetClassLoader::start(const std::shared_ptr<Request>& request, const std::string& address) {
  runtime::asked::note(runtime::asked::Kind::Bundle, bundleName(address));
  request->address = address;
  // This failure is reported at once, so the error callback can run before load() or loadArray()
  // has returned.
  if (services_ == nullptr || services_->loader == nullptr) {
    failed(request, "no asset loader installed: " + address);
    return;
  }
  // A movie this space has taken in already is not read again: its classes
  // are there. The completion still comes as a later event, as a read's does.
  if (LoaderContext space = spaceOf(*request); space != nullptr) {
    if (const std::string* root = space->sourceRoot(address)) {
      // The root class name is captured by value, because the pointer leads into the class space,
      // which may change before the later event runs.
      services_->loader->later([request, space, rootClass = *root] {
        arrived(request, space, runtime::assets::AssetLoader::makeRoot(*space, rootClass));
      });
      return;
    }
  }
  services_->loader->read(
      address,
      [request](std::uint64_t loadedBytes, std::uint64_t total) {
        // List requests have no progress callback, so their reads report nothing here.
        if (request->progress) request->progress(loadedBytes, total);
      },
      [request](runtime::assets::RawAsset raw) { loaded(request, std::move(raw)); },
      [request, address](const std::string& why) { failed(request, why.empty() ? address : why); });
}

void QXAssetClassLoader::loaded(const std::shared_ptr<Request>& request, runtime::assets::RawAsset raw) {
  if (raw.bytes.empty()) return failed(request, "empty movie " + request->address);
  raw.bytes = restore(std::move(raw.bytes));
  LoaderContext space = spaceOf(*request);
  // The space is looked up again after the read. A request without a context therefore uses
  // whatever common space is set at that moment, and fails if there is none.
  if (space == nullptr) return failed(request, "no class space");
  auto result = runtime::assets::AssetLoader::loadInto(raw, *space);
  if (!result.root) {
    failed(request, result.error);
    return;
  }
  // Noted only after a successful load, so a failed movie is read again when next asked for. It
  // comes before arrived(), so a list naming the same address twice finds the second one already
  // in the space.
  space->noteSource(request->address, std::move(result.rootClass));
  arrived(request, space, std::move(result.root));
}

QXAssetClassLoader::LoaderContext QXAssetClassLoader::spaceOf(const Request& request) {
  return request.context != nullptr ? request.context : QXSession::commonLoaderContext();
}

void QXAssetClassLoader::arrived(const std::shared_ptr<Request>& request, LoaderContext space,
                                 std::shared_ptr<runtime::display::Node> root) {
  // The root's clips are stopped: no loaded movie plays by itself.
  if (request->list) {
    // In a list the root objects are dropped; what remains is the classes in the space.
    if (!request->queue.empty()) {
      const std::string next = request->queue.front();
      request->queue.pop_front();
      start(request, next);
    }
    // Each arrival is counted, including those that start another movie. With three movies the
    // first two bring the count to 1 and 2, and the third finds the queue empty, makes it 3 and
    // completes the list.
    if (++request->loadedCount == request->expected) {
      if (auto done = std::exchange(request->listComplete, nullptr)) done();
    }
    return;
  }
  // The callback is taken out of the request before it is called, so it cannot run twice. The
  // param pointer leads into the request, so a receiver that needs the value later must copy it.
  auto complete = std::exchange(request->complete, nullptr);
  request->progress = nullptr;
  request->error = nullptr;
  if (complete) complete(std::move(root), space, request->param.has_value() ? &request->param : nullptr);
}

void QXAssetClassLoader::failed(const std::shared_ptr<Request>& request, const std::string& why) {
  runtime::trace(LogLevel::Error, "[QXAssetClassLoader] cannot load movie: " + why);
  // A list stops at its first failure; a single request tells its caller once.
  request->queue.clear();
  // The success callbacks are dropped before the error is reported, so no completion can follow a
  // failure.
  request->complete = nullptr;
  request->progress = nullptr;
  request->listComplete = nullptr;
  if (auto error = std::exchange(request->error, nullptr)) error();
  // The list's callback is given the address of the movie that failed; the reason goes to the log.
  if (auto error = std::exchange(request->listError, nullptr)) error(request->address);
}

std::shared_ptr<const runtime::assets::Symbol> QXAssetClassLoader::getClass(LoaderContext context,
                                                                             std::string_view className) {
  LOGGER_ASSERT(context != nullptr, "[QXAssetClassLoader.getClass] the loader context is null");
  return context->find(className);
}

std::shared_ptr<runtime::display::Node> QXAssetClassLoader::getObject(LoaderContext context,
                                                                      std::string_view className) {
  // A null context fails the assertion in getClass(), whereas an unknown class gives a null
  // object.
  auto symbol = getClass(context, className);
  return symbol ? symbol->create() : nullptr;
}

std::shared_ptr<runtime::display::Node> QXAssetClassLoader::requireObject(LoaderContext context, std::string_view skin,
                                                                          std::string_view className) {
  // A null context goes to getAppClass() instead of getClass(), whose assertion it would fail.
  auto symbol = context != nullptr ? context->find(className) : getAppClass(className);
  auto object = symbol ? symbol->create() : nullptr;
  // A missing class and a class whose create() returns nothing end in the same exception.
  if (!object) {
    throw std::runtime_error("skin " + std::string(skin) + " has no class " + std::string(className));
  }
  return object;
}

std::shared_ptr<const runtime::assets::Symbol> QXAssetClassLoader::getAppClass(std::string_view className) {
  runtime::assets::ClassSpace* space = QXSession::commonLoaderContext();
  // With no common space set, the lookup gives null instead of failing an assertion.
  return space != nullptr ? space->find(className) : nullptr;
}
