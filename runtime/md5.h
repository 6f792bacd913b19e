#pragma once
#include <string>
#include <string_view>

namespace runtime {

// MD5 digest of the bytes as 32 lowercase hex digits.
std::string md5Hex(std::string_view bytes);

}  // namespace runtime
