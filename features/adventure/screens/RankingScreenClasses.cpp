/*
 * Ties the ranking panel's class to the name that lookups must spell identically.
 */
#include "features/adventure/screens/RankingScreenClasses.h"

#include "features/adventure/screens/QXRankingListPanel.h"
#include "ui/QXComponentClasses.h"

void RankingScreenClasses::registerAll() {
  QXComponentClasses::instance().registerClass<QXRankingListPanel>("QXRankingListPanel");
}
