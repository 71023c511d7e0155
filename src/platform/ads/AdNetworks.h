#pragma once

#include <memory>

#include "platform/ads/BrisaNetwork.h"
#include "platform/ads/KelvoNetwork.h"
#include "platform/ads/TormelNetwork.h"

namespace wildhop {

/// The three ad networks the game talks to. Each may be missing (a build without that
/// network): the orchestrator then treats it as never having anything ready.
struct AdNetworks {
    std::unique_ptr<KelvoNetwork> kelvo;
    std::unique_ptr<BrisaNetwork> brisa;
    std::unique_ptr<TormelNetwork> tormel;
};

}  // namespace wildhop
