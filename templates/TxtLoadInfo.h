#pragma once
// One entry of a load list: which registry field a table goes to, its file
// and row class, and how to make its loader.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "data/TextLoaderBase.h"

class QXTemplateDataManager;

namespace tables {

// Where a table's text comes from: bytes in memory, or a file read through a source.
struct FileOrigin {
  TableSource* source;
  std::string path;
};
using TableOrigin = std::variant<TableBytes, FileOrigin>;

struct TxtLoadInfo {
  std::string_view loader;   // name of the registry field
  std::string_view txtName;  // file name
  std::string_view txtCls;   // row class
  // Creates the table's loader and stores it in its field. With bytes the
  // loader completes before it is stored.
  void (*create)(QXTemplateDataManager& registry, TableOrigin origin, TextLoaderBase::Callback onComplete,
                 TextLoaderBase::ErrorCallback onError);
};

std::span<const TxtLoadInfo> resourceVersionList();
std::span<const TxtLoadInfo> baseList();

}  // namespace tables
