#pragma once
// The one way the game loads asset movies and finds the classes they define.
// A request reads the movie's bytes (storage, then the installation, then its
// address), restores a flagged movie, loads it into a class space (the
// program's own, QXSession::commonLoaderContext, unless a context is given),
// stops every clip in it and reports the root object. Lists load strictly one
// movie after another. A class space takes a movie in once: a later request
// for the same address in the same space reads nothing and gets a new root
// object of the classes already there (until the space is cleared).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/AssetLoader.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Node.h"

class QXAssetClassLoader {
 public:
  // First four bytes of a flagged movie, big-endian.
  static constexpr std::int32_t ENCRYPT_FLAG = 15000;
  // Bytes after the flag that a flagged movie carries scrambled.
  static constexpr std::size_t SCRAMBLE_SPAN = 100;
  // XORed into the scrambled span; shared with the tool that flags movies.
  static constexpr std::uint8_t KEY_BYTE = 0x5A;

  // The class space a movie goes into; null means QXSession::commonLoaderContext.
  using LoaderContext = runtime::assets::ClassSpace*;
  // `param` is null when the caller gave none (the two-argument call).
  using CompleteFn = std::function<void(std::shared_ptr<runtime::display::Node> root, LoaderContext space,
                                        const std::any* param)>;
  using ProgressFn = std::function<void(std::uint64_t loaded, std::uint64_t total)>;
  using ErrorFn = std::function<void()>;
  using ListCompleteFn = std::function<void()>;
  using ListErrorFn = std::function<void(const std::string& address)>;

  // What the static calls read movies with; owned by the program, which
  // installs it at start-up and removes it (null) when it goes.
  struct Services {
    runtime::assets::AssetLoader* loader = nullptr;
  };
  static void install(Services* services) { services_ = services; }

  // Loads one movie. `param` other than an empty value comes back as the third argument.
  static void load(const std::string& address, CompleteFn complete, ProgressFn progress = {}, std::any param = {},
                   LoaderContext context = nullptr, ErrorFn error = {});
  // Loads the movies in list order, each only after the one before has
  // loaded, and calls `complete` once after the last. An empty list starts
  // nothing and never completes. The first movie that fails stops the list
  // and is named to `error`.
  static void loadArray(const std::vector<std::string>& addresses, ListCompleteFn complete,
                        LoaderContext context = nullptr, ListErrorFn error = {});

  // Every request ends in exactly one of its callbacks: a movie that is
  // missing, empty, cut short or no movie at all ends in the error one.

  // The class of that name in the context's space, or null. A null context
  // is a programming error: it fails the LOGGER assertion.
  static std::shared_ptr<const runtime::assets::Symbol> getClass(LoaderContext context, std::string_view className);
  // A new object of that class, or null when the space has no such class.
  static std::shared_ptr<runtime::display::Node> getObject(LoaderContext context, std::string_view className);
  // The class of that name in the program's own class space, or null.
  static std::shared_ptr<const runtime::assets::Symbol> getAppClass(std::string_view className);
  // An object of a class the code cannot do without: throws std::runtime_error
  // "skin <skin> has no class <className>" when the space (or, for a null
  // context, the program's own) lacks it.
  static std::shared_ptr<runtime::display::Node> requireObject(LoaderContext context, std::string_view skin,
                                                               std::string_view className);

  // The bytes to load: a flagged movie loses its flag and has its first
  // bytes unscrambled; anything else is returned as it is.
  static runtime::assets::Bytes restore(runtime::assets::Bytes bytes);

 private:
  struct Request;
  static void start(const std::shared_ptr<Request>& request, const std::string& address);
  static void loaded(const std::shared_ptr<Request>& request, runtime::assets::RawAsset raw);
  static LoaderContext spaceOf(const Request& request);
  // The movie is in the space: the list goes on, or the caller hears of it.
  static void arrived(const std::shared_ptr<Request>& request, LoaderContext space,
                      std::shared_ptr<runtime::display::Node> root);
  static void failed(const std::shared_ptr<Request>& request, const std::string& why);

  inline static Services* services_ = nullptr;
};
