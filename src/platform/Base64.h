#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wildhop {

/// Decodes standard base64 (A-Z a-z 0-9 + /, '=' padding optional); nothing when the text
/// holds any other character or ends mid-byte.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace wildhop
