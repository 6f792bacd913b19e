/*
 * Builds clips from class-space art and keeps them in named buckets inside a slot of the current
 * QXContext. Single clips go to the default bucket, a whole asset gets a bucket of its own, and a
 * request looks in the map before it builds anything. So the first build under a name decides what
 * later callers get, whatever arguments they pass. init() has to run in a context before
 * instance() gives anything but null there. Removal disposes clips before forgetting them, so a
 * handle still held by a caller then refers to a disposed clip.
 */
#include "battle/objects/BitmapClipManager.h"

#include <stdexcept>

#include "battle/objects/OptimizedBitmapClip.h"
#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXSession.h"
#include "runtime/render/PixmapOps.h"

namespace {
struct ClipCacheSlot {
  std::unique_ptr<BitmapClipManager> instance;
};

// Clearing alone would only drop this map's references; a clip that a caller still holds would
// keep its pictures, hence the dispose() first.
void disposeBucket(BitmapClipManager::Bucket& bucket) {
  for (auto& [name, clip] : bucket) clip->dispose();
  bucket.clear();
}
}  // namespace

BitmapClipManager* BitmapClipManager::instance() {
  ClipCacheSlot* slot = QXContext::current().findSlot<ClipCacheSlot>();
  return slot ? slot->instance.get() : nullptr;
}

void BitmapClipManager::init() {
  ClipCacheSlot& slot = QXContext::current().slot<ClipCacheSlot>();
  if (!slot.instance) slot.instance = std::make_unique<BitmapClipManager>();
}

bool BitmapClipManager::rasterising() {
  const BitmapClipManager* cache = instance();
  return cache != nullptr && cache->rasterising_;
}

BitmapClipManager::LoaderContext BitmapClipManager::contextOr(LoaderContext context) const {
  if (context == nullptr) context = QXSession::fightLoaderContext();
  LOGGER_ASSERT(context != nullptr, "[BitmapClipManager]no loader context");
  return context;
}

BitmapClipManager::Bucket& BitmapClipManager::defaultBucket() {
  // operator[] leaves a null handle on first use, which the next line fills. The default bucket
  // therefore exists, and counts in bucketCount(), after the first single-clip request, even one
  // that stores nothing.
  auto& bucket = buckets_[std::string(DEFAULT_BUCKET)];
  if (!bucket) bucket = std::make_shared<Bucket>();
  return *bucket;
}

std::shared_ptr<BitmapClip> BitmapClipManager::makeClip(const std::string& id,
                                                        const std::shared_ptr<runtime::display::Clip>& clip,
                                                        LoaderContext stripSpace, bool redStripWhenMissing) {
  if (stripSpace != nullptr) {
    // For the child "walk" of asset "hero" the id is "hero_walk", so the picture looked up is
    // "strip_hero_walk". A null stripSpace skips the lookup and gives a plain clip.
    const std::string stripName = std::string(STRIP_CLASS_PREFIX) + id;
    if (auto strip = stripSpace->picture(stripName)) return std::make_shared<OptimizedBitmapClip>(id, strip, clip);
    // The gap in the art shows as red.
    if (redStripWhenMissing)
      return std::make_shared<OptimizedBitmapClip>(id, runtime::render::createPixmap(80, 20, 0xFFFF0000u), clip);
  }
  return std::make_shared<BitmapClip>(id, clip);
}

std::shared_ptr<BitmapClip> BitmapClipManager::createByDefinition(const std::string& className, LoaderContext context,
                                                                  bool prerender) {
  Bucket& bucket = defaultBucket();
  // The lookup comes before contextOr(), so a cached clip is served even when no loader context is
  // set. Its prerender flag is not looked at again.
  if (auto it = bucket.find(className); it != bucket.end()) return it->second;
  LoaderContext space = contextOr(context);
  auto clip = std::dynamic_pointer_cast<runtime::display::Clip>(space->instantiate(className));
  if (!clip) throw std::runtime_error("[BitmapClipManager.createByDefinition]no clip class " + className);
  auto made = makeClip(className, clip, space, false);
  // Drawn before the clip is stored, so an exception here leaves no entry behind.
  if (prerender) made->prepareCreateAllBitmapdata();
  bucket.emplace(className, made);
  return made;
}

BitmapClipManager::BucketHandle BitmapClipManager::createManyByDefinition(const std::string& assetName,
                                                                         LoaderContext context, bool prerender) {
  if (auto it = buckets_.find(assetName); it != buckets_.end()) return it->second;
  LoaderContext space = contextOr(context);
  auto asset = std::dynamic_pointer_cast<runtime::display::Group>(space->instantiate(assetName));
  // A failed asset is not kept, so a later request tries again.
  if (!asset) throw std::runtime_error("[BitmapClipManager.createManyByDefinition]no class " + assetName);
  // Filled apart from buckets_ and stored only when complete: an exception halfway through the
  // children leaves no partial bucket for later requests to find.
  auto bucket = std::make_shared<Bucket>();
  for (const auto& child : asset->children()) {
    auto clip = std::dynamic_pointer_cast<runtime::display::Clip>(child);
    if (!clip) continue;
    // The clip id carries the asset name, but the bucket key is the child's bare name: child
    // "walk" of "hero" has id "hero_walk" and key "walk".
    auto made = makeClip(assetName + "_" + clip->name(), clip, space, false);
    if (prerender) made->prepareCreateAllBitmapdata();
    (*bucket)[clip->name()] = made;  // a later child of the same name wins
  }
  buckets_.emplace(assetName, bucket);
  return bucket;
}

// Here a null context is not replaced by the battle's: it reaches makeClip() as it is and gives
// plain clips.
BitmapClipManager::BucketHandle BitmapClipManager::createManyByClip(
    const std::string& assetName, const std::shared_ptr<runtime::display::Clip>& clip, LoaderContext context) {
  if (auto it = buckets_.find(assetName); it != buckets_.end()) return it->second;
  auto bucket = std::make_shared<Bucket>();
  // A null clip still stores an empty bucket, which answers later calls for this name until it is
  // removed.
  if (clip) {
    for (const auto& child : clip->children()) {
      auto part = std::dynamic_pointer_cast<runtime::display::Clip>(child);
      if (!part) continue;
      (*bucket)[part->name()] = makeClip(assetName + "_" + part->name(), part, context, true);
    }
  }
  buckets_.emplace(assetName, bucket);
  return bucket;
}

std::shared_ptr<BitmapClip> BitmapClipManager::createByClip(const std::string& name,
                                                            const std::shared_ptr<runtime::display::Clip>& clip) {
  Bucket& bucket = defaultBucket();
  // A stored name is answered even when the clip passed in is null. With nothing stored, a null
  // clip adds no entry, so a later call can still supply one.
  if (auto it = bucket.find(name); it != bucket.end()) return it->second;
  if (!clip) return nullptr;
  auto made = std::make_shared<BitmapClip>(name, clip);
  bucket.emplace(name, made);
  return made;
}

void BitmapClipManager::removeBitmapMovie(std::string_view className) {
  // Searches the default bucket alone; clips of an asset bucket leave through
  // removeManyBitmapMovie().
  auto it = buckets_.find(DEFAULT_BUCKET);
  if (it == buckets_.end()) return;
  auto found = it->second->find(className);
  if (found == it->second->end()) return;
  found->second->dispose();
  it->second->erase(found);
}

void BitmapClipManager::removeManyBitmapMovie(std::string_view assetName) {
  auto it = buckets_.find(assetName);
  if (it == buckets_.end()) return;
  // Whoever holds this bucket's handle sees it become empty. A later request for the asset builds
  // a new bucket, which the old handle does not follow.
  disposeBucket(*it->second);
  buckets_.erase(it);
}

// The manager itself stays in its slot and keeps its rasterising switch.
void BitmapClipManager::dispose() {
  for (auto& [name, bucket] : buckets_) disposeBucket(*bucket);
  buckets_.clear();
}

std::size_t BitmapClipManager::heldBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, bucket] : buckets_)
    for (const auto& [child, clip] : *bucket) bytes += clip->heldBytes();
  return bytes;
}
