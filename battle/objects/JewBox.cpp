/*
 * Maps a box type to a clip class and adds that clip, when there is one, as the badge's child.
 */
#include "battle/objects/JewBox.h"

#include "battle/objects/QXMonster.h"
#include "battle/objects/QXMonsterMarks.h"

JewBox::JewBox(int boxType) {
  setMouseEnabled(false);
  setMouseChildren(false);
  // className() gives an empty string, not null, for other types, so testing the first character
  // is enough.
  if (const char* name = className(boxType); *name) {
    clip_ = QXMonsterMarks::fightAssetClip(name);
    if (clip_) addChild(clip_);
  }
}

const char* JewBox::className(int boxType) {
  switch (boxType) {
    case QXMonster::GOLD: return "common.boxGold";
    case QXMonster::SILVER: return "common.boxSilver";
    case QXMonster::COPPER: return "common.boxCopper";
    default: return "";
  }
}
