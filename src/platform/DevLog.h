#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wildhop {

/// The development log: plain text lines, kept in memory so tests can assert on them,
/// optionally echoed to standard output as they arrive (`--log`). Only the latest lines are
/// kept (at most kMaxLines), so a long run does not grow.
class DevLog {
public:
    static constexpr size_t kMaxLines = 4096;

    void write(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace wildhop
