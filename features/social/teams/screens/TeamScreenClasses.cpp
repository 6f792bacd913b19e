/*
 * Binds the class names of the team screens to factories in the shared component registry, so a
 * screen can later be made from its name alone. Screens that need the account get a lambda that
 * passes it to create; the last three are registered by type, with no arguments. Nothing is built
 * here: a screen comes into being when its factory runs.
 */
#include "features/social/teams/screens/TeamScreenClasses.h"

#include "features/social/teams/screens/QXChannelComponent.h"
#include "features/social/teams/screens/QXChannelListComponent.h"
#include "features/social/teams/screens/QXCreateRoomComponent.h"
#include "features/social/teams/screens/QXPassWordComponent.h"
#include "features/social/teams/screens/QXSearchRoomComponent.h"
#include "features/social/teams/screens/QXTeamAdventureComponent.h"
#include "features/social/teams/screens/QXTeamConfirmComponent.h"
#include "features/social/teams/screens/QXTreasureSystemComponent.h"
#include "ui/QXComponentClasses.h"

// The lambdas keep copies of these raw pointers and use them when a screen is made, so both
// objects have to outlive the registrations. The treasure pointer may be null, its default, and is
// then handed on as null.
void TeamScreenClasses::registerAll(QXUserInfo* account, QXTreasureSystemProxy* treasure) {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass("QXChannelListComponent",
                        [account] { return QXComponent::create<QXChannelListComponent>(account); });
  classes.registerClass("QXChannelComponent", [account] { return QXComponent::create<QXChannelComponent>(account); });
  classes.registerClass("QXCreateRoomComponent",
                        [account] { return QXComponent::create<QXCreateRoomComponent>(account); });
  classes.registerClass("QXTeamAdventureComponent",
                        [account] { return QXComponent::create<QXTeamAdventureComponent>(account); });
  classes.registerClass("QXTreasureSystemComponent", [treasure, account] {
    return QXComponent::create<QXTreasureSystemComponent>(treasure, account);
  });
  classes.registerClass<QXPassWordComponent>("QXPassWordComponent");
  classes.registerClass<QXTeamConfirmComponent>("QXTeamConfirmComponent");
  classes.registerClass<QXSearchRoomComponent>("QXSearchRoomComponent");
}
