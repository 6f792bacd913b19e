/*
 * Gives a new member the address of a default GIF figure; the other fields keep their in-class
 * defaults.
 */
#include "features/adventure/QXClassMemberInfo.h"

#include "core/QXGlobaldef.h"
#include "templates/QXGlobalFunction.h"

QXClassMemberInfo::QXClassMemberInfo()
    : figureUrl(QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, "99999", QXGlobaldef::ASSET_TYPE_GIF)) {}
