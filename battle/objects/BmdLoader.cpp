/*
 * Shows pictures in placeholders through holders that move between the display list and a pool
 * kept per QXContext. load() empties the placeholder, takes the oldest pooled holder or makes one,
 * then attaches, fills and fits it. Leaving the stage sends a holder back to the pool, while
 * disposeMovie() takes it out of use.
 */
#include "battle/objects/BmdLoader.h"

#include <algorithm>
#include <deque>

#include "battle/objects/PictureBox.h"
#include "core/QXContext.h"
#include "core/QXSession.h"

namespace {
struct PoolSlot {
  std::deque<std::shared_ptr<BmdLoader>> pool;
};
std::deque<std::shared_ptr<BmdLoader>>& pool() { return QXContext::current().slot<PoolSlot>().pool; }
}  // namespace

std::size_t BmdLoader::poolSize() { return pool().size(); }

void BmdLoader::load(runtime::display::Group& placeholder, runtime::display::PixmapHandle picture) {
  // Measured before the placeholder is emptied, since its size can come from the children removed
  // next.
  const double boxWidth = placeholder.width(), boxHeight = placeholder.height();
  disposeMovie(placeholder);
  std::shared_ptr<BmdLoader> holder;
  if (!pool().empty()) {
    holder = pool().front();
    pool().pop_front();
  } else {
    holder = std::make_shared<BmdLoader>();
  }
  // The order matters: putInto() makes the view that setBmd() fills, and fit() needs both view and
  // picture.
  holder->putInto(placeholder);
  holder->setBmd(std::move(picture));
  holder->fit(boxWidth, boxHeight);
}

void BmdLoader::disposeMovie(runtime::display::Group& placeholder) {
  while (placeholder.numChildren() > 0) {
    auto child = placeholder.removeChildAt(0);
    if (auto holder = std::dynamic_pointer_cast<BmdLoader>(child)) holder->drop();
  }
}

void BmdLoader::drop() {
  removed_ = {};
  picture_.reset();
  if (view_) removeChild(*view_);
  view_.reset();
  // Removal from the stage may already have put this holder in the pool; a dropped one must not be
  // handed out again.
  std::erase(pool(), std::static_pointer_cast<BmdLoader>(shared_from_this()));
}

void BmdLoader::setBmd(runtime::display::PixmapHandle picture) {
  picture_ = std::move(picture);
  if (!view_) return;
  view_->setPixmap(picture_);
  if (QXSession::BITMAP_SMOOTHING()) view_->setSmoothing(true);
}

void BmdLoader::putInto(runtime::display::Group& placeholder) {
  if (placeholder.property("uiLoader") != nullptr) return;
  PictureBox::prepare(placeholder);
  if (!view_) {
    const bool smooth = QXSession::BITMAP_SMOOTHING();
    view_ = std::make_shared<runtime::display::BitmapView>(nullptr, smooth);
    addChild(view_);
  }
  placeholder.addChild(shared_from_this());
  // The handler is kept by the holder's own subscription, so a strong pointer here would keep the
  // holder alive through itself.
  std::weak_ptr<BmdLoader> self = std::static_pointer_cast<BmdLoader>(shared_from_this());
  removed_ = on(runtime::display::EventType::RemovedFromStage, [self](runtime::display::Event&) {
    auto holder = self.lock();
    if (!holder) return;
    // Ends the subscription so that one showing adds one pool entry; putInto() subscribes again on
    // reuse.
    holder->removed_ = {};
    pool().push_back(holder);
  });
}

void BmdLoader::fit(double bw, double bh) {
  if (!view_ || !picture_) return;
  const double cw = picture_->width(), ch = picture_->height();
  const PictureFit place = PictureBox::fit(cw, ch, bw, bh);
  // An 80 x 40 picture placed at 40 x 20 gets 0.5 on both axes. A zero side keeps scale 1 instead
  // of dividing by zero.
  view_->setScaleX(cw > 0 ? place.width / cw : 1);
  view_->setScaleY(ch > 0 ? place.height / ch : 1);
  view_->setPosition(place.x, place.y);
}
