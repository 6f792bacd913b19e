/*
 * Leaving the application only writes an info line to the trace.
 */
#include "core/QXTraceAppStatus.h"

#include "runtime/Log.h"

void QXTraceAppStatus::exit() { runtime::trace(runtime::LogLevel::Info, "[app]exit"); }
