#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"

class QXGiftTemplate;

// A row of "task_info.txt", keyed by task_id: one task.
class QXTaskTemplate : public QXBaseTemplate {
 public:
  std::int32_t task_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> trace_title;
  std::optional<std::string> objective;
  std::optional<std::string> description;
  std::int32_t type = 0;
  std::int32_t assets_id = 0;
  std::int32_t complete_a = 0;
  std::int32_t complete_b = 0;
  std::optional<std::string> start_dialog;
  std::optional<std::string> end_dialog;
  std::int32_t guide_id = 0;
  std::int32_t gift_id = 0;

  // The objective with its first "complete_a" (and for kinds other than 4
  // its first "complete_b") filled on the first read and stored back, so
  // later reads agree even when a placeholder occurs twice.
  // Kind 4 names the tollgate complete_a; a tollgate without a row leaves
  // the text as it is.
  std::optional<std::string> getObjective();
  // The gift row of gift_id, or null.
  std::shared_ptr<QXGiftTemplate> giftTemplate() const;
  std::vector<std::int32_t> startDialogs() const;
  std::vector<std::int32_t> endDialogs() const;

  QX_COLUMNS(QXTaskTemplate, QXBaseTemplate, task_id, name, trace_title, objective, description, type, assets_id,
             complete_a, complete_b, start_dialog, end_dialog, guide_id, gift_id)

 private:
  bool objectiveFilled_ = false;
};
