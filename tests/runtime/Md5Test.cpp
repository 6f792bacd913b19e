/*
 * Checks that runtime::md5Hex gives the known lowercase hex digest for ASCII texts of several
 * lengths, and that it hashes raw bytes.
 */
#include "runtime/md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5Hex, Rfc1321Vectors) {
  // MD5 works in 64-byte blocks and appends at least 9 bytes, so the 62- and 80-byte texts need a
  // second block.
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, hex] : cases) EXPECT_EQ(runtime::md5Hex(text), hex) << text;
}

// The length 3 is passed because std::string built from the bare literal would stop at the NUL.
TEST(Md5Hex, HashesBytesNotCText) {
  // An embedded NUL must not end the input; UTF-8 goes in as its bytes.
  EXPECT_EQ(runtime::md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
  EXPECT_EQ(runtime::md5Hex("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

}  // namespace
