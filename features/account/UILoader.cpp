/*
 * Ties one address to one file read and one bitmap child. setSource discards the former reader and
 * picture before it starts a read, and the reader's completion decodes the bytes and scales the
 * result into the box given at construction. Failures are logged and leave no picture.
 */
#include "features/account/UILoader.h"

#include <vector>

#include "battle/objects/PictureBox.h"
#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/render/Image.h"

namespace {
void logFailure(const std::string& address, std::string_view why) {
  runtime::trace(runtime::LogLevel::Info, "[UILoader.INFO]" + address + ": " + std::string(why));
}
}  // namespace

std::shared_ptr<UILoader> UILoader::load(runtime::display::Group& holder, std::string_view address) {
  const PictureBox::Size box = PictureBox::prepare(holder);
  auto loader = std::make_shared<UILoader>(box.width, box.height);
  holder.addChild(loader);
  // Set after addChild, because onLoaded gives up on a loader without a parent.
  loader->setSource(address);
  return loader;
}

UILoader::UILoader(double boxWidth, double boxHeight) : boxWidth_(boxWidth), boxHeight_(boxHeight) {}

void UILoader::setSource(std::string_view address) {
  // source_ is stored before the read, so repeating an address that failed does not retry it;
  // setting an empty address in between does.
  if (address == source_) return;
  source_ = std::string(address);
  unload();
  if (source_.empty()) return;
  if (!QXAppFile::available()) {
    logFailure(source_, "no file access");
    return;
  }
  reader_ = std::make_unique<QXAppFile>(QXCoreServices::loop());
  reader_->onComplete = [this] { onLoaded(); };
  reader_->onIOError = [this](const std::string& error) { logFailure(source_, error); };
  reader_->load(source_);
}

void UILoader::unload() {
  reader_.reset();
  if (view_) removeChild(*view_);
  view_.reset();
}

void UILoader::onLoaded() {
  // A loader its holder has let go of (a later load replaced it) shows nothing.
  if (parent() == nullptr) return;
  const std::string& bytes = reader_->data.value_or(std::string());
  auto picture = runtime::render::pixmapFromImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!picture) {
    logFailure(source_, "not a picture");
    return;
  }
  view_ = std::make_shared<runtime::display::BitmapView>(picture, QXSession::BITMAP_SMOOTHING());
  addChild(view_);
  const double w = picture->width(), h = picture->height();
  const PictureFit place = PictureBox::fit(w, h, boxWidth_, boxHeight_);
  // A 200-wide picture placed 50 wide gets scale 0.25; a zero side keeps scale 1 to avoid dividing
  // by zero.
  view_->setScaleX(w > 0 ? place.width / w : 1);
  view_->setScaleY(h > 0 ? place.height / h : 1);
  view_->setPosition(place.x, place.y);
}
