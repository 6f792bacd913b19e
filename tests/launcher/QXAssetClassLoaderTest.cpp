/*
 * Drives the asset class loader with small zip movies written to a temporary directory. The loader
 * posts its work to a queue held by the fixture, and nothing posted runs until a test calls run(),
 * so a test can check both that load() returned without completing and what happened afterwards.
 * File reads pass through a recording source, whose list shows what was asked for and in which
 * order. The loader is reached through static calls, so its services are installed before each
 * fixture test and taken out after it. The restore cases work on bytes alone and need none of
 * this.
 */
#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "core/QXSession.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/display/Clip.h"
#include "tests/support/CaseName.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/TempDir.h"

namespace {

using runtime::assets::Bytes;
using runtime::assets::ClassSpace;

// The inner class takes its name from the outer one, so movies built for different names can share
// a space without a clash: oneClass("A") defines A with 3 frames and Inner_A with 2, and A holds
// an Inner_A child called mc_inner.
Bytes oneClass(const std::string& name) {
  return runtime::assets::bundleToZip(runtime::assets::buildBundle(
      R"({"root": ")" + name + R"(", "classes": [{"name": ")" + name +
      R"(", "frames": 3, "children": [{"name": "mc_inner", "class": "Inner_)" + name + R"("}]},
         {"name": "Inner_)" + name + R"(", "frames": 2}]})"));
}

// Builds the scrambled form that restore() undoes. The movie is taken by value because its first
// bytes are changed in place. The four leading bytes are one big-endian number: 0x3A * 256 + 0x98
// = 14848 + 152 = 15000.
Bytes flagged(Bytes movie) {
  Bytes out;
  out.reserve(movie.size() + 4);
  for (std::uint8_t b : {0x00, 0x00, 0x3A, 0x98}) out.push_back(b);  // 15000
  // Both bounds matter: a movie shorter than the span has just the bytes it owns changed. The flag
  // bytes are already in `out` and stay unscrambled.
  for (std::size_t i = 0; i < movie.size() && i < QXAssetClassLoader::SCRAMBLE_SPAN; ++i) {
    movie[i] ^= QXAssetClassLoader::KEY_BYTE;
  }
  out.insert(out.end(), movie.begin(), movie.end());
  return out;
}

// Application files that remember the order they were asked for.
class RecordingFiles : public runtime::assets::FileSource {
 public:
  explicit RecordingFiles(std::filesystem::path root) : inner_({std::move(root)}) {}
  std::optional<Bytes> read(std::string_view path, std::size_t maxBytes) const override {
    // The path is noted before the read is tried, so a file that does not exist is listed too. The
    // failing-list test relies on that.
    reads.emplace_back(path);
    // The hook runs before the bytes are handed over, so it sees the class space as it was when
    // the file was asked for.
    if (onRead) onRead(path);
    return inner_.read(path, maxBytes);
  }
  // Mutable because read() is const in the interface, yet has to add to this list.
  mutable std::vector<std::string> reads;
  std::function<void(std::string_view)> onRead;

 private:
  runtime::assets::DirectoryFileSource inner_;
};

class AssetClassLoader : public testsupport::ContextFixture {
 protected:
  void SetUp() override { QXAssetClassLoader::install(&services_); }
  // The loader was given the address of a fixture member, so it must let go of it before the
  // fixture is destroyed.
  void TearDown() override { QXAssetClassLoader::install(nullptr); }

  void put(const std::string& name, const Bytes& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a load can read it. Binary mode keeps the bytes as they are on every platform.
    std::ofstream(dir_.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Runs the posted work until the queue is empty, including tasks posted by the tasks it runs,
  // and returns how many ran. A return of 0 therefore proves that nothing had been posted.
  int run() {
    int n = 0;
    while (!queue_.empty()) {
      // The task leaves the queue before it runs, so whatever it posts joins a queue that holds
      // just the work still to do.
      auto fn = std::move(queue_.front());
      queue_.pop_front();
      fn();
      ++n;
    }
    return n;
  }

  // The order of these members matters: files_ is built from the directory's path, loader_ keeps
  // to files_ and posts into queue_, and services_ points at loader_. Destruction runs the other
  // way, so the loader goes before the things it was given.
  testsupport::TempDir dir_;
  RecordingFiles files_{dir_.path()};
  std::deque<std::function<void()>> queue_;
  runtime::assets::AssetLoader loader_{[this](std::function<void()> fn) { queue_.push_back(std::move(fn)); },
                                       &files_};
  // The program's own class space, where a load without a context goes.
  ClassSpace& shared_ = *QXSession::commonLoaderContext();
  QXAssetClassLoader::Services services_{&loader_};
};

// An empty `param` stands for a load without a parameter; `third` says whether the callback must
// then get a non-null third argument.
struct ParamCase {
  const char* what;
  std::any param;
  bool third;
};

TEST_F(AssetClassLoader, CompletionGetsTwoArgumentsOrThreeWithAParameter) {
  put("a.zip", oneClass("A"));
  const ParamCase cases[] = {{"no parameter", {}, false}, {"a parameter", std::any(7), true}};
  for (const ParamCase& c : cases) {
    int calls = 0;
    // The file on disk is a.zip, so the load must find it without the query part of the address.
    // The second case loads the same address into the same space, so the argument rule is checked
    // for a movie read from disk and for one already taken in.
    QXAssetClassLoader::load(
        "a.zip?ver=2",
        [&](std::shared_ptr<runtime::display::Node> root, ClassSpace* space, const std::any* param) {
          ++calls;
          EXPECT_EQ(space, &shared_) << c.what;
          EXPECT_EQ(param != nullptr, c.third) << c.what;
          if (param != nullptr) {
            EXPECT_EQ(std::any_cast<int>(*param), 7);
          }
          auto* clip = dynamic_cast<runtime::display::Clip*>(root.get());
          // A fatal assertion inside the lambda leaves just the lambda, and the call has already
          // been counted above, so the checks after run() still hold their meaning.
          ASSERT_NE(clip, nullptr);
          EXPECT_EQ(clip->currentFrame(), 1);
          EXPECT_FALSE(clip->isPlaying());
        },
        {}, c.param);
    EXPECT_EQ(calls, 0) << "never inside the call";
    run();
    EXPECT_EQ(calls, 1) << c.what;
  }
  EXPECT_NE(QXAssetClassLoader::getClass(&shared_, "A"), nullptr);
  EXPECT_NE(QXAssetClassLoader::getAppClass("A"), nullptr);
}

// A space takes a movie in once: a screen opened again (an alert, a panel)
// reads nothing, defines nothing again, and gets a root of its own, still as
// a later event; another space, or the same one once cleared, reads it.
TEST_F(AssetClassLoader, ASpaceTakesAMovieInOnce) {
  put("a.zip", oneClass("A"));
  std::vector<std::shared_ptr<runtime::display::Node>> roots;
  // With a null space the load goes to the program's own space; the battle loads below pass
  // theirs.
  const auto load = [&](ClassSpace* space) {
    QXAssetClassLoader::load("a.zip?ver=2", [&](std::shared_ptr<runtime::display::Node> root, ClassSpace*,
                                                const std::any*) { roots.push_back(std::move(root)); },
                             {}, {}, space);
  };
  load(nullptr);
  run();
  load(nullptr);
  EXPECT_EQ(roots.size(), 1u) << "never inside the call";
  run();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(files_.reads.size(), 1u);
  EXPECT_NE(roots[0], roots[1]);
  auto* clip = dynamic_cast<runtime::display::Clip*>(roots[1].get());
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_NE(clip->childByName("mc_inner"), nullptr);

  // The new space has the shared one as its parent, where A is already defined. The read count
  // still rises to 2, so a movie taken in by the parent does not count as taken in by the child.
  ClassSpace battle(&shared_);
  load(&battle);
  run();
  EXPECT_EQ(files_.reads.size(), 2u) << "another space reads it";
  battle.clear();
  load(&battle);
  run();
  EXPECT_EQ(files_.reads.size(), 3u) << "a cleared space reads it again";
  // Each of the four loads gave a root, whether or not it read the file.
  EXPECT_EQ(roots.size(), 4u);
}

TEST_F(AssetClassLoader, ListLoadsStrictlyInOrderAndCompletesOnce) {
  put("a.zip", oneClass("A"));
  put("b.zip", oneClass("B"));
  put("c.zip", oneClass("C"));
  ClassSpace battle(&shared_);
  std::vector<std::string> seenWhenRead;
  // Notes which classes the space holds at the moment each file is asked for. "b.zip+A" means A
  // was defined before b.zip was requested; a loader that read ahead would give a plain "b.zip".
  // The hook refers to locals of this test, so the queue must be drained before the body ends.
  files_.onRead = [&](std::string_view path) {
    seenWhenRead.push_back(std::string(path) + (battle.hasClass("A") ? "+A" : "") + (battle.hasClass("B") ? "+B" : ""));
  };
  int completions = 0;
  QXAssetClassLoader::loadArray({"a.zip", "b.zip", "c.zip"}, [&] {
    ++completions;
    // Checked inside the callback: the last movie's classes must be in the space before the list
    // reports its end.
    EXPECT_TRUE(battle.hasClass("C"));
  }, &battle);
  run();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seenWhenRead, (std::vector<std::string>{"a.zip", "b.zip+A", "c.zip+A+B"}));
  EXPECT_FALSE(shared_.hasClass("A")) << "loaded into the given context";
}

TEST_F(AssetClassLoader, EmptyListStartsNothingAndAFailingListStops) {
  int completions = 0;
  // The completion counter is shared with the failing list and checked at the end, so its 0 also
  // proves that an empty list does not call its completion.
  QXAssetClassLoader::loadArray({}, [&] { ++completions; });
  EXPECT_EQ(run(), 0);
  put("a.zip", oneClass("A"));
  // c.zip exists on purpose. Its absence from the reads below then shows that the list stopped,
  // and not that the file could not be found.
  put("c.zip", oneClass("C"));
  std::vector<std::string> failedAt;
  QXAssetClassLoader::loadArray({"a.zip", "missing.zip", "c.zip"}, [&] { ++completions; }, nullptr,
                                [&](const std::string& address) { failedAt.push_back(address); });
  run();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(failedAt, std::vector<std::string>{"missing.zip"});
  // A missing address is tried twice, first as a file and then as a directory holding
  // manifest.json, before the load counts as failed.
  EXPECT_EQ(files_.reads, (std::vector<std::string>{"a.zip", "missing.zip", "missing.zip/manifest.json"}));
}

// One input that must fail. A null `file` writes nothing at all, while an empty `bytes` with a
// name writes a file of zero length; the two are separate cases.
struct FailCase {
  const char* what;
  const char* file;  // written with `bytes` when not null
  Bytes bytes;
  int errors;
};
// GoogleTest finds this overload by the namespace of its argument and prints the case's text with
// it, instead of dumping the bytes of the struct.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.what; }

class AssetClassLoaderFails : public AssetClassLoader, public ::testing::WithParamInterface<FailCase> {};

TEST_P(AssetClassLoaderFails, ErrorCallbackOnceAndNoCompletion) {
  const FailCase& c = GetParam();
  if (c.file != nullptr) put(c.file, c.bytes);
  int completions = 0, errors = 0;
  // Both callbacks only count, so an error reported twice, or an error followed by a completion,
  // would show up as a wrong number.
  QXAssetClassLoader::load(
      "m.zip", [&](auto, auto, auto) { ++completions; }, {}, {}, nullptr, [&] { ++errors; });
  run();
  EXPECT_EQ(completions, 0) << c.what;
  EXPECT_EQ(errors, c.errors) << c.what;
}

// The cases fail at different depths. The flagged one carries the right first word, so its two
// remaining bytes are unscrambled before they prove to be no movie. The last one opens with the
// zip signature 'P', 'K', 3, 4 but ends inside the first header.
INSTANTIATE_TEST_SUITE_P(Cases, AssetClassLoaderFails,
                         ::testing::Values(FailCase{"missing file", nullptr, {}, 1},
                                           FailCase{"bytes that are no movie", "m.zip", {'x', 'y', 'z', '!', '?'}, 1},
                                           FailCase{"a flagged file of bad bytes", "m.zip", {0, 0, 0x3A, 0x98, 1, 2}, 1},
                                           FailCase{"an empty file", "m.zip", {}, 1},
                                           FailCase{"a movie cut short", "m.zip", {'P', 'K', 3, 4, 20, 0, 0, 0, 8}, 1}),
                         testsupport::CaseName());

struct RestoreCase {
  const char* what;
  Bytes in;
  Bytes out;
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.what; }

// XOR with the same byte is its own inverse, so this both scrambles and restores. The cases pass a
// literal 100 as the span and not the loader's constant, so a change to that constant makes the
// longer cases fail.
Bytes xorred(Bytes b, std::size_t span) {
  for (std::size_t i = 0; i < span && i < b.size(); ++i) b[i] ^= QXAssetClassLoader::KEY_BYTE;
  return b;
}

class Restore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(Restore, UndoesTheFlagExactly) { EXPECT_EQ(QXAssetClassLoader::restore(GetParam().in), GetParam().out) << GetParam().what; }

// The step 7 shares no factor with 256, so no value returns within 256 bytes: 1, 8, 15 and so on,
// with index 37 wrapping from 260 to 4. Bytes shifted or unscrambled over a wrong range therefore
// cannot match by chance.
Bytes counting(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return b;
}

// `last` lets a case miss the flag by one: 0x98 gives 15000, while 0x99 gives 15001, which
// restore() must leave alone.
Bytes withFlag(const Bytes& data, std::uint8_t last = 0x98) {
  Bytes b;
  b.reserve(data.size() + 4);
  // The literals are spelled as bytes because a braced list in a range-for needs one type, and
  // `last` is already a byte.
  for (std::uint8_t x : {std::uint8_t{0x00}, std::uint8_t{0x00}, std::uint8_t{0x3A}, last}) b.push_back(x);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// The sizes sit around the 100-byte span: 10 lies below it, 100 on it, and 150 and 300 above it.
// With 150 bytes the range at the start and one counted from the end would overlap, so a byte
// unscrambled twice would show. Three bytes are too few to hold the four-byte flag and come back
// as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, Restore,
    ::testing::Values(RestoreCase{"a long flagged movie: flag gone, first 100 bytes unscrambled",
                                  withFlag(xorred(counting(300), 100)), counting(300)},
                      RestoreCase{"exactly 100 bytes", withFlag(xorred(counting(100), 100)), counting(100)},
                      RestoreCase{"short flagged data (150 bytes) is unscrambled once, nothing twice",
                                  withFlag(xorred(counting(150), 100)), counting(150)},
                      RestoreCase{"very short flagged data (10 bytes): only what exists",
                                  withFlag(xorred(counting(10), 100)), counting(10)},
                      RestoreCase{"the flag alone gives nothing", withFlag({}), {}},
                      RestoreCase{"another first word: unchanged", withFlag(counting(20), 0x99),
                                  withFlag(counting(20), 0x99)},
                      RestoreCase{"fewer than four bytes: unchanged", {0x00, 0x3A, 0x98}, {0x00, 0x3A, 0x98}}),
    testsupport::CaseName());

TEST_F(AssetClassLoader, AFlaggedMovieLoadsLikeThePlainOne) {
  put("f.zip", flagged(oneClass("F")));
  int calls = 0;
  QXAssetClassLoader::load("f.zip", [&](auto root, auto, auto) {
    ++calls;
    EXPECT_NE(root, nullptr);
  });
  run();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(shared_.hasClass("F"));
}

TEST_F(AssetClassLoader, LookupsByClassName) {
  put("a.zip", oneClass("A"));
  QXAssetClassLoader::load("a.zip", [](auto, auto, auto) {});
  run();
  // A name that is not known gives null from all three lookups, while a null space is a
  // programming error and throws, as the end of this test shows.
  EXPECT_EQ(QXAssetClassLoader::getClass(&shared_, "Nope"), nullptr);
  EXPECT_EQ(QXAssetClassLoader::getObject(&shared_, "Nope"), nullptr);
  EXPECT_EQ(QXAssetClassLoader::getAppClass("Nope"), nullptr);
  auto a = QXAssetClassLoader::getObject(&shared_, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->asGroup()->childByName("mc_inner"), nullptr);
  try {
    QXAssetClassLoader::getClass(nullptr, "A");
    // Reached only if the call above did not throw.
    ADD_FAILURE() << "a null context must fail the assertion";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("[QXAssetClassLoader.getClass] the loader context is null"),
              std::string::npos)
        << e.what();
  }
}

// Uses no fixture, since the fixture would install the services; the test makes its own context
// and clears any earlier installation. The error is expected inside load() itself, because there
// is no loader to post work to, so nothing is run before the count is checked.
TEST(AssetClassLoaderUninstalled, FailsThroughTheErrorCallback) {
  QXContext context;
  const QXContext::Scope current(context);
  QXAssetClassLoader::install(nullptr);
  int errors = 0;
  QXAssetClassLoader::load("a.zip", [](auto, auto, auto) { FAIL(); }, {}, {}, nullptr, [&] { ++errors; });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(QXAssetClassLoader::getAppClass("A"), nullptr);
}

}  // namespace
