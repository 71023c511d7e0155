/*
 * Reads the project settings into a ContentSettings value and later copies that value into an
 * engine. load() goes through the keys of the JSON object and adds an error for what it refuses
 * instead of stopping there, so one run can show several mistakes. Ignored layer pairs wait for a
 * second step, because they may use layer names that the first step collects. Nothing reaches an
 * engine until apply() is called.
 */
#include "platform/content/ContentSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/content/ContentFile.h"
#include "platform/content/JsonFields.h"

namespace wildhop {
namespace {

constexpr size_t kMaxPackageIdentifier = 200;

// Accepts 1 to 200 letters, digits, '_' and '.', with no dot at either end: "org.wildhop.game"
// passes, ".game" and "my-game" do not.
bool validPackageIdentifier(const std::string& id) {
    if (id.empty() || id.size() > kMaxPackageIdentifier || id.front() == '.' || id.back() == '.') {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        // The cast matters: a plain char may be negative for bytes beyond ASCII, and std::isalnum
        // is undefined for such values.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
}

// A physics step outside this range either never ends a frame or skips through walls.
constexpr float kMinFixedDeltaTime = 0.001f;
constexpr float kMaxFixedDeltaTime = 0.1f;
// The limit holds for x and y separately, not for the length of the vector.
constexpr float kMaxGravity = 1000;

}  // namespace

ContentSettings ContentSettings::load(const std::string& path, ContentErrors& errors) {
    ContentSettings s;
    const std::string shown = "settings.json";
    if (!std::filesystem::exists(path)) {
        return s;
    }
    auto doc = readJsonFile(path, shown, errors);
    if (!doc) {
        return s;
    }
    if (!doc->is_object()) {
        errors.push_back({shown, "-", "-", "expected a JSON object"});
        return s;
    }
    // A key that matches no branch ends as an error, so a misspelt setting cannot quietly stay at
    // its default.
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        if (key == "layers") {
            if (!v.is_object()) {
                errors.push_back({shown, "-", key, "expected {\"number\": \"name\"}"});
                continue;
            }
            // Layer numbers arrive as text keys: "8": "Ground" sets layerNames[8].
            for (auto l = v.begin(); l != v.end(); ++l) {
                char* end = nullptr;
                long n = std::strtol(l.key().c_str(), &end, 10);
                // strtol stops at the first character that is not part of a number, so "3a" leaves
                // `end` at 'a' and is refused. The range 0 to 31 keeps the index inside the 32
                // names.
                if (*end != '\0' || n < 0 || n > 31 || !l.value().is_string()) {
                    errors.push_back({shown, "-", key, "bad layer entry \"" + l.key() + "\""});
                    continue;
                }
                s.layerNames[static_cast<size_t>(n)] = l.value().get<std::string>();
            }
        } else if (key == "ignoreCollisions") {
            // Read after the names, so both orders of keys work.
        } else if (key == "sortingLayers") {
            // An empty list is refused as well, so the list never loses its last name.
            if (!v.is_array() || v.empty() ||
                !std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_string(); })) {
                errors.push_back({shown, "-", key, "expected a list of names"});
                continue;
            }
            s.sortingLayers = v.get<std::vector<std::string>>();
        } else if (key == "fixedDeltaTime") {
            if (!readNumber(v, s.fixedDeltaTime) || s.fixedDeltaTime < kMinFixedDeltaTime ||
                s.fixedDeltaTime > kMaxFixedDeltaTime) {
                errors.push_back({shown, "-", key, "expected seconds from 0.001 to 0.1"});
            }
        } else if (key == "gravity") {
            Vec3 g;
            if (!readVec(v, g, true) || std::fabs(g.x) > kMaxGravity ||
                std::fabs(g.y) > kMaxGravity) {
                errors.push_back(
                    {shown, "-", key, "expected [x, y], each at most 1000 either way"});
                continue;
            }
            s.gravity = g.xy();
        } else if (key == "storePagePrefix") {
            // The rate button opens this followed by the package identifier.
            AppServices check;
            // The prefix is used with an identifier after it, so it is checked with one letter
            // appended rather than alone.
            if (!v.is_string() || !check.acceptsAddress(v.get<std::string>() + "x")) {
                errors.push_back({shown, "-", key, "expected an https:// address"});
                continue;
            }
            s.storePagePrefix = v.get<std::string>();
        } else if (key == "packageIdentifier") {
            if (!v.is_string() || !validPackageIdentifier(v.get<std::string>())) {
                errors.push_back(
                    {shown, "-", key, "expected dotted letters, digits and _ (org.wildhop.game)"});
                continue;
            }
            s.packageIdentifier = v.get<std::string>();
        } else {
            errors.push_back({shown, "-", key, "unknown setting"});
        }
    }
    // With all names known, a pair may mix numbers and names: [8, "Enemy"] gives (8, 9) when layer
    // 9 is called "Enemy". A bad pair is reported and skipped, and the others still count.
    if (auto it = doc->find("ignoreCollisions"); it != doc->end()) {
        if (!it->is_array()) {
            errors.push_back({shown, "-", "ignoreCollisions", "expected a list of [layer, layer]"});
        } else {
            for (const auto& pair : *it) {
                int a = 0, b = 0;
                if (!pair.is_array() || pair.size() != 2 || !readLayer(pair[0], &s.layerNames, a) ||
                    !readLayer(pair[1], &s.layerNames, b)) {
                    errors.push_back({shown, "-", "ignoreCollisions", "bad pair " + pair.dump()});
                    continue;
                }
                s.ignoredCollisions.emplace_back(a, b);
            }
        }
    }
    return s;
}

void ContentSettings::apply(Engine& engine) const {
    engine.time().setFixedDeltaTime(fixedDeltaTime);
    engine.physics().setGravity(gravity);
    engine.app().setStorePagePrefix(storePagePrefix);
    engine.app().setPackageIdentifier(packageIdentifier);
    // This only switches pairs off. Pairs ignored by settings applied earlier to the same engine
    // are not switched back on here.
    for (auto [a, b] : ignoredCollisions) {
        engine.physics().setLayersCollide(a, b, false);
    }
}

bool ContentSettings::hasSortingLayer(const std::string& name) const {
    return std::find(sortingLayers.begin(), sortingLayers.end(), name) != sortingLayers.end();
}

}  // namespace wildhop
