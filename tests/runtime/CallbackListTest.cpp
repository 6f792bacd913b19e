#include "runtime/CallbackList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using runtime::CallbackList;
using runtime::Subscription;
using ::testing::ElementsAre;

void callAll(CallbackList& list) {
  list.forEach([](const CallbackList::Callback& fn) { fn(); });
}

// Listeners that own the subscription of another listener of the same list,
// as an owner holding its registrations does; the list goes while idle or from
// inside its own pass, and the running listener keeps its captures to the end.
TEST(CallbackList, ListenersOwningOtherSubscriptionsGoWithTheList) {
  for (bool duringPass : {false, true}) {
    SCOPED_TRACE(duringPass ? "destroyed during a pass" : "destroyed idle");
    auto list = std::make_unique<CallbackList>();
    auto payload = std::make_shared<std::string>("payload");
    std::weak_ptr<std::string> watched = payload;
    auto other = std::make_shared<Subscription>();
    std::string seenAfterReset;
    bool otherCalled = false;
    const Subscription owner =
        list->add([other, &list, &seenAfterReset, tail = std::make_shared<std::string>("tail")] {
          list.reset();
          seenAfterReset = *tail;
        });
    *other = list->add([payload, &otherCalled] { otherCalled = true; });
    payload.reset();
    if (duringPass)
      callAll(*list);
    else
      list.reset();
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(otherCalled);
    EXPECT_EQ(seenAfterReset, duringPass ? "tail" : "");
  }
}

TEST(CallbackList, RemovalDuringAPassTakesEffectAtOnce) {
  CallbackList list;
  std::vector<std::string> calls;
  std::optional<Subscription> b;
  const Subscription a = list.add([&] {
    calls.emplace_back("a");
    b.reset();
  });
  b.emplace(list.add([&] { calls.emplace_back("b"); }));
  const Subscription c = list.add([&] { calls.emplace_back("c"); });
  callAll(list);
  callAll(list);
  EXPECT_THAT(calls, ElementsAre("a", "c", "a", "c"));
}

}  // namespace
