#pragma once
// AMF3, the server's encoding of replies, requests and stored values.
//
// Decoding takes outside bytes and is bounded: at most 64 nested arrays and
// objects in the decoded tree (what a reference brings in counts at the
// reference's place), counts and lengths no larger than the bytes that
// remain, validated reference indexes, and a cap on the text copied for
// repeated field names. Any fault gives DecodeError; nothing is read outside
// the input.
//
// References: a reference to an object, array, date, byte array or XML that
// was already decoded gives a copy of that Value (copies share their contents,
// so this is cheap); its target must be of the type its marker says. A
// reference back to an enclosing object still being decoded (a cycle) cannot
// be a tree and reads as null; an array that refers to itself is an error.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/amf/Value.h"

namespace runtime::amf {

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Most nested arrays and objects a decoded value may have.
inline constexpr int kMaxDepth = 64;

// One value in AMF3. Objects are written as anonymous (or named) dynamic
// objects with their fields in insertion order; integers in the 29-bit range
// as integers, other numbers as doubles; repeated strings and shared
// containers as references. A field named "" cannot be a dynamic member in
// AMF3 and is left out.
std::string encode(const Value& value);

// Exactly one value filling the whole input (trailing bytes are an error).
Value decode(std::string_view bytes);

struct Decoded {
  Value value;
  std::size_t consumed = 0;  // bytes read from the start offset
};

// One value starting at offset; the rest of the input is left alone. Each
// call has its own reference tables.
Decoded decodePrefix(std::string_view bytes, std::size_t offset = 0);

}  // namespace runtime::amf
