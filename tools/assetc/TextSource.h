#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SourceError.h"

namespace wildhop::assetc {

/// One meaningful line of a text source: its number and its words, comments removed.
struct SourceLine {
    int number = 0;
    std::vector<std::string_view> words;
};

/// Reads the text as lines of words. `#` at the start of a word begins a comment; blank lines
/// are dropped. Control characters and bytes outside printable ASCII are reported once per line.
/// The views point into `text`, which must outlive the result.
std::vector<SourceLine> splitLines(std::string_view text, const std::string& file,
                                   SourceErrors& errors);

/// The number of the last line of the text (1 for an empty text), for problems found at its end.
int lastLineNumber(std::string_view text);

/// A plain decimal number ("12", "-0.5", "1e3"); nothing else, not even surrounding spaces.
std::optional<double> parseNumber(std::string_view word);

/// A whole decimal number without sign or fraction.
std::optional<long> parseCount(std::string_view word);

/// Names of sheets, frames, clips, instruments and channels: lowercase letters, digits, '_'
/// and '-', starting with a letter or digit, at most 64 characters.
bool isAssetName(std::string_view word);

/// Collects errors for one file, so parsers can say `report(line, "...")`.
class ErrorSink {
public:
    ErrorSink(const std::string& file, SourceErrors& errors) : file_(file), errors_(errors) {}
    void report(int line, std::string message) {
        errors_.push_back({file_, line, std::move(message)});
        ++count_;
    }
    /// Problems reported through this sink so far.
    int count() const { return count_; }
    const std::string& file() const { return file_; }

private:
    const std::string& file_;
    SourceErrors& errors_;
    int count_ = 0;
};

/// Reads `line.words[index]` as a number in [lo, hi]; reports `key` and the range otherwise.
std::optional<double> readNumberArg(const SourceLine& line, size_t index, double lo, double hi,
                                    std::string_view key, ErrorSink& sink);

/// Reports unless the line has exactly `count` words after the key; `usage` shows the shape.
bool expectArgs(const SourceLine& line, size_t count, std::string_view usage, ErrorSink& sink);

/// Quotes a word for a message, cut short when it is long.
std::string inQuotes(std::string_view word);

}  // namespace wildhop::assetc
