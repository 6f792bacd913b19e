#pragma once
// The part of QXTextLoader that does not depend on the row class: the source,
// the raw text until it is parsed, the completion and the error report.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/TableSource.h"
#include "data/TableText.h"

namespace tables {

// The whole file, already in memory (an archive entry, a stored file).
struct TableBytes {
  std::string bytes;
};

class TextLoaderBase : protected RowSink {
 public:
  using Callback = std::function<void()>;
  // Receives the text of the error that ended the load (the file could not be
  // read, is not text, or names a column that the row class lacks).
  using ErrorCallback = std::function<void(const std::string&)>;

  TextLoaderBase(const TextLoaderBase&) = delete;
  TextLoaderBase& operator=(const TextLoaderBase&) = delete;

  // The URL given at construction; none for bytes.
  const std::optional<std::string>& url() const { return url_; }
  bool isParse() const { return isParse_; }
  // Whether the text has arrived and been parsed.
  bool parsed() const { return parsed_; }

 protected:
  TextLoaderBase() = default;
  TextLoaderBase(Callback onComplete, bool parseNow, ErrorCallback onError);
  ~TextLoaderBase() override;

  // Called by the typed loader's constructor once it can receive rows.
  void startBytes(TableBytes bytes);
  void startUrl(TableSource& source, std::string url);
  // Parses a text kept for the first lookup.
  void checkParse();

  virtual RowShape shape() const = 0;

 private:
  void arrive(std::string bytes);
  void parseContext();
  void fail(const std::string& message);

  std::optional<std::string> url_;
  std::optional<std::string> context_;
  bool isParse_ = true;
  bool parsed_ = false;
  Callback onComplete_;
  ErrorCallback onError_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tables
