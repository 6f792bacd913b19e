// A downloaded pack: its signature, its inflation and its install into storage.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/FormulaFile.h"
#include "launcher/update/UpdatePack.h"
#include "runtime/zlib.h"
#include "tests/launcher/AppDirs.h"
#include "tools/pack-build/PackBuild.h"

namespace {

using launchertest::AppDirs;

const std::string kSeed(64, '7');
const std::string kKey = formula::publicKeyOfSeed(kSeed);
const pack::PackIdentity kIdentity{"update", "5", "1.0.10"};
const packbuild::Entries kEntries{{"rsc/local_message/a.txt", "new text"}, {"config/b.xml", "<b/>"}};

TEST(UpdatePackTest, ASignedPackOpensWithItsEntries) {
  const packbuild::BuiltPack built = packbuild::build(kIdentity, kEntries, kSeed);
  const pack::OpenedPack opened = pack::openPack(kIdentity, built.bytes, built.signature, kKey);
  ASSERT_TRUE(opened.ok) << opened.error;
  EXPECT_EQ(opened.entries.at("rsc/local_message/a.txt"), "new text");
}

TEST(UpdatePackTest, ASignatureForAnotherPackOrKeyIsRefused) {
  const packbuild::BuiltPack built = packbuild::build(kIdentity, kEntries, kSeed);
  std::string flipped = built.signature;
  flipped[10] = static_cast<char>(flipped[10] ^ 1);
  std::string cut = built.bytes;
  cut.resize(cut.size() / 2);
  const struct {
    pack::PackIdentity identity;
    std::string bytes, signature, key;
  } refused[] = {
      {kIdentity, built.bytes, flipped, kKey},
      {kIdentity, cut, built.signature, kKey},
      {{"update", "5", "1.0.9"}, built.bytes, built.signature, kKey},  // an older version's name
      {{"update", "6", "1.0.10"}, built.bytes, built.signature, kKey},
      {{"chapter", "5", "1.0.10"}, built.bytes, built.signature, kKey},
      {kIdentity, built.bytes, built.signature, formula::publicKeyOfSeed(std::string(64, '8'))},
      {kIdentity, built.bytes, built.signature, ""},
      {kIdentity, built.bytes, built.signature.substr(1), kKey},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(pack::openPack(c.identity, c.bytes, c.signature, c.key).ok) << c.identity.id << c.identity.version;
  }
}

TEST(UpdatePackTest, ASignedPackThatDoesNotInflateOrParseIsRefused) {
  const std::string notZlib = "plain bytes";
  EXPECT_FALSE(pack::openPack(kIdentity, notZlib, pack::signPack(kIdentity, notZlib, kSeed), kKey).ok);
  const std::string traversal = runtime::zlib::deflate(packbuild::container({{"../escape.txt", "x"}}));
  const pack::OpenedPack opened = pack::openPack(kIdentity, traversal, pack::signPack(kIdentity, traversal, kSeed), kKey);
  EXPECT_FALSE(opened.ok);
  EXPECT_NE(opened.error.find("outside the game's folders"), std::string::npos);
}

TEST(UpdatePackTest, InstallsEveryEntryAndNoStagingRemains) {
  AppDirs dirs;
  AppDirs::put(dirs.storage() / "config/b.xml", "old");
  ASSERT_TRUE(pack::installEntries({kEntries.begin(), kEntries.end()}));
  EXPECT_EQ(AppDirs::get(dirs.storage() / "rsc/local_message/a.txt"), "new text");
  EXPECT_EQ(AppDirs::get(dirs.storage() / "config/b.xml"), "<b/>");
  EXPECT_FALSE(std::filesystem::exists(dirs.storage() / ".pack-staging"));
}

TEST(UpdatePackTest, AnEntryThatCannotBeWrittenLeavesStorageAsItWas) {
  AppDirs dirs;
  AppDirs::put(dirs.storage() / "config/b.xml", "old");
  // A folder where a file of the pack goes.
  std::filesystem::create_directories(dirs.storage() / "rsc/taken/file.txt");
  EXPECT_FALSE(pack::installEntries({{"config/b.xml", "new"}, {"rsc/taken/file.txt", "x"}}));
  EXPECT_EQ(AppDirs::get(dirs.storage() / "config/b.xml"), "old");
  EXPECT_FALSE(std::filesystem::exists(dirs.storage() / ".pack-staging"));
}

}  // namespace
