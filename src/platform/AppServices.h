#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wildhop {

class DevLog;

/// The application around the game: quitting, opening an address outside the game (the
/// store page), the version text and the package identifier. The front-end plugs in how an
/// address is really opened; headless runs only remember what would have been opened.
class AppServices {
public:
    /// Opens an address that passed the check; false when the platform could not.
    using Opener = std::function<bool(const std::string& address)>;

    /// Asks the application to end after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Opens `address` outside the game. Only `https:` addresses with a host, and the
    /// platform's own store scheme when it has one, are handed on; anything else (another
    /// scheme, spaces or control characters, no host) is refused with one line in `log`
    /// and never opened. True when the address was handed on and opened.
    bool openAddress(std::string_view address, DevLog& log);
    /// Whether `address` would be handed on (the check of openAddress alone).
    bool acceptsAddress(std::string_view address) const;

    /// The application's version ("0.1.0").
    const std::string& versionText() const { return version_; }
    /// The application's package identifier ("org.wildhop.game").
    const std::string& packageIdentifier() const { return packageIdentifier_; }
    /// The store's page address up to the package identifier.
    const std::string& storePagePrefix() const { return storePagePrefix_; }
    /// The store page of this application: the prefix followed by the package identifier.
    std::string storePage() const { return storePagePrefix_ + packageIdentifier_; }

    void setVersionText(std::string version) { version_ = std::move(version); }
    void setPackageIdentifier(std::string id) { packageIdentifier_ = std::move(id); }
    void setStorePagePrefix(std::string prefix) { storePagePrefix_ = std::move(prefix); }
    /// Front-ends: how addresses are opened, and the store scheme ("store:") if the
    /// platform has one; empty for none.
    void setOpener(Opener opener, std::string storeScheme = {});

    /// The addresses handed on so far (the last few; headless runs and tests read them).
    const std::vector<std::string>& opened() const { return opened_; }

private:
    Opener opener_;
    std::string storeScheme_;
    std::string version_ = WILDHOP_VERSION;
    std::string packageIdentifier_ = "org.wildhop.game";
    std::string storePagePrefix_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace wildhop
