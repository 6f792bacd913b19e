// Versions, pack containers, entry names and the update prompt's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/update/PackVersion.h"
#include "launcher/update/ParseZip.h"
#include "launcher/update/UpdateList.h"
#include "tests/support/CaseName.h"
#include "tools/pack-build/PackBuild.h"

namespace {

// Checks the rules that decide which update packs are fetched and what they may contain. Version
// comparison comes first, then the container reader with whole and damaged input, then the entry
// names it accepts. The last tests cover the prompt's size text and the update list, which uses
// versions to choose packs and must survive being stored and parsed again. The parameterised
// suites pair a case struct with a PrintTo that gives each case a readable form.
struct VersionCase {
  const char* a;
  const char* b;
  bool newer;
};
// googletest finds this overload through the argument's namespace and uses it to show the
// parameter in messages.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class PackVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(PackVersionTest, ComparesPartsAsNumbers) {
  EXPECT_EQ(pack::isNewerVersion(GetParam().a, GetParam().b), GetParam().newer);
}

// The first part that differs decides. In "1..5" against "1.0.4" the first parts are equal, the
// empty second part is passed over, and 5 against 4 makes it newer. The twenty-digit part exceeds
// a 64-bit integer, so the comparison must not depend on the value fitting one.
INSTANTIATE_TEST_SUITE_P(Versions, PackVersionTest,
                         ::testing::Values(VersionCase{"1.0.10", "1.0.9", true},  // numbers, not text
                                           VersionCase{"1.0.9", "1.0.10", false},
                                           VersionCase{"1.1.0", "1.0.9", true},
                                           VersionCase{"1.0.4", "1.0.4", false},  // equal is not newer
                                           VersionCase{"1.0.04", "1.0.4", false},
                                           VersionCase{"2", "1.9.9", true},
                                           VersionCase{"1..5", "1.0.4", true},  // a missing part decides nothing
                                           VersionCase{"1.0.4.9", "1.0.4", false},  // after the third: ignored
                                           VersionCase{"1.0.b", "1.0.a", true},  // not a number: text order
                                           VersionCase{"99999999999999999999.0.0", "9.0.0", true}),
                         testsupport::CaseName());

// The result is a sign, not a difference: 10 against 9 and 1 against 0 both give 1.
TEST(ChapterVersionTest, WholeVersionsCompareAsNumbers) {
  EXPECT_EQ(pack::compareVersionPart("10", "9"), 1);  // 10 is newer than 9
  EXPECT_EQ(pack::compareVersionPart("1", "0"), 1);
  EXPECT_EQ(pack::compareVersionPart("0", "0"), 0);
  EXPECT_EQ(pack::compareVersionPart("0", "1"), -1);
}

std::string container(const packbuild::Entries& entries) { return packbuild::container(entries); }

TEST(ParseZipTest, ReadsEntriesEmptyFilesAndTheLaterOfTwoNames) {
  // Four entries go in and three come out, because the second config/a.xml replaces the first. The
  // binary content is built with an explicit length, since a plain literal would end at its
  // leading NUL.
  const ParseZip pack(container({{"config/a.xml", "first"},
                                 {"rsc/empty.txt", ""},
                                 {"rsc/b.bin", std::string("\0\x01\xff", 3)},
                                 {"config/a.xml", "second"}}) +
                      "bytes after the last entry are ignored");
  ASSERT_EQ(pack.list.size(), 3u);
  EXPECT_EQ(pack.list.at("config/a.xml"), "second");
  EXPECT_EQ(pack.list.at("rsc/empty.txt"), "");
  EXPECT_EQ(pack.list.at("rsc/b.bin"), std::string("\0\x01\xff", 3));
}

// The container opens with a one-byte entry count. With a count of 0 or 0x80 the reader takes no
// entry and does not throw, even when other bytes follow.
TEST(ParseZipTest, ACountOfZeroOrWithTheHighBitHoldsNoEntries) {
  EXPECT_TRUE(ParseZip(std::string(1, '\0')).list.empty());
  EXPECT_TRUE(ParseZip(std::string("\x80" "junk", 5)).list.empty());
}

struct BrokenCase {
  const char* what;
  std::string bytes;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class ParseZipBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// The constructor itself throws, so a caller never gets a list holding only the entries read
// before the damage.
TEST_P(ParseZipBrokenTest, IsRefusedWhole) { EXPECT_THROW(ParseZip{GetParam().bytes}, PackError); }

// The layout is one count byte, one name length byte, the nine-byte name, four content length
// bytes and six content bytes, 21 in all. The cut positions in the cases below depend on this name
// and content.
const std::string kWhole = container({{"rsc/a.txt", "abcdef"}});

// A cut after 5 bytes leaves three of the name's nine characters, and one after 13 leaves two of
// the four length bytes. The last case raises the count to 2 but still supplies a single entry.
INSTANTIATE_TEST_SUITE_P(
    Containers, ParseZipBrokenTest,
    ::testing::Values(BrokenCase{"empty", ""}, BrokenCase{"no name length", std::string(1, '\x01')},
                      BrokenCase{"name length 0", std::string("\x01\x00", 2)},
                      BrokenCase{"name length negative", std::string("\x01\x90", 2)},
                      BrokenCase{"cut in the name", kWhole.substr(0, 5)},
                      BrokenCase{"cut in the content length", kWhole.substr(0, 13)},
                      BrokenCase{"cut in the content", kWhole.substr(0, kWhole.size() - 1)},
                      BrokenCase{"content length past the end",
                                 std::string("\x01\x09rsc/a.txt\xff\xff\xff\xff", 15)},
                      BrokenCase{"a second entry missing", std::string("\x02", 1) + kWhole.substr(1)}),
    testsupport::CaseName());

struct NameCase {
  const char* name;
  bool allowed;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << (c.allowed ? "allowed " : "refused ") << c.name; }

class GameFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(GameFileNameTest, ConfinesNamesToTheGameFolders) {
  EXPECT_EQ(pack::isGameFileName(GetParam().name), GetParam().allowed);
  if (!GetParam().allowed) {
    // The acceptable entry comes first, which shows that one refused name rejects the whole
    // container and not just its own entry.
    EXPECT_THROW(ParseZip{container({{"rsc/ok.txt", "x"}, {GetParam().name, "x"}})}, PackError);
  }
}

// A name has to start in config/ or rsc/, use forward slashes and have no empty, "." or ".."
// segment. Being in the right folder is not enough: shared libraries, also with a suffix as in
// ".so.1", and the launcher's own name are refused there too.
INSTANTIATE_TEST_SUITE_P(Names, GameFileNameTest,
                         ::testing::Values(NameCase{"config/config.xml", true},
                                           NameCase{"rsc/res/map/map_2.png", true},
                                           NameCase{"../config/config.xml", false},
                                           NameCase{"rsc/../../etc/passwd", false},
                                           NameCase{"/etc/passwd", false},
                                           NameCase{"rsc\\res\\b.png", false},
                                           NameCase{"rsc//c.png", false},
                                           NameCase{"rsc/./d.png", false},
                                           NameCase{"rsc/", false},
                                           NameCase{"cacheversion.txt", false},
                                           NameCase{"storage/rsc/a.png", false},
                                           NameCase{"rsc/libqxgame.so", false},
                                           NameCase{"rsc/libkesh.so.1", false},
                                           NameCase{"rsc/qxlauncher", false},
                                           NameCase{"http:/rsc/e.png", false},
                                           NameCase{"rsc/a\nb.png", false}),
                         testsupport::CaseName());

// Kept apart from the table because NameCase holds a C string, which would end at the NUL. The
// explicit length of 10 keeps the part behind it.
TEST(GameFileNameTest, ANulInANameIsRefused) {
  EXPECT_FALSE(pack::isGameFileName(std::string("rsc/a\0.png", 10)));
}

TEST(UpdatePromptTest, NamesTheTotalWithTwoDecimals) {
  EXPECT_EQ(updatePromptText(1.2 + 0.03), "(共1.23M)");
  EXPECT_EQ(updatePromptText(0), "(共0.00M)");
  // The total 0.006 is rounded, not cut off, so it shows as 0.01.
  EXPECT_EQ(updatePromptText(0.005 + 0.001), "(共0.01M)");
  EXPECT_EQ(updatePromptText(12.5), "(共12.50M)");
}

// The installed state for the tests below: pack 1 at 1.0.9 and pack 2 at 1.0.1.
const char* const kLocalList = R"(<?xml version="1.0" encoding="UTF-8"?>
<updates version="1.0.9" url="">
  <parts>
    <update id="1" size="1.2" version="1.0.9" download="http://u/1.pack" nativePath="config"/>
    <update id="2" size="0.03" version="1.0.1" download="http://u/2.pack" nativePath="config"/>
  </parts>
  <version>http://u/updates.xml</version>
</updates>)";

TEST(UpdateListTest, QueuesMissingAndNewerPacksInTheServersOrder) {
  const auto local = UpdateList::parse(kLocalList);
  const auto server = UpdateList::parse(R"(<updates version="1.0.10"><parts>
      <update id="3" size="0.5" version="1.0.0" download="http://u/3.pack"/>
      <update id="2" size="0.03" version="1.0.1" download="http://u/2.pack"/>
      <update id="1" version="1.0.10" download="http://u/1.pack"/>
      <update id="01" size="x" version="1.0.0" download="http://u/1b.pack"/>
    </parts><version>http://u/updates.xml</version></updates>)");
  // Stops the test here if either text failed to parse, because both results are dereferenced
  // next.
  ASSERT_TRUE(local && server);
  // Pack 2 has the same version on both sides and is left out. The id "01" counts as pack 1, whose
  // local 1.0.9 is newer than the offered 1.0.0; compared as text it would look missing and be
  // queued.
  const std::vector<UpdateListPack> queue = local->packsToFetch(*server);
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].id, "3");  // missing locally
  EXPECT_EQ(queue[1].id, "1");  // 1.0.10 is newer than 1.0.9
  EXPECT_EQ(queue[1].size, 0);  // no size counts 0
  EXPECT_TRUE(pack::isNewerVersion(server->version(), local->version()));
  // The address comes from the version element, while version() reads the attribute of the root.
  EXPECT_EQ(local->listAddress(), "http://u/updates.xml");
}

TEST(UpdateListTest, StoresTheDeclarationAndEveryElementAndAttribute) {
  const auto local = UpdateList::parse(kLocalList);
  ASSERT_TRUE(local);
  const std::string stored = local->serialise();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(stored.rfind(R"(<?xml version="1.0" encoding="UTF-8"?>)", 0), 0u);
  // Reading the stored text back shows that the parser accepts what serialise writes.
  const auto again = UpdateList::parse(stored);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->version(), "1.0.9");
  EXPECT_EQ(again->packs().size(), 2u);
  EXPECT_EQ(again->packs()[1].nativePath, "config");
  // A different root element and an unclosed one both give an empty result rather than an
  // exception.
  EXPECT_FALSE(UpdateList::parse("<other/>"));
  EXPECT_FALSE(UpdateList::parse("<updates>"));
}

}  // namespace
