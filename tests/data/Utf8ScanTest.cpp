#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "data/Utf8Scan.h"

namespace {

using tables::firstFault;
using tables::wholeText;

// The block check must agree with the byte walk on every input.
void expectAgreement(const std::string& bytes) {
  const bool whole = wholeText(bytes);
  if (whole != !firstFault(bytes).has_value()) {
    std::string hex;
    for (const unsigned char c : bytes) hex += std::to_string(c) + " ";
    ADD_FAILURE() << "disagree on " << hex << "(block check says " << whole << ")";
  }
}

// A sequence placed in plain text where it starts a block, crosses from one
// block into the next, and ends the text (blocks are sixteen bytes).
void expectAgreementAround(const std::string& sequence) {
  for (const std::size_t at : {0, 13, 14, 15}) {
    expectAgreement(std::string(at, 'a') + sequence + std::string(20, 'b'));
    expectAgreement(std::string(at, 'a') + sequence + "\xE5\x90\x8D" + std::string(20, 'b'));
  }
  for (const std::size_t length : {16, 32}) {
    if (sequence.size() <= length) expectAgreement(std::string(length - sequence.size(), 'c') + sequence);
  }
  expectAgreement(sequence);
}

TEST(Utf8Scan, FindsEachKindOfFaultWhereItLies) {
  struct Case {
    std::string bytes;
    std::optional<tables::TextFault> fault;
  };
  const std::string pad(17, 'x');
  const Case cases[] = {
      {"", std::nullopt},
      {"id\tname\n1\t名称\n", std::nullopt},
      {pad + "\xF0\x9F\x98\x80" + pad, std::nullopt},  // a four-byte character across two blocks
      {pad + std::string(1, '\0') + pad, tables::TextFault{17, true}},
      {pad + "\xC0\xAF", tables::TextFault{17, false}},          // overlong two-byte form
      {pad + "\xE0\x80\xAF", tables::TextFault{17, false}},      // overlong three-byte form
      {pad + "\xF0\x80\x80\xAF", tables::TextFault{17, false}},  // overlong four-byte form
      {pad + "\xED\xA0\x80", tables::TextFault{17, false}},      // a surrogate
      {pad + "\xF4\x90\x80\x80", tables::TextFault{17, false}},  // past U+10FFFF
      {pad + "\xE5\x90", tables::TextFault{17, false}},          // cut at the end
      {pad + "\x80" + pad, tables::TextFault{17, false}},        // a stray continuation
      {pad + "\xE5\x90\x8D\x8D", tables::TextFault{20, false}},  // one continuation too many
  };
  for (const Case& c : cases) {
    const std::optional<tables::TextFault> fault = firstFault(c.bytes);
    ASSERT_EQ(fault.has_value(), c.fault.has_value()) << c.bytes;
    if (fault) {
      EXPECT_EQ(fault->at, c.fault->at) << c.bytes;
      EXPECT_EQ(fault->nul, c.fault->nul) << c.bytes;
    }
    EXPECT_EQ(wholeText(c.bytes), !c.fault.has_value()) << c.bytes;
  }
}

TEST(Utf8Scan, BlockCheckAgreesOnEveryPairOfBytes) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      expectAgreementAround({static_cast<char>(first), static_cast<char>(second)});
    }
  }
}

TEST(Utf8Scan, BlockCheckAgreesOnLongerSequences) {
  // One byte of every class that matters to a three- or four-byte sequence.
  constexpr std::array<unsigned char, 19> kBytes = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                                    0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (const unsigned char a : kBytes) {
    for (const unsigned char b : kBytes) {
      for (const unsigned char c : kBytes) {
        expectAgreementAround({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
        for (const unsigned char d : kBytes) {
          const std::string four = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                                    static_cast<char>(d)};
          for (const std::size_t at : {12, 13, 14, 15}) expectAgreement(std::string(at, 'a') + four + "zz");
        }
      }
    }
  }
}

}  // namespace
