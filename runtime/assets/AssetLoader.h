#pragma once
// Loads bundles by address, never blocking the caller: the file is looked for
// in the storage directory, then in the application directory, and last
// fetched by URL through the HTTP client when one is given. Progress,
// completion and errors always arrive as later events.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/Bundle.h"
#include "runtime/assets/ClassSpace.h"

namespace runtime::assets {

// Reads whole files by relative path; nullopt when the file is not there.
class FileSource {
 public:
  virtual ~FileSource() = default;
  virtual std::optional<Bytes> read(std::string_view relativePath, std::size_t maxBytes) const = 0;
};

// Looks in each directory in turn (storage first, then the application's).
// Paths that would leave a directory are refused.
class DirectoryFileSource final : public FileSource {
 public:
  explicit DirectoryFileSource(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
  std::optional<Bytes> read(std::string_view relativePath, std::size_t maxBytes) const override;

 private:
  std::vector<std::filesystem::path> roots_;
};

// The runtime HTTP client as the loader needs it.
class UrlFetcher {
 public:
  using Progress = std::function<void(std::uint64_t loaded, std::uint64_t total)>;
  using Done = std::function<void(std::optional<Bytes> body, std::string error)>;
  virtual ~UrlFetcher() = default;
  virtual void fetch(const std::string& address, Progress progress, Done done) = 0;
};

// Bytes read for an address: a zip archive, or the manifest of a directory
// bundle with the way to its pictures.
struct RawAsset {
  Bytes bytes;
  SiblingReader sibling;
};

class AssetLoader {
 public:
  using Post = std::function<void(std::function<void()>)>;
  // Says whether bytes fetched from an address may be used.
  using Verifier = std::function<bool(std::string_view address, const Bytes& bytes)>;
  using Progress = std::function<void(std::uint64_t loaded, std::uint64_t total)>;
  using Error = std::function<void(const std::string& message)>;

  // `post` queues work as a later event on the loop. Without `files` only
  // URLs are tried; without `fetcher` no URL is. Fetched bytes are used only
  // when `verifier` accepts them (none given: none accepted).
  AssetLoader(Post post, const FileSource* files, UrlFetcher* fetcher = nullptr, Verifier verifier = {});
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  // Reads the bytes of an address (anything from the first "?" on is a
  // version mark, not part of the file name).
  void read(std::string address, Progress progress, std::function<void(RawAsset)> done, Error error);

  // Reads the bundle from bytes into a class space; the root object (an
  // instance of the bundle's root class, or an empty clip) or an error.
  struct Loaded {
    std::shared_ptr<display::Node> root;
    std::string error;
    std::string rootClass;  // the bundle's root class, "" for none
  };
  static Loaded loadInto(const RawAsset& raw, ClassSpace& space);
  // A root object as loadInto makes it: a stopped instance of the class, or
  // an empty clip when there is none.
  static std::shared_ptr<display::Node> makeRoot(const ClassSpace& space, std::string_view rootClass);

  // Queues work as a later event on the loop, as every completion comes.
  void later(std::function<void()> work) { post_(std::move(work)); }

  // read, then loadInto.
  void load(std::string address, ClassSpace& space, Progress progress,
            std::function<void(std::shared_ptr<display::Node> root)> complete, Error error);

 private:
  void readNow(const std::string& address, const Progress& progress, const std::function<void(RawAsset)>& done,
               const Error& error);

  Post post_;
  const FileSource* files_;
  UrlFetcher* fetcher_;
  Verifier verifier_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace runtime::assets
