#include "battle/scene/MonsterRangeIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "battle/objects/BitmapClip.h"
#include "battle/objects/QXMonster.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "core/LOGGER.h"

using runtime::display::Group;
using runtime::display::Node;
using runtime::display::Point;

namespace {

// The grid spans the map and a wide margin around it; farther places share one cell.
constexpr double ORIGIN = -1024;
constexpr std::size_t COLUMNS = 48, ROWS = 48;
constexpr std::size_t OUTSIDE = COLUMNS * ROWS;

// The cell column (or row) of a coordinate, or -1 outside the grid (NaN too).
long axisCell(double v, std::size_t count) {
  const double c = (v - ORIGIN) * (1 / MonsterRangeIndex::CELL);  // a power of two: exact
  return c >= 0 && c < static_cast<double>(count) ? static_cast<long>(c) : -1;
}

}  // namespace

MonsterRangeIndex::MonsterRangeIndex(const QXSceneObjectContainer& container)
    : container_(container), cells_(OUTSIDE + 1, nullptr) {}

MonsterRangeIndex::~MonsterRangeIndex() { clear(); }

void MonsterRangeIndex::PickSet::fill(std::vector<Pick>::const_iterator first, std::vector<Pick>::const_iterator end) {
  // At most half full: a lookup ends after a probe or two.
  std::size_t size = 8;
  shift_ = 61;
  while (size < 2 * static_cast<std::size_t>(end - first)) {
    size *= 2;
    --shift_;
  }
  slots_.assign(size, nullptr);
  filter_ = 0;
  for (auto it = first; it != end; ++it) {
    const std::uint64_t hash = hashOf(it->monster);
    filter_ |= std::uint64_t{1} << (hash >> 58);
    std::size_t slot = static_cast<std::size_t>(hash >> shift_);
    while (slots_[slot] != nullptr) slot = (slot + 1) & (size - 1);
    slots_[slot] = it->monster;
  }
}

std::size_t MonsterRangeIndex::cellOf(double x, double y) const {
  const long col = axisCell(x, COLUMNS), row = axisCell(y, ROWS);
  if (col < 0 || row < 0) return OUTSIDE;
  return static_cast<std::size_t>(row) * COLUMNS + static_cast<std::size_t>(col);
}

void MonsterRangeIndex::putIn(Entry& entry, std::size_t cell) {
  entry.cell = cell;
  if (cell == OUTSIDE) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    entry.low = {inf, inf};
    entry.high = {-inf, -inf};
  } else {
    entry.low = {static_cast<double>(cell % COLUMNS) * CELL, static_cast<double>(cell / COLUMNS) * CELL};
    entry.high = {entry.low.x + CELL, entry.low.y + CELL};
  }
  entry.previous = nullptr;
  entry.next = cells_[cell];
  if (entry.next != nullptr) entry.next->previous = &entry;
  cells_[cell] = &entry;
}

void MonsterRangeIndex::takeOut(Entry& entry) {
  if (entry.previous != nullptr)
    entry.previous->next = entry.next;
  else if (cells_[entry.cell] == &entry)
    cells_[entry.cell] = entry.next;
  else
    return;  // in no list
  if (entry.next != nullptr) entry.next->previous = entry.previous;
  entry.previous = entry.next = nullptr;
}

void MonsterRangeIndex::Entry::placeChanged(Node& node) {
  // Most moves stay in the cell. axisCell divides these same differences by
  // the cell size exactly (a power of two), so a difference within the
  // cell's span is in its column or row, to the bit. (The node is the monster.)
  const double u = node.x() - ORIGIN, v = node.y() - ORIGIN;
  if (u >= low.x && u < high.x && v >= low.y && v < high.y) return;
  index->moved(*this);
}

void MonsterRangeIndex::moved(Entry& entry) {
  const std::size_t cell = cellOf(entry.monster->x(), entry.monster->y());
  if (cell == entry.cell) return;
  takeOut(entry);
  putIn(entry, cell);
}

void MonsterRangeIndex::noteFiling(Entry& entry) {
  // A filing that moved the monster put it at the end of its strip; one that
  // did not leaves it where it was, and its count stands.
  const Group& strip = *entry.monster->parent();
  if (strip.childAt(strip.numChildren() - 1) == entry.monster) entry.filing = ++filings_;
}

void MonsterRangeIndex::filed(QXSceneObject& object) {
  if (!object.isMonster() || !container_.holds(object)) return;
  if (const auto it = entries_.find(&object); it != entries_.end()) {
    noteFiling(*it->second);
    return;
  }
  auto entry = runtime::makeRecycledUnique<Entry>();
  entry->index = this;
  entry->monster = static_cast<QXMonster*>(&object);
  putIn(*entry, cellOf(object.x(), object.y()));
  noteFiling(*entry);
  object.setPlaceWatcher(entry.get());
  entries_.emplace(&object, std::move(entry));
}

void MonsterRangeIndex::unfiled(const QXSceneObject& object) {
  const auto it = entries_.find(&object);
  if (it == entries_.end() || container_.holds(object)) return;
  Entry& entry = *it->second;
  takeOut(entry);
  if (entry.monster->placeWatcher() == &entry) entry.monster->setPlaceWatcher(nullptr);
  entries_.erase(it);
}

void MonsterRangeIndex::clear() {
  for (auto& [object, entry] : entries_)
    if (entry->monster->placeWatcher() == entry.get()) entry->monster->setPlaceWatcher(nullptr);
  entries_.clear();
  std::fill(cells_.begin(), cells_.end(), nullptr);
}

std::size_t MonsterRangeIndex::stripRank(const Group& strip, std::size_t fromStrip) const {
  const auto byAddress = [](const std::pair<const Node*, std::size_t>& e, const Node* s) {
    return std::less<const Node*>{}(e.first, s);
  };
  std::size_t stripIndex = 0;
  for (bool made = false;; made = true) {
    const auto it = std::lower_bound(stripIndex_.begin(), stripIndex_.end(), &strip, byAddress);
    if (it != stripIndex_.end() && it->first == &strip && container_.childAt(it->second) == &strip) {
      stripIndex = it->second;
      break;
    }
    if (made) {
      stripIndex = static_cast<std::size_t>(container_.childIndex(strip));
      break;
    }
    stripIndex_.clear();
    for (std::size_t i = 0; i < container_.numChildren(); ++i) stripIndex_.emplace_back(container_.childAt(i), i);
    std::sort(stripIndex_.begin(), stripIndex_.end(),
              [](const auto& a, const auto& b) { return std::less<const Node*>{}(a.first, b.first); });
  }
  return stripIndex <= fromStrip ? fromStrip - stripIndex : stripIndex;
}

bool MonsterRangeIndex::walksBefore(const Entry& a, const Entry& b, std::size_t fromStrip) const {
  const Group* stripA = a.monster->parent();
  const Group* stripB = b.monster->parent();
  if (stripA != stripB) return stripRank(*stripA, fromStrip) < stripRank(*stripB, fromStrip);
  if (a.filing != 0 && b.filing != 0) return a.filing < b.filing;
  return stripA->childIndex(*a.monster) < stripA->childIndex(*b.monster);
}

bool MonsterRangeIndex::withinReach(const QXMonster& monster, Point p, double reach) const {
  // Half a pixel for the rounding of the sum.
  return exhaustive_ || !(std::fabs(p.x - monster.x()) > reach + 0.5 || std::fabs(p.y - monster.y()) > reach + 0.5);
}

bool MonsterRangeIndex::offer(const Entry& entry, Point at, double range, double reach, std::size_t fromStrip,
                              Nearest& best) const {
  QXMonster& monster = *entry.monster;
  // The road order first (sortMonsterByMoveDestance against the pick so
  // far): one behind the pick cannot be picked whatever its state or place,
  // and nothing else of it is read. Without a pick, its road place is read
  // only once it is found in range.
  double left = 0;
  int order = -1;
  double walked = 0;
  if (best.entry != nullptr) {
    left = monster.getLastRoadDestance();
    order = QXGlobalFunction::compareRoadLeft(left, best.left);
    if (order > 0) return true;
    if (order == 0) {
      walked = monster.getMoveDestance();
      order = QXGlobalFunction::compareWalked(walked, best.walked);
      if (order > 0) return true;
    }
  }
  if (!container_.holds(monster) || !monster.activity() || monster.dead()) return true;
  const Point p = monster.getGravityPoint(true);
  if (!withinReach(monster, p, reach)) return false;
  // The strip walk's own test, to the bit: an axis reject first, then the distance.
  const double dx = p.x - at.x, dy = p.y - at.y;
  const double reject = range + 1;
  if (std::fabs(dx) > reject || std::fabs(dy) > reject) return true;
  if (std::sqrt(dx * dx + dy * dy) > range) return true;
  // Of equals the walk keeps the first it meets.
  if (order == 0 && !walksBefore(entry, *best.entry, fromStrip)) return true;
  if (best.entry == nullptr) left = monster.getLastRoadDestance();
  best = {&entry, left, order == 0 ? walked : monster.getMoveDestance()};
  return true;
}

template <class Visit>
bool MonsterRangeIndex::visitCells(Point at, double range, double reach, Visit visit) const {
  const double span = range + 2 + reach;
  // Within the reach of its place, a monster placed beyond the span on an axis
  // is out of range: it is passed over before anything else of it is read.
  const auto visitAll = [&](const Entry* first) {
    for (const Entry* entry = first; entry != nullptr; entry = entry->next) {
      const QXMonster& monster = *entry->monster;
      if (!exhaustive_ && (std::fabs(monster.x() - at.x) > span || std::fabs(monster.y() - at.y) > span)) continue;
      if (!visit(*entry)) return false;
    }
    return true;
  };
  bool sound = true;
  const long left = axisCell(at.x - span, COLUMNS), right = axisCell(at.x + span, COLUMNS);
  const long top = axisCell(at.y - span, ROWS), bottom = axisCell(at.y + span, ROWS);
  if (exhaustive_ || !std::isfinite(span) || left < 0 || right < 0 || top < 0 || bottom < 0) {
    // The box leaves the grid (or cannot be drawn): every cell, the outside one included.
    for (const Entry* cell : cells_) sound = sound && visitAll(cell);
  } else {
    for (long row = top; sound && row <= bottom; ++row)
      for (long col = left; sound && col <= right; ++col)
        sound = visitAll(cells_[static_cast<std::size_t>(row) * COLUMNS + static_cast<std::size_t>(col)]);
    sound = sound && visitAll(cells_[OUTSIDE]);
  }
  if (!sound) {
    LOGGER_WARN("[MonsterRangeIndex] a monster stands beyond the reach of its clip's gravity point: "
                "searches test every monster from now on");
  }
  return sound;
}

std::shared_ptr<QXMonster> MonsterRangeIndex::nearestToEnd(Point at, double range, std::size_t fromStrip) {
  const double reach = BitmapClip::gravityReach();
  Nearest best;
  if (!visitCells(at, range, reach,
                  [&](const Entry& entry) { return offer(entry, at, range, reach, fromStrip, best); })) {
    exhaustive_ = true;
    return nearestToEnd(at, range, fromStrip);
  }
  if (best.entry == nullptr) return nullptr;
  return std::static_pointer_cast<QXMonster>(best.entry->monster->shared_from_this());
}

void MonsterRangeIndex::inRange(Point at, double range, std::size_t fromStrip,
                                std::vector<std::shared_ptr<QXSceneObject>>& out) {
  const double reach = BitmapClip::gravityReach();
  picks_.clear();
  // The ranks of the last strips met: a cell's monsters stand in a few strips, in turn.
  struct Ranked {
    const Group* strip = nullptr;
    std::size_t rank = 0;
  };
  std::array<Ranked, 4> ranked{};
  std::size_t nextRanked = 0;
  const auto rankOf = [&](const Group& strip) {
    for (const Ranked& r : ranked)
      if (r.strip == &strip) return r.rank;
    Ranked& made = ranked[nextRanked++ % ranked.size()];
    made = {&strip, stripRank(strip, fromStrip)};
    return made.rank;
  };
  const bool sound = visitCells(at, range, reach, [&](const Entry& entry) {
    QXMonster& monster = *entry.monster;
    if (!container_.holds(monster) || !monster.activity()) return true;
    const Point p = monster.getGravityPoint(true);
    if (!withinReach(monster, p, reach)) return false;
    // The strip walk's own test, to the bit.
    const double dx = p.x - at.x, dy = p.y - at.y;
    if (!(std::sqrt(dx * dx + dy * dy) <= range)) return true;
    const Group* strip = monster.parent();
    picks_.push_back({rankOf(*strip), entry.filing, &monster});
    return true;
  });
  if (!sound) {
    exhaustive_ = true;
    inRange(at, range, fromStrip, out);
    return;
  }
  // The walk's order: by strip, then by the filing counts, or by the strip's
  // own order where a pick's count is not known (those sort first).
  std::sort(picks_.begin(), picks_.end(), [](const Pick& a, const Pick& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.filing < b.filing;
  });
  for (auto first = picks_.begin(); first != picks_.end();) {
    auto end = std::find_if(first, picks_.end(), [&](const Pick& p) { return p.rank != first->rank; });
    if (first->filing != 0) {
      for (auto it = first; it != end; ++it)
        out.push_back(std::static_pointer_cast<QXSceneObject>(it->monster->shared_from_this()));
    } else {
      // The strip is walked only as far as its last pick, each child looked
      // up by its address among the picks: the children passed are not read.
      pickSet_.fill(first, end);
      auto left = end - first;
      for (const auto& child : first->monster->parent()->children()) {
        if (!pickSet_.holds(child.get())) continue;
        out.push_back(std::static_pointer_cast<QXSceneObject>(child));
        if (--left == 0) break;
      }
    }
    first = end;
  }
}
