/*
 * Binds two screen types to string keys in the shared component registry; each key is spelled
 * exactly like its class.
 */
#include "features/rewards/screens/TaskScreenClasses.h"

#include "features/rewards/screens/QXLineTaskInfoComponent.h"
#include "features/rewards/screens/TaskComponent.h"
#include "ui/QXComponentClasses.h"

void TaskScreenClasses::registerAll() {
  QXComponentClasses::instance().registerClass<TaskComponent>("TaskComponent");
  QXComponentClasses::instance().registerClass<QXLineTaskInfoComponent>("QXLineTaskInfoComponent");
}
