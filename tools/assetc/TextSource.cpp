/*
 * Breaks asset text into numbered lines of words and reads those words as numbers, counts and
 * names. The plain parsers return nothing or false on bad input and leave the message to the
 * caller, while expectArgs and readNumberArg report it with the line number. The usual order is
 * splitLines, then expectArgs to make sure the words are there, then the reading of words by
 * index.
 */
#include "TextSource.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wildhop::assetc {

namespace {

// Counting '\r' as space lets files with CRLF line ends parse the same as those with plain
// newlines.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string formatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

// Lines that are blank, hold just a comment or contain a bad byte are left out but still counted,
// so numbers match the file. A returned line has at least one word, which lets callers use
// words.front() unchecked.
std::vector<SourceLine> splitLines(std::string_view text, const std::string& file,
                                   SourceErrors& errors) {
    ErrorSink sink(file, errors);
    std::vector<SourceLine> lines;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(start, end - start);
        // Without a final newline this lands one past the text's size, which ends the loop.
        start = end + 1;
        ++number;

        SourceLine line{number, {}};
        bool badByte = false;
        size_t i = 0;
        while (i < raw.size()) {
            while (i < raw.size() && isSpace(raw[i])) {
                ++i;
            }
            // A '#' begins a comment only where a word would start; in a#b it is part of the word.
            // The rest of a comment is not looked at, so it may hold non-ASCII bytes.
            if (i >= raw.size() || raw[i] == '#') {
                break;
            }
            size_t wordStart = i;
            while (i < raw.size() && !isSpace(raw[i])) {
                auto byte = static_cast<unsigned char>(raw[i]);
                // badByte keeps this to one report per line, since a single multi-byte character
                // would otherwise give several.
                if ((byte < 0x20 || byte > 0x7e) && !badByte) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "0x%02x", byte);
                    sink.report(number, std::string("unexpected byte ") + hex +
                                            " (sources are plain ASCII text)");
                    badByte = true;
                }
                ++i;
            }
            line.words.push_back(raw.substr(wordStart, i - wordStart));
        }
        if (!line.words.empty() && !badByte) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Two lines give 2 with or without a newline after the second, and empty text gives 1.
int lastLineNumber(std::string_view text) {
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        // A final newline ends the last line rather than starting a new one.
        if (text[i] == '\n' && i + 1 < text.size()) {
            ++lines;
        }
    }
    return lines;
}

// The whole word must be used up, so 1.5x is refused. from_chars also reads inf and nan, which the
// finite check turns away.
std::optional<double> parseNumber(std::string_view word) {
    if (word.empty() || word.front() == '+') {
        return std::nullopt;
    }
    double value = 0;
    auto [end, ec] =
        std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The sign is tested because from_chars would read -0 as zero. A value too large for long sets ec
// and gives no count.
std::optional<long> parseCount(std::string_view word) {
    long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || word.front() == '-' || ec != std::errc() ||
        end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

bool isAssetName(std::string_view word) {
    if (word.empty() || word.size() > 64 || word.front() == '-' || word.front() == '_') {
        return false;
    }
    for (char c : word) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The word must exist, as at() throws otherwise; pivotLine runs expectArgs first for this reason.
// Both bounds are allowed: with -4 to 4, the value 4 passes and 4.5 is reported.
std::optional<double> readNumberArg(const SourceLine& line, size_t index, double lo, double hi,
                                    std::string_view key, ErrorSink& sink) {
    std::string_view word = line.words.at(index);
    std::optional<double> value = parseNumber(word);
    if (!value) {
        sink.report(line.number, std::string(key) + ": " + inQuotes(word) + " is not a number");
        return std::nullopt;
    }
    if (*value < lo || *value > hi) {
        sink.report(line.number, std::string(key) + ": " + formatNumber(*value) +
                                     " is out of range " + formatNumber(lo) + " to " +
                                     formatNumber(hi));
        return std::nullopt;
    }
    return value;
}

// count leaves out the key itself, so a pivot line with count 2 must have three words.
bool expectArgs(const SourceLine& line, size_t count, std::string_view usage, ErrorSink& sink) {
    if (line.words.size() == count + 1) {
        return true;
    }
    sink.report(line.number,
                std::string(line.words.front()) + ": expected `" + std::string(usage) + "`");
    return false;
}

// Keeps messages short: a 30-character word shows its first 24 characters followed by dots, while
// one of 24 is shown whole.
std::string inQuotes(std::string_view word) {
    constexpr size_t kShown = 24;
    if (word.size() > kShown) {
        return "'" + std::string(word.substr(0, kShown)) + "...'";
    }
    return "'" + std::string(word) + "'";
}

}  // namespace wildhop::assetc
