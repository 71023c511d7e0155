/*
 * Loads a JSON file into memory and parses it, turning a failure into one entry in the caller's
 * error list and an empty result. The cheap checks come first: the size is taken from the file
 * system before anything is read, and the nesting is measured on the raw text before parsing. What
 * the parser throws is then reworded for the people who write the content.
 */
#include "platform/content/ContentFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace wildhop {

namespace {

constexpr int kMaxNesting = 200;

/// The parser recurses per nesting level; refuse deep files before they reach it.
bool nestingWithin(const std::string& text, int limit) {
    // Brackets inside strings must not count, so the scan follows quotes and backslashes: in
    // "a\"[" the escaped quote does not end the string and the bracket is skipped. With a limit of
    // 200, the 201st open level fails. Unmatched closing brackets are left for the parser to
    // report.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> readJsonFile(const std::string& path, const std::string& shownName,
                                           ContentErrors& errors) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        errors.push_back({shownName, "-", "-", "cannot read the file"});
        return std::nullopt;
    }
    if (size > kMaxContentFileBytes) {
        errors.push_back({shownName, "-", "-",
                          "file is too large (" + std::to_string(size) + " bytes, at most " +
                              std::to_string(kMaxContentFileBytes) + ")"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (!in && !in.eof()) {
        errors.push_back({shownName, "-", "-", "cannot read the file"});
        return std::nullopt;
    }
    if (!nestingWithin(text, kMaxNesting)) {
        errors.push_back({shownName, "-", "-",
                          "nesting is deeper than " + std::to_string(kMaxNesting) + " levels"});
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column a designer can find.
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        auto cut = what.find("syntax error while parsing ");
        std::string reason = cut == std::string::npos ? what : what.substr(cut + 27);
        errors.push_back({shownName, "-", "-",
                          "malformed JSON at line " + std::to_string(line) + ", column " +
                              std::to_string(column) + ": " + reason});
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double's range ("1e400") and the like.
        std::string what = e.what();
        // The library's messages open with a bracketed tag such as
        // "[json.exception.out_of_range.406] "; only the text after it is shown.
        auto cut = what.find("] ");
        errors.push_back(
            {shownName, "-", "-",
             "unreadable JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2))});
        return std::nullopt;
    }
}

}  // namespace wildhop
