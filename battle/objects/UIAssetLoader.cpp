/*
 * Fills a placeholder with a picture, first from the bitmaps the factory can supply by kind and
 * id, both cut from the path. An unknown kind or a missing bitmap sends the unchanged path to the
 * context's file loader instead.
 */
#include "battle/objects/UIAssetLoader.h"

#include <array>
#include <utility>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXContext.h"
#include "runtime/Log.h"

namespace {
struct LoaderSlot {
  UIAssetLoader::FileLoader fileLoader;
};

// Tested in this order; the first contained text wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kKinds{{
    {"ui_assets/item", "itemImages"},
    {"ui_assets/monster", "monsterImages"},
    {"ui_assets/warriors", "warriorsImages"},
    {"ui_assets/handbook", "handbookImages"},
    {"ui_assets/equipment", "equipment"},
    {"ui_assets/decoration", "decorationImages"},
    {"ui_assets/princess", "princessImages"},
    {"ui_assets/talent", "talentImages"},
    {"ui_assets/default", "defaultImages"},
    {"ui_assets/achievement", "achievementImages"},
}};

void loadFile(runtime::display::Group& placeholder, const std::string& path) {
  const auto& loader = QXContext::current().slot<LoaderSlot>().fileLoader;
  if (loader) {
    loader(placeholder, path);
  } else {
    // Without a loader the placeholder stays untouched and the caller gets no error, only this log
    // line.
    runtime::trace(runtime::LogLevel::Warn, "[UIAssetLoader.load]no file loader for " + path);
  }
}
}  // namespace

void UIAssetLoader::setFileLoader(FileLoader loader) {
  QXContext::current().slot<LoaderSlot>().fileLoader = std::move(loader);
}

std::optional<std::string_view> UIAssetLoader::kindOf(std::string_view path) {
  // The folder text may stand anywhere in the path, not just at its start.
  for (const auto& [folder, kind] : kKinds)
    if (path.find(folder) != std::string_view::npos) return kind;
  return std::nullopt;
}

std::string UIAssetLoader::pictureIdOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Cuts at the first dot: "ui_assets/item/12.png" gives "12", "a.b.png" gives "a", and a name
  // without a dot stays whole.
  return std::string(last.substr(0, last.find('.')));
}

void UIAssetLoader::load(runtime::display::Group& placeholder, const std::string& path) {
  const auto kind = path.empty() ? std::nullopt : kindOf(path);
  if (!kind) {
    loadFile(placeholder, path);
    return;
  }
  auto picture = BitmapDataFactory::getBitmapDataByType(*kind, pictureIdOf(path));
  if (!picture) {
    loadFile(placeholder, path);
    return;
  }
  // The height must be read before the next line moves the picture away.
  placeholder.setHeight(picture->height());
  BmdLoader::load(placeholder, std::move(picture));
}
