/*
 * Reads the configuration file, keeps it as an XML document and answers lookups by dotted path.
 * loadConfig() fetches the bytes and passes them to parse(); until a document is parsed or set
 * directly, getConfigInfoByUrl() finds nothing. requireText() builds on that lookup and throws
 * where it reports a miss.
 */
#include "launcher/QXLoadConfig.h"

#include "data/CellValue.h"
#include "launcher/QXAppFile.h"
#include "runtime/xml.h"

std::string QXConfigElement::text() const {
  std::string out;
  // Only direct text and CDATA children are joined: an element holding 1, a child element and then
  // 3 gives "13".
  for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
  }
  return out;
}

int QXConfigElement::toInt() const { return tables::cellToInt(text()); }

void QXLoadConfig::loadConfig(runtime::Loop& loop, const std::string& path, Completion completion,
                              ErrorCallback onError) {
  reader_ = std::make_shared<QXAppFile>(loop);
  QXAppFile& reader = *reader_;
  // The reader goes at the end of the event that reported.
  const auto release = [this, &loop] { loop.deferRelease(std::move(reader_)); };
  reader.onComplete = [this, &reader, path, completion, onError, release] {
    const std::string bytes = reader.data.value_or("");
    // The bytes are copied out first because release() gives the reader away. Its deletion is
    // deferred since this callback belongs to the reader and is still running.
    release();
    try {
      parse(bytes, path);
    } catch (const std::exception& e) {
      if (onError) onError(e.what());
      return;
    }
    if (completion) completion(*this);
  };
  reader.onIOError = [path, onError, release](const std::string& reason) {
    release();
    if (onError) onError("配置文件读取失败：" + path + "（" + reason + "）");
  };
  reader.load(path);
}

void QXLoadConfig::parse(std::string_view text, std::string_view name) {
  try {
    // If parsing throws, neither assignment happens, and the earlier document and name stay.
    document_ = std::make_shared<pugi::xml_document>(runtime::xml::parse(text));
    name_ = std::string(name);
  } catch (const runtime::xml::Error& e) {
    throw QXConfigError("配置文件格式错误：" + std::string(name) + "（" + e.what() + "）");
  }
}

QXConfigElement QXLoadConfig::getConfigInfoByUrl(std::string_view path) const {
  if (!document_) return {pugi::xml_node(), false};
  pugi::xml_node node = document_->document_element();
  while (!path.empty()) {
    // For "appServer.port" the first pass steps to appServer and leaves "port"; the second reaches
    // port and empties the path, which ends the loop.
    const std::size_t dot = path.find('.');
    const std::string name(path.substr(0, dot));
    const pugi::xml_node child = node.child(name.c_str());
    if (!child) return {node, false};
    node = child;
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return {node, true};
}

std::string QXLoadConfig::requireText(std::string_view path) const {
  const QXConfigElement element = getConfigInfoByUrl(path);
  // An element that is present but has no text passes this test and gives "".
  if (!element.found()) {
    throw QXConfigError("配置文件缺少设置：" + name_ + " 中没有 " + std::string(path));
  }
  return element.text();
}
