/*
 * Decides how long an offline operation is delayed and converts operations from and to the AMF
 * values exchanged with the server.
 */
#include "battle/scene/UserOperation.h"

#include "core/QXGlobaldef.h"

// Star-ups, move starts and obstacle changes have their own short delays; every other type, sales
// and tower placements included, takes the common one.
int UserOperation::offlineDelay(int type) {
  switch (type) {
    case USER_OPERATION_TIYE_TOWER_LEVEL_UP:
      return 2;
    case USER_OPERATION_TIYE_START_MOVE_TOWER:
      return 3;
    case USER_OPERATION_TIYE_ADD_OBSTACLE:
    case USER_OPERATION_TIYE_REMOVE_OBSTACLE:
      return 1;
    default:
      return QXGlobaldef::OUT_LINE_DELAY_TICK;
  }
}

// A body without userId leaves the field at its default.
UserOperation UserOperation::fromWire(const runtime::amf::Value& body) {
  UserOperation op;
  op.type = body["type"].toInt();
  op.tickCount = body["tickCount"].toInt();
  op.addToUserOperationTick = body["addToUserOperationTick"].toInt();
  op.x = body["x"].toInt();
  op.y = body["y"].toInt();
  if (body.has("userId")) op.userId = body["userId"].toText();
  op.userWarriorId = body["userWarriorId"].toInt();
  op.targetLevel = body["targetLevel"].toInt();
  op.princessId = body["princessId"].toInt();
  op.skillId = body["skillId"].toInt();
  op.monsterID = body["monsterID"].toInt();
  op.lastX = body["lastX"].toInt();
  op.lastY = body["lastY"].toInt();
  return op;
}

// Not the mirror of fromWire: userId, userWarriorId and the skill fields are not written, and
// targetLevel goes out only with a star-up.
runtime::amf::Value UserOperation::toWire() const {
  runtime::amf::Value body = runtime::amf::Value::object({{"x", x}, {"y", y}});
  if (type == USER_OPERATION_TIYE_TOWER_LEVEL_UP) body.set("targetLevel", targetLevel);
  body.set("tickCount", tickCount);
  body.set("addToUserOperationTick", addToUserOperationTick);
  body.set("type", type);
  return body;
}
