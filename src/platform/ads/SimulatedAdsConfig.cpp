/*
 * Turns the JSON description of the simulated ads into a SimulatedAdsConfig, or into one error
 * line. load reads a bounded amount of the file and hands the text to parse, which starts from the
 * defaults and lets a Reader overwrite the fields that the document names. The Reader walks from
 * network to ad to field; its methods return only false on failure and leave the message in its
 * error member. The first failure ends the walk and the half-filled config is dropped, so a caller
 * gets a whole config or none.
 */
#include "platform/ads/SimulatedAdsConfig.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

namespace wildhop {

namespace {

// These limits are also spelled out in the error texts below, so a change here needs the same
// change there.
constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr double kMaxSeconds = 600;
constexpr int kMaxFillCount = 1000000;

using nlohmann::json;

// Writes into SimulatedAd objects it does not own. The path in a message grows from the outside
// in, as in "content/ads.json: kelvo.banner.seconds: must be ...".
struct Reader {
    std::string source;
    std::string error;

    // Returns false so that a check can store its message and leave in one statement.
    bool fail(const std::string& where, const std::string& what) {
        error = source + ": " + where + ": " + what;
        return false;
    }

    bool seconds(const json& j, const std::string& where, float& out) {
        // is_number has to come first, because get<double> throws on a string or an object. Both
        // ends are allowed: 0 and 600 pass, -1 and 600.5 fail.
        if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0 ||
            j.get<double>() > kMaxSeconds) {
            return fail(where, "must be a number of seconds from 0 to 600");
        }
        out = j.get<float>();
        return true;
    }

    bool ad(const json& j, const std::string& where, SimulatedAd& out, bool video) {
        if (!j.is_object()) {
            return fail(where, "must be an object");
        }
        for (const auto& [key, value] : j.items()) {
            std::string at = where + "." + key;
            if (key == "fills") {
                if (!value.is_boolean()) {
                    return fail(at, "must be true or false");
                }
                out.fills = value.get<bool>();
            } else if (key == "fillCount") {
                // A value such as 2.0 is refused, since the parser holds it as a floating-point
                // number. The default of -1 cannot be written out, only kept by leaving the field
                // away.
                if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
                    value.get<int64_t>() > kMaxFillCount) {
                    return fail(at, "must be a whole number from 0 to 1000000");
                }
                out.fillCount = value.get<int>();
            } else if (key == "loadSeconds") {
                if (!seconds(value, at, out.loadSeconds)) {
                    return false;
                }
            } else if (key == "seconds") {
                if (!seconds(value, at, out.seconds)) {
                    return false;
                }
            } else if (key == "ends" && video) {
                static const std::pair<const char*, VideoEnd> kEnds[] = {
                    {"finished", VideoEnd::Finished},
                    {"skipped", VideoEnd::Skipped},
                    {"failed", VideoEnd::Failed},
                    {"closed", VideoEnd::Closed}};
                bool known = false;
                for (const auto& [name, end] : kEnds) {
                    // A value that is not a string matches no name, so it gets the same message as
                    // an unknown word.
                    if (value.is_string() && value.get<std::string>() == name) {
                        out.ends = end;
                        known = true;
                    }
                }
                if (!known) {
                    return fail(at, "must be \"finished\", \"skipped\", \"failed\" or \"closed\"");
                }
            } else if (key.starts_with("_")) {
                // a note for designers
            } else {
                // "ends" on an ad that is not a video lands here too, because its branch asks for
                // `video`; hence the two lists of fields.
                return fail(at, video
                                    ? "unknown field (fills, fillCount, loadSeconds, seconds, ends)"
                                    : "unknown field (fills, fillCount, loadSeconds, seconds)");
            }
        }
        return true;
    }

    // Ties an ad's JSON name to the object it fills. The pointer must stay good during the network
    // call, as parse's local config does.
    struct Slot {
        const char* name;
        SimulatedAd* ad;
        bool video;
    };

    bool network(const json& root, const char* name, std::vector<Slot> slots) {
        auto it = root.find(name);
        // A network that is left out is no error; its ads keep their defaults.
        if (it == root.end()) {
            return true;
        }
        if (!it->is_object()) {
            return fail(name, "must be an object");
        }
        for (const auto& [key, value] : it->items()) {
            bool known = false;
            for (const Slot& s : slots) {
                if (key == s.name) {
                    known = true;
                    if (!ad(value, std::string(name) + "." + key, *s.ad, s.video)) {
                        return false;
                    }
                }
            }
            if (!known && !key.starts_with("_")) {
                std::string names;
                for (const Slot& s : slots) {
                    names += (names.empty() ? "" : ", ") + std::string(s.name);
                }
                return fail(std::string(name) + "." + key, "unknown ad (" + names + ")");
            }
        }
        return true;
    }
};

}  // namespace

std::optional<SimulatedAdsConfig> SimulatedAdsConfig::parse(std::string_view text,
                                                            std::string_view source,
                                                            std::string& error) {
    Reader r{std::string(source), {}};
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = r.source + ": not a JSON object";
        return std::nullopt;
    }
    SimulatedAdsConfig c;
    for (const auto& [key, value] : root.items()) {
        (void)value;
        // network only looks up the names it is given, so without this pass a misspelt network
        // would be ignored in silence.
        if (key != "kelvo" && key != "brisa" && key != "tormel" && !key.starts_with("_")) {
            error = r.source + ": " + key + ": unknown network (kelvo, brisa, tormel)";
            return std::nullopt;
        }
    }
    // The && chain stops at the first network that fails, which keeps r.error from being
    // overwritten by a later one.
    bool ok = r.network(root, "kelvo",
                        {{"interstitial", &c.kelvo.interstitial, false},
                         {"banner", &c.kelvo.banner, false},
                         {"rewardedVideo", &c.kelvo.rewardedVideo, true}}) &&
              r.network(root, "brisa",
                        {{"video", &c.brisa.video, false},
                         {"rewardedVideo", &c.brisa.rewardedVideo, true}}) &&
              r.network(root, "tormel",
                        {{"banner", &c.tormel.banner, false},
                         {"interstitial", &c.tormel.interstitial, false},
                         {"splash", &c.tormel.splash, false}});
    if (!ok) {
        error = r.error;
        return std::nullopt;
    }
    return c;
}

std::optional<SimulatedAdsConfig> SimulatedAdsConfig::load(const std::string& path,
                                                           std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the ads file";
        return std::nullopt;
    }
    // One byte more than allowed is enough to notice a file that is too large: of 70000 bytes,
    // 65537 are read, and that exceeds 65536.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early; gcount gives what really arrived, and the zero padding
    // after it must not reach the parser.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        error = path + ": larger than 64 KiB";
        return std::nullopt;
    }
    return parse(text, path, error);
}

}  // namespace wildhop
