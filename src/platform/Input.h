#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wildhop {

enum class Key : uint8_t { Left, Right, Up, Space, Back };
constexpr size_t kKeyCount = 5;

/// Key names used by scripted input and settings: "left", "right", "up", "space", "back".
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

/// A finger on the screen (the mouse is finger 0 on the desktop).
struct Touch {
    enum class Phase : uint8_t { Began, Held, Ended };
    int id = 0;
    Vec2 position;  // screen pixels, origin at the bottom left
    Phase phase = Phase::Began;
};

/// This frame's keyboard and touch state: held, went down this frame, went up this frame.
class Input {
public:
    bool held(Key k) const { return !taken(k) && state_[index(k)].held; }
    bool pressed(Key k) const { return !taken(k) && state_[index(k)].pressed; }
    bool released(Key k) const { return !taken(k) && state_[index(k)].released; }

    /// A full-screen panel from outside the game (an ad) takes the back key while it is up,
    /// as a phone hands it to whatever covers the app: the screen underneath must not quit,
    /// leave or pause behind it. Each `captureBack(true)` is matched by one
    /// `captureBack(false)`.
    void captureBack(bool captured);
    /// Whether something outside the game holds the back key now.
    bool backCaptured() const { return backCaptures_ > 0; }

    /// Back-ends: forget last frame's edges before feeding this frame's events.
    void beginFrame();
    /// Back-ends: a key went down or up. Both in one frame count as a press and a release.
    void setKey(Key k, bool down);

    /// Fingers on the screen this frame, including those lifted this frame (phase Ended).
    const std::vector<Touch>& touches() const { return touches_; }
    /// Back-ends: a finger went down, moved or stayed (down = true) or was lifted.
    void setTouch(int id, Vec2 position, bool down);

private:
    struct State {
        bool held = false, pressed = false, released = false;
    };
    static size_t index(Key k) { return static_cast<size_t>(k); }
    bool taken(Key k) const { return k == Key::Back && backCaptures_ > 0; }
    int backCaptures_ = 0;
    std::array<State, kKeyCount> state_{};
    std::vector<Touch> touches_;
};

}  // namespace wildhop
