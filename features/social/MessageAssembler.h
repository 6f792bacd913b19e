#pragma once
// Prepares an outgoing line: its body becomes the filtered body when the
// assembler has a filter. The game has no body encoder, so bodies travel
// as plain text.
#include <memory>

#include "features/social/ChatMessage.h"
#include "features/social/IFilter.h"

class MessageAssembler {
 public:
  explicit MessageAssembler(std::unique_ptr<IFilter> filter = nullptr) : filter_(std::move(filter)) {}
  void assembleMessage(ChatMessage& line) const;

 private:
  std::unique_ptr<IFilter> filter_;
};
