#pragma once

#include <string>
#include <utility>
#include <vector>

namespace wildhop {

/// What goes with each Kelvo load: extra key-value pairs for the network ("npa" = "1" asks
/// for non-personalised ads).
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;

    /// The value of extra `key`, or empty.
    std::string extra(const std::string& key) const {
        for (const auto& [k, v] : extras) {
            if (k == key) {
                return v;
            }
        }
        return {};
    }
};

/// How a Brisa video ended.
enum class BrisaResult { Failed, Skipped, Finished };

}  // namespace wildhop
