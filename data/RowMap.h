#pragma once
// The rows of one table by key text, kept in file order. A later row with
// the same key replaces the earlier one and takes its own place in the order.
//
// The index is an open-addressing table of positions in the order, keyed by
// the rows' own key texts: a stored row costs no node and no copy of its key.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tables {

template <class Row>
class RowMap {
 public:
  std::shared_ptr<Row> find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t hash = hashOf(key);
    for (std::size_t i = hash & mask(); slots_[i].position != kEmpty; i = (i + 1) & mask()) {
      const Slot& slot = slots_[i];
      if (slot.hash == hash && order_[slot.position]->key == key) return order_[slot.position];
    }
    return nullptr;
  }

  void put(std::shared_ptr<Row> row) {
    if ((count_ + 1) * 4 > slots_.size() * 3) grow();
    const std::size_t hash = hashOf(row->key);
    const auto position = static_cast<std::uint32_t>(order_.size());
    std::size_t i = hash & mask();
    for (; slots_[i].position != kEmpty; i = (i + 1) & mask()) {
      Slot& slot = slots_[i];
      if (slot.hash == hash && order_[slot.position]->key == row->key) {
        order_[slot.position] = nullptr;
        slot.position = position;
        order_.push_back(std::move(row));
        return;
      }
    }
    slots_[i] = Slot{hash, position};
    ++count_;
    order_.push_back(std::move(row));
  }

  // Room for this many rows without growing the index.
  void reserve(std::size_t rows) {
    order_.reserve(rows);
    std::size_t wanted = 16;
    while (wanted * 3 < rows * 4) wanted *= 2;
    if (wanted > slots_.size()) rehash(wanted);
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Every row once, in file order.
  template <class Fn>
  void forEach(Fn&& fn) const {
    for (const auto& row : order_) {
      if (row) fn(row);
    }
  }

  std::vector<std::shared_ptr<Row>> values() const {
    std::vector<std::shared_ptr<Row>> rows;
    rows.reserve(count_);
    forEach([&](const std::shared_ptr<Row>& row) { rows.push_back(row); });
    return rows;
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFU;

  struct Slot {
    std::size_t hash = 0;
    std::uint32_t position = kEmpty;  // in order_
  };

  static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
  std::size_t mask() const { return slots_.size() - 1; }

  void grow() { rehash(slots_.empty() ? 16 : slots_.size() * 2); }

  void rehash(std::size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.position == kEmpty) continue;
      std::size_t i = slot.hash & mask();
      while (slots_[i].position != kEmpty) i = (i + 1) & mask();
      slots_[i] = slot;
    }
  }

  std::vector<std::shared_ptr<Row>> order_;  // null where a duplicate replaced a row
  std::vector<Slot> slots_;                  // a power of two, at most three quarters full
  std::size_t count_ = 0;
};

}  // namespace tables
