/*
 * Registers the rectangle's anchors, pivot, size and offset as named fields.
 */
#include "platform/ui/UiRect.h"

namespace wildhop {

void UiRect::describe(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("size", size);
    f("offset", offset);
}

}  // namespace wildhop
