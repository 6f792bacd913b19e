#pragma once
// Interface pictures by class name, kept until removed (no size limit). One
// holder per game context.
#include <map>
#include <string>
#include <string_view>

#include "runtime/display/Pixmap.h"

namespace BitmapDataHolder {
// Stores, replacing an earlier entry.
void addBitmapData(const std::string& className, runtime::display::PixmapHandle picture);
// The stored picture, or null.
runtime::display::PixmapHandle getBitmapData(std::string_view className);
// Releases the picture's memory and forgets it; a name not stored is ignored.
void removeBitmapData(std::string_view className);
}  // namespace BitmapDataHolder
