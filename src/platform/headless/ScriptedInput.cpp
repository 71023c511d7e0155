#include "platform/headless/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Engine.h"
#include "platform/ui/Button.h"

namespace wildhop {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view nextWord(std::string_view& s) {
    s = trim(s);
    size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

constexpr uint64_t kMaxFrame = 100'000'000;

}  // namespace

std::optional<ScriptedInput> ScriptedInput::parse(std::string_view text, std::string_view source,
                                                  std::string& error) {
    ScriptedInput script;
    size_t lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        line = trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = std::string(source) + ":" + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        std::string_view rest = line;
        std::string_view frameText = nextWord(rest);
        Event e;
        auto [end, ec] =
            std::from_chars(frameText.data(), frameText.data() + frameText.size(), e.frame);
        if (ec != std::errc{} || end != frameText.data() + frameText.size() ||
            e.frame > kMaxFrame) {
            return fail("\"" + std::string(frameText) + "\" is not a frame number");
        }
        std::string_view word = nextWord(rest);
        if (word == "press" || word == "release" || word == "tap") {
            e.kind = word == "press"     ? Event::Kind::Press
                     : word == "release" ? Event::Kind::Release
                                         : Event::Kind::Tap;
            e.object = std::string(trim(rest));
            if (e.object.empty()) {
                return fail(std::string(word) + " needs the name of a button object");
            }
        } else if (auto key = keyFromName(word)) {
            e.key = *key;
            std::string_view action = nextWord(rest);
            if (action == "down") {
                e.kind = Event::Kind::KeyDown;
            } else if (action == "up") {
                e.kind = Event::Kind::KeyUp;
            } else {
                return fail("key " + std::string(word) + " needs \"down\" or \"up\", not \"" +
                            std::string(action) + "\"");
            }
            if (!trim(rest).empty()) {
                return fail("unexpected \"" + std::string(trim(rest)) + "\" after the key action");
            }
        } else {
            return fail("\"" + std::string(word) +
                        "\" is neither a key (left right up space back) nor press/release/tap");
        }
        script.events_.push_back(std::move(e));
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

void ScriptedInput::attach(Engine& engine) const {
    auto events = std::make_shared<std::vector<Event>>(events_);
    auto next = std::make_shared<size_t>(0);
    engine.setInputFeed([events, next](Engine& e) {
        uint64_t frame = e.time().frameCount();
        while (*next < events->size() && std::max<uint64_t>((*events)[*next].frame, 1) <= frame) {
            const Event& ev = (*events)[(*next)++];
            switch (ev.kind) {
                case Event::Kind::KeyDown:
                    e.input().setKey(ev.key, true);
                    break;
                case Event::Kind::KeyUp:
                    e.input().setKey(ev.key, false);
                    break;
                default: {
                    std::string name = ev.object;
                    Event::Kind kind = ev.kind;
                    e.queueUiEvent([&e, name, kind] {
                        SceneObject* o = e.findByName(name);
                        Button* b = o ? o->get<Button>() : nullptr;
                        if (!b) {
                            e.log().write("Scripted input: no active button named \"" + name +
                                          "\"");
                            return;
                        }
                        kind == Event::Kind::Press     ? b->press()
                        : kind == Event::Kind::Release ? b->release()
                                                       : b->tap();
                    });
                }
            }
        }
    });
}

}  // namespace wildhop
