/*
 * Reads table files and opens packed archives by one of two routes: the application files where
 * they are available, otherwise the fetch given at construction. With neither, the failure is
 * posted to the loop, so the caller hears of it only after its own call has returned.
 */
#include "launcher/AppFileTableSource.h"

#include "launcher/QXAppFile.h"

AppFileTableSource::AppFileTableSource(runtime::Loop& loop, ZipDecompressionFile::UrlFetch fetch)
    : loop_(loop), fetch_(std::move(fetch)) {}

AppFileTableSource::~AppFileTableSource() = default;

void AppFileTableSource::readFile(const std::string& path, std::function<void(tables::FetchResult)> done) {
  if (!QXAppFile::available()) {
    if (fetch_) {
      fetch_(path, std::move(done), {});
    } else {
      loop_.post([done = std::move(done)] { done({false, {}, "no file access"}); });
    }
    return;
  }
  auto reader = std::make_shared<QXAppFile>(loop_);
  // The callback takes a raw pointer because a shared one, stored in the reader itself, would keep
  // the reader alive for good.
  reader->onComplete = [raw = reader.get(), done] { done({true, raw->data.value_or(""), {}}); };
  reader->onIOError = [done](const std::string& reason) { done({false, {}, reason}); };
  reader->load(path);
  // Posted after the read, so the reader lives until it has reported.
  loop_.post([reader] {});
}

void AppFileTableSource::openArchive(const std::string& path,
                                     std::function<void(std::shared_ptr<const tables::TableArchive>)> ready,
                                     std::function<void(std::string)> failed) {
  // The archive object is kept by its callbacks until it reports, then by the registry's view.
  auto holder = std::make_shared<std::shared_ptr<ZipDecompressionFile>>();
  // Moving the archive out of the holder ends the callbacks' hold on it and leaves the view as its
  // owner.
  auto onReady = [holder, ready] {
    auto file = std::move(*holder);
    ready(std::make_shared<ZipTableArchive>(std::move(file)));
  };
  auto onError = [holder, failed, path](const std::string& reason) {
    holder->reset();
    failed(path + ": " + reason);
  };
  if (QXAppFile::available()) {
    std::string bytes = QXAppFile::readFile(path);
    // An empty file and a failed read look the same here, so both are reported as unreadable.
    if (bytes.empty()) {
      loop_.post([failed, path] { failed(path + ": cannot be read"); });
      return;
    }
    *holder = ZipDecompressionFile::loadBytes(loop_, std::move(bytes), onReady, {}, onError);
  } else if (fetch_) {
    *holder = ZipDecompressionFile::load(loop_, fetch_, path, onReady, {}, onError);
  } else {
    loop_.post([failed, path] { failed(path + ": no file access"); });
  }
}
