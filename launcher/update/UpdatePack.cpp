/*
 * Turns downloaded bytes into a map of files, then puts those files into storage. openPack
 * verifies, inflates and parses in that order and reports failure through its result.
 * installEntries takes the resulting map and reports failure by returning false, with errors
 * caught on the way.
 */
#include "launcher/update/UpdatePack.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "launcher/InstalledFormulaKey.h"
#include "launcher/QXAppFile.h"
#include "launcher/update/ParseZip.h"
#include "runtime/zlib.h"

namespace pack {

namespace {
constexpr const char* STAGING_FOLDER = ".pack-staging";
constexpr const char* KEY_ELEMENT = "packPublicKey";
}  // namespace

OpenedPack openPack(const PackIdentity& identity, std::string_view bytes, std::string_view signature,
                    std::string_view publicKeyHex) {
  // An empty key would fail verification anyway; testing it first gives the log a distinct reason.
  if (publicKeyHex.empty()) return {false, {}, "no public key is configured for packs"};
  if (!verifyPackSignature(identity, bytes, signature, publicKeyHex)) {
    return {false, {}, "the pack's signature does not match"};
  }
  try {
    // Both the inflater and the container reader can throw; the handler below turns that into an
    // error text with no entries.
    const std::string inflated = runtime::zlib::inflate(bytes, MAX_INFLATED_BYTES, runtime::zlib::Trailing::Ignore);
    ParseZip container(inflated);
    return {true, std::move(container.list), {}};
  } catch (const std::exception& e) {
    return {false, {}, e.what()};
  }
}

std::string installedPackKey() { return installedPublicKey(KEY_ELEMENT); }

bool installEntries(const std::map<std::string, std::string>& entries) {
  const auto files = QXAppFile::files();
  if (!files) return false;
  using Root = runtime::Files::Root;
  try {
    // Clears what an interrupted install may have left behind.
    files->removeTree(Root::Storage, STAGING_FOLDER);
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves;
    for (const auto& [name, content] : entries) {
      // "rsc/a.bin" is staged as ".pack-staging/rsc/a.bin". Names accepted by isGameFileName start
      // with "config" or "rsc", so they cannot collide with the staging folder.
      const std::string staged = std::string(STAGING_FOLDER) + "/" + name;
      files->write(Root::Storage, staged, content);
      moves.emplace_back(files->locate(Root::Storage, staged), files->locate(Root::Storage, name));
    }
    // Everything that can fail before the first move: folders, and a folder in a file's place.
    for (const auto& [from, to] : moves) {
      std::filesystem::create_directories(to.parent_path());
      // Renaming a file onto a folder would fail in the middle of the moves, after earlier entries
      // had already been replaced.
      if (std::filesystem::is_directory(to)) throw runtime::FileError(to.string() + " is a folder");
    }
    // Staging lies under the same storage root as the targets, so a move is a rename that replaces
    // the existing file, not a second copy of the content.
    for (const auto& [from, to] : moves) std::filesystem::rename(from, to);
    files->removeTree(Root::Storage, STAGING_FOLDER);
    return true;
  } catch (const std::exception&) {
    // Cleanup has its own handler so that a failure in it still ends in the false result.
    try {
      files->removeTree(Root::Storage, STAGING_FOLDER);
    } catch (const std::exception&) {
      // A staging folder that cannot go is emptied by the next install.
    }
    return false;
  }
}

}  // namespace pack
