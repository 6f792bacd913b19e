#pragma once
// The repeat guard of outgoing packets: an id is accepted at most once per
// 300 ms, counted from its last accepted send, over every manager.
#include <cstdint>
#include <map>

class QXSendProtector {
 public:
  static constexpr std::int64_t REPEAT_INTERVAL_MS = 300;

  // True when a packet with this id may go out now.
  bool protect(std::int32_t protocolId, std::int64_t nowMs);

 private:
  struct Record {
    std::int64_t lastTime;
  };
  std::map<std::int32_t, Record> protector_;
};
