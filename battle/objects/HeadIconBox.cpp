/*
 * Builds a box that ignores the pointer and has BmdLoader show the icon's picture in it.
 */
#include "battle/objects/HeadIconBox.h"

#include <string>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "runtime/display/Shape.h"

HeadIconBox::HeadIconBox(std::int32_t iconId) {
  setMouseEnabled(false);
  setMouseChildren(false);
  // The invisible square gives load() a 32 x 32 box to measure; load() then removes it.
  auto box = std::make_shared<runtime::display::Shape>();
  box->graphics().beginFill(0x000000, 0);
  box->graphics().drawRect(0, 0, SIZE, SIZE);
  box->graphics().endFill();
  addChild(box);
  BmdLoader::load(*this, BitmapDataFactory::getBitmapDataByType("defaultImages", std::to_string(iconId)));
}
