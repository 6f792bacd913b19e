/*
 * Keeps the services in a slot of the current context.
 */
#include "features/items/screens/ItemScreenServices.h"

#include "core/QXContext.h"

ItemScreenServices& ItemScreenServices::current() { return QXContext::current().slot<ItemScreenServices>(); }
