#include "platform/DevLog.h"

#include <algorithm>
#include <cstdio>

namespace wildhop {

void DevLog::write(std::string_view line) {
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
