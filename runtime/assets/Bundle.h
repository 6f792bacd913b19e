#pragma once
// A data-only asset bundle: a JSON manifest of symbols by class name and the
// PNG pictures it names, as a zip archive or a directory. Bundles carry no code.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/Symbol.h"
#include "runtime/assets/Zip.h"

namespace runtime::assets {

struct Bundle {
  std::map<std::string, std::shared_ptr<const Symbol>, std::less<>> symbols;
  std::string root;  // class of the bundle's root object, or empty
};

struct BundleResult {
  std::shared_ptr<const Bundle> bundle;  // null on failure
  std::string error;
};

// Reads a file next to the manifest (a picture of a directory bundle), by a
// relative path already checked to stay inside; nullopt when missing.
using SiblingReader = std::function<std::optional<Bytes>(std::string_view path, std::size_t maxBytes)>;

// A zip archive (holding "manifest.json") or the manifest itself, whose
// pictures come through `sibling`. Every count and size is bounded; bad input
// gives an error, never a crash.
BundleResult readBundle(const Bytes& bytes, const SiblingReader& sibling = {});

// Whether a relative path stays inside its directory: no "..", no ".", no
// empty part, no absolute path, no drive or scheme, no backslash.
bool isConfinedPath(std::string_view path);

}  // namespace runtime::assets
