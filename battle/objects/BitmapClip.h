#pragma once
// A vector clip turned into bitmap frames. Everything timing reads comes
// from the clip's data, never from a picture: the frame count, the label of
// each frame, the box of frame 1 and the key points by frame (the bundle's
// manifest declares them; a clip without them is measured from its timeline).
// Frame records are handed out at once; their pictures are drawn only when a
// renderer shows them or when rasterising is on (see BitmapClipManager), so a
// headless battle draws nothing and runs alike.
//
// Pictures: a clip of more than 25 frames draws only even indexes and its
// last one; an odd index shows the picture of index - 1, drawn when missing.
// Drawing moves the source clip to the frame (nested clips step one frame on
// each time) and renders it at low quality, at 1/s for a scale s > 0, its
// origin on the picture's top-left.
//
// Incremental caching fills one frame per tick of the tool clock; its
// completion runs on the tick after the last frame. A disposed clip's job
// stops and calls nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/objects/FrameBitmapData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/ClipMeta.h"
#include "runtime/display/Geometry.h"

class QXProxyTimer;

class BitmapClip {
 public:
  static constexpr int TYPE_NONE = 0;
  static constexpr int FLIP_TYPE_HORIZONTAL = 1;
  static constexpr int FLIP_TYPE_VERTICAL = 2;

  BitmapClip(std::string id, std::shared_ptr<runtime::display::Clip> source);
  virtual ~BitmapClip();
  BitmapClip(const BitmapClip&) = delete;
  BitmapClip& operator=(const BitmapClip&) = delete;

  // The record of frame `index` (0-based, clamped to the frames), made on
  // first use with `scale` (the first call's scale wins). Draws nothing.
  virtual const std::shared_ptr<FrameBitmapData>& getBitmapData(int index, bool compression = true, double scale = 0);
  // Every record now; their pictures too while rasterising is on.
  void prepareCreateAllBitmapdata(bool compression = true, double scale = 0);
  // One frame per tool tick from the next tick on, then `completion` on the
  // tick after the last. A clip cached before calls it at once.
  void cacheBitmapData(std::function<void()> completion, double scale);
  bool hasFinishCacheBitmap() const;

  // The key point on frame 1 (or the first frame that has it), plain or
  // mirrored inside the box; a missing point, or a flip other than 0 and 1,
  // gives the middle of the box and a log line.
  runtime::display::Point getPoint(std::string_view name, int flip = TYPE_NONE);
  // The key point on the frame of that 0-based index; nullopt when absent.
  std::optional<runtime::display::Point> getPointOnFrame(std::string_view name, int index, int flip = TYPE_NONE) const;
  bool hasPoint(std::string_view name) const { return meta_.hasPoint(name); }
  // The farthest any clip made so far puts its gravity point from its
  // origin on either axis (plain, mirrored, or the middle of the box when it
  // has none): an object answering its clip's gravity point stands within
  // this of its place, which range searches widen by.
  static double gravityReach() { return gravityReach_; }
  // The 1-based frame of the label (0 when none carries it).
  virtual int getFrameIndex(std::string_view label) const;
  // The label of the frame of that index, empty when it carries none (every
  // frame of a strip clip, every frame once disposed). The text stays where it
  // is for the clip's life: a player keeps a reference to the label it drew.
  const std::string& frameLabel(int index) const { return disposed_ ? noLabel_ : keptLabel(index); }
  // The same, disposed or not: the label the frame was made with.
  const std::string& keptLabel(int index) const {
    // One label a frame (the lists are made together).
    if (index < 0 || index >= totalFrames_) return noLabel_;
    return labels_[static_cast<std::size_t>(index)];
  }

  int totalFrames() const { return totalFrames_; }
  double width() const { return width_; }
  double height() const { return height_; }
  const std::string& source() const { return id_; }
  const std::shared_ptr<runtime::display::Clip>& sourceClip() const { return sourceClip_; }
  bool isActive() const { return true; }
  bool disposed() const { return disposed_; }

  virtual void dispose();

  // Draws the record's picture now (cropped or whole).
  virtual void makePicture(FrameBitmapData& record, bool crop);
  // Bytes of pixels held by this clip's records (shared pictures once).
  virtual std::size_t heldBytes() const;

 protected:
  // For strip clips, which set their own counts and size.
  void setShape(int totalFrames, double width, double height);
  const runtime::display::ClipMeta& meta() const { return meta_; }
  std::vector<std::shared_ptr<FrameBitmapData>> frameList_;

 private:
  struct CacheJob;
  runtime::display::PixmapHandle drawFrame(int index, double scale);
  std::optional<runtime::display::Point> mirrored(std::optional<runtime::display::Point> plain,
                                                  std::optional<runtime::display::Point> declared, int flip) const;
  void stepCaching();
  void noteGravityReach();
  // Files every key point of the box as it now is, plain and mirrored.
  void fileKeyPoints();
  inline static double gravityReach_ = 0;

  // What every drawn frame of every player reads, first.
  int totalFrames_ = 1;
  bool disposed_ = false;
  double width_ = 0, height_ = 0;
  // By 0-based frame: read on every drawn frame, so no timeline lookup then.
  std::vector<std::string> labels_;
  std::string id_;
  std::shared_ptr<runtime::display::Clip> sourceClip_;
  runtime::display::ClipMeta meta_;
  static inline const std::string noLabel_;
  // The key points by flip and name: looked up on every range test. Filed
  // whole when the box is set, so that no lookup mid-battle allocates; a
  // clip has a few, searched in place (flip first, then the name's letters).
  struct KnownPoint {
    int flip;
    std::string name;
    runtime::display::Point point;
  };
  std::vector<KnownPoint> keyPoints_;
  bool cachingStarted_ = false;
  int cachingIndex_ = 0;
  double cachingScale_ = 0;
  std::function<void()> cachingDone_;
  std::unique_ptr<QXProxyTimer> cachingTimer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
