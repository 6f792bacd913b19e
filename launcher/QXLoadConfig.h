#pragma once
// The configuration "config/config.xml", read once at start-up; every part
// of the program reads its settings from it by dotted paths ("appServer.port").
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/Loop.h"

class QXAppFile;

// The element a dotted path reached.
class QXConfigElement {
 public:
  QXConfigElement(pugi::xml_node node, bool complete) : node_(node), complete_(complete) {}
  pugi::xml_node node() const { return node_; }
  // Whether every step of the path was found (else this is the nearest ancestor).
  bool found() const { return complete_; }
  // The element's own text ("" when it has none).
  std::string text() const;
  // The text cut to an integer; an empty or non-numeric text gives 0.
  int toInt() const;

 private:
  pugi::xml_node node_;
  bool complete_;
};

// A setting the program cannot go on without is missing; the text names the
// file and the path.
class QXConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class QXLoadConfig {
 public:
  static constexpr const char* CONFIG_FILE = "config/config.xml";

  using Completion = std::function<void(QXLoadConfig&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  // Reads the file through the application files (storage first) and parses
  // it; the completion runs once, as a later event. A file that cannot be read
  // or is not well-formed goes to onError with its name instead.
  void loadConfig(runtime::Loop& loop, const std::string& path, Completion completion, ErrorCallback onError = {});
  // Parses a configuration text (QXConfigError naming `name` when it is not XML).
  void parse(std::string_view text, std::string_view name = CONFIG_FILE);

  // The element at a "."-separated path of child names below the root; a
  // name that finds no child ends the walk at the element reached so far.
  QXConfigElement getConfigInfoByUrl(std::string_view path) const;
  // The text at a path that must be present, else QXConfigError.
  std::string requireText(std::string_view path) const;

  std::shared_ptr<pugi::xml_document> getXmlDoc() const { return document_; }
  void setXmlDoc(std::shared_ptr<pugi::xml_document> document) { document_ = std::move(document); }

 private:
  std::shared_ptr<pugi::xml_document> document_;
  std::string name_ = CONFIG_FILE;
  std::shared_ptr<QXAppFile> reader_;
};
