#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace wildhop {

class Engine;

/// Largest input script read; a bigger file (or an endless device) is refused.
constexpr size_t kMaxScriptBytes = 16u << 20;

/// Input played from a script, one event a line:
///   FRAME KEY down|up            (keys: left right up space back)
///   FRAME press|release|tap NAME (an on-screen button, by its object's name)
/// Frames count from 1, the first frame run; blank lines and lines starting with '#' are
/// skipped. Key events land in the frame's input; button events after its updates.
class ScriptedInput {
public:
    struct Event {
        uint64_t frame = 0;
        enum class Kind { KeyDown, KeyUp, Press, Release, Tap } kind = Kind::KeyDown;
        Key key = Key::Left;
        std::string object;
    };

    /// Parses a script; on a bad line returns nothing and sets `error` to
    /// "<source>:<line>: what is wrong".
    static std::optional<ScriptedInput> parse(std::string_view text, std::string_view source,
                                              std::string& error);
    /// Reads and parses a file; a missing file is an error too.
    static std::optional<ScriptedInput> load(const std::string& path, std::string& error);

    /// Installs the script as the engine's input feed.
    void attach(Engine& engine) const;
    const std::vector<Event>& events() const { return events_; }
    /// Button names of the script that no object had at any of their events since attach
    /// (a misspelt name, or a button of another scene).
    std::vector<std::string> namesNeverFound() const;

private:
    std::vector<Event> events_;  // sorted by frame, file order within a frame
    // Button name -> an object of that name was there at one of its events.
    std::shared_ptr<std::map<std::string, bool>> names_ =
        std::make_shared<std::map<std::string, bool>>();
};

}  // namespace wildhop
