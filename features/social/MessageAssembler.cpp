/*
 * Edits the caller's line in place; a null filter changes nothing.
 */
#include "features/social/MessageAssembler.h"

void MessageAssembler::assembleMessage(ChatMessage& line) const {
  if (filter_) line.msgBody = filter_->filter(line.msgBody);
}
