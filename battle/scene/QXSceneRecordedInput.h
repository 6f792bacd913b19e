#pragma once
// One input of a battle as the scene recorded it (QXScene::inputRecord).
#include "battle/scene/UserOperation.h"

// The operation, with the last tick the scene had run when it was queued.
struct QXSceneRecordedInput {
  int queuedAt = 0;
  UserOperation op;
};
