/*
 * Checks an address, remembers it and hands it to the front-end's opener. The store scheme, when
 * set, is tried first, then https with a host. With no opener, remembering and logging the address
 * count as success.
 */
#include "platform/AppServices.h"

#include <algorithm>
#include <cctype>

#include "platform/DevLog.h"

namespace wildhop {
namespace {

constexpr size_t kMaxAddressLength = 2048;
constexpr size_t kShownInLog = 120;
constexpr size_t kOpenedKept = 16;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The cast matters: tolower is undefined for negative values other than EOF, which
               // a plain char may hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// What the log shows of a refused address: bounded, and printable characters only, so a
// crafted address cannot forge log lines.
std::string shown(std::string_view address) {
    std::string out;
    for (char c : address.substr(0, kShownInLog)) {
        out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
    if (address.size() > kShownInLog) {
        out += "...";
    }
    return out;
}

}  // namespace

bool AppServices::acceptsAddress(std::string_view address) const {
    if (address.empty() || address.size() > kMaxAddressLength) {
        return false;
    }
    for (char c : address) {
        // Unsigned, so that bytes from 0x80 up do not turn negative and fall under the 0x20 limit.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    if (!storeScheme_.empty() && startsWithNoCase(address, storeScheme_)) {
        // The scheme alone is refused: with "store:" set, "store:x" passes and "store:" does not.
        return address.size() > storeScheme_.size();
    }
    constexpr std::string_view kHttps = "https://";
    if (!startsWithNoCase(address, kHttps)) {
        return false;
    }
    // A host must follow: not empty, and not starting with a path, query or user part.
    std::string_view rest = address.substr(kHttps.size());
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#' &&
           rest.front() != '@' && rest.front() != ':';
}

bool AppServices::openAddress(std::string_view address, DevLog& log) {
    if (!acceptsAddress(address)) {
        log.write("Refused to open \"" + shown(address) + "\": only https addresses open");
        return false;
    }
    std::string text(address);
    if (opened_.size() >= kOpenedKept) {
        opened_.erase(opened_.begin());
    }
    // Remembered before the opener runs, so an address that fails to open is listed too.
    opened_.push_back(text);
    if (!opener_) {
        log.write("Open " + shown(address));
        return true;
    }
    if (!opener_(text)) {
        log.write("Could not open \"" + shown(address) + "\"");
        return false;
    }
    return true;
}

void AppServices::setOpener(Opener opener, std::string storeScheme) {
    opener_ = std::move(opener);
    storeScheme_ = std::move(storeScheme);
}

}  // namespace wildhop
