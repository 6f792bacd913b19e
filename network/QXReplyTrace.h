#pragma once
// The trace text of a reply, with secrets left out.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

std::string replyTraceText(std::int32_t protocolId, const runtime::amf::Value& value);
