/*
 * Reaches the services by type through the current context's slot.
 */
#include "features/account/screens/ManorScreenServices.h"

#include "core/QXContext.h"

ManorScreenServices& ManorScreenServices::current() { return QXContext::current().slot<ManorScreenServices>(); }
