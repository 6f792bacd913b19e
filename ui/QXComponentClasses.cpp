/*
 * Hands out the screen registry kept in the current context.
 */
#include "ui/QXComponentClasses.h"

#include "core/QXContext.h"

QXComponentClasses& QXComponentClasses::instance() { return QXContext::current().slot<QXComponentClasses>(); }
