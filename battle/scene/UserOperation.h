#pragma once
// One player operation of the lock-step queue: what a player did (type 1-13)
// and the battle tick at which it runs. The keys are also the field names of
// the battle's requests and broadcasts; `fromWire` reads a broadcast body
// (other keys are ignored) and `toWire` writes a request body. The wire's x is
// the cell's column and y its row.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

struct UserOperation {
  static constexpr int USER_OPERATION_TIYE_ADD_TOWER = 1;
  static constexpr int USER_OPERATION_TIYE_REMOVE_TOWER = 2;
  static constexpr int USER_OPERATION_TIYE_TOWER_LEVEL_UP = 3;
  static constexpr int USER_OPERATION_TIYE_USE_PRINCESS_SKILL = 4;
  static constexpr int USER_OPERATION_TIYE_FOCUS_MONSTER = 5;
  static constexpr int USER_OPERATION_TIYE_FIGHT_IMMEDIATE = 6;
  static constexpr int USER_OPERATION_TIYE_NEXT_BATCH = 7;
  static constexpr int USER_OPERATION_TIYE_ADD_OBSTACLE = 8;
  static constexpr int USER_OPERATION_TIYE_REMOVE_OBSTACLE = 9;
  static constexpr int USER_OPERATION_TIYE_START_MOVE_TOWER = 10;
  static constexpr int USER_OPERATION_TIYE_END_MOVE_TOWER = 11;
  // The boss stage's props, online only (offline they act at once): the
  // stunned tower on the cell wakes; the well's water calms monster
  // `monsterID`'s angry bear.
  static constexpr int USER_OPERATION_TIYE_WAKE_UP_TOWER = 12;
  static constexpr int USER_OPERATION_TIYE_WATER_MONSTER = 13;

  // The offline delay of a type in ticks (8 for the types without one of their own).
  static int offlineDelay(int type);
  // After which tick a record queued after tick `queuedAt` must be queued
  // to run at its own tick: `queuedAt`, or for one that came after its tick
  // the tick before it (a record for tick 0 or less never can be on time).
  static int onTimeQueueTick(int queuedAt, std::int32_t tickCount) {
    return tickCount <= queuedAt && tickCount > 0 ? tickCount - 1 : queuedAt;
  }

  int type = 0;
  std::int32_t tickCount = 0;
  std::int32_t addToUserOperationTick = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string userId;
  std::int32_t userWarriorId = 0;
  std::int32_t targetLevel = 0;
  std::int32_t princessId = 0;
  std::int32_t skillId = 0;
  std::int32_t monsterID = 0;
  std::int32_t lastX = 0;
  std::int32_t lastY = 0;

  static UserOperation fromWire(const runtime::amf::Value& body);
  // The body of a sell or level-up request: x, y, (targetLevel,) tickCount,
  // addToUserOperationTick and type.
  runtime::amf::Value toWire() const;
};
