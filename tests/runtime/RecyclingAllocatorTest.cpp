#include "runtime/RecyclingAllocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using runtime::recycling::FreeBlocks;
using runtime::recycling::kMaxKept;

// Sizes no other test uses, so that each case starts on an empty list.
using Blocks = FreeBlocks<200, 8>;
using FullBlocks = FreeBlocks<208, 8>;

TEST(RecyclingAllocatorTest, ABlockKeptComesBackLastInFirstOutThenTheListIsEmpty) {
  alignas(8) std::array<std::byte, 200> a{}, b{};
  EXPECT_EQ(Blocks::take(), nullptr);
  ASSERT_TRUE(Blocks::keep(a.data()));
  ASSERT_TRUE(Blocks::keep(b.data()));
  EXPECT_EQ(Blocks::take(), b.data());
  EXPECT_EQ(Blocks::take(), a.data());
  EXPECT_EQ(Blocks::take(), nullptr);
}

TEST(RecyclingAllocatorTest, AFullListRefusesTheBlockSoTheHeapTakesIt) {
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < kMaxKept; ++i) {
    blocks.push_back(::operator new(208));
    ASSERT_TRUE(FullBlocks::keep(blocks.back()));
  }
  void* extra = ::operator new(208);
  EXPECT_FALSE(FullBlocks::keep(extra));
  ::operator delete(extra, 208);
  while (void* block = FullBlocks::take()) ::operator delete(block, 208);
}

struct Counted : std::enable_shared_from_this<Counted> {
  explicit Counted(int& count) : alive(count) { ++alive; }
  ~Counted() { --alive; }
  int& alive;
  std::array<char, 300> room{};
};

TEST(RecyclingAllocatorTest, ObjectsMadeAgainTakeTheRoomOfThoseGoneWhenRecyclingIsOn) {
  int alive = 0;
  std::vector<Counted*> first;
  {
    std::vector<std::shared_ptr<Counted>> objects;
    for (int i = 0; i < 3; ++i) objects.push_back(runtime::makeRecycledShared<Counted>(alive));
    EXPECT_EQ(objects[1]->shared_from_this(), objects[1]);
    for (const auto& o : objects) first.push_back(o.get());
    std::weak_ptr<Counted> watched = objects[0];
    objects.clear();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(watched.expired());
  }
  std::vector<std::shared_ptr<Counted>> again;
  for (int i = 0; i < 3; ++i) again.push_back(runtime::makeRecycledShared<Counted>(alive));
  EXPECT_EQ(alive, 3);
  if (!runtime::recycling::kEnabled) return;  // under AddressSanitizer every block is the heap's
  std::vector<Counted*> second;
  for (const auto& o : again) second.push_back(o.get());
  EXPECT_THAT(second, ::testing::UnorderedElementsAreArray(first));
}

}  // namespace
