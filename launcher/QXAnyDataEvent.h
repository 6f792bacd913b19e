#pragma once
// An event of the launcher-game channel: a type (one of QXEventName) and a
// value of any kind, empty when the event carries nothing. The values the
// two programs exchange are the records of QXChannelData.h.
#include <any>
#include <string>
#include <utility>

class QXAnyDataEvent {
 public:
  explicit QXAnyDataEvent(std::string eventType, std::any eventData = {})
      : type(std::move(eventType)), data(std::move(eventData)) {}

  std::string type;
  std::any data;
};
