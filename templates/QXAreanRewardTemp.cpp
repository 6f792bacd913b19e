#include "templates/QXAreanRewardTemp.h"

#include "templates/QXTemplateDataManager.h"
#include "templates/TemplateLookup.h"
#include "templates/TextParts.h"

std::optional<std::vector<std::string>> QXAreanRewardTemp::getRewardDesc(std::int32_t awardId) {
  QXTemplateDataManager* registry = tables::registry();
  const auto row = registry && registry->areanRewardLoader ? registry->areanRewardLoader->getValue(awardId) : nullptr;
  if (!row) return std::nullopt;
  std::vector<std::string> lines;
  const std::string description = row->description.value_or("");
  for (const auto line : tables::splitText(description, ',')) lines.emplace_back(line);
  return lines;
}
