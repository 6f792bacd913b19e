/*
 * Checks the byte transform in QXASETools and the timed unpacking in ZipDecompressionFile.
 * Archives are packed in memory with tablepack, opened on a loop with a manual clock and unpacked
 * as the test advances it in steps of 25 ms. Completion times and errors are collected in the
 * fixture, so a test can check when an archive finished and that it ended in one way only.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/QXASETools.h"
#include "launcher/ZipDecompressionFile.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/support/CaseName.h"
#include "tools/table-pack/TablePack.h"

namespace {

using testing::HasSubstr;

// Every table carries its own number in name and content, so an entry restored under the wrong
// name is noticed. Entry 1 is "t1.txt" with the row "1", "名字1".
std::vector<tablepack::TableFile> tablesNamed(int count) {
  std::vector<tablepack::TableFile> files;
  for (int i = 0; i < count; ++i) {
    files.push_back({"t" + std::to_string(i) + ".txt", "id\tname\n" + std::to_string(i) + "\t名字" + std::to_string(i) + "\n"});
  }
  return files;
}

// Replaces every occurrence of `from` by `to` (same length) in the archive bytes.
std::string renamed(std::string bytes, const std::string& from, const std::string& to) {
  // A zip holds each name twice, in the entry's own header and in the central directory, so all
  // occurrences must change. Equal length keeps the offsets recorded in the archive valid.
  // Searching on from at + 1 ends the loop even if `to` equals `from`.
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
    bytes.replace(at, from.size(), to);
  }
  return bytes;
}

TEST(QXASETools, RestoringKeepsTheLengthAndTwiceGivesTheBytesBack) {
  const std::string stored = "id\tname\n1\t第一\n";
  std::string bytes = stored;
  QXASETools::decipherFile(bytes);
  EXPECT_EQ(bytes.size(), stored.size());
  EXPECT_NE(bytes, stored);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only positions divisible by kStride may differ after the transform; all others must be
    // untouched.
    if (i % QXASETools::kStride != 0) {
      EXPECT_EQ(bytes[i], stored[i]) << i;
    }
  }
  // The transform works in place and is its own inverse, so one function serves both directions.
  EXPECT_EQ(QXASETools::decipherFile(bytes), stored);
}

class ArchiveTest : public testing::Test {
 protected:
  // The callbacks write into the fixture. Completion stores the loop's time and not just a flag,
  // which lets a test tell on which tick it came.
  std::shared_ptr<ZipDecompressionFile> open(std::string bytes) {
    return ZipDecompressionFile::loadBytes(
        loop, std::move(bytes), [this] { completedAt.push_back(loop.nowMs()); }, {},
        [this](const std::string& e) { errors.push_back(e); });
  }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  std::vector<std::int64_t> completedAt;
  std::vector<std::string> errors;
};

struct BatchCase {
  int entries;
  // Running totals, not the number restored in each tick.
  std::vector<int> restoredAfterTick;  // entries restored after ticks 1, 2, ...
  int completionTick;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BatchCase.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.entries << " entries"; }

class ArchiveBatches : public ArchiveTest, public testing::WithParamInterface<BatchCase> {};

TEST_P(ArchiveBatches, RestoreFivePerTickAndCompleteOnTheTickAfter) {
  const auto files = tablesNamed(GetParam().entries);
  const auto archive = open(tablepack::packTables(files));
  // The entry count is known as soon as the archive is opened, before the first tick.
  EXPECT_EQ(archive->getZIPFileCount(), GetParam().entries);
  for (std::size_t tick = 0; tick < GetParam().restoredAfterTick.size(); ++tick) {
    // One tick restores at most five entries. With 7 entries the totals are 5, 7 and 7, and
    // completion comes on tick 3, at 75 ms.
    loop.advance(25);
    int restored = 0;
    for (const auto& file : files) restored += archive->getAssetById(file.name) ? 1 : 0;
    EXPECT_EQ(restored, GetParam().restoredAfterTick[tick]) << "tick " << tick + 1;
  }
  // Four further ticks would expose a second completion, since the vector must hold exactly one
  // time.
  loop.advance(25 * 4);
  EXPECT_EQ(completedAt, std::vector<std::int64_t>{25 * GetParam().completionTick});
  for (const auto& file : files) EXPECT_EQ(archive->getAssetById(file.name), file.bytes);
  EXPECT_TRUE(errors.empty());
}

// Five entries fill one batch exactly and still complete on tick 2, because completion takes a
// tick of its own. Eleven need three batches, so they complete on tick 4, at 100 ms.
INSTANTIATE_TEST_SUITE_P(Archive, ArchiveBatches,
                         testing::Values(BatchCase{5, {5, 5}, 2}, BatchCase{7, {5, 7, 7}, 3},
                                         BatchCase{1, {1, 1}, 2}, BatchCase{11, {5, 10, 11, 11}, 4}),
                         testsupport::CaseName());

TEST_F(ArchiveTest, UnknownNameAnswersNone) {
  const auto archive = open(tablepack::packTables(tablesNamed(2)));
  loop.advance(100);
  EXPECT_EQ(archive->getAssetById("other.txt"), std::nullopt);
}

TEST_F(ArchiveTest, LaterEntryOfTheSameNameReplacesTheEarlier) {
  auto files = tablesNamed(2);  // t0.txt, t1.txt
  // Both entries are now called t0.txt, and the content of the second one wins.
  const auto archive = open(renamed(tablepack::packTables(files), "t1.txt", "t0.txt"));
  loop.advance(100);
  EXPECT_TRUE(errors.empty());
  // Counts entries in the archive, not distinct names, so the replaced one is included.
  EXPECT_EQ(archive->getZIPFileCount(), 2);
  EXPECT_EQ(archive->getAssetById("t0.txt"), files[1].bytes);
}

TEST_F(ArchiveTest, AddressIsRequestedWithAnEmptyVersion) {
  std::string requested;
  std::function<void(tables::FetchResult)> deliver;
  const auto archive = ZipDecompressionFile::load(
      loop,
      [&](const std::string& url, std::function<void(tables::FetchResult)> done, ZipDecompressionFile::ProgressCallback) {
        requested = url;
        // Holding the callback back lets the test play the server: nothing is unpacked until
        // deliver is called.
        deliver = std::move(done);
      },
      "rsc/settings/game_data", [this] { completedAt.push_back(loop.nowMs()); });
  EXPECT_EQ(requested, "rsc/settings/game_data?ver=");
  deliver({true, tablepack::packTables(tablesNamed(3)), {}});
  // Three entries fit in one batch at 25 ms, and completion follows at 50 ms.
  loop.advance(50);
  EXPECT_EQ(completedAt.size(), 1u);
}

struct BadArchive {
  const char* what;
  // A function, so the bytes are made when the test runs and not while the cases are being listed.
  std::function<std::string()> bytes;
  std::string reason;
};
void PrintTo(const BadArchive& c, std::ostream* os) { *os << c.what; }

class BadArchives : public ArchiveTest, public testing::WithParamInterface<BadArchive> {};

TEST_P(BadArchives, EndInAnErrorAndNeverComplete) {
  const auto archive = open(GetParam().bytes());
  // Ten ticks are more than these small archives need, so a late completion would still be caught.
  loop.advance(25 * 10);
  EXPECT_TRUE(completedAt.empty());
  // Must stop the test on failure, because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(GetParam().reason));
}

// Too little data and wrong data are told apart: an empty string and a bare 22-byte end record (4
// signature bytes and 18 zeros) count as archives without entries, while plain text or half an
// archive is unreadable.
INSTANTIATE_TEST_SUITE_P(
    Archive, BadArchives,
    testing::Values(
        BadArchive{"truncated", [] {
                     const std::string whole = tablepack::packTables(tablesNamed(3));
                     return whole.substr(0, whole.size() / 2);
                   },
                   "not a readable archive"},
        BadArchive{"not a zip", [] { return std::string("id\tname\n1\tx\n"); }, "not a readable archive"},
        BadArchive{"empty", [] { return std::string(""); }, "no entries"},
        BadArchive{"no entries", [] { return std::string("PK\x05\x06", 4) + std::string(18, '\0'); },
                   "no entries"},
        BadArchive{"damaged entry", [] {
                     // A stored name's content changed after packing: its checksum no longer matches.
                     std::string bytes = tablepack::packTables({{"a.txt", std::string(4000, 'x')}});
                     // XOR with a non-zero value changes the byte whatever it held before.
                     bytes[60] = static_cast<char>(bytes[60] ^ 0x55);
                     return bytes;
                   },
                   "a.txt"}), testsupport::CaseName());

}  // namespace
