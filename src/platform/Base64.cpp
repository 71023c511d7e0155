/*
 * Decodes base64 by shifting six bits in per character and taking a byte out whenever eight are
 * waiting.
 */
#include "platform/Base64.h"

#include <cstdint>

namespace wildhop {

namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    // A lone last character carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = sextet(c);
        if (v < 0) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // "TQ" gives 19 and 16: 19 * 64 + 16 = 1232, and 1232 >> 4 = 77, 'M'; the 4 bits left
            // are dropped.
            out.push_back(static_cast<char>((bits >> count) & 0xFFu));
        }
    }
    return out;
}

}  // namespace wildhop
