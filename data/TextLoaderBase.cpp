/*
 * Takes a table's bytes from memory or a TableSource, then parses them on arrival or keeps them
 * until checkParse. Both routes meet in arrive, and parseContext feeds the rows to this object as
 * the sink. Completion follows a successful parse, or mere arrival when parsing is deferred.
 */
#include "data/TextLoaderBase.h"

#include <exception>
#include <utility>

#include "core/LOGGER.h"

namespace tables {

TextLoaderBase::TextLoaderBase(Callback onComplete, bool parseNow, ErrorCallback onError)
    : isParse_(parseNow), onComplete_(std::move(onComplete)), onError_(std::move(onError)) {}

TextLoaderBase::~TextLoaderBase() = default;

void TextLoaderBase::startBytes(TableBytes bytes) { arrive(std::move(bytes.bytes)); }

void TextLoaderBase::startUrl(TableSource& source, std::string url) {
  url_ = url;
  std::weak_ptr<bool> alive = alive_;
  // The weak pointer expires with the loader, so a late read never touches a destroyed `this`.
  source.readFile(url, [this, alive](FetchResult result) {
    if (alive.expired()) return;
    if (!result.ok) {
      LOGGER_ERROR("[PzTextLoader.onLoadError] io error, file", *url_, "may not found!");
      fail("[PzTextLoader.onLoadError] io error, file" + *url_ + "may not found!" +
           (result.error.empty() ? "" : " (" + result.error + ")"));
      return;
    }
    arrive(std::move(result.bytes));
  });
}

void TextLoaderBase::arrive(std::string bytes) {
  context_ = std::move(bytes);
  if (isParse_) {
    parseContext();
    if (!parsed_) return;  // the error has been reported
  }
  if (onComplete_) onComplete_();
}

void TextLoaderBase::checkParse() {
  // A failed parse has already emptied context_, so later lookups do not retry it.
  if (!parsed_ && context_) parseContext();
}

void TextLoaderBase::parseContext() {
  // For bytes without a URL, messages read like "[QXTextLoader] null holds a NUL byte at 12".
  const std::string source = url_.value_or("null");
  // The raw text goes once it is parsed, whatever the outcome.
  const std::string raw = std::move(*context_);
  context_.reset();
  try {
    std::string_view text;
    try {
      text = tableText(raw);
    } catch (const TableTextError& e) {
      throw TableTextError("[QXTextLoader] " + source + " " + e.what());
    }
    parseTable(text, shape(), *this, source);
    parsed_ = true;
  } catch (const std::exception& e) {
    // Without an error callback the exception reaches whoever triggered the parse.
    if (!onError_) throw;
    fail(e.what());
  }
}

void TextLoaderBase::fail(const std::string& message) {
  if (onError_) onError_(message);
}

}  // namespace tables
