/*
 * Numbers component classes from zero and grows the table of known answers as pairs are asked
 * about.
 */
#include "platform/ComponentType.h"

namespace wildhop::detail {

ComponentTypeId nextComponentTypeId() {
    static ComponentTypeId next = 0;
    return next++;
}

void rememberTypeMatch(ComponentTypeId queried, ComponentTypeId concrete, bool matches) {
    auto& table = componentTypeMatches;
    if (table.size() <= queried) {
        table.resize(queried + 1);
    }
    auto& row = table[queried];
    if (row.size() <= concrete) {
        // Filled with -1 so that skipped pairs still count as unasked.
        row.resize(concrete + 1, -1);
    }
    row[concrete] = matches ? 1 : 0;
}

}  // namespace wildhop::detail
