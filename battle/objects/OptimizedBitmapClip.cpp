/*
 * Serves animation frames out of one strip picture. The constructor derives the cell pitch from
 * the strip and sizes the record table, getBitmapData hands out a record per cell without pixels,
 * and makePicture later cuts those pixels from the strip. Records are created with a raw pointer
 * to this clip, and dispose clears them before the base class is disposed.
 */
#include "battle/objects/OptimizedBitmapClip.h"

#include <algorithm>

#include "runtime/numbers.h"
#include "runtime/render/Image.h"
#include "runtime/render/PixmapOps.h"
#include "templates/QXTemplateDataManager.h"

int OptimizedBitmapClip::framesOf(const std::string& id) {
  QXTemplateDataManager* tables = QXTemplateDataManager::instance();
  if (tables != nullptr && tables->frameInfoLoader) {
    if (auto row = tables->frameInfoLoader->getValue(id); row && row->frame > 0) return row->frame;
  }
  return DEFAULT_FRAMES;
}

OptimizedBitmapClip::OptimizedBitmapClip(std::string id, runtime::display::PixmapHandle strip,
                                         std::shared_ptr<runtime::display::Clip> source, int frames)
    : BitmapClip(id, std::move(source)), strip_(std::move(strip)), frames_(frames > 0 ? frames : framesOf(id)) {
  const double stripWidth = strip_ ? strip_->width() : 0;
  const double stripHeight = strip_ ? strip_->height() : 0;
  // A strip 808 wide with 8 cells gives 16 frame indexes and a pitch of 808 / 8 - 1 = 100.
  setShape(frames_ * TICKS_PER_CELL, stripWidth / frames_ - 1, stripHeight);
  cells_.resize(static_cast<std::size_t>(frames_));
}

const std::shared_ptr<FrameBitmapData>& OptimizedBitmapClip::getBitmapData(int index, bool, double scale) {
  // Out-of-range indexes are clamped first: with 16 frames, 5 gives cell 2 and 99 gives 15 / 2 =
  // 7.
  const int cell = std::clamp(index, 0, totalFrames() - 1) / TICKS_PER_CELL;
  auto& record = cells_[static_cast<std::size_t>(cell)];
  if (!record) record = std::make_shared<FrameBitmapData>(this, "", cell, scale);
  frameList_[static_cast<std::size_t>(std::clamp(index, 0, totalFrames() - 1))] = record;
  return record;
}

int OptimizedBitmapClip::getFrameIndex(std::string_view) const { return totalFrames() <= 1 ? 1 : totalFrames() - 1; }

void OptimizedBitmapClip::makePicture(FrameBitmapData& record, bool) {
  if (disposed() || record.hasPicture() || !strip_) return;
  const int cell = std::clamp(record.frameIndex(), 0, frames_ - 1);
  runtime::render::ensureDecoded(*strip_);
  const int w = std::max(1, runtime::cutInt32(width()));
  const int h = std::max(1, runtime::cutInt32(height()));
  // The pitch may be fractional, so it is multiplied before truncation: 100.5 * 3 starts at 301,
  // not 300.
  const int x = runtime::cutInt32(width() * cell);
  record.setPicture(runtime::render::copyRect(*strip_, {x, 0, w, h}), false, 0, 0);
  record.compress();  // a cell is always cropped
  if (++cellsCut_ >= frames_) strip_.reset();  // every cell cut: the strip may go
}

void OptimizedBitmapClip::dispose() {
  strip_.reset();
  for (auto& cell : cells_)
    if (cell) cell->dispose();
  cells_.assign(cells_.size(), nullptr);
  BitmapClip::dispose();
}
