/*
 * Turns an asset address into a display tree, taking bytes from local files first and from the
 * fetcher only when no local read succeeds. A request is posted as its own event, its bytes arrive
 * as a RawAsset, and loadInto parses them, registers the classes in a ClassSpace and builds the
 * root node. Fetched bodies pass a size limit and the verifier before they are handed on. The
 * shared alive_ flag ties queued work to the loader's lifetime, so callbacks still pending when it
 * is destroyed are dropped silently, with neither success nor error reported.
 */
#include "runtime/assets/AssetLoader.h"

#include <algorithm>
#include <system_error>

#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/assets/Limits.h"
#include "runtime/display/Clip.h"

namespace runtime::assets {

namespace {

// A file that is missing, too large or no regular file is not loaded from here.
std::optional<Bytes> readFileCapped(const std::filesystem::path& path, std::size_t maxBytes) {
  // An empty result and a thrown FileError both become nullopt, so the caller can go on to its
  // next root.
  try {
    const auto text = readRegularFile(path, maxBytes);
    if (!text) return std::nullopt;
    return Bytes(text->begin(), text->end());
  } catch (const FileError&) {
    return std::nullopt;
  }
}

// The second argument holds one empty placement list, not zero lists.
std::shared_ptr<const display::ClipDef> emptyClipDef() {
  return std::make_shared<display::ClipDef>(std::vector<display::InstanceDef>{},
                                            std::vector<std::vector<display::Placement>>{{}});
}

}  // namespace

// Roots are tried in order and the first one that yields the file wins; a root that cannot be
// resolved is skipped.
std::optional<Bytes> DirectoryFileSource::read(std::string_view relativePath, std::size_t maxBytes) const {
  if (!isConfinedPath(relativePath)) return std::nullopt;
  for (const auto& root : roots_) {
    // A link inside the directory must not lead out of it either.
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec) continue;
    const auto path = std::filesystem::weakly_canonical(base / std::filesystem::path(std::string(relativePath)), ec);
    if (ec) continue;
    // Compares whole path components, not characters: with base /srv/a, the path /srv/ab/x stops
    // at "a" against "ab" and is rejected, though a string prefix test would accept it.
    const auto [baseEnd, pathAt] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    if (baseEnd != base.end()) continue;
    if (auto bytes = readFileCapped(path, maxBytes)) return bytes;
  }
  return std::nullopt;
}

AssetLoader::AssetLoader(Post post, const FileSource* files, UrlFetcher* fetcher, Verifier verifier)
    : post_(std::move(post)), files_(files), fetcher_(fetcher), verifier_(std::move(verifier)) {}

AssetLoader::~AssetLoader() { *alive_ = false; }

void AssetLoader::read(std::string address, Progress progress, std::function<void(RawAsset)> done, Error error) {
  // The closure holds its own copy of the flag's pointer, so it can test the flag after the loader
  // is gone and before touching this.
  post_([this, alive = alive_, address = std::move(address), progress = std::move(progress), done = std::move(done),
         error = std::move(error)] {
    if (*alive) readNow(address, progress, done, error);
  });
}

void AssetLoader::readNow(const std::string& address, const Progress& progress,
                          const std::function<void(RawAsset)>& done, const Error& error) {
  // The query is cut for local lookup only: "a/b?v=3" reads "a/b", while the fetcher gets the full
  // address. Without a '?', find gives npos and substr keeps everything.
  const std::string path = address.substr(0, address.find('?'));
  if (files_ != nullptr && isConfinedPath(path)) {
    if (auto bytes = files_->read(path, limits::kBundleBytes)) {
      if (progress) progress(bytes->size(), bytes->size());
      done({std::move(*bytes), {}});
      return;
    }
    // A directory bundle: its manifest, and its pictures beside it.
    if (auto manifest = files_->read(path + "/manifest.json", limits::kManifestBytes)) {
      if (progress) progress(manifest->size(), manifest->size());
      // Copying the pointer keeps this out of the sibling reader, which may outlive the loader;
      // the file source itself must outlive the RawAsset.
      const FileSource* files = files_;
      done({std::move(*manifest), [files, path](std::string_view rel, std::size_t maxBytes) {
              return files->read(path + "/" + std::string(rel), maxBytes);
            }});
      return;
    }
  }
  if (fetcher_ == nullptr) {
    if (error) error("asset not found: " + address);
    return;
  }
  fetcher_->fetch(address, progress,
                  [this, alive = alive_, address, done, error](std::optional<Bytes> body, std::string why) {
                    if (!*alive) return;
                    // The fetcher may answer inside fetch(); the answer still comes as its own event.
                    post_([this, alive, address, done, error, body = std::move(body), why = std::move(why)]() mutable {
                      // Tested again because the loader may be destroyed between the fetcher's
                      // answer and this event.
                      if (!*alive) return;
                      if (!body) {
                        if (error) error("cannot fetch " + address + (why.empty() ? "" : ": " + why));
                      } else if (body->size() > limits::kBundleBytes) {
                        if (error) error("fetched asset too large: " + address);
                      } else if (!verifier_ || !verifier_(address, *body)) {
                        if (error) error("fetched asset failed its check: " + address);
                      } else {
                        done({std::move(*body), {}});
                      }
                    });
                  });
}

AssetLoader::Loaded AssetLoader::loadInto(const RawAsset& raw, ClassSpace& space) {
  BundleResult result = readBundle(raw.bytes, raw.sibling);
  if (!result.bundle) return {nullptr, result.error, {}};
  space.add(*result.bundle);
  return {makeRoot(space, result.bundle->root), {}, result.bundle->root};
}

std::shared_ptr<display::Node> AssetLoader::makeRoot(const ClassSpace& space, std::string_view rootClass) {
  std::shared_ptr<display::Node> root;
  if (!rootClass.empty()) root = space.instantiate(rootClass);
  if (!root) root = std::make_shared<display::Clip>(emptyClipDef());
  display::stopClips(*root);
  return root;
}

void AssetLoader::load(std::string address, ClassSpace& space, Progress progress,
                       std::function<void(std::shared_ptr<display::Node>)> complete, Error error) {
  read(
      std::move(address), std::move(progress),
      [&space, complete = std::move(complete), error](RawAsset raw) {
        Loaded loaded = loadInto(raw, space);
        if (!loaded.root) {
          runtime::trace(LogLevel::Warn, "[AssetLoader] " + loaded.error);
          if (error) error(loaded.error);
          return;
        }
        if (complete) complete(std::move(loaded.root));
      },
      error);
}

}  // namespace runtime::assets
