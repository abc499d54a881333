#include "stage/actors/DropItem.h"

bool DropItem::exe() {
  return exeAction();
}

bool DropItem::addDamage(int power) {
  return true;
}
