#pragma once
// The digest tests' tables: a chained digest recorded at a tick, and a
// measured digest written the way such a table holds it.
#include <cstdint>
#include <ios>
#include <sstream>
#include <string>

namespace battletest {

struct RecordedDigest {
  int tick;
  std::uint64_t chain;  // the digest of every tick's state up to this one
};

inline std::string digestLiteral(std::uint64_t v) {
  std::ostringstream out;
  out << "0x" << std::hex << std::uppercase << v << "ULL";
  return out.str();
}

}  // namespace battletest
