/*
 * Turns an arena award's description into tool-tip lines by splitting it at commas.
 */
#include "templates/QXAreanRewardTemp.h"

#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "templates/TextParts.h"

std::optional<std::vector<std::string>> QXAreanRewardTemp::getRewardDesc(std::int32_t awardId) {
  const auto row = tables::lookup(&QXTemplateDataManager::areanRewardLoader, awardId);
  // An unknown id gives nullopt, while a row with no description goes on and is split as empty
  // text.
  if (!row) return std::nullopt;
  std::vector<std::string> lines;
  // The split parts are views, so the text needs a named string that outlives the loop copying
  // them.
  const std::string description = row->description.value_or("");
  for (const auto line : tables::splitText(description, ',')) lines.emplace_back(line);
  return lines;
}
