#pragma once
// Readable names for the cases of a parameterised test.
//
// Left alone, gtest numbers the cases of INSTANTIATE_TEST_SUITE_P ("/0", "/1") and CTest shows the raw
// bytes of a case it cannot print, which change from build to build. Pass `testsupport::CaseName()` as
// the fourth argument and each case is named by what it prints as (its PrintTo, or the value itself):
// ASCII letters and digits are kept, every other run of characters becomes one '_', so the result is
// always a valid test name ("fetch failure" gives "fetch_failure"). A case that prints as nothing is
// named by its position ("case_3"). gtest stops the program at start when two cases of one suite get the
// same name, so a table whose descriptions repeat must tell its cases apart in PrintTo.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string testName(std::string_view text, std::size_t index) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!kept) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += c;
  }
  return name.empty() ? "case_" + std::to_string(index) : name;
}

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return testName(::testing::PrintToString(info.param), info.index);
  }
};

}  // namespace testsupport
