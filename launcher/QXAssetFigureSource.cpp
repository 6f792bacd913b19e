/*
 * Loads movies and cuts playable figures from them. load() hands its caller an opaque handle
 * holding the class space the movie went into, or null after a failure. The two figure methods
 * take that handle back, instantiate a class from the space as a clip, pass it through the shared
 * BitmapClipManager and wrap the result in an animation. A null handle, an absent manager or a
 * class that yields no clip ends in a null figure, so callers must test the result.
 */
#include "launcher/QXAssetFigureSource.h"

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BaseAnimationFigure.h"
#include "battle/objects/BitmapClipManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"
#include "templates/QXTemplateDataManager.h"

namespace {

// What a finished load hands back: the class space the movie went into.
struct LoadedMovie {
  runtime::assets::ClassSpace* space = nullptr;
};

runtime::assets::ClassSpace* spaceOf(const QXFigureSource::Movie& movie) {
  // The cast is unchecked, so the handle must be one that load() below made.
  auto* loaded = static_cast<LoadedMovie*>(movie.get());
  return loaded != nullptr ? loaded->space : nullptr;
}

std::shared_ptr<runtime::display::Clip> clipOf(runtime::assets::ClassSpace& space, const std::string& className) {
  // An object that is not a Clip also comes out null here, so the callers log it as "no class"
  // too.
  return std::dynamic_pointer_cast<runtime::display::Clip>(space.instantiate(className));
}

std::shared_ptr<QXFigureAnimation> figureOf(std::shared_ptr<BitmapClip> clip) {
  if (!clip) return nullptr;
  return std::make_shared<BaseAnimationFigure>(std::make_shared<BaseAnimation>(std::move(clip)));
}

}  // namespace

std::optional<std::string> QXAssetFigureSource::warriorUrl(int towerId) {
  QXTemplateDataManager* tables = QXTemplateDataManager::instance();
  // The manager and both loaders are tested before a row is looked up, so asking without the
  // tables gives no address.
  if (tables == nullptr || !tables->towerSourceLoader || !tables->directoryVersionLoader) return std::nullopt;
  auto row = tables->towerSourceLoader->getValue(towerId);
  auto directory = tables->directoryVersionLoader->getValue(QXGlobaldef::TOWERS_ASSETS_ID);
  if (!row || !directory) return std::nullopt;
  return row->getSourceUrl(directory.get(), QXSession::cacheVersion());
}

void QXAssetFigureSource::load(const std::string& url, std::function<void(Movie)> done) {
  // Success and failure are two separate callbacks that need the same `done`, so it is moved once
  // into shared storage that both lambdas hold.
  auto shared = std::make_shared<std::function<void(Movie)>>(std::move(done));
  QXAssetClassLoader::load(
      url,
      [shared](std::shared_ptr<runtime::display::Node>, QXAssetClassLoader::LoaderContext space, const std::any*) {
        auto movie = std::make_shared<LoadedMovie>();
        // Only a plain pointer is kept: holding the movie handle does not keep the class space
        // alive.
        movie->space = space;
        (*shared)(movie);
      },
      {}, {}, nullptr, [shared] { (*shared)(nullptr); });
}

std::shared_ptr<QXFigureAnimation> QXAssetFigureSource::warriorFigure(const Movie& movie, int towerId,
                                                                      const std::string& playType) {
  runtime::assets::ClassSpace* space = spaceOf(movie);
  BitmapClipManager* cache = BitmapClipManager::instance();
  if (space == nullptr || cache == nullptr) return nullptr;
  // Tower 12, for example, is looked up as "tower_12".
  const std::string className = "tower_" + std::to_string(towerId);
  auto instance = clipOf(*space, className);
  if (!instance) {
    runtime::trace(runtime::LogLevel::Warn, "[QXAssetFigureSource.warriorFigure]no class " + className);
    return nullptr;
  }
  auto bucket = cache->createManyByClip(className, instance, space);
  auto it = bucket->find(playType);
  if (it == bucket->end()) {
    runtime::trace(runtime::LogLevel::Warn, "[QXAssetFigureSource.warriorFigure]" + className + " has no " + playType);
    return nullptr;
  }
  return figureOf(it->second);
}

std::shared_ptr<QXFigureAnimation> QXAssetFigureSource::classFigure(const Movie& movie, const std::string& className) {
  runtime::assets::ClassSpace* space = spaceOf(movie);
  BitmapClipManager* cache = BitmapClipManager::instance();
  if (space == nullptr || cache == nullptr) return nullptr;
  auto instance = clipOf(*space, className);
  if (!instance) {
    runtime::trace(runtime::LogLevel::Warn, "[QXAssetFigureSource.classFigure]no class " + className);
    return nullptr;
  }
  // The whole clip becomes one animation, with no play type to pick; a null clip from the cache
  // passes through figureOf as a null figure.
  return figureOf(cache->createByClip(className, instance));
}
