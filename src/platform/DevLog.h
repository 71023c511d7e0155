#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wildhop {

/// The development log: plain text lines, kept in memory so tests can assert on them,
/// optionally echoed to standard output as they arrive (`--log`).
class DevLog {
public:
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
