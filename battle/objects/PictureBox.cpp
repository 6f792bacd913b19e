/*
 * Fits content into a box and turns a placeholder into an empty one of fixed size.
 */
#include "battle/objects/PictureBox.h"

PictureFit PictureBox::fit(double w, double h, double boxW, double boxH) {
  PictureFit out{0, 0, w, h};
  if (!(boxW >= w && boxH >= h) && h > 0 && boxH > 0) {
    const double aspect = w / h;
    // 200 x 100 in a 100 x 100 box: 1 < 2, so it becomes 100 x 50 with y = 50.
    if (boxW / boxH < aspect) {
      out.width = boxW;
      out.height = boxW / aspect;
    } else {
      out.height = boxH;
      out.width = boxH * aspect;
    }
  }
  out.x = (boxW - out.width) / 2;
  out.y = boxH - out.height;
  return out;
}

PictureBox::Size PictureBox::prepare(runtime::display::Group& placeholder) {
  // Must be measured before scale and children are reset.
  const Size box{placeholder.width(), placeholder.height()};
  placeholder.setScaleX(1);
  placeholder.setScaleY(1);
  placeholder.removeChildren();
  auto& g = placeholder.graphics();
  g.clear();
  g.beginFill(0, 0);
  g.drawRect(0, 0, box.width, box.height);
  g.endFill();
  return box;
}
