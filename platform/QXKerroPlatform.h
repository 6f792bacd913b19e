/*
 * Fixes the "platform" login parameter to "kerro"; QXCommonPlatform does the rest.
 */
#pragma once
// The "kerro" store.
#include "platform/QXCommonPlatform.h"

class QXKerroPlatform : public QXCommonPlatform {
 public:
  QXKerroPlatform() : QXCommonPlatform("kerro") {}
};
