// Grid files from outside: a sound file loads; every malformed one is an
// error that names the file, never a crash or a battle that cannot be won.
#include <gtest/gtest.h>

#include <string>

#include "battle/scene/MapGridFile.h"
#include "tests/battle/MapFixture.h"

namespace {

// Five tab-separated columns; the short and long row cases are counted against this number. kSound
// is built from this string, so it has to stay defined first: globals of one source file are
// initialised in order.
const std::string kHeader = "row_col\tbaseType\tfunType\tnpcType\tnpcValue\n";
// 2 x 3: start 101 at 0_0, road 0_1, end 0_2, tower cell 1_1.
const std::string kSound = kHeader +
                           "0_0\t110\t101\t\t\n"
                           "0_1\t110\t1\t\t\n"
                           "0_2\t110\t3\t\t\n"
                           "1_1\t120\t4\t\t\n";

TEST(MapGridFileTest, ASoundFileLoadsItsRows) {
  const auto result = MapGridFile::read(kSound, "grid_9.txt", 2, 3);
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_NE(result.rows, nullptr);
  // Four rows for a 2 x 3 map of six cells: 1_0 and 1_2 have no row, and that is no error.
  EXPECT_EQ(result.rows->getValues().size(), 4u);
  EXPECT_TRUE(MapGridFile::read("\xEF\xBB\xBF" + kSound, "grid_9.txt", 2, 3).ok());  // byte-order mark
  EXPECT_TRUE(MapGridFile::read(kSound.substr(0, kSound.size() - 1), "grid_9.txt", 2, 3).ok());  // no last break
  const auto fixture = MapGridFile::read(battletest::readGridFixture("grid_fixture.txt"), "grid_fixture.txt", 6, 6);
  EXPECT_TRUE(fixture.ok()) << fixture.error;
}

TEST(MapGridFileTest, MalformedFilesAreErrorsNamingTheFile) {
  struct Case {
    const char* what;
    std::string text;
    int rows, cols;
    // A part of the expected message, searched for in the error, so a case need not repeat the
    // whole text.
    const char* fault;
  };
  const Case cases[] = {
      {"no end point", kHeader + "0_0\t110\t101\t\t\n0_1\t110\t1\t\t\n", 2, 3, "no end point"},
      {"no start point", kHeader + "0_1\t110\t1\t\t\n0_2\t110\t3\t\t\n", 2, 3, "no start point"},
      {"a cut start", kHeader + "0_0\t110\t101\t\t\n0_2\t110\t3\t\t\n1_0\t110\t102\t\t\n1_1\t110\t1\t\t\n", 2, 3,
       "the road of start point 101 at 0_0 is cut from the end point at 0_2"},
      {"a row past the map", kSound + "2_0\t110\t1\t\t\n", 2, 3, "cell \"2_0\" is not a cell of the 2 x 3 map"},
      {"a column past the map", kSound + "1_3\t110\t1\t\t\n", 2, 3, "cell \"1_3\""},
      {"a negative index", kSound + "-1_0\t110\t1\t\t\n", 2, 3, "cell \"-1_0\""},
      {"a leading zero", kSound + "01_0\t110\t1\t\t\n", 2, 3, "cell \"01_0\""},
      {"not a cell key", kSound + "1-0\t110\t1\t\t\n", 2, 3, "cell \"1-0\""},
      {"three parts", kSound + "1_0_0\t110\t1\t\t\n", 2, 3, "cell \"1_0_0\""},
      {"a short row", kSound + "1_0\t110\n", 2, 3, "line 6 has 2 cells, the header 5"},
      {"a long row", kSound + "1_0\t110\t1\t\t\t9\n", 2, 3, "line 6 has 6 cells"},
      {"an empty line", kHeader + "0_0\t110\t101\t\t\n\n0_1\t110\t1\t\t\n0_2\t110\t3\t\t\n", 2, 3,
       "line 3 has 1 cells"},
      {"an unknown column", "row_col\tbaseType\theight\n0_0\t110\t2\n", 2, 3, "height"},
      {"the key column is not first", "baseType\trow_col\tfunType\n110\t0_0\t101\n", 2, 3,
       "the first column is not row_col"},
      {"not text", std::string("row_col\tbaseType\n0_0\t\xff\xfe\n"), 2, 3, "grid_9.txt"},
      {"empty", "", 2, 3, "the first column is not row_col"},
      {"no rows", kHeader, 2, 3, "no end point"},
      {"a map of no rows", kSound, 0, 3, "map size 0 x 3"},
      {"a map too wide", kSound, 2, 100000, "map size 2 x 100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = MapGridFile::read(c.text, "grid_9.txt", c.rows, c.cols);
    EXPECT_FALSE(result.ok());
    // A failed read hands back no partly filled rows, even where the fault follows four good ones.
    EXPECT_EQ(result.rows, nullptr);
    EXPECT_NE(result.error.find("grid_9.txt"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
  }
}

}  // namespace
