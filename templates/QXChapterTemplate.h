#pragma once
// One adventure chapter with its story and medal awards.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LOGGER.h"
#include "data/QXBaseTemplate.h"

class QXTollgateTemplate;
class QXTemplateDataManager;

class QXChapterTemplate : public QXBaseTemplate {
 public:
  std::int32_t chapter_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> tips;
  std::optional<std::string> pre_chapter_id;
  std::int32_t princess_id = 0;
  std::int32_t gift_id = 0;
  std::int32_t medal1_gift_id = 0;
  std::int32_t medal1_num = 0;
  std::int32_t medal2_gift_id = 0;
  std::int32_t medal2_num = 0;
  std::int32_t medal3_gift_id = 0;
  std::int32_t medal3_num = 0;
  QX_COLUMNS(QXChapterTemplate, QXBaseTemplate, chapter_id, name, description, tips, pre_chapter_id, princess_id,
             gift_id, medal1_gift_id, medal1_num, medal2_gift_id, medal2_num, medal3_gift_id, medal3_num)

  using TollgateList = std::vector<std::shared_ptr<QXTollgateTemplate>>;

  // The gift row of gift_id; null (and an error line) when there is none.
  // A template only so that the gift row class need not be complete here.
  template <class Registry = QXTemplateDataManager>
  auto giftTemplate() const {
    auto* registry = Registry::instance();
    auto gift = registry && registry->giftLoader ? registry->giftLoader->getValue(gift_id) : nullptr;
    if (!gift) LOGGER_ERROR("[QXChapterTemplate.giftTemplate]no gift ", gift_id);
    return gift;
  }

  // Every tollgate of this chapter, in table order.
  TollgateList getTollgates() const;
  // The tollgates of this chapter whose schedule_id is 1: one per map button.
  TollgateList getCustomsIdList() const;
};
