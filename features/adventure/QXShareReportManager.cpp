/*
 * Binds one shared function to both share keys; it fetches the "clickToCheck" text and discards
 * it.
 */
#include "features/adventure/QXShareReportManager.h"

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"

namespace {
// Separate tags keep the ids of the two registrations distinct.
const char kClass = 0, kWorld = 0;
void share(const QXFunctionArgs&) { (void)QXCoreServices::localMessage("clickToCheck"); }
}  // namespace

QXShareReportManager::QXShareReportManager() {
  bus_.registerFunction(QXGlobaldef::SHARE_REPORT_TO_CLASS, QXFunctionId{this, &kClass}, share);
  bus_.registerFunction(QXGlobaldef::SHARE_REPORT_TO_WORLD, QXFunctionId{this, &kWorld}, share);
}
