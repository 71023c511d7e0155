// The one table of the game's behaviours by their content names.

#include "platform/content/ComponentRegistry.h"

namespace wildhop {

void addGameComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace wildhop
