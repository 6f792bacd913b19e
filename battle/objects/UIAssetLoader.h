#pragma once
// Shows the picture of a path in a placeholder: when the path names one of
// the interface picture folders ("ui_assets/item", ...), the picture class of
// that kind and id (the last path part up to its first ".") is taken from the
// class space through BitmapDataFactory; otherwise, or when the class is
// missing, the path goes to the file loader as it is.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Group.h"

namespace UIAssetLoader {
// Loads the file of a path into a placeholder (the interface's file loader).
using FileLoader = std::function<void(runtime::display::Group& placeholder, const std::string& path)>;
void setFileLoader(FileLoader loader);

// The kind id of a path, nullopt when it names no picture folder.
std::optional<std::string_view> kindOf(std::string_view path);
// The picture id of a path: ".../1001.gif?ver=3" gives "1001".
std::string pictureIdOf(std::string_view path);

void load(runtime::display::Group& placeholder, const std::string& path);
}  // namespace UIAssetLoader
