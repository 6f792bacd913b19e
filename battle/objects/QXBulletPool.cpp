/*
 * Holds raw pointers: keep() takes ownership, and take() passes it to the caller.
 */
#include "battle/objects/QXBulletPool.h"

#include "battle/objects/QXBullet.h"

QXBulletPool::~QXBulletPool() {
  for (QXBullet* bullet : kept_) QXBullet::destroy(bullet);
}

QXBullet* QXBulletPool::take() {
  if (kept_.empty()) return nullptr;
  QXBullet* bullet = kept_.back();
  kept_.pop_back();
  return bullet;
}
