#pragma once
// A table source whose reads complete only when the test delivers them, in
// any order it likes.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TableSource.h"

namespace testsupport {

class FakeTableArchive final : public tables::TableArchive {
 public:
  std::map<std::string, std::string, std::less<>> entries;
  int count = -1;  // -1: the number of entries
  std::optional<std::string> entry(std::string_view name) const override {
    const auto it = entries.find(name);
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
  int entryCount() const override { return count >= 0 ? count : static_cast<int>(entries.size()); }
};

class FakeTableSource final : public tables::TableSource {
 public:
  // Files by path; a path that is not here fails to read.
  std::map<std::string, std::string> files;
  std::map<std::string, std::shared_ptr<FakeTableArchive>> archives;

  void readFile(const std::string& path, std::function<void(tables::FetchResult)> done) override {
    requested.push_back(path);
    pendingReads.push_back({path, std::move(done)});
  }

  void openArchive(const std::string& path, std::function<void(std::shared_ptr<const tables::TableArchive>)> ready,
                   std::function<void(std::string)> failed) override {
    requested.push_back(path);
    pendingArchives.push_back({path, std::move(ready), std::move(failed)});
  }

  // Completes the read at `index` of the pending ones.
  void deliver(std::size_t index = 0) {
    auto read = std::move(pendingReads.at(index));
    pendingReads.erase(pendingReads.begin() + static_cast<std::ptrdiff_t>(index));
    const auto it = files.find(read.path);
    if (it == files.end()) {
      read.done({false, {}, "no such file"});
    } else {
      read.done({true, it->second, {}});
    }
  }
  void deliverAll() {
    while (!pendingReads.empty()) deliver(0);
  }
  // Completes the oldest pending archive open.
  void deliverArchive() {
    auto open = std::move(pendingArchives.front());
    pendingArchives.pop_front();
    const auto it = archives.find(open.path);
    if (it == archives.end()) {
      open.failed(open.path + " cannot be read");
    } else {
      open.ready(it->second);
    }
  }

  struct PendingRead {
    std::string path;
    std::function<void(tables::FetchResult)> done;
  };
  struct PendingArchive {
    std::string path;
    std::function<void(std::shared_ptr<const tables::TableArchive>)> ready;
    std::function<void(std::string)> failed;
  };
  std::vector<PendingRead> pendingReads;
  std::deque<PendingArchive> pendingArchives;
  std::vector<std::string> requested;
};

}  // namespace testsupport
