#pragma once
// Masks banned words in what players type. Each user (chat, a name popup)
// makes its own filter; all of them share the one list read at start-up
// (QXBannedWords::shared). Before that list is there, or when it could not
// be read, a text passes unchanged; once it is, the text comes back
// lower-cased with every banned word replaced by "**".
//
// A name check refuses a name whose filtered form contains "**" (refused)
// and sends an accepted name as typed.
#include <memory>

#include "data/QXBannedWords.h"
#include "features/social/IFilter.h"

class WordFilter : public IFilter {
 public:
  WordFilter() = default;
  std::string filter(std::string_view text) const override;
  bool loaded() const { return QXBannedWords::shared() != nullptr; }
  // The filtered form of NAME holds a mask.
  bool refused(std::string_view name) const;
};
