/*
 * Fixes the "platform" login parameter to "vindel"; QXCommonPlatform does the rest.
 */
#pragma once
// The "vindel" store.
#include "platform/QXCommonPlatform.h"

class QXVindelPlatform : public QXCommonPlatform {
 public:
  QXVindelPlatform() : QXCommonPlatform("vindel") {}
};
