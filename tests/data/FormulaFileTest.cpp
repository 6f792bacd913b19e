/*
 * Checks how a module file is scrambled, packed, opened and named. Scrambling is its own inverse
 * for the same version and salt, so the tests call scrambleWords both to hide bytes and to get
 * them back before openModuleFile reads them.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "data/FormulaFile.h"
#include "data/QXFormulaSettings.h"

namespace {

constexpr std::uint32_t SALT = QXFormulaSettings{}.SCRAMBLE_SALT;

std::string counting(std::size_t length) {
  std::string bytes;
  // Gives 1, 8, 15 and so on, so neighbouring words differ and none is all zeros.
  for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(i * 7 + 1));
  return bytes;
}

TEST(FormulaFile, ScramblingKeepsTheLengthAndTheOddTail) {
  for (std::size_t length = 0; length <= 13; ++length) {
    SCOPED_TRACE(length);
    const std::string plain = counting(length);
    const std::string scrambled = formula::scrambleWords(plain, 3, SALT);
    ASSERT_EQ(scrambled.size(), length);
    // Rounds down to whole words: 13 gives 12, leaving one tail byte.
    const std::size_t whole = length / 4 * 4;
    EXPECT_EQ(scrambled.substr(whole), plain.substr(whole)) << "0 to 3 trailing bytes unchanged";
    for (std::size_t word = 0; word < whole; word += 4) {
      EXPECT_NE(scrambled.substr(word, 4), plain.substr(word, 4)) << "word at " << word;
    }
    EXPECT_EQ(formula::scrambleWords(scrambled, 3, SALT), plain);
  }
}

TEST(FormulaFile, TheKeyRunsOnAndDependsOnTheVersion) {
  const std::string zeros(64, '\0');
  const std::string keys = formula::scrambleWords(zeros, 12, SALT);
  std::set<std::string> words;
  // The 16 input words are equal, so 16 different results show that position matters.
  for (std::size_t i = 0; i < keys.size(); i += 4) words.insert(keys.substr(i, 4));
  EXPECT_EQ(words.size(), 16u) << "a new key for every word";
  EXPECT_NE(formula::scrambleWords(zeros, 13, SALT), keys);
  EXPECT_NE(formula::scrambleWords(zeros, 12, SALT + 1), keys);
}

TEST(FormulaFile, OpensWhatItPacked) {
  const std::string seed(64, 'a');
  const std::string file = formula::packModuleFile("return {}", 1.5, seed, SALT);
  const auto opened =
      formula::openModuleFile(formula::scrambleWords(file, 1.5, SALT), 1.5, formula::publicKeyOfSeed(seed));
  ASSERT_TRUE(opened.ok) << opened.error;
  EXPECT_EQ(opened.source, "return {}");
  EXPECT_EQ(formula::moduleFileName(1.5), "Formula_1.5");
}

TEST(FormulaFile, RefusesBadKeys) {
  EXPECT_THROW(formula::packModuleFile("x", 1, "not hex", SALT), std::invalid_argument);
  // These are valid hex digits, but 62 of them make 31 bytes where a seed has 32.
  EXPECT_THROW(formula::packModuleFile("x", 1, std::string(62, 'a'), SALT), std::invalid_argument);
  // Opening reports a bad key through ok and error, while packing throws.
  const auto opened = formula::openModuleFile(std::string(80, 'x'), 1, "zz");
  EXPECT_FALSE(opened.ok);
  EXPECT_NE(opened.error.find("public key"), std::string::npos);
}

}  // namespace
