#pragma once
// Shows a picture file in a placeholder clip of a skin: the loader becomes
// the placeholder's only child and fits the picture into the placeholder's
// former on-screen box (PictureBox, the rule BmdLoader shows embedded
// pictures by). The bytes are read through the application file access
// only: storage first, then the application directory, both confined. An
// address is never fetched from the network, so a path handed over by the
// server can reach no other file or host. A picture that cannot be read or
// decoded leaves the transparent footprint and logs "UILoader.INFO".
// The read completes as a later event; a loader that has been replaced or
// dropped by then shows nothing.
#include <memory>
#include <string>
#include <string_view>

#include "launcher/QXAppFile.h"
#include "runtime/display/BitmapView.h"
#include "runtime/display/Group.h"

class UILoader final : public runtime::display::Group {
 public:
  // Prepares the holder with a new loader and shows the address in it (an
  // empty address leaves it empty). A later load replaces the loader.
  static std::shared_ptr<UILoader> load(runtime::display::Group& holder, std::string_view address);

  UILoader(double boxWidth, double boxHeight);

  const std::string& source() const { return source_; }
  // The address already held does nothing; empty unloads.
  void setSource(std::string_view address);
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  // The shown picture, null while none has loaded.
  const std::shared_ptr<runtime::display::BitmapView>& view() const { return view_; }

 private:
  void unload();
  void onLoaded();

  std::string source_;
  double boxWidth_;
  double boxHeight_;
  std::shared_ptr<runtime::display::BitmapView> view_;
  std::unique_ptr<QXAppFile> reader_;
};
