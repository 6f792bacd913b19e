#pragma once
// The texts the task screens build from a line and its task row.
#include <string>

class QXSingleTaskLineInfo;

namespace TaskTexts {

// "server_a" in the text becomes the line's progress value; the word in
// other letter case becomes "v".
std::string withServerValue(const std::string& text, std::int32_t value);
// The task's objective with its placeholders filled, then the progress
// value; "" for a line whose task the table lacks.
std::string objectiveText(const QXSingleTaskLineInfo& line);

}  // namespace TaskTexts
