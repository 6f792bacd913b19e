#pragma once
// What the defeat report's answer (FIGHT_FAIL 20138, result 888) does to the
// account. It is applied once, as soon as it arrives, whether the defeat
// review is still open or the player has already left it: the panel applies
// it when it is open; a panel that closes before the answer came leaves a
// one-shot stand-in on the bus that applies the answer when it comes. The
// next panel takes over from a stand-in that is still waiting, so no answer
// is applied twice.
//
// Applying: the energy and its countdown interval; the level-up flag of the
// session; the silver notice (none for 0); the totals in order (fragments,
// manor level, silver, experience, pending award); "userLvlChange" when the
// answer says the level rose.
#include "runtime/amf/Value.h"

namespace LoseReviewReply {
void apply(const runtime::amf::Value& reply);
// Leaves the stand-in waiting for the answer (once; a second call keeps one).
void awaitAfterClose();
// Removes a waiting stand-in.
void dropStandIn();
bool standInWaiting();
}  // namespace LoseReviewReply
