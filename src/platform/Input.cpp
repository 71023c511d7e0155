/*
 * Turns key and touch events into per-frame state. A back-end calls `beginFrame` first and then
 * feeds events, since `beginFrame` wipes the previous edges.
 */
#include "platform/Input.h"

#include <algorithm>

namespace wildhop {

namespace {
// Same order as `Key`, because positions are cast to keys and back.
constexpr std::array<std::string_view, kKeyCount> kNames = {"left", "right", "up", "space", "back"};
}

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return kNames[static_cast<size_t>(key)];
}

void Input::captureBack(bool captured) {
    // Counts nested captures: after two captures and one release, back is still taken.
    backCaptures_ = captured ? backCaptures_ + 1 : std::max(0, backCaptures_ - 1);
}

void Input::beginFrame() {
    for (auto& s : state_) {
        s.pressed = false;
        s.released = false;
    }
    // Lifted fingers go first; otherwise the loop below would turn them back into held ones.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : touches_) {
        t.phase = Touch::Phase::Held;
    }
}

void Input::setTouch(int id, Vec2 position, bool down) {
    for (auto& t : touches_) {
        if (t.id == id) {
            t.position = position;
            if (!down) {
                t.phase = Touch::Phase::Ended;
            }
            return;
        }
    }
    // A lift for an unknown finger is ignored.
    if (down) {
        touches_.push_back({id, position, Touch::Phase::Began});
    }
}

void Input::setKey(Key k, bool down) {
    State& s = state_[index(k)];
    // Repeated down events for a held key make no new press.
    if (down && !s.held) {
        s.pressed = true;
    } else if (!down && s.held) {
        s.released = true;
    }
    s.held = down;
}

}  // namespace wildhop
