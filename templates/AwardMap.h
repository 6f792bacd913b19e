#pragma once
// The items of an award string ("11:1,12:3"): item id to count, in the order
// the ids first appear. Parsing, lookups and updates cost the same for any
// number of pairs (a cell may hold very many).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class AwardMap {
 public:
  struct Pair {
    std::int32_t id = 0;
    std::int32_t count = 0;
  };

  // Pairs split at ",", id and count at ":", each side cut to an integer; a
  // pair without ":" counts 0 and an empty piece is the pair 0:0. No text,
  // "0" and texts under 3 characters hold no pairs. A repeated id keeps the
  // count of its last pair.
  static AwardMap parse(const std::optional<std::string>& text);

  std::optional<std::int32_t> count(std::int32_t id) const;
  std::size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }
  const std::vector<Pair>& pairs() const { return pairs_; }

  void set(std::int32_t id, std::int32_t count);

 private:
  std::vector<Pair> pairs_;
  std::unordered_map<std::int32_t, std::size_t> indexOf_;  // id to its place in pairs_
};
