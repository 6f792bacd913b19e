#include "security/QXNetSecurity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "security/QXMD5.h"

namespace {

std::vector<std::uint32_t> wordsOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
    out.push_back((std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                  (std::uint32_t{bytes[i + 2]} << 8) | bytes[i + 3]);
  return out;
}

TEST(QXNetSecurity, DigestTexts) {
  QXNetSecurity security(0.5);
  const std::string key = security.settings().SECRET_KEY;
  struct Case {
    std::int16_t id;
    double r;
    std::string text;
  };
  const Case cases[] = {
      {20001, 0.34567, "6913.745669999999" + key + "20001.34567"},  // the product is inexact
      {20068, 0.5, "10034" + key + "20068.5"},
      {20001, 0, "0" + key + "20001"},
      {-6, 0.25, "-1.5" + key + "-5.75"},
  };
  for (const auto& c : cases) EXPECT_EQ(security.digestText(c.id, c.r), c.text);
  const auto digest = QXMD5::getInstance().getMD5(security.digestText(20068, 0.5));
  EXPECT_EQ(digest.size(), 32u);
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(QXNetSecurity, MaskTurnsAndShiftsWithoutRotating) {
  QXProtectionSettings settings;
  settings.OBSTRUCT_BIT = static_cast<std::int32_t>(0x80000001u);
  settings.MOVE_BIT_NUM = 4;
  settings.MAX_MOVE_BIT_NUM = 2;
  QXNetSecurity security(0, settings);
  // Zero words show the masks themselves.
  const auto masks = wordsOf(security.mask(std::vector<std::uint8_t>(8 * 4, 0)));
  const std::vector<std::uint32_t> expected = {
      0x80000001, 0xF8000000, 0xFF800000,  // toward the low bits, sign copied in
      0xFF800000, 0xF8000000, 0x80000000,  // turned: words N and N + 1 share a mask
      0x80000000, 0xF8000000,              // turned again: words 2N + 1 and 2N + 2 share one
  };
  EXPECT_EQ(masks, expected);
}

TEST(QXNetSecurity, MaskLeavesTheShortTail) {
  QXNetSecurity security(0);
  const auto m = static_cast<std::uint32_t>(security.settings().OBSTRUCT_BIT);
  for (std::size_t length : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 11u}) {
    std::vector<std::uint8_t> in(length);
    for (std::size_t i = 0; i < length; ++i) in[i] = static_cast<std::uint8_t>(0x11 * (i + 1));
    const auto out = security.mask(in);
    ASSERT_EQ(out.size(), length);
    const std::size_t masked = length / 4 * 4;
    for (std::size_t i = masked; i < length; ++i) EXPECT_EQ(out[i], in[i]) << "tail byte " << i;
    if (length >= 4) {
      EXPECT_EQ(wordsOf(out)[0] ^ wordsOf(in)[0], m);
    }
    EXPECT_EQ(security.mask(out), in) << "masking twice restores, length " << length;
  }
}

TEST(QXNetSecurity, DefaultSettingsFollowTheirSchedule) {
  QXNetSecurity security(0);
  const auto& s = security.settings();
  EXPECT_EQ(s.SECRET_KEY.size(), 14u);
  const auto n = static_cast<std::size_t>(s.MAX_MOVE_BIT_NUM);
  const auto masks = wordsOf(security.mask(std::vector<std::uint8_t>(4 * (2 * n + 3), 0)));
  EXPECT_EQ(masks[n], masks[n + 1]);
  EXPECT_EQ(masks[2 * n + 1], masks[2 * n + 2]);
  EXPECT_EQ(masks[1], static_cast<std::uint32_t>(s.OBSTRUCT_BIT >> s.MOVE_BIT_NUM));
}

// A payload that cannot be protected is never sent, so it must not take the
// draw of the packet after it (the server draws once for each packet it gets).
TEST(QXNetSecurity, APayloadRefusedTakesNoDraw) {
  const std::vector<std::uint8_t> good = {0x4E, 0x21};  // 20001, no body
  QXNetSecurity expected(7);
  const auto first = expected.encoding(good);
  const std::vector<std::vector<std::uint8_t>> refused = {
      {},                  // no protocol id
      {0x4E},              // half of one
      {0x4E, 0x21, 0x01},  // the body is null
      {0x4E, 0x21, 0x04, 0x05},  // the body is a number
  };
  for (const auto& payload : refused) {
    QXNetSecurity security(7);
    EXPECT_THROW(security.encoding(payload), std::runtime_error) << payload.size() << " bytes";
    EXPECT_EQ(security.encoding(good), first) << "a refused payload of " << payload.size() << " bytes took a draw";
  }
}

TEST(QXNetSecurity, RefusesUndefinedShifts) {
  QXProtectionSettings settings;
  settings.MOVE_BIT_NUM = 32;
  EXPECT_THROW(QXNetSecurity(0, settings), std::invalid_argument);
}

}  // namespace
