#pragma once
// The tables' source on this platform: table files through the application
// files, packed archives through the archive reader.
#include <memory>
#include <string>

#include "data/TableSource.h"
#include "launcher/ZipDecompressionFile.h"
#include "runtime/Loop.h"

class AppFileTableSource final : public tables::TableSource {
 public:
  // `fetch` serves addresses when there is no file access (may be empty).
  AppFileTableSource(runtime::Loop& loop, ZipDecompressionFile::UrlFetch fetch = {});
  ~AppFileTableSource() override;

  void readFile(const std::string& path, std::function<void(tables::FetchResult)> done) override;
  void openArchive(const std::string& path, std::function<void(std::shared_ptr<const tables::TableArchive>)> ready,
                   std::function<void(std::string)> failed) override;

 private:
  runtime::Loop& loop_;
  ZipDecompressionFile::UrlFetch fetch_;
};
