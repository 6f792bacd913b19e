#pragma once
// Minimal cache of rasterised clips: made once at start-up; the issue of
// "Animation and battle objects" fills it.
class BitmapClipManager {
 public:
  // The cache of the current context; null until init().
  static BitmapClipManager* instance();
  // Makes it once; a later call keeps the existing one.
  static void init();
};
