#include "runtime/RecyclingAllocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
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

// A count that rises past its high takes some room beyond it from the heap
// at once: up to that much more, it is served from the list alone.
struct alignas(8) Room232 {
  std::array<std::byte, 232> bytes;
};
using RoomBlocks = FreeBlocks<sizeof(Room232), alignof(Room232)>;

TEST(RecyclingAllocatorTest, AListRunDryTakesAnEighthMoreSoTheNextRiseStaysOffTheHeap) {
  if (!runtime::recycling::kEnabled) GTEST_SKIP() << "every block is the heap's";
  runtime::RecyclingAllocator<Room232> rooms;
  std::vector<Room232*> held;
  std::set<void*> known;
  for (int i = 0; i < 80; ++i) {
    held.push_back(rooms.allocate(1));
    known.insert(held.back());
  }
  std::vector<void*> stock;
  while (void* block = RoomBlocks::take()) stock.push_back(block);
  EXPECT_GE(stock.size(), 1u);
  EXPECT_LE(stock.size(), 80u / 8);
  for (void* block : stock) {
    known.insert(block);
    ASSERT_TRUE(RoomBlocks::keep(block));
  }
  for (Room232* room : held) rooms.deallocate(room, 1);
  held.clear();
  for (std::size_t i = 0; i < 80 + stock.size(); ++i) {
    held.push_back(rooms.allocate(1));
    EXPECT_TRUE(known.contains(held.back())) << "room " << i << " came from the heap";
  }
  EXPECT_EQ(RoomBlocks::take(), nullptr);
  for (Room232* room : held) rooms.deallocate(room, 1);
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
