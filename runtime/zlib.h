#pragma once
// zlib streams (RFC 1950): what the server, the chat and the update packs use.
// Inflating is bounded, because the bytes come from outside.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime::zlib {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What follows the end of the stream: an error, or bytes that are not read.
enum class Trailing { Reject, Ignore };

// The bytes of one complete zlib stream at the start of the input. Error when
// the data is damaged (bad header, preset dictionary, bad block, wrong
// Adler-32), when the input ends before the stream does, when bytes follow
// the end of the stream and `trailing` rejects them, and when the output would
// grow past maxOutput bytes (at most maxOutput + 1 bytes are ever held).
std::string inflate(std::string_view bytes, std::size_t maxOutput, Trailing trailing = Trailing::Reject);

// One zlib stream holding bytes; level 0 (stored) to 9, or -1 for zlib's
// default. Error for any other level.
std::string deflate(std::string_view bytes, int level = -1);

}  // namespace runtime::zlib
