#pragma once
// The runtime's trace: where the runtime itself reports what it caught, and
// where the game's channelled logger writes. Tests replace the sink.
#include <functional>
#include <string_view>

namespace runtime {

enum class LogLevel { Debug, Info, Warn, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Writes one line to the current sink (standard error by default).
void trace(LogLevel level, std::string_view line);

// Installs a sink and returns the previous one; an empty sink restores the default.
LogSink setLogSink(LogSink sink);

}  // namespace runtime
