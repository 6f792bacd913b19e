/*
 * Finds the sound services in the current context's slot.
 */
#include "core/QXSoundServices.h"

#include "core/QXContext.h"

QXSoundServices& QXSoundServices::current() { return QXContext::current().slot<QXSoundServices>(); }
