#pragma once
// The ids a mail page's delete will send, in the order they were chosen. An
// id may stand more than once (a tick and then select-all each add it);
// unticking removes every copy.
#include <algorithm>
#include <cstdint>
#include <vector>

class MailSelection {
 public:
  void add(std::int32_t id) { ids_.push_back(id); }
  void removeAll(std::int32_t id) { std::erase(ids_, id); }
  void clear() { ids_.clear(); }
  bool empty() const { return ids_.empty(); }
  const std::vector<std::int32_t>& ids() const { return ids_; }

 private:
  std::vector<std::int32_t> ids_;
};
