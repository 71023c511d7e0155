#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/content/ContentError.h"

namespace wildhop {

/// Largest content file the game reads; anything bigger is refused, not parsed.
constexpr size_t kMaxContentFileBytes = 16u << 20;

/// Reads and parses a JSON content file. Missing, huge, too deeply nested or malformed
/// files give one error naming the file (and the line and column for syntax errors).
std::optional<nlohmann::json> readJsonFile(const std::string& path, const std::string& shownName,
                                           ContentErrors& errors);

}  // namespace wildhop
