#pragma once
// A bitmap-frame player: several named rasterised clips, a next frame index
// per name, and exactly one frame drawn each time `playFrame` releases the
// draw lock and the draw step runs (`update`, the tick-task entry, or
// `playAinmation` directly). It does not drive itself: a subclass calls
// `playFrame` in its own tick and lets the base draw. Frame indexes are
// 0-based; `getFrameIndex` answers 1-based frame numbers, equal to the next
// index right after the labelled frame was drawn.
//
// Drawing notes the clip, the frame index and the label drawn; the frame
// record is looked up only when something asks for it: the lazy bitmap view
// when a renderer draws it, or `getCurrentFrame`. So a tick writes nothing
// but the player's own fields, and everything a tick reads (indexes, labels,
// key points, the measured box) is the same with and without a renderer.
// The inner container always holds a transparent box of the clip's size, so
// the player measures the clip's box, not its pixels.
// That container and its view are made at the first draw (or the first call
// that needs them) as the player's first child: a player that never draws,
// such as a buff without a clip, costs no display nodes.
// Flip 1 mirrors the frame inside the clip's box; flip 0 restores it; other
// flips leave the mirroring as it is.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/objects/BitmapClip.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXSprite.h"
#include "core/ITimerTick.h"
#include "runtime/RecyclingAllocator.h"
#include "runtime/display/BitmapView.h"

class AbstractAnimation : public QXSprite, public ITimerTick {
 public:
  static inline const std::string DEFAULT_NAME = "defaultName";
  static constexpr int TYPE_NONE = 0;
  static constexpr int FLIP_TYPE_HORIZONTAL = 1;
  static constexpr int FLIP_TYPE_VERTICAL = 2;

  AbstractAnimation();
  ~AbstractAnimation() override;

  void addBitmapMovie(const std::string& name, std::shared_ptr<BitmapClip> clip);
  // The whole dictionary at once (an asset bucket keyed by child name).
  void setClipMap(BitmapClipManager::BucketHandle clips);
  std::shared_ptr<BitmapClip> getMovie(std::string_view name = {}) const;
  const BitmapClipManager::BucketHandle& clipMap() const { return clipMap_; }
  // The clip under DEFAULT_NAME (null when none), kept as the dictionary changes.
  const std::shared_ptr<BitmapClip>& defaultMovie() const { return defaultClip_; }

  void playFrame(const std::string& name = DEFAULT_NAME, int flip = TYPE_NONE, int start = 0);
  // Inline: every object's tick calls it, and most ticks draw nothing.
  void update(int /*tick*/) override {
    if (!drawLock_) playAinmation();
  }
  void playAinmation();

  int getFrame(std::string_view name) const;
  int getTotalFrame(std::string_view name) const;
  int getAnimationLength(std::string_view name = {}) const;
  void resetFrame(std::string_view name = {});
  void resetAllFrame();
  bool isLastFrame(std::string_view name = {}) const;
  const std::string& getCurrentMovieName() const { return currentName_; }
  int getFrameIndex(std::string_view name, std::string_view label) const;
  // The box of the clip's frame 1 (its declared size at the origin).
  std::optional<runtime::display::Rect> getAnimationRect(std::string_view name = {}) const;
  void locatAnimation(runtime::display::Point point, std::string_view name = {}, double dx = 0, double dy = 0);

  const std::shared_ptr<runtime::display::BitmapView>& getPixels() const { return picture().pixels; }
  // The picture shown (made now when missing); null before the first draw.
  runtime::display::PixmapHandle getCurrentBitmapData() const;
  // The frame record shown (looked up now); null before the first draw.
  FrameBitmapData* getCurrentFrame() const;
  // The label of the frame drawn last (empty when it carries none): the
  // clip's data, whatever the picture's view is called.
  const std::string& getCurrentFrameName() const { return shown_.label(); }
  void setBitmapAlpha(double alpha) { picture().pixels->setAlpha(alpha); }
  double getPixelsWidth() const { return picture_.sprite ? picture_.sprite->width() : 0; }
  double getPixelsHeight() const { return picture_.sprite ? picture_.sprite->height() : 0; }
  void setBitmapDataScale(double scale) {
    frameScale_ = scale;
    scaleShown_ = false;
  }
  double bitmapDataScale() const { return frameScale_; }
  virtual int getPlayInterval() const { return 1000 / 25; }
  int type() const { return type_; }
  const runtime::display::Group& innerSprite() const { return *picture().sprite; }

  void dispose() override;

 protected:
  virtual void enterFrameFun(const std::string& /*name*/, int /*index*/) {}
  void clearInited() {
    initedSprite_ = false;
    clipShown_ = false;
  }
  // Makes the inner container now: a subclass that stacks layers about it
  // (below at index 0, above at the end) makes it before adding them.
  void makePicture() const { (void)picture(); }
  // Shows the current clip's current frame now, without stepping it or
  // running the frame's action (a picture before the first tick).
  void showCurrentFrame();
  // Where the unmirrored picture stands in the object (the origin by default).
  void setPictureOffset(runtime::display::Point offset);
  // playFrame with the current name, without comparing names (false when
  // there is none yet). `nameSerial` changes whenever the current name does.
  bool replayCurrent(int flip) {
    if (!named_) return false;
    type_ = flip;
    drawLock_ = false;
    return true;
  }
  unsigned nameSerial() const { return nameSerial_; }
  // isLastFrame(name) for the current name, without comparing names: for a
  // caller that has just played that name.
  bool isCurrentLastFrame() const {
    if (named_ && currentSlot_ >= 0 && currentClip_ && !currentClip_->disposed())
      return currentIndex_ >= currentClip_->totalFrames() - 1;
    return isLastFrame(currentName_);
  }
  // Sets the next index of a name (its slot is made when missing).
  void setFrame(const std::string& name, int index);
  // Back to the state of a new player, for an object made again in place
  // (a reused bullet): no clips, names or frames, the picture as built. The
  // picture's nodes and the room of the lists are kept.
  // Every member of the class is given its first value there: a member
  // added to the class is added there too.
  void restartPlayer();

 private:
  std::string_view nameOr(std::string_view name) const { return name.empty() ? std::string_view(DEFAULT_NAME) : name; }
  std::shared_ptr<BitmapClip> findClip(std::string_view name) const;
  // Makes `name` current (a new name restarts at `start`, clamped to its clip).
  [[gnu::noinline]] void enterName(const std::string& name, int start);
  void selectClip();
  // Draws the current frame; its index, or -1 without a clip.
  int drawCurrentFrame();
  // The parts of a draw that change only with the clip or the flip.
  void showClip(BitmapClip& clip);
  void applyFlip(const BitmapClip& clip);

  // The next index of each name played or set, in the order first filed: a
  // few names per player, searched in place. Filed without an allocation
  // while the names are short and there are no more than the dictionary's clips.
  // The current name's index lives in `currentIndex_` instead: its slot gets
  // it back when another name becomes current.
  // A slot keeps the clip its name found, so that coming back to the name
  // looks nothing up: a new dictionary forgets them all, and a clip taken out
  // of its dictionary is disposed first, which sends the name to the
  // dictionary again. A name that found nothing is looked up each time.
  struct FrameSlot {
    std::string name;
    int index = 0;
    std::shared_ptr<BitmapClip> clip;
  };
  FrameSlot* findSlot(std::string_view name);
  const FrameSlot* findSlot(std::string_view name) const { return const_cast<AbstractAnimation*>(this)->findSlot(name); }
  FrameSlot& fileSlot(const std::string& name, int index);
  // The next index of a slot, wherever it is kept.
  int& indexOf(const FrameSlot& slot) {
    return &slot - frameSlots_.data() == currentSlot_ ? currentIndex_ : const_cast<FrameSlot&>(slot).index;
  }
  int indexOf(const FrameSlot& slot) const { return const_cast<AbstractAnimation*>(this)->indexOf(slot); }
  // Makes that slot the current one (its index moves into `currentIndex_`).
  void makeCurrent(const FrameSlot& slot);
  // The clip of the slot's name in the dictionary (null when none).
  const std::shared_ptr<BitmapClip>& clipOf(FrameSlot& slot);

  // The frame shown: its 0-based index, the scale it was drawn at, and its clip.
  // Its record is the clip's, looked up when asked for (none once the clip is disposed).
  struct Shown {
    int index = -1;
    double scale = 0;
    std::shared_ptr<BitmapClip> clip;
    FrameBitmapData* current() const {
      return clip && !clip->disposed() && index >= 0 ? clip->getBitmapData(index, true, scale).get() : nullptr;
    }
    const std::string& label() const { return clip && index >= 0 ? clip->keptLabel(index) : noLabel_; }
  };
  // What the bitmap view shows: the player's shown record while the player
  // lives; a view that outlives it keeps the last one.
  struct ShownFrame final : runtime::display::PictureSource {
    const AbstractAnimation* player = nullptr;
    Shown kept;
    FrameBitmapData* current() const { return player ? player->shown_.current() : kept.current(); }
    Placed resolve() override;
  };

  // The inner container, its bitmap view and what the view shows; made together.
  struct Picture {
    std::shared_ptr<runtime::display::Group> sprite;
    std::shared_ptr<runtime::display::BitmapView> pixels;
    std::shared_ptr<ShownFrame> shown;
  };
  // The picture, made at the first call (it only adds nodes below this one).
  const Picture& picture() const {
    if (!picture_.sprite) const_cast<AbstractAnimation*>(this)->buildPicture();
    return picture_;
  }
  void buildPicture();

  // What a tick reads and writes, side by side at the front, just after the
  // clock's task fields: a walker's step (the dictionary, the flags, the flip)
  // in the first 28 bytes, and the draw (the flags, the flip, the clip, the
  // indexes, the frame shown) after the dictionary. The current name,
  // compared only by callers that play a name each tick, comes after.
  // Null until a clip is given: lookups treat it as empty.
  BitmapClipManager::BucketHandle clipMap_;
  bool drawLock_ = true;
  // Whether the current clip's box and view are set up: showClip ran since
  // the clip became current or the box was cleared.
  bool clipShown_ = false;
  // Whether a name was played (the current name is not empty).
  bool named_ = false;
  // Whether the mirroring applied last fits the current clip's width (its
  // width is fixed, so this changes only with the clip or a new mirroring):
  // a mirrored draw then reads nothing of the flip state further on.
  bool mirrorFits_ = false;
  // Whether the frame shown carries the scale set last (a draw then need not read it).
  bool scaleShown_ = true;
  int type_ = TYPE_NONE;
  int appliedFlip_ = TYPE_NONE;
  // The current name's clip, kept so a tick looks nothing up.
  std::shared_ptr<BitmapClip> currentClip_;
  int currentIndex_ = 0;
  unsigned nameSerial_ = 0;
  unsigned drawnSerial_ = ~0u;
  // Its index is that of the frame drawn last, or -1 when that frame's clip
  // was disposed by then (it shows nothing and carries no label).
  Shown shown_;
  // The current name's slot (-1 before the first play); its next index is `currentIndex_`.
  int currentSlot_ = -1;
  double frameScale_ = 0;
  std::string currentName_;

  // A player of one clip (most bullets and effects) keeps its slot in a recycled block.
  std::vector<FrameSlot, runtime::RecyclingAllocator<FrameSlot>> frameSlots_;
  Picture picture_;
  std::shared_ptr<BitmapClip> defaultClip_;
  std::string drawnName_;
  static inline const std::string noLabel_;
  double appliedWidth_ = 0;
  runtime::display::Point pictureOffset_{};
  bool initedSprite_ = false;
  bool smoothing_ = false;
  double boxWidth_ = -1, boxHeight_ = -1;
};
