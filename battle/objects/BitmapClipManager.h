#pragma once
// The process-wide cache of rasterised clips: one clip object per class name
// (the default bucket) or per direct child of an asset (a bucket per asset
// name), so every player of the same art shares the same frames. Made once at
// start-up; emptied wholesale when the battle or the main scene closes.
//
// Classes come from a class space: the one given, else the battle's (set by
// the battle module while it is open); with neither, the call fails a LOGGER
// assertion. A class the space lacks throws std::runtime_error and stores
// nothing (an asset bucket that failed is not kept either). A strip picture
// class "strip_" + clip id next to a clip makes it a strip clip.
//
// Rasterising: off by default, so a headless run never draws. A program with
// a renderer switches it on; then prerender and incremental caching draw
// pictures ahead, and the renderer draws the rest on first show.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "battle/objects/BitmapClip.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Clip.h"

class BitmapClipManager {
 public:
  using Bucket = std::map<std::string, std::shared_ptr<BitmapClip>, std::less<>>;
  using BucketHandle = std::shared_ptr<Bucket>;
  using LoaderContext = runtime::assets::ClassSpace*;

  static constexpr std::string_view DEFAULT_BUCKET = "defaultBitmapMovieName201";
  static constexpr std::string_view STRIP_CLASS_PREFIX = "strip_";

  // The cache of the current context; null until init().
  static BitmapClipManager* instance();
  // Makes it once; a later call keeps the existing one.
  static void init();

  // Whether pictures are drawn ahead of a renderer (false without a cache).
  static bool rasterising();
  void setRasterising(bool on) { rasterising_ = on; }

  // A null context means the battle's (QXSession::fightLoaderContext).
  std::shared_ptr<BitmapClip> createByDefinition(const std::string& className, LoaderContext context = nullptr,
                                                 bool prerender = false);
  BucketHandle createManyByDefinition(const std::string& assetName, LoaderContext context = nullptr,
                                      bool prerender = false);
  // A bucket of the children of the caller's clip: with a context every child
  // clip is a strip clip (a red 80 x 20 strip where the space has none).
  BucketHandle createManyByClip(const std::string& assetName, const std::shared_ptr<runtime::display::Clip>& clip,
                                LoaderContext context = nullptr);
  // The caller's clip under `name` in the default bucket; the first one given wins.
  std::shared_ptr<BitmapClip> createByClip(const std::string& name, const std::shared_ptr<runtime::display::Clip>& clip);

  void removeBitmapMovie(std::string_view className);
  void removeManyBitmapMovie(std::string_view assetName);
  // Disposes every clip of every bucket; later requests build new clips.
  void dispose();

  // Bytes of pixels held by every cached clip.
  std::size_t heldBytes() const;
  std::size_t bucketCount() const { return buckets_.size(); }

 private:
  LoaderContext contextOr(LoaderContext context) const;
  Bucket& defaultBucket();
  std::shared_ptr<BitmapClip> makeClip(const std::string& id, const std::shared_ptr<runtime::display::Clip>& clip,
                                       LoaderContext stripSpace, bool redStripWhenMissing);

  std::map<std::string, BucketHandle, std::less<>> buckets_;
  bool rasterising_ = false;
};
