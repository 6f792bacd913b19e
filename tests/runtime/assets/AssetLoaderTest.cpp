/*
 * Exercises `AssetLoader` from address to finished classes, with temporary directories, a hand-run
 * post queue and a fake fetcher. A load call only queues work; events reach the test's log once
 * the queue is run, which is why tests check for an empty log first. Loaded classes land in the
 * `ClassSpace` given to the call, and the root node arrives with the completion event. Directory
 * reads are also tested on their own for links, odd paths and size limits.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/display/Clip.h"
#include "tests/runtime/assets/AssetFixtures.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

namespace {

using namespace runtime::assets;
using assettest::PostQueue;

void writeFile(const std::filesystem::path& p, const Bytes& bytes) {
  std::filesystem::create_directories(p.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file can be read at once.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The description names no root, so a load of it completes with an empty clip as its root node.
Bytes oneClass(const char* name) {
  return bundleToZip(buildBundle(std::string(R"({"classes": [{"name": ")") + name + R"("}]})"));
}

// Members are built in order, so both directories exist before `files` takes their paths. The
// storage directory is listed first and is therefore searched first.
struct Dirs {
  testsupport::TempDir storage, app;
  DirectoryFileSource files{{storage.path(), app.path()}};
};

struct Outcome {
  std::vector<std::string> log;
  std::shared_ptr<runtime::display::Node> root;
};

// The callbacks keep references to `out`, which must stay alive until the queue has run. The log
// records events in order, so tests can check both which came and which came last.
void loadInto(AssetLoader& loader, const std::string& address, ClassSpace& space, Outcome& out) {
  loader.load(
      address, space,
      [&out](std::uint64_t loaded, std::uint64_t total) {
        out.log.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
      },
      [&out](std::shared_ptr<runtime::display::Node> root) {
        out.log.push_back("complete");
        out.root = std::move(root);
      },
      [&out](const std::string& message) { out.log.push_back("error " + message); });
}

TEST(AssetLoader, StorageBeforeApplicationDirectoryAndEverythingLater) {
  Dirs d;
  writeFile(d.storage.path() / "movies/skin.zip", oneClass("FromStorage"));
  writeFile(d.app.path() / "movies/skin.zip", oneClass("FromApp"));
  writeFile(d.app.path() / "movies/only.zip", oneClass("OnlyApp"));
  PostQueue q;
  AssetLoader loader(q.poster(), &d.files);
  ClassSpace space;
  Outcome a, b;
  // The query part of the address plays no role in finding the file: `movies/skin.zip` is what
  // gets read.
  loadInto(loader, "movies/skin.zip?ver=3", space, a);
  loadInto(loader, "movies/only.zip", space, b);
  EXPECT_TRUE(a.log.empty()) << "nothing happens inside the call";
  q.runAll();
  // Exactly one progress event and then completion for a small local file.
  ASSERT_EQ(a.log.size(), 2u);
  EXPECT_EQ(a.log[0].rfind("progress ", 0), 0u);
  EXPECT_EQ(a.log[1], "complete");
  EXPECT_TRUE(space.hasClass("FromStorage"));
  EXPECT_FALSE(space.hasClass("FromApp"));
  EXPECT_TRUE(space.hasClass("OnlyApp"));
  EXPECT_NE(dynamic_cast<runtime::display::Clip*>(a.root.get()), nullptr) << "an empty root clip";
}

TEST(AssetLoader, DirectoryBundleReadsItsPicturesBesideTheManifest) {
  Dirs d;
  // Here the bundle is a plain directory rather than a zip, and the address names that directory.
  writeBundleDirectory(buildBundle(assettest::kSkinDescription), d.app.path() / "skins/alert");
  PostQueue q;
  AssetLoader loader(q.poster(), &d.files);
  ClassSpace space;
  Outcome out;
  loadInto(loader, "skins/alert", space, out);
  q.runAll();
  ASSERT_EQ(out.log.back(), "complete");
  EXPECT_TRUE(space.isPicture("itemImages_1001"));
  ASSERT_NE(out.root, nullptr);
  EXPECT_NE(out.root->asGroup()->childByName("btn_yes"), nullptr) << "the root class is made";
}

// Answers inside `fetch` itself, without waiting for the queue. An unset `answer` plays a failed
// download, with "503" as its reason and no progress event.
struct FakeFetcher : UrlFetcher {
  std::vector<std::string> asked;
  std::optional<Bytes> answer;
  void fetch(const std::string& address, Progress progress, Done done) override {
    asked.push_back(address);
    if (answer && progress) progress(answer->size(), answer->size());
    done(answer, answer ? "" : "503");
  }
};

// `last` is only the beginning of the expected final log line, so the cases need not spell out
// whole messages.
struct UrlCase {
  const char* what;
  bool haveAnswer;
  int verifier;  // 0 none, 1 accepts, 2 refuses
  const char* last;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.what; }

class AssetLoaderUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(AssetLoaderUrl, FetchedBytesAreUsedOnlyWhenChecked) {
  const UrlCase& c = GetParam();
  Dirs d;
  PostQueue q;
  FakeFetcher fetcher;
  if (c.haveAnswer) fetcher.answer = oneClass("Remote");
  // Left empty for case 0: a loader without a verifier must refuse fetched bytes just as if a
  // check had failed.
  AssetLoader::Verifier verifier;
  if (c.verifier == 1) verifier = [](std::string_view, const Bytes&) { return true; };
  if (c.verifier == 2) verifier = [](std::string_view, const Bytes&) { return false; };
  AssetLoader loader(q.poster(), &d.files, &fetcher, verifier);
  ClassSpace space;
  Outcome out;
  loadInto(loader, "movies/remote.zip?ver=1", space, out);
  // The fake fetcher answers immediately, so an empty log here shows that the loader itself puts
  // its events off.
  EXPECT_TRUE(out.log.empty());
  q.runAll();
  // The fetcher receives the full address with its query, and is asked just once.
  EXPECT_EQ(fetcher.asked, std::vector<std::string>{"movies/remote.zip?ver=1"}) << c.what;
  ASSERT_FALSE(out.log.empty()) << c.what;
  EXPECT_EQ(out.log.back().rfind(c.last, 0), 0u) << c.what << ": " << out.log.back();
  // Classes appear exactly when the load completes; refused bytes must leave the space without
  // `Remote`.
  EXPECT_EQ(space.hasClass("Remote"), std::string(c.last) == "complete") << c.what;
}

// The failed fetch is paired with an accepting verifier, so its error can only come from the
// fetch.
INSTANTIATE_TEST_SUITE_P(Cases, AssetLoaderUrl,
                         ::testing::Values(UrlCase{"checked bytes load", true, 1, "complete"},
                                           UrlCase{"refused bytes fail", true, 2, "error fetched asset failed its check"},
                                           UrlCase{"no check: nothing fetched is trusted", true, 0, "error fetched asset failed"},
                                           UrlCase{"fetch failure", false, 1, "error cannot fetch"}),
                         testsupport::CaseName());

TEST(AssetLoader, MissingFileWithoutAClientAndBadBytesGiveLaterErrors) {
  Dirs d;
  writeFile(d.app.path() / "bad.zip", assettest::textBytes("not a bundle"));
  PostQueue q;
  AssetLoader loader(q.poster(), &d.files);
  ClassSpace space;
  Outcome missing, bad, escape;
  loadInto(loader, "nothing.zip", space, missing);
  loadInto(loader, "bad.zip", space, bad);
  loadInto(loader, "../bad.zip", space, escape);
  EXPECT_TRUE(missing.log.empty() && bad.log.empty());
  q.runAll();
  // The whole log is compared, so a missing file gives one error and no progress event before it.
  EXPECT_EQ(missing.log, std::vector<std::string>{"error asset not found: nothing.zip"});
  ASSERT_FALSE(bad.log.empty());
  // Only the last entry is examined, since progress may be logged before the bytes turn out not to
  // be a bundle.
  EXPECT_EQ(bad.log.back().rfind("error bundle:", 0), 0u) << bad.log.back();
  // A path that climbs out is reported in the same words as a file that does not exist.
  EXPECT_EQ(escape.log, std::vector<std::string>{"error asset not found: ../bad.zip"});
}

TEST(DirectoryFileSource, ALinkLeadingOutOfTheDirectoryIsNotFollowed) {
  testsupport::TempDir outside, root;
  writeFile(outside.path() / "secret.zip", oneClass("Secret"));
  writeFile(root.path() / "inside/ok.zip", oneClass("Ok"));
  std::filesystem::create_directory_symlink(outside.path(), root.path() / "link");
  DirectoryFileSource files({root.path()});
  EXPECT_TRUE(files.read("inside/ok.zip", 1 << 20).has_value());
  EXPECT_FALSE(files.read("link/secret.zip", 1 << 20).has_value());
  // Refused although it resolves to a file inside the root: a path with `..` is not accepted even
  // when harmless. The second argument of `read` is the size limit in bytes.
  EXPECT_FALSE(files.read("inside/../inside/ok.zip", 1 << 20).has_value());
  // Even an empty zip takes 22 bytes, so a limit of 10 is sure to be exceeded.
  EXPECT_FALSE(files.read("inside/ok.zip", 10).has_value()) << "larger than allowed";
}

TEST(AssetLoader, ALoaderGoneBeforeItsEventsDoesNothing) {
  Dirs d;
  writeFile(d.app.path() / "a.zip", oneClass("A"));
  PostQueue q;
  ClassSpace space;
  Outcome out;
  {
    // The loader dies at the end of this block while its work is still queued. Running that work
    // afterwards must neither touch the dead loader nor call the callbacks, so not even an error
    // is logged.
    AssetLoader loader(q.poster(), &d.files);
    loadInto(loader, "a.zip", space, out);
  }
  q.runAll();
  EXPECT_TRUE(out.log.empty());
}

}  // namespace
