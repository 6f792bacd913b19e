#pragma once
// One warehouse stack as the server reports it: the count, the row it is of
// (by `type`: preference, soul or sundry row) and the server's record id.
// Records are replaced, never changed, when the server reports a change.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/amf/Value.h"

class QXItemSoulInfoTemplate;
class QXItemSundryInfoTemplate;
class QXWarriorPreferTemplate;

class QXItemInfo {
 public:
  static constexpr std::int32_t MAX_SOUL_QUALITY = 12;

  std::int32_t num = 0;
  std::int32_t templateID = 0;
  std::int32_t id = 0;
  std::int32_t type = 0;

  // "id", "num", "type", "itemId"; a missing field reads 0.
  static std::shared_ptr<QXItemInfo> createItemInfo(const runtime::amf::Value& object);
  std::shared_ptr<QXItemInfo> clone() const;
  // min(n, num) copies of count 1.
  std::vector<std::shared_ptr<QXItemInfo>> splitItemInfo(std::int32_t n) const;

  // The row of the stack's kind; none for another kind or a missing row.
  std::shared_ptr<QXWarriorPreferTemplate> preferenceRow() const;
  std::shared_ptr<QXItemSoulInfoTemplate> soulRow() const;
  std::shared_ptr<QXItemSundryInfoTemplate> sundryRow() const;
  // The sundry row's sort_id (0 without one): the warehouse's card order.
  std::int32_t sortType() const;
  std::int32_t preferQuality() const;
  // The soul row of the same soul type one quality higher; none for a
  // stack that is no soul, a soul at MAX_SOUL_QUALITY or a missing row.
  std::shared_ptr<QXItemSoulInfoTemplate> getNextQualitySoulTemplate() const;
};
