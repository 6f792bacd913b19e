#include "features/account/screens/ManorScreenClasses.h"

#include "features/account/screens/QXNoticeComponent.h"
#include "ui/QXComponentClasses.h"

void ManorScreenClasses::registerAll() {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<QXNoticeComponent>("QXNoticeComponent");
}
