/*
 * Checks the hex digests of QXMD5 against known values, then pins how text becomes bytes: UTF-8 is
 * decoded and one byte is hashed for each UTF-16 unit.
 */
#include "security/QXMD5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QXMD5, Rfc1321TestSuite) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(QXMD5::getInstance().getMD5(text), digest) << text;
}

TEST(QXMD5, EachCharacterCountsAsItsLowByte) {
  const auto& md5 = QXMD5::getInstance();
  EXPECT_EQ(md5.getMD5("\xC3\xA9"), md5.getMD5("\xE9"));          // U+00E9
  EXPECT_EQ(md5.getMD5("\xE4\xB8\xAD"), md5.getMD5("-"));         // U+4E2D: low byte 0x2D
  // Above U+FFFF both halves of the surrogate pair count: 0xD83D gives 0x3D, which is '=', and
  // 0xDE00 gives 0x00. The explicit length 2 keeps that zero byte in the string.
  EXPECT_EQ(md5.getMD5("\xF0\x9F\x98\x80"), md5.getMD5(std::string("=\0", 2)));  // U+1F600: D83D DE00
  EXPECT_NE(md5.getMD5("\xC3\xA9"), md5.getMD5("\xC3"));
}

}  // namespace
