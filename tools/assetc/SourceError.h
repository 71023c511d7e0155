#pragma once

#include <string>
#include <vector>

namespace wildhop::assetc {

/// One problem in an asset source, printed as `file:line: what is wrong`.
struct SourceError {
    std::string file;
    int line = 0;  // 1-based; the last line for problems found at the end of the file
    std::string message;

    std::string text() const { return file + ":" + std::to_string(line) + ": " + message; }
};

using SourceErrors = std::vector<SourceError>;

}  // namespace wildhop::assetc
