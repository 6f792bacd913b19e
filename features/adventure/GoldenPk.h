#pragma once
// A recorded arena replay (golden battle of kind "pk"): the challenge reply
// as it came (its AMF3 bytes in hex), the local player it was played for,
// the skin's animation lengths the script was timed with, and the script's
// events as lines (PkReplayScript::line). A replay opens the reply as the
// arena manager does and must play the same lines. Stored as JSON text;
// `read` takes outside bytes and refuses anything malformed with a reason,
// never throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/adventure/PkReplayScript.h"
#include "runtime/amf/Value.h"

struct GoldenPk {
  static constexpr const char* KIND = "pk";
  static constexpr int FORMAT = 1;

  std::string userId;
  runtime::amf::Value challenge = runtime::amf::Value::null();
  PkReplayScript::Timing timing;
  std::string result;  // "won" or "lost"
  std::vector<std::string> events;

  std::string write() const;
  static std::optional<GoldenPk> read(std::string_view text, std::string* why = nullptr);
  // Whether the text is a JSON object of this kind (any other golden file is not).
  static bool isPk(std::string_view text);
};
