/*
 * Builds objective text for a task line by scanning the template's string once and swapping its
 * placeholder word.
 */
#include "features/rewards/screens/TaskTexts.h"

#include <cctype>
#include <cstdint>

#include "features/rewards/QXLineTasksInfo.h"
#include "templates/QXTaskTemplate.h"

namespace TaskTexts {

// The word is matched in any letter case, but the number goes in for the exact lower-case spelling
// alone. With value 7, "server_a of Server_A" gives "7 of v". Inserted text is not scanned again.
std::string withServerValue(const std::string& text, std::int32_t value) {
  static constexpr std::string_view WORD = "server_a";
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    bool match = at + WORD.size() <= text.size();
    for (std::size_t i = 0; match && i < WORD.size(); ++i)
      match = std::tolower(static_cast<unsigned char>(text[at + i])) == WORD[i];
    if (!match) {
      out += text[at++];
      continue;
    }
    out += text.compare(at, WORD.size(), WORD) == 0 ? std::to_string(value) : std::string("v");
    at += WORD.size();
  }
  return out;
}

// A template without an objective also gives an empty string.
std::string objectiveText(const QXSingleTaskLineInfo& line) {
  if (!line.taskTemplate) return {};
  return withServerValue(line.taskTemplate->getObjective().value_or(""), line.value);
}

}  // namespace TaskTexts
