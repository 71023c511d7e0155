#include "platform/DevLog.h"

#include <algorithm>
#include <cstdio>

namespace wildhop {

void DevLog::write(std::string_view line) {
    if (lines_.size() >= kMaxLines) {
        // Keep the newer half: memory stays flat however long the game runs.
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kMaxLines / 2));
    }
    lines_.emplace_back(line);
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

bool DevLog::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace wildhop
