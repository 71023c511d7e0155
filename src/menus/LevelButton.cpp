/*
 * Registers the button's label and pictures as editor fields; `unLock` is not among them.
 */
#include "menus/LevelButton.h"

namespace wildhop {

void LevelButton::describe(Fields& f) {
    f("levelText", levelText);
    f("levelUnLock", levelUnLock);
    f("star1", star1);
    f("star2", star2);
    f("star3", star3);
    f("levelLock", levelLock);
    f("levelUnlocked", levelUnlocked);
}

}  // namespace wildhop
