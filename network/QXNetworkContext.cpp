/*
 * Binds the four services by reference, so they must outlive the context.
 */
#include "network/QXNetworkContext.h"

QXNetworkContext::QXNetworkContext(runtime::Loop& loopRef, QXFunctionManager& busRef, QXLinkTexts& textsRef, QXLinkUi& uiRef)
    : loop(loopRef), bus(busRef), texts(textsRef), ui(uiRef) {}
