#pragma once
// What the player is shown for each result code that has an entry.
#include <cstdint>
#include <span>

struct QXProtocolErrorEntry {
  enum class Message {
    LocalKey,   // text is a local-message key
    FixedText,  // text is shown as it is
    None,       // nothing is shown
  };
  std::int32_t code;
  Message message;
  const char* text;
  bool furtherSteps;  // the entry does more than show its message
};

// The entry of a code, or null for a code that shows the "errorID" text.
const QXProtocolErrorEntry* findProtocolErrorEntry(std::int32_t code);
std::span<const QXProtocolErrorEntry> allProtocolErrorEntries();
