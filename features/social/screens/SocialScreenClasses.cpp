#include "features/social/screens/SocialScreenClasses.h"

#include "features/social/screens/ChatComponent.h"
#include "ui/QXComponentClasses.h"

void SocialScreenClasses::registerAll() { QXComponentClasses::instance().registerClass<ChatComponent>("ChatComponent"); }
