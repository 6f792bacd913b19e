#pragma once
// A file of the source tree (QX_SOURCE_DIR, set by CTest), whole; a missing
// file fails the test and reads as empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string sourceFile(const std::string& relative) {
  const char* root = std::getenv("QX_SOURCE_DIR");
  EXPECT_NE(root, nullptr);
  std::ifstream in(std::string(root != nullptr ? root : ".") + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace testsupport
