/*
 * Switches the child buttons on and off by the latest kind of input: each frame reads touches
 * first, then keys, and show() acts only on a change.
 */
#include "control/OnScreenControls.h"

#include "platform/Engine.h"
#include "platform/Input.h"

namespace wildhop {

void OnScreenControls::onStart() {
    buttons.clear();
    const Transform& own = transform();
    for (size_t i = 0; i < own.childCount(); ++i) {
        buttons.emplace_back(&own.child(i)->object());
    }
}

void OnScreenControls::onFrame() {
    const Input& input = engine().input();
    bool fingerDown = false;
    bool touched = false;
    for (const Touch& t : input.touches()) {
        // A touch that ends this frame no longer counts as held.
        fingerDown = fingerDown || t.phase != Touch::Phase::Ended;
        touched = touched || t.phase == Touch::Phase::Began;
    }
    // A new touch wins over a key pressed in the same frame, since the return skips the key test.
    if (touched) {
        show(true);
        return;
    }
    bool key = false;
    for (size_t k = 0; k < kKeyCount; ++k) {
        key = key || input.pressed(static_cast<Key>(k));
    }
    if (key && !fingerDown) {
        show(false);
    }
}

void OnScreenControls::show(bool on) {
    if (on == isShown) {
        return;
    }
    isShown = on;
    for (const Ref<SceneObject>& button : buttons) {
        // A button destroyed since onStart reads as null and is skipped.
        if (SceneObject* b = button.get()) {
            b->setActive(on);
        }
    }
}

}  // namespace wildhop
