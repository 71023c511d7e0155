/*
 * Turns a text script into timed key and button events and plays them into a running engine.
 * Loading checks the file and hands its text to the parser, which builds one event per line and
 * leaves them sorted by frame. Attaching then installs a feed that walks this list with a single
 * cursor, so it relies on that order. Key events change the input state at once, while button
 * events are queued and look up their object only when they run. A name table shared with the feed
 * records which buttons were found, for a report afterwards.
 */
#include "platform/headless/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTree.h"

namespace wildhop {

namespace {

// Stripping '\r' as well lets scripts with CRLF line ends parse like those with plain '\n'.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Cuts the first word off `s` and leaves the remainder, with its leading blanks, in `s`: "12 left
// down" gives "12" and leaves " left down". With nothing left it returns an empty word, which
// callers treat as a missing argument.
std::string_view nextWord(std::string_view& s) {
    s = trim(s);
    size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

constexpr uint64_t kMaxFrame = 100'000'000;
constexpr size_t kMaxShownBytes = 40;

/// A word of the script as a message shows it: control and non-ASCII bytes escaped, long
/// words cut, so a binary file gives one readable line.
std::string shown(std::string_view word) {
    // Byte 0x1b becomes "\x1b": the high half picks '1', the low half 'b'. Backslash is escaped
    // too, so a real one can't be mistaken for an escape. The cut counts input bytes, so 40
    // escaped bytes still give 160 characters.
    static const char* const hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < word.size() && i < kMaxShownBytes; ++i) {
        auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (word.size() > kMaxShownBytes) {
        out += "...";
    }
    return out;
}

}  // namespace

// Stops at the first bad line, so a script is accepted whole or not at all. `error` is written
// only on failure.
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
        // The whole word must be consumed: "12x" stops early, "-1" doesn't parse as unsigned, and
        // a number too big for 64 bits sets `ec`.
        if (ec != std::errc{} || end != frameText.data() + frameText.size() ||
            e.frame > kMaxFrame) {
            return fail("\"" + shown(frameText) + "\" is not a frame number");
        }
        std::string_view word = nextWord(rest);
        if (word == "press" || word == "release" || word == "tap") {
            e.kind = word == "press"     ? Event::Kind::Press
                     : word == "release" ? Event::Kind::Release
                                         : Event::Kind::Tap;
            // The name is the whole rest of the line, so it may contain spaces; in "5 tap Play #
            // go" the name is "Play # go", since '#' starts a comment only at the start of a line.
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
                return fail("key " + shown(word) + " needs \"down\" or \"up\", not \"" +
                            shown(action) + "\"");
            }
            if (!trim(rest).empty()) {
                return fail("unexpected \"" + shown(trim(rest)) + "\" after the key action");
            }
        } else {
            return fail("\"" + shown(word) +
                        "\" is neither a key (left right up space back) nor press/release/tap");
        }
        script.events_.push_back(std::move(e));
    }
    // The sort must be stable: a "down" and an "up" of one key in the same frame have to play in
    // file order.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // Opening a folder as a stream succeeds on some platforms and fails only on reading, so it is
    // caught here. A missing path falls through to the open check below.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not an input file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input file";
        return std::nullopt;
    }
    // Read in pieces up to the cap, so a device or a pipe that never ends is refused too.
    std::string text;
    char buffer[64 * 1024];
    // The last piece is usually short, which makes `read` fail, so `gcount` keeps the loop going
    // for those bytes. The next pass reads nothing and ends it.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = path + ": the input file is larger than " +
                    std::to_string(kMaxScriptBytes >> 20) + " MiB";
            return std::nullopt;
        }
    }
    // A normal end of file also sets the fail bit; only the bad bit means a read error, which
    // would otherwise pass a truncated script to the parser.
    if (in.bad()) {
        error = path + ": cannot read the input file";
        return std::nullopt;
    }
    if (text.find('\0') != std::string::npos) {
        size_t line = 1 + static_cast<size_t>(std::count(
                              text.begin(),
                              text.begin() + static_cast<std::ptrdiff_t>(text.find('\0')), '\n'));
        error =
            path + ":" + std::to_string(line) + ": a binary file, not an input script (NUL byte)";
        return std::nullopt;
    }
    return parse(text, path, error);
}

namespace {

/// A finger on the middle of the button would land on something drawn over it (a
/// full-screen ad takes every touch); a button that is not laid out on screen never is.
bool coveredOnScreen(Engine& e, const SceneObject& o, const Button& b) {
    std::vector<UiNode> nodes = collectUi(e, e.screen());
    for (const UiNode& node : nodes) {
        if (node.object == &o) {
            Vec2 middle{node.box.x + node.box.w / 2, node.box.y + node.box.h / 2};
            // Any result but this button's own handle counts as covered. A box at x 100 with width
            // 40 is probed at x 120.
            return hitButton(nodes, middle) != b.handle();
        }
    }
    return false;
}

}  // namespace

// Clears the name table first, so each attach starts a new record. Copies of a script share that
// table through the pointer, and attaching one resets it for the others.
void ScriptedInput::attach(Engine& engine) const {
    // The feed holds its own copy of the events and a shared cursor, so it doesn't depend on this
    // script staying alive, and copies of the lambda advance together.
    auto events = std::make_shared<std::vector<Event>>(events_);
    auto next = std::make_shared<size_t>(0);
    auto names = names_;
    names->clear();
    for (const auto& ev : events_) {
        if (!ev.object.empty()) {
            names->emplace(ev.object, false);
        }
    }
    engine.setInputFeed([events, next, names](Engine& e) {
        uint64_t frame = e.time().frameCount();
        // Frame 0 is treated as frame 1. Comparing with <= also plays events whose frame has
        // already passed, instead of blocking the cursor on them.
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
                    // Name and kind are captured by value, and the object is looked up when the
                    // queued event runs, so it sees the scene as it is then.
                    e.queueUiEvent([&e, name, kind, names] {
                        SceneObject* o = e.findByName(name);
                        // Marked before the button checks: an object that exists but has no
                        // button, or is covered, is logged but not reported as never found.
                        if (o) {
                            (*names)[name] = true;
                        }
                        Button* b = o ? o->get<Button>() : nullptr;
                        if (!b) {
                            e.log().write("Scripted input: no active button named \"" + name +
                                          "\"");
                            return;
                        }
                        if (coveredOnScreen(e, *o, *b)) {
                            e.log().write("Scripted input: button \"" + name +
                                          "\" is covered (by an ad or a panel)");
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

namespace wildhop {

// Gives each name once, in alphabetical order. Names whose events haven't run yet are included, so
// call it after the script has played; before any attach the result is empty.
std::vector<std::string> ScriptedInput::namesNeverFound() const {
    std::vector<std::string> out;
    for (const auto& [name, found] : *names_) {
        if (!found) {
            out.push_back(name);
        }
    }
    return out;
}

}  // namespace wildhop
