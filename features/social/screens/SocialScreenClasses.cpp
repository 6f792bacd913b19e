/*
 * Ties ten class-name strings to their C++ screen types in the shared class registry, so that code
 * opening a screen needs only its name and not its header.
 */
#include "features/social/screens/SocialScreenClasses.h"

#include "features/social/screens/ChatComponent.h"
#include "features/social/screens/QXAddFriendsComponent.h"
#include "features/social/screens/QXEmailTabPanel.h"
#include "features/social/screens/QXFriendListComponent.h"
#include "features/social/screens/QXSelectFriendComponent.h"
#include "features/social/screens/QXSociatyCreateComponent.h"
#include "features/social/screens/QXSociatyJobConferComponent.h"
#include "features/social/screens/QXSociatyListComponent.h"
#include "features/social/screens/QXSociatyPanelComponent.h"
#include "features/social/screens/QXSociatyPositionComponent.h"
#include "ui/QXComponentClasses.h"

// Each string is written out apart from its type, and the compiler does not compare the two. A
// renamed C++ class therefore keeps its old string until that is changed here as well.
void SocialScreenClasses::registerAll() {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<ChatComponent>("ChatComponent");
  classes.registerClass<QXSociatyListComponent>("QXSociatyListComponent");
  classes.registerClass<QXSociatyCreateComponent>("QXSociatyCreateComponent");
  classes.registerClass<QXSociatyPanelComponent>("QXSociatyPanelComponent");
  classes.registerClass<QXSociatyPositionComponent>("QXSociatyPositionComponent");
  classes.registerClass<QXSociatyJobConferComponent>("QXSociatyJobConferComponent");
  classes.registerClass<QXEmailTabPanel>("QXEmailTabPanel");
  // The mail write tab passes this very string to HudMenu::openScreen, so both places have to
  // change together.
  classes.registerClass<QXSelectFriendComponent>("QXSelectFriendComponent");
  classes.registerClass<QXAddFriendsComponent>("QXAddFriendsComponent");
  classes.registerClass<QXFriendListComponent>("QXFriendListComponent");
}
