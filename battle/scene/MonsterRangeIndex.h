#pragma once
// Where the monsters filed in the scene's depth strips stand, on a grid of
// 128-pixel cells, so that a tower looking for a target tests only the
// monsters near it instead of walking every strip and every object in it.
//
// Contract: `nearestToEnd` answers exactly what the strip walk answers. The
// walk visits the strip `fromStrip`, those above it back to strip 0, then
// those below it, each strip's children in order, and keeps the active,
// living monster whose gravity point lies within `range` of `at` that is
// first by road order (least road left, then farthest walked); of equals it
// keeps the first it met. The grid holds each monster by its place (x, y),
// kept current by the place watch every display node reports to; a monster
// answers its gravity point from its clip, so it stands within
// BitmapClip::gravityReach() of its place and the search widens by that
// much. The final test is the walk's own, on the live gravity point, and the
// walk order of equals is read from the display tree when it matters; a
// monster behind the pick so far by road order is passed over before its
// gravity point is read. A monster found farther from its place than the
// reach makes every later search test every monster (logged once).
//
// `inRange` answers what the strip walk of the monsters in range answers:
// every active monster whose gravity point lies within `range` of `at`, in
// the walk's order (the strip `fromStrip`, those above it, then those below,
// each strip's children in order); it searches the same cells, by the same
// reach.
//
// The scene reports its filing: `filed` for an object put into the strips
// (again: nothing changes), `unfiled` once it is out of them, `clear` before
// the strips end. The index clears the watches it set when it lets go.
//
// The walk's order without walking: a strip only ever appends what is filed
// into it (and keeps the order of the rest), so of two monsters in one strip
// the one seen last of its strip's children at a report of its filing
// stands after the other. Each entry keeps the count of that report; one
// without (filed before it was the last child) has its strip walked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/RecyclingAllocator.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Node.h"

class QXMonster;
class QXSceneObject;
class QXSceneObjectContainer;

class MonsterRangeIndex {
 public:
  explicit MonsterRangeIndex(const QXSceneObjectContainer& container);
  ~MonsterRangeIndex();
  MonsterRangeIndex(const MonsterRangeIndex&) = delete;
  MonsterRangeIndex& operator=(const MonsterRangeIndex&) = delete;

  void filed(QXSceneObject& object);
  void unfiled(const QXSceneObject& object);
  void clear();

  std::shared_ptr<QXMonster> nearestToEnd(runtime::display::Point at, double range, std::size_t fromStrip);
  // Appends the monsters in range to `out`.
  void inRange(runtime::display::Point at, double range, std::size_t fromStrip,
               std::vector<std::shared_ptr<QXSceneObject>>& out);

  std::size_t listedCount() const { return entries_.size(); }
  // Whether searches test every monster (after one stood beyond the reach).
  bool exhaustive() const { return exhaustive_; }

  static constexpr double CELL = 128;

 private:
  // A monster's entry, linked into the list of its cell: moving between cells allocates nothing.
  struct Entry final : runtime::display::Node::PlaceWatcher {
    // The cell's span on each axis, from the grid's origin: [low, high) (empty for the outside cell).
    // First, by the vtable pointer: all that a move within the cell reads.
    runtime::display::Point low{}, high{};
    MonsterRangeIndex* index = nullptr;
    QXMonster* monster = nullptr;
    std::size_t cell = 0;
    Entry* previous = nullptr;
    Entry* next = nullptr;
    // When it was last seen put at the end of its strip (0: not seen so): see the walk's order above.
    std::uint64_t filing = 0;
    void placeChanged(runtime::display::Node&) override;
  };

  std::size_t cellOf(double x, double y) const;
  void moved(Entry& entry);
  void putIn(Entry& entry, std::size_t cell);
  void takeOut(Entry& entry);
  // Counts the filing when the entry's monster is the last child of its strip.
  void noteFiling(Entry& entry);
  // nearestToEnd's pick so far, with its road place read once.
  struct Nearest {
    const Entry* entry = nullptr;
    double left = 0;    // getLastRoadDestance
    double walked = 0;  // getMoveDestance
  };
  // Offers the entry's monster to the pick; false when it stands beyond the reach.
  bool offer(const Entry& entry, runtime::display::Point at, double range, double reach, std::size_t fromStrip,
             Nearest& best) const;
  // Calls `visit` with every entry of the cells that can hold a monster within
  // `range` of `at`; false (the search is unsound) as soon as it answers false.
  template <class Visit>
  bool visitCells(runtime::display::Point at, double range, double reach, Visit visit) const;
  // Whether the monster stands within the reach of its gravity point (always, once exhaustive).
  bool withinReach(const QXMonster& monster, runtime::display::Point gravity, double reach) const;
  // Rank of a strip in the walk from `fromStrip`.
  std::size_t stripRank(const runtime::display::Group& strip, std::size_t fromStrip) const;
  // Whether the walk from `fromStrip` meets a's monster before b's.
  bool walksBefore(const Entry& a, const Entry& b, std::size_t fromStrip) const;

  const QXSceneObjectContainer& container_;
  // The entries come from the recycled blocks, as the monsters they watch
  // do (a monster's step writes its entry): a crowd spans few pages.
  std::unordered_map<const QXSceneObject*, runtime::RecycledUnique<Entry>> entries_;
  // The first entry of each of COLUMNS x ROWS cells from ORIGIN, then of one for every place outside them.
  std::vector<Entry*> cells_;
  std::uint64_t filings_ = 0;
  // The container's children by address with their index, sorted by address;
  // made again when a look-up finds it stale (the strips are made once).
  mutable std::vector<std::pair<const runtime::display::Node*, std::size_t>> stripIndex_;
  // inRange's picks, kept between searches so that a search allocates nothing.
  struct Pick {
    std::size_t rank;       // of the strip in the walk
    std::uint64_t filing;   // the entry's
    runtime::display::Node* monster;
  };
  std::vector<Pick> picks_;
  // The picks of one strip by address (open addressing), kept between searches like the picks: a strip
  // holding a pick whose filing is not known is walked, each child looked up here.
  class PickSet {
   public:
    void fill(std::vector<Pick>::const_iterator first, std::vector<Pick>::const_iterator end);
    bool holds(const runtime::display::Node* node) const {
      const std::uint64_t hash = hashOf(node);
      if ((filter_ >> (hash >> 58) & 1) == 0) return false;
      for (auto slot = static_cast<std::size_t>(hash >> shift_);; slot = (slot + 1) & (slots_.size() - 1)) {
        if (slots_[slot] == node) return true;
        if (slots_[slot] == nullptr) return false;
      }
    }

   private:
    // Fibonacci hashing of the address; the low bits are the allocation's alignment.
    static std::uint64_t hashOf(const runtime::display::Node* node) {
      return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node) >> 4) * 0x9E3779B97F4A7C15ull;
    }
    std::vector<const runtime::display::Node*> slots_;
    int shift_ = 61;  // 64 - log2 of the slot count
    // One bit per pick, by the top six bits of its hash: most other children are told by it alone.
    std::uint64_t filter_ = 0;
  };
  PickSet pickSet_;
  bool exhaustive_ = false;
};
