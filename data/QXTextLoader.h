#pragma once
// One static table: its text turned into one row object per data line, kept
// under the text of the line's first cell. Rows are shared by every caller.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/QXBaseTemplate.h"
#include "data/RowMap.h"
#include "data/TextLoaderBase.h"
#include "runtime/AskedNames.h"

namespace tables {

template <class Row>
constexpr bool openRow() {
  if constexpr (requires { Row::openColumns; }) {
    return Row::openColumns;
  } else {
    return false;
  }
}

}  // namespace tables

template <class Row>
  requires std::derived_from<Row, QXBaseTemplate>
class QXTextLoader final : public tables::TextLoaderBase {
 public:
  using Map = tables::RowMap<Row>;

  // No source: holds no rows and never completes.
  QXTextLoader() = default;

  // The whole file in memory: parsed (when parseNow; else at the first
  // lookup) and onComplete called before the constructor returns.
  QXTextLoader(tables::TableBytes bytes, Callback onComplete, bool parseNow = true, ErrorCallback onError = {})
      : TextLoaderBase(std::move(onComplete), parseNow, std::move(onError)) {
    startBytes(std::move(bytes));
  }

  // A file read through `source`; parsed and completed when it arrives.
  QXTextLoader(tables::TableSource& source, std::string url, Callback onComplete, bool parseNow = true,
               ErrorCallback onError = {})
      : TextLoaderBase(std::move(onComplete), parseNow, std::move(onError)) {
    startUrl(source, std::move(url));
  }

  // The row stored under the key text, or null.
  std::shared_ptr<Row> getValue(std::string_view key) {
    if constexpr (requires { Row::kAskedKind; }) runtime::asked::note(Row::kAskedKind, key);
    checkParse();
    return result_.find(key);
  }
  // An integer finds the row whose key text is its decimal form (7 finds "7", not "07").
  std::shared_ptr<Row> getValue(int key) { return getValue(std::string_view(std::to_string(key))); }
  std::shared_ptr<Row> getValue(const char* key) { return getValue(std::string_view(key)); }
  std::shared_ptr<Row> getValue(const std::string& key) { return getValue(std::string_view(key)); }

  // A new list of every row, in file order.
  std::vector<std::shared_ptr<Row>> getValues() {
    checkParse();
    return result_.values();
  }

  // The loader's own map, not a copy.
  const Map& getValueMap() {
    checkParse();
    return result_;
  }

 private:
  tables::RowShape shape() const override {
    static constexpr auto kColumns = Row::columns();
    return tables::RowShape{kColumns, tables::openRow<Row>()};
  }

  // Rows are made in blocks that grow up to kMaxBlock rows (about 64 KiB, so
  // that blocks stay in the heap rather than in pages of their own); each row
  // shares its block's lifetime.
  QXBaseTemplate& newRow(std::string_view key) override {
    if (blockUsed_ == blockSize_) {
      blockSize_ = blockSize_ == 0 ? 8 : std::min(blockSize_ * 2, kMaxBlock);
      block_ = std::make_shared<Row[]>(blockSize_);
      blockUsed_ = 0;
    }
    pending_ = std::shared_ptr<Row>(block_, &block_[blockUsed_++]);
    pending_->key = key;
    return *pending_;
  }

  void storeRow() override { result_.put(std::move(pending_)); }

  static constexpr std::size_t kMaxBlock = std::max<std::size_t>(8, (std::size_t{64} << 10) / sizeof(Row));

  Map result_;
  std::shared_ptr<Row> pending_;
  std::shared_ptr<Row[]> block_;
  std::size_t blockSize_ = 0;
  std::size_t blockUsed_ = 0;
};
