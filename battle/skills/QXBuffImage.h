#pragma once
// The image change both buff families share (type 28): the monster shows
// the clip set named by the buff's assetsClassName instead of its own while
// the buff is in effect. A set the battle's assets lack (or no name) is
// logged and changes nothing; the buff still lasts.
#include <string>

class QXSceneObject;

namespace QXBuffImage {
void change(QXSceneObject& object, const std::string& assetsClassName);
void restore(QXSceneObject& object);
}  // namespace QXBuffImage
