/*
 * Loads animator controllers and particle effects from JSON files and keeps them by file name
 * without the suffix. load lets eachFile find the files of each kind, then passes each parsed
 * document to loadController or loadEffect, which fill an entry already placed in the map.
 * Problems are appended to the shared `errors` list and reading goes on, so one pass reports as
 * much as it can. A definition with errors may therefore be present but only partly filled; the
 * list, not the lookup, tells whether the content is good.
 */
#include "platform/content/AnimationLibrary.h"

#include <algorithm>

#include "platform/content/ContentFile.h"
#include "platform/content/JsonFields.h"

namespace wildhop {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The error text for "fps" repeats this limit, so change both together.
constexpr float kMaxFps = 1000;
constexpr float kMaxLife = 60;           // seconds a particle lives at most
constexpr float kMaxParticleSize = 100;  // world units

// Calls f(path, name) for files in `dir` and its sub-folders that end in `suffix`, with the suffix
// cut off: "player.controller.json" gives "player". A missing folder means no calls and no error,
// so either kind of content may be absent.
template <class F>
void eachFile(const fs::path& dir, const std::string& suffix, F&& f) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
        std::string n = e.path().filename().string();
        // The strict size comparison leaves out a file named exactly like the suffix, which would
        // give an empty name.
        if (e.is_regular_file() && n.size() > suffix.size() &&
            n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) {
            files.push_back(e.path());
        }
    }
    // Directory order is unspecified; sorting gives the same order of loading and of errors on
    // each run.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        std::string n = p.filename().string();
        f(p, n.substr(0, n.size() - suffix.size()));
    }
}

// A single number stands for a range without width: 3 gives {3, 3}, and [1, 4] gives {1, 4}. The
// order of the two ends is not looked at, so [4, 1] passes here and the callers compare them.
bool readRange(const json& j, Vec2& out) {
    float a = 0;
    if (readNumber(j, a)) {
        out = {a, a};
        return true;
    }
    Vec3 v;
    if (readVec(j, v, true) && j.size() == 2) {
        out = v.xy();
        return true;
    }
    return false;
}

// Reads parameters, states, start and transitions in that order, because start needs the states
// and transitions need both states and parameters. A bad part is reported and the rest is still
// read; only a document that is no object, or that lacks a usable "states" member, ends the work
// early.
void loadController(const json& doc, const std::string& file, const std::string& name,
                    AnimatorController& c, ContentErrors& errors,
                    const std::function<bool(const std::string&)>& spriteExists) {
    c.name = name;
    auto err = [&](const std::string& object, const std::string& field, const std::string& what) {
        errors.push_back({file, object, field, what});
    };
    if (!doc.is_object()) {
        err("-", "-", "expected a JSON object");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "parameters" && it.key() != "states" && it.key() != "start" &&
            it.key() != "transitions") {
            err("-", it.key(), "unknown key of a controller");
        }
    }
    if (auto p = doc.find("parameters"); p != doc.end() && !p->is_object()) {
        err("-", "parameters", "expected {\"name\": \"float\"|\"bool\"|\"trigger\"}");
    } else if (p != doc.end()) {
        for (auto it = p->begin(); it != p->end(); ++it) {
            // A value that is not a string becomes "" and so shares the error branch with a
            // misspelt kind.
            std::string kind = it->is_string() ? it->get<std::string>() : "";
            if (kind == "float") {
                c.parameters[it.key()] = Animator::Kind::Float;
            } else if (kind == "bool") {
                c.parameters[it.key()] = Animator::Kind::Bool;
            } else if (kind == "trigger") {
                c.parameters[it.key()] = Animator::Kind::Trigger;
            } else {
                err("parameters", it.key(), "expected \"float\", \"bool\" or \"trigger\"");
            }
        }
    }
    auto states = doc.find("states");
    if (states == doc.end() || !states->is_object() || states->empty()) {
        err("-", "states", "expected at least one state");
        return;
    }
    // nlohmann::json walks an object in key order, not in file order, and that order numbers the
    // states: "run" written before "idle" still gives idle 0 and run 1.
    for (auto it = states->begin(); it != states->end(); ++it) {
        AnimationState s;
        s.name = it.key();
        const json& v = it.value();
        if (v.is_object()) {
            for (auto k = v.begin(); k != v.end(); ++k) {
                if (k.key() != "frames" && k.key() != "fps" && k.key() != "loop") {
                    err(s.name, k.key(), "unknown key of an animator state");
                }
            }
        }
        auto frames = v.is_object() ? v.find("frames") : v.end();
        if (!v.is_object() || frames == v.end() || !frames->is_array() || frames->empty()) {
            err(s.name, "frames", "expected a list of sprite names");
            // A skipped state takes no index, so transitions that name it are reported as well.
            continue;
        }
        for (const auto& f : *frames) {
            if (!f.is_string()) {
                err(s.name, "frames", "expected a list of sprite names");
                break;
            }
            s.frames.push_back(f.get<std::string>());
            // An empty spriteExists turns this check off. An unknown sprite is reported but its
            // name stays in the frame list.
            if (spriteExists && !spriteExists(s.frames.back())) {
                err(s.name, "frames", "no sprite named \"" + s.frames.back() + "\"");
            }
        }
        if (auto fps = v.find("fps");
            fps != v.end() && (!readNumber(*fps, s.fps) || s.fps <= 0 || s.fps > kMaxFps)) {
            err(s.name, "fps", "expected frames per second above 0 and at most 1000");
        }
        if (auto loop = v.find("loop"); loop != v.end()) {
            if (!loop->is_boolean()) {
                err(s.name, "loop", "expected true or false");
            } else {
                s.loop = loop->get<bool>();
            }
        }
        c.states.push_back(std::move(s));
    }
    // Finds a state among those kept. Unknown names give -2, because -1 already means "any state"
    // as the source of a transition.
    auto stateIndex = [&](const std::string& n) {
        for (size_t i = 0; i < c.states.size(); ++i) {
            if (c.states[i].name == n) {
                return static_cast<int>(i);
            }
        }
        return -2;
    };
    if (auto start = doc.find("start"); start != doc.end()) {
        // A "start" that is not a string is treated like an unknown name; both are reported and
        // fall back to index 0.
        c.start = start->is_string() ? stateIndex(start->get<std::string>()) : -2;
        if (c.start < 0) {
            err("-", "start", "no state " + start->dump());
            c.start = 0;
        }
    }
    // An empty list to loop over when "transitions" or "when" is absent or of the wrong type. As a
    // named const json it lets the conditional expressions below pick a reference instead of
    // copying the list.
    const json noTransitions = json::array();
    auto transitions = doc.find("transitions");
    if (transitions != doc.end() && !transitions->is_array()) {
        err("-", "transitions", "expected a list of transitions");
    }
    for (const auto& t :
         transitions != doc.end() && transitions->is_array() ? *transitions : noTransitions) {
        AnimationTransition tr;
        // Gives "" for a missing or non-string member, and also when t is no object, so the label
        // `where` can be built before t has been checked.
        auto text = [&](const char* key) {
            auto k = t.is_object() ? t.find(key) : t.end();
            return t.is_object() && k != t.end() && k->is_string() ? k->get<std::string>() : "";
        };
        std::string from = text("from");
        std::string to = text("to");
        std::string where = from + " -> " + to;
        if (!t.is_object()) {
            err("-", "transitions", "expected {\"from\", \"to\", \"when\"}");
            continue;
        }
        for (auto k = t.begin(); k != t.end(); ++k) {
            if (k.key() != "from" && k.key() != "to" && k.key() != "when" &&
                k.key() != "afterEnd") {
                err(where, k.key(), "unknown key of a transition");
            }
        }
        // "any" is a reserved word here: as a source it gives -1 even if a state has that name. As
        // a target it has no special meaning and is looked up like other names.
        tr.from = from == "any" ? -1 : stateIndex(from);
        tr.to = stateIndex(to);
        // -1 is valid for the source but not for the target, hence the two different tests.
        if (tr.from == -2 || tr.to < 0) {
            err(where, "transitions", "unknown state");
            continue;
        }
        if (auto a = t.find("afterEnd"); a != t.end()) {
            if (!a->is_boolean()) {
                err(where, "afterEnd", "expected true or false");
            } else {
                tr.afterEnd = a->get<bool>();
            }
        }
        auto when = t.find("when");
        if (when != t.end() && !when->is_array()) {
            err(where, "when", "expected a list of conditions");
        }
        for (const auto& cond : when != t.end() && when->is_array() ? *when : noTransitions) {
            AnimationCondition ac;
            if (!cond.is_array() || cond.empty() || !cond[0].is_string()) {
                err(where, "when",
                    "expected [\"parameter\"], [\"parameter\", true|false] or "
                    "[\"parameter\", \">\"|\"<\", number]");
                continue;
            }
            ac.parameter = cond[0].get<std::string>();
            auto kind = c.parameters.find(ac.parameter);
            if (kind == c.parameters.end()) {
                // Parameters whose kind was refused earlier were never stored, so conditions on
                // them end up here too.
                err(where, "when", "unknown parameter \"" + ac.parameter + "\"");
                continue;
            }
            // The parameter's kind decides which forms fit. With a float "speed", ["speed", ">",
            // 0.1] becomes Greater with value 0.1; with a bool "grounded", ["grounded"] becomes
            // IsSet and ["grounded", false] becomes IsClear. ["speed"] alone is refused, since a
            // float has no set state.
            bool numeric = kind->second == Animator::Kind::Float;
            if (cond.size() == 1 && !numeric) {
                ac.test = AnimationCondition::Test::IsSet;
            } else if (cond.size() == 2 && cond[1].is_boolean() && !numeric) {
                ac.test = cond[1].get<bool>() ? AnimationCondition::Test::IsSet
                                              : AnimationCondition::Test::IsClear;
            } else if (cond.size() == 3 && numeric && cond[1].is_string() &&
                       (cond[1] == ">" || cond[1] == "<") && readNumber(cond[2], ac.value)) {
                ac.test = cond[1] == ">" ? AnimationCondition::Test::Greater
                                         : AnimationCondition::Test::Less;
            } else {
                err(where, "when", "bad condition " + cond.dump());
                // Only this condition is left out; the transition is still added with those that
                // were accepted.
                continue;
            }
            tr.when.push_back(ac);
        }
        c.transitions.push_back(std::move(tr));
    }
}

// Goes through the keys that are present, so a key left out keeps the definition's default. Sprite
// names are stored without a check that the sprite exists.
void loadEffect(const json& doc, const std::string& file, const std::string& name,
                ParticleEffectDefinition& e, ContentErrors& errors) {
    e.name = name;
    if (!doc.is_object()) {
        errors.push_back({file, "-", "-", "expected a JSON object"});
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        bool ok = true;
        if (k == "burst") {
            int64_t burst = 0;
            // Read as int64_t and held to 0 to 1000, which makes the cast to int below lossless.
            ok = readInteger(v, 0, 1000, burst);
            if (ok) {
                e.burst = static_cast<int>(burst);
            }
        } else if (k == "speed") {
            // Equal ends are fine, which lets a single number through; [4, 1] is refused.
            ok = readRange(v, e.speed) && e.speed.x <= e.speed.y;
        } else if (k == "life") {
            // The shortest life must be above 0 and the longest at most 60 seconds: [0.5, 1]
            // passes, while [0, 1] and [1, 90] do not.
            ok = readRange(v, e.life) && e.life.x > 0 && e.life.x <= e.life.y &&
                 e.life.y <= kMaxLife;
        } else if (k == "gravity") {
            ok = readNumber(v, e.gravity);
        } else if (k == "size") {
            ok = readNumber(v, e.size) && e.size > 0 && e.size <= kMaxParticleSize;
        } else if (k == "spread") {
            ok = readNumber(v, e.spread);
        } else if (k == "color") {
            ok = readColor(v, e.color);
        } else if (k == "endColor") {
            ok = readColor(v, e.endColor);
        } else if (k == "sprite") {
            ok = v.is_string();
            if (ok) {
                e.sprite = v.get<std::string>();
            }
        } else {
            errors.push_back({file, "-", k, "unknown key of a particle effect"});
            // Skips the check of `ok`, which is still true here; the key has already had its own
            // message.
            continue;
        }
        if (!ok) {
            errors.push_back({file, "-", k, "bad value " + v.dump()});
        }
    }
}

}  // namespace

// Each file has its own try block, so a JSON access that throws costs only the rest of that file
// and the others still load.
void AnimationLibrary::load(const fs::path& content, ContentErrors& errors,
                            const std::function<bool(const std::string&)>& spriteExists) {
    eachFile(
        content / "animations", ".controller.json", [&](const fs::path& p, const std::string& n) {
            std::string file = "animations/" + p.filename().string();
            if (auto doc = readJsonFile(p.string(), file, errors)) {
                try {
                    // Indexing the map creates the entry before the document is checked, so
                    // controller() finds the name even when the file turned out bad.
                    loadController(*doc, file, n, controllers_[n], errors, spriteExists);
                } catch (const json::exception& e) {
                    errors.push_back({file, "-", "-", std::string("bad controller: ") + e.what()});
                }
            }
        });
    eachFile(content / "effects", ".effect.json", [&](const fs::path& p, const std::string& n) {
        std::string file = "effects/" + p.filename().string();
        if (auto doc = readJsonFile(p.string(), file, errors)) {
            try {
                loadEffect(*doc, file, n, effects_[n], errors);
            } catch (const json::exception& e) {
                errors.push_back({file, "-", "-", std::string("bad effect: ") + e.what()});
            }
        }
    });
}

// Null means that no document was loaded under this name; a result that is not null says nothing
// about errors in it.
const AnimatorController* AnimationLibrary::controller(const std::string& name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : &it->second;
}

const ParticleEffectDefinition* AnimationLibrary::effect(const std::string& name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : &it->second;
}

}  // namespace wildhop
