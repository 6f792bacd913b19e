/*
 * Both kinds of draw pass through one helper, which finds the battle's generator and tells the
 * trace the draw's name before the number is taken.
 */
#include "battle/skills/QXSkillRandom.h"

#include "battle/scene/BattleContext.h"
#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "security/QXRandomSeed.h"

namespace {

// Gives the trace a type of its own, since the context's slots are requested by type.
struct TraceState {
  QXSkillRandom::Trace trace;
};

QXRandomSeed* generator(std::string_view what) {
  // Checked before the trace is called, so a draw without a generator is not reported.
  BattleContext* battle = BattleContext::find();
  if (!battle || !battle->seed()) {
    LOGGER_WARN("[QXSkillRandom]no fight generator for ", what);
    return nullptr;
  }
  if (auto& trace = QXContext::current().slot<TraceState>().trace) trace(what);
  return &battle->fightRandomSeed();
}

}  // namespace

namespace QXSkillRandom {

bool isHit(double chance, std::string_view what) {
  QXRandomSeed* seed = generator(what);
  return seed ? seed->isHit(chance) : false;
}

double rand(std::string_view what) {
  QXRandomSeed* seed = generator(what);
  return seed ? seed->rand() : 0;
}

void setTrace(Trace trace) { QXContext::current().slot<TraceState>().trace = std::move(trace); }

}  // namespace QXSkillRandom
