/*
 * Assigning through the returned reference replaces the services for the current context.
 */
#include "features/adventure/screens/AdventureServices.h"

#include "core/QXContext.h"

AdventureServices& AdventureServices::current() { return QXContext::current().slot<AdventureServices>(); }
