/*
 * Masks through the shared list on a lower-cased copy, and judges a name by looking for the mask
 * in that result.
 */
#include "features/social/WordFilter.h"

std::string WordFilter::filter(std::string_view text) const {
  const auto& words = QXBannedWords::shared();
  if (!words) return std::string(text);
  return words->mask(QXBannedWords::toLower(text));
}

bool WordFilter::refused(std::string_view name) const {
  return filter(name).find(QXBannedWords::MASK) != std::string::npos;
}
