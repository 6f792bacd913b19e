#pragma once
// Turns the two answers of the silver levy into bus keys, for the whole run:
// SILVER_IMPOSE (20014) executes "silverImposeComplete" (the levy screen)
// and then "silverImposeSeatChange" (the seat contest), COLLECTION_COOL_DOWN
// (20040) executes "collectionCoolDownComplete", each with the whole answer.
// It keeps no state.
#include "core/QXFunctionScope.h"

class QXImposeProxy {
 public:
  QXImposeProxy();

 private:
  QXFunctionScope bus_;
};
