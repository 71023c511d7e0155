#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/Input.h"
#include "platform/sdl/SdlHandles.h"

namespace wildhop {

class Engine;
class SdlCanvas;

/// The keyboard, game controllers, touches and the mouse, read from SDL's events into the
/// engine's Input. Keys: arrows, space, back = Escape, Backspace or a phone's back key.
/// Controllers: d-pad or left stick to move, A or d-pad up to jump (up), X or B to fire
/// (space), Back or Start for back. The mouse's left button is finger 0.
class SdlInput {
public:
    /// The game key of a keyboard key, if it is one.
    static std::optional<Key> keyOf(SDL_Keycode key);
    /// The game key of a controller button, if it is one.
    static std::optional<Key> keyOf(SDL_GameControllerButton button);

    /// Reads every pending event. Call at the start of the frame, after Input::beginFrame.
    void pump(Engine& engine, SdlCanvas& canvas);
    /// The window was closed (or the system asked the app to end).
    bool quitRequested() const { return quit_; }

private:
    enum Source { Keyboard, Pad, Stick, kSources };
    struct Controller {
        ControllerPtr handle;
        std::array<bool, kKeyCount> buttons{};
        float stickX = 0;
    };
    void set(Engine& engine, Source source, Key key, bool down);
    void refreshPads(Engine& engine);
    void opened(int deviceIndex);
    int fingerId(SDL_FingerID finger);
    void touch(Engine& engine, SdlCanvas& canvas, int id, float x, float y, bool normalised,
               bool down);

    std::array<std::array<bool, kKeyCount>, kSources> held_{};
    std::map<SDL_JoystickID, Controller> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;  // 0 is the mouse
    bool mouseDown_ = false;
    bool quit_ = false;
};

}  // namespace wildhop
