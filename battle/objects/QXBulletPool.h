#pragma once
// The ended bullets of one battle, kept for its next shots (QXBullet::make):
// a steady stream of shots then makes no new objects. A kept bullet is
// already emptied (it holds nothing of the battle); the pool destroys what it
// still keeps when it goes. Last kept, first taken: its memory is the warmest.
#include <cstddef>
#include <vector>

class QXBullet;

class QXBulletPool {
 public:
  QXBulletPool() = default;
  QXBulletPool(const QXBulletPool&) = delete;
  QXBulletPool& operator=(const QXBulletPool&) = delete;
  ~QXBulletPool();

  // A kept bullet, or null when none is kept.
  QXBullet* take();
  void keep(QXBullet* bullet) { kept_.push_back(bullet); }
  std::size_t size() const { return kept_.size(); }

 private:
  std::vector<QXBullet*> kept_;
};
