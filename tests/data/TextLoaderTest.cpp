/*
 * Checks how tab-separated text becomes rows that are looked up by the text of their first cell.
 * Text reaches a loader in two ways: as TableBytes, which are handled inside the constructor, or
 * by name from a FakeTableSource, which hands files over only when deliverAll runs. Callbacks for
 * completion and for errors write into locals of the test, so those locals are declared before the
 * loader that refers to them. The row classes at the top choose field defaults that tell a missing
 * column from a missing or empty cell, and dump turns a whole loader into one comparable line. The
 * last tests compare the quick number readers with the general ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "core/QXSafetyData.h"
#include "data/QXPlainTemplate.h"
#include "data/QXTextLoader.h"
#include "runtime/numbers.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/RowOf.h"

namespace {

using tables::TableBytes;
using testing::EndsWith;
using testing::MatchesRegex;

// Row type for most tests. Its defaults differ from what a parsed cell gives, so an expected text
// shows whether a field was filled at all.
class UnitRow : public QXBaseTemplate {
 public:
  // Defaults stay where the header has no column for a field.
  int id = -1;
  // Optional, because a row too short to reach the column gives null, while a cell that is there
  // but empty gives an empty text.
  std::optional<std::string> name;
  // Stays -1 only without a speed column. With the column, the row "4" ends before it and gives
  // NaN, and the empty last cell of "5\t\t" gives 0.
  double speed = -1;
  // Counts the endFill calls on this one row object, so a second call on the same object shows as
  // 2.
  int fills = 0;
  void endFill() override { ++fills; }
  QX_COLUMNS(UnitRow, QXBaseTemplate, id, name, speed)
};

// A derived row class keeps its base's columns and adds its own.
class BossRow : public UnitRow {
 public:
  // Listed under UnitRow as the base in the macro below, which is how id, name and speed are still
  // found for this class.
  int boss_level = 0;
  QX_COLUMNS(BossRow, UnitRow, boss_level)
};

// A battle column kept as whole hundredths.
class MonsterRow : public QXBaseTemplate {
 public:
  // Does not give back what the cell said: 12.345 reads as 12.34, since the digits past the
  // hundredths are cut, not rounded.
  QXSafetyData hp;
  QX_COLUMNS(MonsterRow, QXBaseTemplate, hp)
};

// The quotes keep an empty text ('') apart from an absent one (null), and make blanks at either
// end visible.
std::string show(const std::optional<std::string>& text) { return text ? "'" + *text + "'" : "null"; }

// Every row in file order as key=id/name/speed.
std::string dump(QXTextLoader<UnitRow>& loader) {
  // Stays empty for a loader without rows, which is what the cases for empty text and for a lone
  // header expect.
  std::string out;
  for (const auto& row : loader.getValues()) {
    if (!out.empty()) out += " ";
    // Prints the raw key beside the id read from it, so the conversion is visible. The cell
    // 4294967297 is 2^32 + 1 and wraps to id 1, "12abc" gives 0, and -3.9 is cut towards zero to
    // -3.
    out += "[" + row->key + "]=" + std::to_string(row->id) + "/" + show(row->name) + "/" +
           runtime::numberToText(row->speed);
  }
  return out;
}

// One table text with the dump expected from it; what is the label that names the case in a
// failure.
struct TextCase {
  const char* what;
  std::string text;
  std::string rows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failure would print the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class TableTextCases : public testing::TestWithParam<TextCase> {};

// Runs once for each text in the list below. Completion is expected in every case, even for texts
// that hold no row.
TEST_P(TableTextCases, ParsesRowsInFileOrder) {
  bool completed = false;
  // Bytes are parsed before the constructor returns, so the checks can follow at once.
  QXTextLoader<UnitRow> loader(TableBytes{GetParam().text}, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(dump(loader), GetParam().rows);
}

// Several cases circle one rule: a last line without a line break is kept only from six characters
// on. "2\tcd" has four and "3\t4\t5" has five, so both are lost, while "3\t4\t56" has six and
// stays. Characters count, not bytes: the five Chinese ones take fifteen bytes and are still lost.
// A line break after the last row lifts the rule, so an added case should end in one unless it
// tests this.
INSTANTIATE_TEST_SUITE_P(
    Loader, TableTextCases,
    testing::Values(
        TextCase{"crlf lines keep no carriage return", "id\tname\tspeed\r\n1\tab\t2\r\n2\tcd\t3\r\n",
                 "[1]=1/'ab'/2 [2]=2/'cd'/3"},
        TextCase{"carriage return inside a cell stays", "id\tname\n1\ta\rb\tc\r\n", "[1]=1/'a\rb'/-1"},
        TextCase{"short last row without line break is lost", "id\tname\n1\tab\n2\tcd", "[1]=1/'ab'/-1"},
        TextCase{"short last row with line break stays", "id\tname\n1\tab\n2\tcd\n",
                 "[1]=1/'ab'/-1 [2]=2/'cd'/-1"},
        TextCase{"three one-digit cells are lost", "id\tname\tspeed\n1\tab\t2\n3\t4\t5",
                 "[1]=1/'ab'/2"},
        TextCase{"a last row of six characters stays", "id\tname\tspeed\n1\tab\t2\n3\t4\t56",
                 "[1]=1/'ab'/2 [3]=3/'4'/56"},
        TextCase{"five chinese characters count as five", "id\tname\n1\tab\n\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94",
                 "[1]=1/'ab'/-1"},
        TextCase{"a second empty line before the last becomes a row", "id\tname\n1\tab\n\n",
                 "[1]=1/'ab'/-1 []=0/null/-1"},
        TextCase{"empty header names skip their cells", "id\tname\t\t\n1\tab\tx\ty\n", "[1]=1/'ab'/-1"},
        TextCase{"cells beyond the header are ignored", "id\tname\n1\tab\tzz\n", "[1]=1/'ab'/-1"},
        TextCase{"absent columns: null text, NaN real", "id\tname\tspeed\n4\n5\t\t\n",
                 "[4]=4/null/NaN [5]=5/''/0"},
        TextCase{"number cells: blanks, cut, wrap, junk",
                 "id\tname\tspeed\n 12 \ta\t 2.5 \n1.09 \tb\tx1\n12abc\tc\t\n4294967297\td\t1e3\n-3.9\te\t-0.5\n",
                 "[ 12 ]=12/'a'/2.5 [1.09 ]=1/'b'/NaN [12abc]=0/'c'/0 [4294967297]=1/'d'/1000 [-3.9]=-3/'e'/-0.5"},
        TextCase{"byte-order mark is not text", "\xEF\xBB\xBFid\tname\n1\tab\n", "[1]=1/'ab'/-1"},
        TextCase{"later duplicate wins and takes its place", "id\tname\n9\tfirst\n8\tx\n9\tsecond\n",
                 "[8]=8/'x'/-1 [9]=9/'second'/-1"},
        TextCase{"empty text holds nothing", "", ""},
        TextCase{"one short line holds nothing", "id\tn", ""},
        TextCase{"header only", "id\tname\tspeed\n", ""},
        TextCase{"columns in any order", "speed\tid\n1.5\t3\n", "[1.5]=3/null/1.5"},
        TextCase{"long cells and a short row before a long one",
                 "id\tname\tspeed\n7\n0000000000000000008\tabcdefghijklmnopqrstuvwxyz\t12.25\n9\tb\t1\n",
                 "[7]=7/null/NaN [0000000000000000008]=8/'abcdefghijklmnopqrstuvwxyz'/12.25 [9]=9/'b'/1"}),
    testsupport::CaseName());

// Repeats every seventh key after the full run, so replaced rows must leave their old place and
// move to the end, at a size where the lookup has grown.
TEST(TextLoader, ManyRowsWithRepeatedKeysKeepTheLastInFileOrder) {
  // Enough rows for several blocks of rows and several growths of the index.
  std::string text = "id\tname\n";
  for (int i = 0; i < 3000; ++i) text += std::to_string(i) + "\tfirst\n";
  // Takes 0, 7, up to 2996 = 428 * 7, which makes 429 repeats. The 3429 data lines therefore leave
  // 3000 rows.
  for (int i = 0; i < 3000; i += 7) text += std::to_string(i) + "\tagain\n";
  QXTextLoader<UnitRow> loader(TableBytes{text}, {});
  const auto rows = loader.getValues();
  ASSERT_EQ(rows.size(), 3000U);
  EXPECT_EQ(rows[0]->key, "1");                         // row 0 came again, later
  EXPECT_EQ(rows[3000 - 429]->key, "0");                // the 429 repeats come last, in order
  EXPECT_EQ(rows.back()->key, "2996");
  for (int i = 0; i < 3000; ++i) {
    const auto row = loader.getValue(i);
    // Fatal on purpose: the next check dereferences the row.
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(*row->name, i % 7 == 0 ? "again" : "first") << i;
  }
  EXPECT_EQ(loader.getValue(3000), nullptr);
  // Keys are compared as text, so "01" does not find the row "1".
  EXPECT_EQ(loader.getValue("01"), nullptr);
}

// The callback runs within make_shared, before the assignment to field, so a completion handler
// cannot reach the loader through the variable that will hold it.
TEST(TextLoader, BytesCompleteBeforeTheCallerHasStoredTheLoader) {
  std::shared_ptr<QXTextLoader<UnitRow>> field;
  int completions = 0;
  // Starts as true, so the final check fails as well if the callback is never run.
  bool storedAtCompletion = true;
  field = std::make_shared<QXTextLoader<UnitRow>>(TableBytes{"id\n1\n"}, [&] {
    ++completions;
    storedAtCompletion = field != nullptr;
  });
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(storedAtCompletion);
}

// "07" and "7" are two keys, and an integer finds only the form without leading zeros. The second
// 9 replaces the first, which leaves three rows from four lines.
TEST(TextLoader, KeysAreTextAndIntegersFindTheirDecimalForm) {
  QXTextLoader<UnitRow> loader(TableBytes{"id\tname\n07\tzero seven\n7\tseven\n9\ta\n9\tb\n"}, {});
  ASSERT_NE(loader.getValue(7), nullptr);
  EXPECT_EQ(testsupport::rowOf(loader, 7).name, "seven");
  EXPECT_EQ(testsupport::rowOf(loader, "07").name, "zero seven");
  // Compares pointers: both forms of the key lead to the same row object.
  EXPECT_EQ(loader.getValue(9), loader.getValue("9"));
  EXPECT_EQ(testsupport::rowOf(loader, 9).name, "b");
  EXPECT_EQ(loader.getValue(8), nullptr);
  EXPECT_EQ(loader.getValues().size(), 3u);
}

TEST(TextLoader, EndFillRunsOnceOnEveryRowAfterItsColumns) {
  QXTextLoader<UnitRow> loader(TableBytes{"id\tname\n1\ta\n1\tb\n2\tc\n"}, {});
  // Key 1 comes twice. A count of 2 there would mean that the second line was filled into the row
  // object of the first.
  for (const auto& row : loader.getValues()) EXPECT_EQ(row->fills, 1) << row->key;
}

TEST(TextLoader, DerivedRowClassTakesBaseAndOwnColumns) {
  // The derived class's column stands between two of its base, so columns are matched by name
  // across both classes, not by position.
  QXTextLoader<BossRow> loader(TableBytes{"id\tboss_level\tname\n3\t12\tking\n"}, {});
  auto& row = testsupport::rowOf(loader, 3);
  EXPECT_EQ(row.id, 3);
  EXPECT_EQ(row.boss_level, 12);
  EXPECT_EQ(row.name, "king");
}

TEST(TextLoader, HundredthsColumnsGoThroughTheirHolder) {
  // The first column is the key whatever its name, so here the raw hp cell finds the row.
  QXTextLoader<MonsterRow> loader(TableBytes{"hp\n0.29\n12.345\nabc\n"}, {});
  // 0.29 * 100 lies just under 29 in a double, and cutting it to whole hundredths leaves 28.
  EXPECT_EQ(testsupport::rowOf(loader, "0.29").hp.getValue(), 0.28);
  EXPECT_EQ(testsupport::rowOf(loader, "12.345").hp.getValue(), 12.34);
  EXPECT_EQ(testsupport::rowOf(loader, "abc").hp.getValue(), 0);
}

TEST(TextLoader, RowsAreSharedAndTheMapIsTheLoadersOwn) {
  QXTextLoader<UnitRow> loader(TableBytes{"id\tname\n1\ta\n"}, {});
  // Changes the row held by the loader, not a copy, so every later lookup sees the new name.
  testsupport::rowOf(loader, 1).name = "changed";
  EXPECT_EQ(testsupport::rowOf(loader, "1").name, "changed");
  // Equal addresses show that the map is handed out by reference and not built anew for each call.
  EXPECT_EQ(&loader.getValueMap(), &loader.getValueMap());
  EXPECT_EQ(loader.getValueMap().find("1"), loader.getValue(1));
}

// A header name that the row class lacks stops the parse, and the message goes to the error
// callback instead of being thrown.
TEST(TextLoader, MissingColumnRaisesTheStampedAssertion) {
  testsupport::FakeTableSource source;
  source.files["rsc/a.txt"] = "id\tcolour\n1\tred\n";
  bool completed = false;
  std::string error;
  QXTextLoader<UnitRow> loader(source, "rsc/a.txt", [&] { completed = true; }, true,
                               [&](const std::string& e) { error = e; });
  source.deliverAll();
  EXPECT_FALSE(completed);
  // The numbers in the stamp vary, so only their shape is matched. The whole message must fit the
  // pattern, which also fixes the file name and the column name.
  EXPECT_THAT(error, MatchesRegex(R"(\[[0-9]+-[0-9]+-[0-9]+-[0-9]+:[0-9]+:[0-9]+\]rsc/a\.txt找不到属性colour)"));
  EXPECT_TRUE(loader.getValues().empty());
}

// Without an error callback the same fault leaves the constructor as an exception. Bytes have no
// file name, so the message says null in its place.
TEST(TextLoader, MissingColumnOfBytesNamesNullAndThrowsFromTheConstructor) {
  bool completed = false;
  try {
    QXTextLoader<UnitRow> loader(TableBytes{"id\tname\tcolour\n1\ta\tred\n"}, [&] { completed = true; });
    // Reached only if the constructor did not throw; FAIL then returns from the test.
    FAIL() << "no assertion";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), EndsWith("]null找不到属性colour"));
  }
  EXPECT_FALSE(completed);
}

// Column names are checked when a data row is filled, so an unknown column in a lone header passes
// and the load completes.
TEST(TextLoader, MissingColumnWithoutDataRowsIsNeverChecked) {
  bool completed = false;
  QXTextLoader<UnitRow> loader(TableBytes{"id\tcolour\n"}, [&] { completed = true; });
  EXPECT_TRUE(completed);
}

TEST(TextLoader, UrlSourceCompletesWhenTheFileArrives) {
  testsupport::FakeTableSource source;
  // The source is asked for the full name, query part included, so the entry has to carry it too.
  source.files["rsc/b.txt?ver=1.0"] = "id\tname\n1\ta\n";
  int completed = 0;
  QXTextLoader<UnitRow> loader(source, "rsc/b.txt?ver=1.0", [&] { ++completed; });
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(loader.getValue(1), nullptr);  // not arrived yet: empty
  EXPECT_EQ(loader.url(), "rsc/b.txt?ver=1.0");
  source.deliverAll();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(testsupport::rowOf(loader, 1).name, "a");
}

TEST(TextLoader, UnreadableUrlReportsTheFileAndNeverCompletes) {
  testsupport::FakeTableSource source;
  bool completed = false;
  std::string error;
  // The source has no entry of this name, so delivery reports a failure instead of a text.
  QXTextLoader<UnitRow> loader(source, "rsc/none.txt", [&] { completed = true; }, true,
                               [&](const std::string& e) { error = e; });
  source.deliverAll();
  EXPECT_FALSE(completed);
  EXPECT_THAT(error, testing::StartsWith("[PzTextLoader.onLoadError] io error, filersc/none.txtmay not found!"));
}

TEST(TextLoader, BytesThatAreNotTextEndInAClearError) {
  std::string error;
  bool completed = false;
  // The length 12 covers eight header bytes, the 1, the tab and the two bad bytes, and leaves out
  // the line break. That last line is short enough to be dropped, yet its fault is still reported.
  QXTextLoader<UnitRow> loader(TableBytes{std::string("id\tname\n1\t\xff\xfe\n", 12)}, [&] { completed = true; },
                               true, [&](const std::string& e) { error = e; });
  EXPECT_FALSE(completed);
  EXPECT_THAT(error, testing::HasSubstr("not UTF-8 text"));

  // Faults inside long plain runs are found too.
  const std::string run(40, 'a');
  // A lead byte followed by a plain letter, and a NUL, each forty letters deep. The NUL is built
  // by count, because a literal would end at it.
  for (const std::string& bad : {run + '\xC3' + run, run + std::string(1, '\0') + run}) {
    std::string found;
    QXTextLoader<UnitRow> later(TableBytes{"id\tname\n1\t" + bad + "\n"}, {}, true,
                                [&](const std::string& e) { found = e; });
    EXPECT_FALSE(found.empty());
  }
}

TEST(TextLoader, ParseLaterWaitsForTheFirstLookup) {
  bool completed = false;
  // The last argument, false, puts off the parse. Completion then means only that the text is
  // there, so a fault in it would not have shown yet.
  QXTextLoader<UnitRow> loader(TableBytes{"id\tname\n1\ta\n"}, [&] { completed = true; }, false);
  EXPECT_TRUE(completed);  // the text has arrived; it is kept raw
  EXPECT_FALSE(loader.parsed());
  EXPECT_EQ(testsupport::rowOf(loader, 1).name, "a");
  EXPECT_TRUE(loader.parsed());
}

TEST(TextLoader, DestroyedLoaderIgnoresALateArrival) {
  testsupport::FakeTableSource source;
  source.files["x.txt"] = "id\n1\n";
  bool completed = false;
  {
    // The inner block ends the loader while its file is still on the way; delivery afterwards must
    // not reach its callback.
    QXTextLoader<UnitRow> loader(source, "x.txt", [&] { completed = true; });
  }
  source.deliverAll();
  EXPECT_FALSE(completed);
}

// A default-made loader answers lookups as empty, and its url is absent rather than an empty text.
TEST(TextLoader, NoSourceHoldsNothingAndNeverCompletes) {
  QXTextLoader<UnitRow> loader;
  EXPECT_TRUE(loader.getValues().empty());
  EXPECT_FALSE(loader.url().has_value());
}

TEST(TextLoader, PlainRowsKeepEveryCellAsText) {
  QXTextLoader<QXPlainTemplate> loader(TableBytes{"id\tanything\t\n1\t 2.50\tx\n2\n"}, {});
  auto& one = testsupport::rowOf(loader, 1);
  // The leading blank and the trailing zero survive, as no cell is turned into a number here.
  EXPECT_EQ(one.cells.at("anything"), " 2.50");
  // Here a column with an empty header name keeps its cells under the empty key, where UnitRow
  // skips them.
  EXPECT_EQ(one.cells.at(""), "x");
  EXPECT_EQ(testsupport::rowOf(loader, 2).cell("anything"), nullptr);
}

}  // namespace

namespace {

// The quick path for short decimals must agree with the general reader.
TEST(CellNumbers, ShortDecimalsReadExactlyAsTheGeneralReader) {
  // The second text is what the general reader gets; it differs from the cell only where blanks
  // surround the number. The longest entries have 15 and 16 digits, still below 2^53, up to which
  // a double holds every whole number exactly.
  const std::pair<const char*, const char*> cells[] = {
      {"0.1", "0.1"},     {"0.29", "0.29"},   {"-0.5", "-0.5"},   {"-0", "-0"},
      {"-0.0", "-0.0"},   {"+3", "+3"},       {"1.", "1."},       {".5", ".5"},
      {"7.0e1", "7.0e1"}, {" 2.5", "2.5"},    {"1.09 ", "1.09"},  {"99999999.9999999", "99999999.9999999"},
      {"123456789012345", "123456789012345"}, {"1234567890123456", "1234567890123456"},
      {"0.000000000000001", "0.000000000000001"}};
  for (const auto& [cell, plain] : cells) {
    const double general = runtime::textToNumber(plain);
    const double quick = tables::cellToNumber(cell);
    // -0.0 == 0.0 is true, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(quick), std::signbit(general)) << cell;
    EXPECT_EQ(quick, general) << cell;
  }
  EXPECT_TRUE(std::isnan(tables::cellToNumber(".")));
  EXPECT_EQ(tables::cellToInt("-7.9"), -7);
}

// The one-word reading of plain integers takes only what the general
// reading gives the same value, whatever bytes follow the cell.
TEST(CellNumbers, WordIntegersReadAsTheGeneralReader) {
  // Covers one to eight digits, nine digits, signs, blanks, a point, a letter and non-ASCII bytes.
  // The characters ":" and "/" are the direct neighbours of 9 and 0 in ASCII, where a range check
  // that is off by one would show.
  const char* const cells[] = {"0",        "7",        "40",        "100001",  "00000001", "12345678",
                               "99999999", "123456789", "1234567a", "12 4",    "-5",       "+5",
                               " 5",       "5 ",       ":",         "/",       "1.5",      "\xEF\xBC\x91"};
  for (const char* cell : cells) {
    for (const char* after : {"\t99999999", "\n", "\t--------"}) {
      // The bytes after the cell are chosen to disturb a reader that looks past its end, such as
      // more digits behind a tab. The padding keeps at least eight bytes readable from the start
      // of even a one-digit cell.
      const std::string text = std::string(cell) + after + "padding.";
      // Ends at the cell although the text goes on behind it, as a cell lies in a table.
      const std::string_view view(text.data(), std::strlen(cell));
      std::int32_t quick = -1;
      if (tables::eightDigits(view, quick)) {
        EXPECT_EQ(quick, tables::cellToIntSlow(view)) << cell;
      } else {
        // Refusing is allowed only for cells over eight characters or with a non-digit, so a
        // reader that refused everything would fail on "7".
        EXPECT_TRUE(view.size() > 8 || view.find_first_not_of("0123456789") != std::string_view::npos) << cell;
      }
    }
  }
}

}  // namespace
