#pragma once
// The looping mark on a surface-element cell ("common.SurfaceElement"),
// named "surfaceElement", on the battle clock, without pointer input.
#include <string>

#include "battle/objects/QXSceneObject.h"

class QXSurfaceElement final : public QXSceneObject {
 public:
  static inline const std::string SURFACE_ELEMENT_NAME = "surfaceElement";
  static inline const std::string SURFACE_ELEMENT_CLASS = "common.SurfaceElement";

  QXSurfaceElement();
  ~QXSurfaceElement() override;
  void update(int tick) override;
};
