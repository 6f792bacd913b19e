#include "runtime/RecyclingAllocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

using runtime::recycling::FreeBlocks;

// Sizes no other test uses, so that each case starts on an empty list.
using Blocks = FreeBlocks<200, 8>;

TEST(RecyclingAllocatorTest, ABlockKeptComesBackLastInFirstOutThenTheListIsEmpty) {
  alignas(8) std::array<std::byte, 200> a{}, b{};
  EXPECT_EQ(Blocks::take(), nullptr);
  Blocks::keep(a.data());
  Blocks::keep(b.data());
  EXPECT_EQ(Blocks::take(), b.data());
  EXPECT_EQ(Blocks::take(), a.data());
  EXPECT_EQ(Blocks::take(), nullptr);
}

// Blocks given back in any order go out again in the order of their places
// once the lists are sorted (as a fight starts); an empty list stays empty.
TEST(RecyclingAllocatorTest, SortedListsHandTheirBlocksOutInTheOrderOfTheirPlaces) {
  using Sorted = FreeBlocks<216, 8>;
  using Empty = FreeBlocks<224, 8>;
  alignas(8) std::array<std::array<std::byte, 216>, 5> room{};
  for (int i : {2, 0, 4, 3, 1}) Sorted::keep(room[static_cast<std::size_t>(i)].data());
  EXPECT_EQ(Empty::take(), nullptr);
  runtime::recycling::sortKeptBlocks();
  for (std::size_t i = 0; i < room.size(); ++i) EXPECT_EQ(Sorted::take(), room[i].data()) << "block " << i;
  EXPECT_EQ(Sorted::take(), nullptr);
  EXPECT_EQ(Empty::take(), nullptr);
}

// Fresh blocks are cut one after another from the thread's arena, each
// 16-aligned, and a block larger than any run of it is served all the same.
struct Odd {
  std::array<std::byte, 24 + 8> bytes;  // 32: no padding between blocks
};
struct Wide {
  std::array<std::byte, std::size_t{9} << 20> bytes;  // larger than the longest run
};

TEST(RecyclingAllocatorTest, FreshBlocksLieSideBySideSixteenAlignedAndAnyBlockFits) {
  if (!runtime::recycling::kEnabled) GTEST_SKIP() << "every block is the heap's";
  runtime::RecyclingAllocator<Odd> odds;
  std::vector<Odd*> held;
  for (int i = 0; i < 200; ++i) held.push_back(odds.allocate(1));
  std::vector<std::uintptr_t> at;
  for (std::size_t i = 0; i < held.size(); ++i) {
    at.push_back(reinterpret_cast<std::uintptr_t>(held[i]));
    EXPECT_EQ(at.back() % 16, 0u) << "block " << i;
  }
  // In the order of their places they follow one another without a gap,
  // but where a new run of the arena began.
  std::sort(at.begin(), at.end());
  std::size_t gaps = 0;
  for (std::size_t i = 1; i < at.size(); ++i) gaps += at[i] - at[i - 1] != sizeof(Odd);
  EXPECT_LE(gaps, 1u);
  for (Odd* odd : held) odds.deallocate(odd, 1);

  runtime::RecyclingAllocator<Wide> wides;
  Wide* wide = wides.allocate(1);
  wide->bytes.front() = std::byte{1};
  wide->bytes.back() = std::byte{2};
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 16, 0u);
  wides.deallocate(wide, 1);
  EXPECT_EQ(wides.allocate(1), wide);
  wides.deallocate(wide, 1);
}

// A count that rises past its high takes some room beyond it from the arena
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
    RoomBlocks::keep(block);
  }
  for (Room232* room : held) rooms.deallocate(room, 1);
  held.clear();
  for (std::size_t i = 0; i < 80 + stock.size(); ++i) {
    held.push_back(rooms.allocate(1));
    EXPECT_TRUE(known.contains(held.back())) << "room " << i << " was fresh from the arena";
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
