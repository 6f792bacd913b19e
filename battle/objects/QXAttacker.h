#pragma once
// Whatever deals damage in a battle (towers, skills, soul entities): targets
// receive it in `hurt`, so damage is credited to the tower behind it.
#include <cstdint>
#include <memory>
#include <vector>

class QXSceneObject;

class QXAttacker {
 public:
  virtual ~QXAttacker() = default;
  virtual void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>& objects, double value,
                                     std::int32_t armorIgnore) = 0;
  virtual void attackSceneObject(QXSceneObject& object, double value, std::int32_t armorIgnore) = 0;
};
