#pragma once

#include "platform/content/ComponentRegistry.h"

namespace wildhop {

/// Adds every behaviour of the game.
void addGameComponents(ComponentRegistry& registry);
/// The registry with every runtime part and every behaviour of the game, for loading content.
const ComponentRegistry& gameComponents();

}  // namespace wildhop
