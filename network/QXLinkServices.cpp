/*
 * Writes each non-empty warning line to the trace, marked "[scroll]".
 */
#include "network/QXLinkServices.h"

#include "runtime/Log.h"

void QXTraceLinkUi::scrollWarn(const std::string& text) {
  if (!text.empty()) runtime::trace(runtime::LogLevel::Warn, "[scroll] " + text);
}
