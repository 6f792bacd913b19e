#pragma once
// The warrior prompt shown before a tollgate that awards this warrior.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXTollgatePromptTemplate : public QXBaseTemplate {
 public:
  std::int32_t warrior_id = 0;
  std::optional<std::string> warrior_name;
  std::optional<std::string> warrior_skill_description;
  std::int32_t show = 0;
  std::int32_t forte = 0;
  QX_COLUMNS(QXTollgatePromptTemplate, QXBaseTemplate, warrior_id, warrior_name, warrior_skill_description, show, forte)

  bool isShow() const { return show == 1; }
  // The speciality label of forte; none for a code without one.
  std::optional<std::string> forteString() const;
};
