/*
 * Constructing the handler calls resume on the shared statistics extension; it stores nothing.
 */
#include "launcher/store/UMengHandler.h"

#include "launcher/store/UmengExtension.h"

UMengHandler::UMengHandler() { UmengExtension::getInstance().resume(); }
