/*
 * Turns SDL's event queue into key and touch states in the engine's Input. pump() drains the queue
 * and is the only way in. Keys pass through set(), which remembers what each source holds, so one
 * source letting go does not release a key that another still holds. Controllers first record
 * their own buttons and stick, then refreshPads() merges them and passes on the changes. Fingers
 * and the mouse share touch(), which brings their coordinates into one system.
 */
#include "platform/sdl/SdlInput.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/sdl/SdlCanvas.h"

namespace wildhop {

namespace {
constexpr int kMouseFinger = 0;
// Stick travel (of 32767) that counts as a push left or right.
constexpr float kStickThreshold = 0.5f;
}  // namespace

// Keys with no meaning in the game give nullopt, and pump() then ignores them.
std::optional<Key> SdlInput::keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

// Only buttons are mapped here; the left stick is an axis and becomes Left or Right in
// refreshPads().
std::optional<Key> SdlInput::keyOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

// Stores the state for one source, then reports the key as down while at least one source holds
// it. With Right held on both the keyboard and the stick, centring the stick still reports true.
void SdlInput::set(Engine& engine, Source source, Key key, bool down) {
    held_[source][static_cast<size_t>(key)] = down;
    bool any = false;
    for (const auto& s : held_) {
        any = any || s[static_cast<size_t>(key)];
    }
    // Applied event by event, so a press and release between two frames both count.
    engine.input().setKey(key, any);
}

// Rebuilds the combined state of all controllers from scratch, so after one is unplugged the keys
// only it held are released. With no controllers left, everything is released.
void SdlInput::refreshPads(Engine& engine) {
    std::array<bool, kKeyCount> buttons{};
    float stick = 0;
    for (const auto& [id, c] : controllers_) {
        for (size_t k = 0; k < kKeyCount; ++k) {
            buttons[k] = buttons[k] || c.buttons[k];
        }
        // The stick pushed furthest wins, whatever its direction: 0.3 on one pad and -0.8 on
        // another give -0.8, a push left.
        if (std::abs(c.stickX) > std::abs(stick)) {
            stick = c.stickX;
        }
    }
    // Only differences from the last known state are passed on, so buttons that did not change
    // cause no calls.
    for (size_t k = 0; k < kKeyCount; ++k) {
        if (buttons[k] != held_[Pad][k]) {
            set(engine, Pad, static_cast<Key>(k), buttons[k]);
        }
    }
    // The threshold itself does not count: a raw value of 16384 is a push right, 16383 is not.
    // Left and right can't both be true.
    bool left = stick<-kStickThreshold, right = stick> kStickThreshold;
    if (left != held_[Stick][static_cast<size_t>(Key::Left)]) {
        set(engine, Stick, Key::Left, left);
    }
    if (right != held_[Stick][static_cast<size_t>(Key::Right)]) {
        set(engine, Stick, Key::Right, right);
    }
}

// Takes SDL's device index, which is good only for opening. Later events name the controller by
// its instance id, so that is the map's key. A device that can't be opened gets no entry, and its
// events are ignored.
void SdlInput::opened(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    ControllerPtr pad(SDL_GameControllerOpen(deviceIndex));
    if (!pad) {
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()));
    controllers_[id].handle = std::move(pad);
}

// Gives each finger a small number for as long as it is down. Numbers are not reused: after finger
// 1 is lifted, the next touch is 2, even if SDL repeats its own id.
int SdlInput::fingerId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) {
        it = fingers_.emplace(finger, nextFinger_++).first;
    }
    return it->second;
}

void SdlInput::touch(Engine& engine, SdlCanvas& canvas, int id, float x, float y, bool normalised,
                     bool down) {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    canvas.outputSize(outW, outH);
    canvas.windowSize(winW, winH);
    // Touches come as fractions of the window, the mouse in window points; both become
    // drawable pixels with the origin at the bottom left.
    float fx = normalised ? x : (winW > 0 ? x / winW : 0);
    float fy = normalised ? y : (winH > 0 ? y / winH : 0);
    // With a 1280 x 720 window and a 2560 x 1440 output, the mouse at (640, 180) gives fractions
    // 0.5 and 0.25, so the touch is at (1280, 1080). A window of zero size gives fraction 0
    // instead of a division by zero.
    engine.input().setTouch(id, {fx * outW, (1 - fy) * outH}, down);
}

void SdlInput::pump(Engine& engine, SdlCanvas& canvas) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                // F11 is handled here and never reaches the game. Auto-repeats are skipped, so
                // holding it toggles once, and a held game key counts as one press.
                if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    canvas.toggleFullscreen();
                } else if (auto k = keyOf(e.key.keysym.sym); k && !e.key.repeat) {
                    set(engine, Keyboard, *k, down);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device SDL puts the device index in `which`; for a removed one it
                // is the instance id, which can be used on the map directly.
                opened(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                controllers_.erase(e.cdevice.which);
                // Must follow the erase: the merge then no longer sees the removed controller and
                // lets go of its keys.
                refreshPads(engine);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                auto it = controllers_.find(e.cbutton.which);
                auto k = keyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (it != controllers_.end() && k) {
                    it->second.buttons[static_cast<size_t>(*k)] =
                        e.type == SDL_CONTROLLERBUTTONDOWN;
                    refreshPads(engine);
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                auto it = controllers_.find(e.caxis.which);
                if (it != controllers_.end() && e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    // -32768 comes out slightly below -1, which makes no difference to the
                    // threshold test.
                    it->second.stickX = e.caxis.value / 32767.0f;
                    refreshPads(engine);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id = fingerId(e.tfinger.fingerId);
                touch(engine, canvas, id, e.tfinger.x, e.tfinger.y, true, e.type != SDL_FINGERUP);
                if (e.type == SDL_FINGERUP) {
                    // Forgotten only after the lift was reported, so the lift carries the same
                    // number as the touch.
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes up from touches are skipped, or one touch would
                // count both as a finger and as the mouse.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                    touch(engine, canvas, kMouseFinger, static_cast<float>(e.button.x),
                          static_cast<float>(e.button.y), false, mouseDown_);
                }
                break;
            case SDL_MOUSEMOTION:
                // Moving without the button held is not a touch, so only drags are passed on.
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
                    touch(engine, canvas, kMouseFinger, static_cast<float>(e.motion.x),
                          static_cast<float>(e.motion.y), false, true);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Keys let go while the window is away would otherwise stay held.
                    for (size_t k = 0; k < kKeyCount; ++k) {
                        // Only the keyboard's share is cleared; a key that a controller also holds
                        // stays down.
                        if (held_[Keyboard][k]) {
                            set(engine, Keyboard, static_cast<Key>(k), false);
                        }
                    }
                    if (mouseDown_) {
                        // Lifted where it last was, so it can still count as a tap.
                        mouseDown_ = false;
                        // The last position is kept only in the engine's Input, so it is looked up
                        // there. The loop stops right after setTouch(), which may change the list
                        // being walked.
                        for (const Touch& t : engine.input().touches()) {
                            if (t.id == kMouseFinger) {
                                engine.input().setTouch(t.id, t.position, false);
                                break;
                            }
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace wildhop
