#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdRequest.h"

namespace wildhop {

/// The video network: placements by name ("video", "rewardedVideo"). The result callback
/// is called on the main thread between frames.
class BrisaNetwork {
public:
    using ResultHandler = std::function<void(BrisaResult)>;
    virtual ~BrisaNetwork() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    /// Shows a placement; its result is not reported.
    virtual void show(const std::string& placement) = 0;
    /// Shows a placement and reports how it ended.
    virtual void show(const std::string& placement, ResultHandler onResult) = 0;
};

}  // namespace wildhop
