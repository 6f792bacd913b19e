/*
 * Writes the message key, untranslated, to the trace at warning level and shows nothing.
 */
#include "core/QXLoggedPlayerNotice.h"

#include <string>

#include "runtime/Log.h"

void QXLoggedPlayerNotice::showScrollWarning(std::string_view localMessageKey) {
  runtime::trace(runtime::LogLevel::Warn, "[QXLoggedPlayerNotice.showScrollWarning]" + std::string(localMessageKey));
}
