/*
 * Checks how QXContext owns its slots and which context is current. Slots are created on demand,
 * one per type, and torn down newest first, while the services their destructors use can still be
 * reached. A Scope makes a context current and gives the earlier one back when it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ITimerTick.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"

namespace {

// Points to the running test's list. Registry destructors write through it, so it must stay set
// until the context is gone.
std::vector<std::string>* teardown = nullptr;

// A later layer's registry: on the bus and the battle clock while it lives.
struct Registry : ITimerTick {
  std::string name;
  // The destructor undoes both registrations, so it needs the function manager and the timer
  // manager to be still alive.
  explicit Registry(std::string n) : name(std::move(n)) {
    QXFunctionManager::instance().registerFunction<&Registry::onReply>("1001", this);
    QXProxyTimerManager::defaultInstance().addTask(*this);
  }
  ~Registry() override {
    QXFunctionManager::instance().removeFunction<&Registry::onReply>("1001", this);
    QXProxyTimerManager::defaultInstance().removeTask(*this);
    teardown->push_back(name);
  }
  void onReply() {}
  void update(int) override {}
};
// Slots are found by type, so two registries need two types.
struct First final : Registry {
  First() : Registry("first") {}
};
struct Second final : Registry {
  Second() : Registry("second") {}
};

TEST(ContextTest, SlotsGoNewestFirstWhileTheCoreIsWhole) {
  std::vector<std::string> order;
  teardown = &order;
  // The clock and the loop are declared outside the context's block because the timer manager made
  // inside runs on them.
  runtime::ManualClock time;
  runtime::Loop loop(time);
  {
    auto context = std::make_unique<QXContext>();
    {
      QXContext::Scope current(*context);
      QXProxyTimerManager::init(loop);
      context->slot<First>();
      context->emplaceSlot<Second>();
      EXPECT_EQ(&context->slot<First>(), context->findSlot<First>());
      EXPECT_THROW(context->emplaceSlot<Second>(), std::logic_error);
    }
    EXPECT_FALSE(QXContext::hasCurrent());
    context.reset();  // not current: its own teardown still reaches it
  }
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(QXContext::hasCurrent());
  teardown = nullptr;
}

TEST(ContextTest, ScopesNestAndRestore) {
  QXContext outer, inner;
  EXPECT_THROW(QXContext::current(), std::logic_error);
  {
    QXContext::Scope a(outer);
    QXSession::gameVersion() = "outer";
    {
      QXContext::Scope b(inner);
      EXPECT_EQ(&QXContext::current(), &inner);
      // The inner context has its own session, so the outer version does not show through.
      EXPECT_EQ(QXSession::gameVersion(), "");
    }
    EXPECT_EQ(&QXContext::current(), &outer);
    EXPECT_EQ(QXSession::gameVersion(), "outer");
  }
  EXPECT_FALSE(QXContext::hasCurrent());
}

}  // namespace
