/*
 * Builds its one clip and joins the default timer manager on construction, leaves it on
 * destruction, and asks for the same animation on each update before the base class runs its own.
 */
#include "battle/objects/QXSurfaceElement.h"

#include "core/QXProxyTimerManager.h"

QXSurfaceElement::QXSurfaceElement() {
  setName(SURFACE_ELEMENT_NAME);
  addBitmapMovie(DEFAULT_NAME, BitmapClipManager::instance()->createByDefinition(SURFACE_ELEMENT_CLASS));
  mouseEnabled(false);
  setMouseChildren(false);
  playFrame(DEFAULT_NAME);
  playAinmation();
  QXProxyTimerManager::defaultInstance().addTask(*this);
}

QXSurfaceElement::~QXSurfaceElement() { QXProxyTimerManager::defaultInstance().removeTask(*this); }

void QXSurfaceElement::update(int tick) {
  playFrame(DEFAULT_NAME);
  QXSceneObject::update(tick);
}
