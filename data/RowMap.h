#pragma once
// The rows of one table by key text, kept in file order. A later row with
// the same key replaces the earlier one and takes its own place in the order.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tables {

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <class Row>
class RowMap {
 public:
  std::shared_ptr<Row> find(std::string_view key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : order_[it->second];
  }

  void put(std::shared_ptr<Row> row) {
    const auto [it, added] = index_.try_emplace(row->key, order_.size());
    if (!added) {
      order_[it->second] = nullptr;
      it->second = order_.size();
    }
    order_.push_back(std::move(row));
  }

  std::size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }

  // Every row once, in file order.
  template <class Fn>
  void forEach(Fn&& fn) const {
    for (const auto& row : order_) {
      if (row) fn(row);
    }
  }

  std::vector<std::shared_ptr<Row>> values() const {
    std::vector<std::shared_ptr<Row>> rows;
    rows.reserve(index_.size());
    forEach([&](const std::shared_ptr<Row>& row) { rows.push_back(row); });
    return rows;
  }

 private:
  std::vector<std::shared_ptr<Row>> order_;  // null where a duplicate replaced a row
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace tables
