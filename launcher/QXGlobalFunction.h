#pragma once
// QXGlobalFunction, the helpers that read the configuration (the core's and
// the tables' shares come with this header).
#include <cstdint>
#include <optional>

#include "core/QXSession.h"
#include "templates/QXGlobalFunction.h"

namespace QXGlobalFunction {

// The configuration switch "traceGameDataPackage" (not 0); false while no
// configuration is loaded.
bool traceGameDataPackage();
// The configured fight server of an id; none when it is not configured.
std::optional<QXFightServer> getFightServerInfo(std::int32_t serverId);
// The server id of a fight channel; 0 when it is not configured.
std::int32_t getFightServerIdByChannel(std::int32_t channelId);

}  // namespace QXGlobalFunction
