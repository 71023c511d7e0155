/*
 * Reads the atlas description and the sound list of an asset folder into two maps from name to
 * entry, checking the fields it uses on the way. load empties the catalog, then runs loadAtlas and
 * loadSounds in that order; readJson fetches a document, and a Fields reader checks its members
 * and words the complaint. Failures go through fail, which empties the catalog again, so it ends
 * up holding either everything or nothing. The image and the sound files are only checked for
 * existence, not opened.
 */
#include "platform/assets/AssetCatalog.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

namespace wildhop {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#ifndef WILDHOP_ASSET_DIR
// Without a definition from the build, the folder is taken relative to the working directory.
#define WILDHOP_ASSET_DIR "assets"
#endif

// Reads and parses one JSON file; on failure sets `error` and returns nothing.
std::optional<json> readJson(const fs::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot open the file (were the assets built?)";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only JSON errors are turned into a message here; anything else, such as a failed allocation,
    // passes on to the catch in load.
    try {
        json value = json::parse(text);
        if (!value.is_object()) {
            error = path.string() + ": expected a JSON object at the top";
            return std::nullopt;
        }
        return value;
    } catch (const json::exception& e) {
        error = path.string() + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

// Typed field reads: each says which field is wrong and why.
class Fields {
public:
    // Keeps a reference to `object`, so the JSON document must outlive the reader.
    Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

    // Accepts whole numbers from `least` up to the largest int. The value is compared as int64_t,
    // so 3000000000 is seen as too large instead of being cut down to some other int. 5.0 is
    // refused because the parser holds it as a floating-point number.
    std::optional<int> count(const char* key, int least, std::string& error) const {
        const json* value = find(key, error);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_number_integer() || value->get<int64_t>() < least ||
            value->get<int64_t>() > std::numeric_limits<int>::max()) {
            error = where_ + ": " + key + ": expected a whole number of at least " +
                    std::to_string(least);
            return std::nullopt;
        }
        return static_cast<int>(value->get<int64_t>());
    }

    // Sizes beyond one million either way are refused too, so 2e6 gives the same message as a
    // string would.
    std::optional<float> number(const char* key, std::string& error) const {
        const json* value = find(key, error);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_number() || !std::isfinite(value->get<double>()) ||
            std::abs(value->get<double>()) > 1e6) {
            error = where_ + ": " + key + ": expected a number";
            return std::nullopt;
        }
        return value->get<float>();
    }

    std::optional<std::string> text(const char* key, std::string& error) const {
        const json* value = find(key, error);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_string() || value->get<std::string>().empty()) {
            error = where_ + ": " + key + ": expected a file name";
            return std::nullopt;
        }
        return value->get<std::string>();
    }

    // An absent key is no error and gives `fallback`. An empty result means a value of the wrong
    // type, so callers must test for presence before they look at the bool.
    std::optional<bool> flag(const char* key, bool fallback, std::string& error) const {
        auto it = object_.find(key);
        if (it == object_.end()) {
            return fallback;
        }
        if (!it->is_boolean()) {
            error = where_ + ": " + key + ": expected true or false";
            return std::nullopt;
        }
        return it->get<bool>();
    }

private:
    // When this returns null, `error` is already set and the caller only has to leave.
    const json* find(const char* key, std::string& error) const {
        auto it = object_.find(key);
        if (it == object_.end()) {
            error = where_ + ": " + key + ": missing";
            return nullptr;
        }
        return &*it;
    }

    const json& object_;
    std::string where_;
};

}  // namespace

fs::path AssetCatalog::defaultFolder() {
    return fs::path(WILDHOP_ASSET_DIR);
}

bool AssetCatalog::load(const fs::path& folder) {
    // Emptied first because emplace keeps an existing entry: a sprite of the earlier folder would
    // otherwise win over a new one of the same name.
    sprites_.clear();
    clips_.clear();
    atlasImage_.clear();
    atlasWidth_ = atlasHeight_ = 0;
    error_.clear();
    loaded_ = false;
    try {
        // The sounds are read only once the atlas has passed, and a failure in them discards the
        // sprites as well.
        if (!loadAtlas(folder) || !loadSounds(folder)) {
            return false;
        }
    } catch (const std::exception& e) {
        // json's accessors are checked above; this is for what is left, such as memory.
        return fail(folder.string() + ": cannot load the assets: " + e.what());
    }
    loaded_ = true;
    return true;
}

// Always returns false, so a check can report and leave in one statement. loaded_ needs no reset
// here, as load clears it before anything can fail.
bool AssetCatalog::fail(std::string message) {
    sprites_.clear();
    clips_.clear();
    atlasImage_.clear();
    atlasWidth_ = atlasHeight_ = 0;
    error_ = std::move(message);
    return false;
}

bool AssetCatalog::loadAtlas(const fs::path& folder) {
    fs::path path = folder / "atlas.json";
    std::string error;
    std::optional<json> root = readJson(path, error);
    if (!root) {
        return fail(error);
    }
    Fields top(*root, path.string());
    std::optional<int> width = top.count("width", 1, error);
    // Each field is read only if the one before it succeeded. That keeps the first message in
    // `error`, and testing the last optional is enough to catch a failure in any of the three.
    std::optional<int> height = width ? top.count("height", 1, error) : std::nullopt;
    std::optional<float> defaultPpu = height ? top.number("pixelsPerUnit", error) : std::nullopt;
    if (!defaultPpu) {
        return fail(error);
    }
    auto image = root->find("image");
    std::string imageName = "atlas.png";
    // The key may be left out, in which case the usual name stands; a key that is present must
    // hold a usable name.
    if (image != root->end()) {
        if (!image->is_string() || image->get<std::string>().empty()) {
            return fail(path.string() + ": image: expected a file name");
        }
        imageName = image->get<std::string>();
    }
    std::error_code ec;
    // The overload with an error code gives false for a path that cannot be examined, where the
    // other one would throw.
    if (!fs::is_regular_file(folder / imageName, ec)) {
        return fail(path.string() + ": image: " + (folder / imageName).string() + " is missing");
    }
    auto sprites = root->find("sprites");
    if (sprites == root->end() || !sprites->is_object()) {
        return fail(path.string() + ": sprites: expected an object of sprites by name");
    }

    for (const auto& [name, entry] : sprites->items()) {
        std::string where = path.string() + ": sprite '" + name + "'";
        if (!entry.is_object()) {
            return fail(where + ": expected an object");
        }
        Fields fields(entry, where);
        SpriteInfo info;
        info.name = name;
        // The same chain as for the atlas: an empty pivotY means that one of the six fields
        // failed. Width and height start at 1, so an empty rectangle is refused.
        std::optional<int> x = fields.count("x", 0, error);
        std::optional<int> y = x ? fields.count("y", 0, error) : std::nullopt;
        std::optional<int> w = y ? fields.count("w", 1, error) : std::nullopt;
        std::optional<int> h = w ? fields.count("h", 1, error) : std::nullopt;
        std::optional<float> pivotX = h ? fields.number("pivotX", error) : std::nullopt;
        std::optional<float> pivotY = pivotX ? fields.number("pivotY", error) : std::nullopt;
        if (!pivotY) {
            return fail(error);
        }
        info.pixelsPerUnit = *defaultPpu;
        // A sprite may override the atlas-wide scale; the key is looked for first because number
        // would report its absence as an error.
        if (entry.contains("pixelsPerUnit")) {
            std::optional<float> ppu = fields.number("pixelsPerUnit", error);
            if (!ppu) {
                return fail(error);
            }
            info.pixelsPerUnit = *ppu;
        }
        // Checked after the choice between default and override, so a default of 0 or less is
        // reported at the first sprite that relies on it.
        if (!(info.pixelsPerUnit > 0)) {
            return fail(where + ": pixelsPerUnit: must be above 0");
        }
        // Added up as int64_t, since x = 2147483647 with w = 1 would overflow an int. Touching the
        // edge is allowed: in an atlas 256 wide, x = 240 with w = 16 ends at 256 and passes, while
        // w = 17 fails.
        if (int64_t{*x} + *w > *width || int64_t{*y} + *h > *height) {
            return fail(where + ": the rectangle reaches outside the " + std::to_string(*width) +
                        "x" + std::to_string(*height) + " atlas");
        }
        info.x = *x;
        info.y = *y;
        info.w = *w;
        info.h = *h;
        info.pivotX = *pivotX;
        info.pivotY = *pivotY;
        sprites_.emplace(name, std::move(info));
    }
    // The atlas members are set only after every sprite has passed.
    atlasImage_ = folder / imageName;
    atlasWidth_ = *width;
    atlasHeight_ = *height;
    return true;
}

bool AssetCatalog::loadSounds(const fs::path& folder) {
    fs::path path = folder / "sounds.json";
    std::string error;
    std::optional<json> root = readJson(path, error);
    if (!root) {
        return fail(error);
    }
    // There is no wrapping key as in the atlas file: each top-level member is a clip, named by its
    // key.
    for (const auto& [name, entry] : root->items()) {
        std::string where = path.string() + ": clip '" + name + "'";
        if (!entry.is_object()) {
            return fail(where + ": expected an object");
        }
        Fields fields(entry, where);
        std::optional<std::string> file = fields.text("file", error);
        // The length is taken as the JSON states it, not measured from the sound file.
        std::optional<float> seconds = file ? fields.number("seconds", error) : std::nullopt;
        std::optional<bool> loop = seconds ? fields.flag("loop", false, error) : std::nullopt;
        // This asks whether the reads succeeded, not whether the clip loops; a clip with loop
        // false goes on.
        if (!loop) {
            return fail(error);
        }
        if (*seconds < 0) {
            return fail(where + ": seconds: must not be negative");
        }
        std::error_code ec;
        if (!fs::is_regular_file(folder / *file, ec)) {
            return fail(where + ": file: " + (folder / *file).string() + " is missing");
        }
        clips_.emplace(name, ClipInfo{name, folder / *file, *seconds, *loop});
    }
    return true;
}

// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
const SpriteInfo* AssetCatalog::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const ClipInfo* AssetCatalog::clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

// The order comes from walking the map, which is sorted by name.
std::vector<std::string> AssetCatalog::spriteNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : sprites_) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> AssetCatalog::clipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : clips_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace wildhop
