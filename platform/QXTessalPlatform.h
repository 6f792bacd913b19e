/*
 * Fixes the "platform" login parameter to "tessal"; QXCommonPlatform does the rest.
 */
#pragma once
// The "tessal" store.
#include "platform/QXCommonPlatform.h"

class QXTessalPlatform : public QXCommonPlatform {
 public:
  QXTessalPlatform() : QXCommonPlatform("tessal") {}
};
