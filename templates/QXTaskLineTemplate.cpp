/*
 * Splits a task line's context at commas, reading an absent one as empty text.
 */
#include "templates/QXTaskLineTemplate.h"

#include "templates/TextParts.h"

std::vector<std::int32_t> QXTaskLineTemplate::contextArray() const {
  return tables::splitInts(context.value_or(""), ',');
}
