#pragma once
// Interface pictures packed as picture classes in the preloaded movies: each
// class of the program's class space (QXSession::commonLoaderContext) is made
// once and kept in BitmapDataHolder. Class names read kind id + "_" + id ("itemImages_1001").
// A class that is missing or not a picture gives null, without an error.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Pixmap.h"

namespace BitmapDataFactory {
runtime::display::PixmapHandle getBitmapData(const std::string& className);
runtime::display::PixmapHandle getBitmapDataByType(std::string_view kindId, std::string_view id);
void disposeBmpData(std::string_view className);
void disposeBmdList(const std::vector<std::string>& classNames);
}  // namespace BitmapDataFactory
