/*
 * Turns a frame's touches into press, release and tap events by remembering, for each finger id,
 * the button it first landed on. update adds an entry for an unknown id, marks it down or lifted,
 * and finally drops the entries that are no longer down. Between calls fingers_ therefore holds
 * just the fingers still on the screen, which is what isHeld searches.
 */
#include "platform/ui/TouchButtons.h"

#include <algorithm>

namespace wildhop {

TouchButtons::Finger* TouchButtons::find(int id) {
    for (auto& f : fingers_) {
        if (f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

bool TouchButtons::isHeld(HandleId button) const {
    return !button.empty() && std::any_of(fingers_.begin(), fingers_.end(),
                                          [&](const Finger& f) { return f.button == button; });
}

std::vector<ButtonEvent> TouchButtons::update(const std::vector<Touch>& touches,
                                              const HitTest& hit) {
    using Kind = ButtonEvent::Kind;
    std::vector<ButtonEvent> events;
    // Cleared first, so that after the touch loop a finger that is neither down nor lifted must
    // have been absent from the touches.
    for (auto& f : fingers_) {
        f.down = false;
    }
    for (const Touch& t : touches) {
        Finger* f = find(t.id);
        if (!f) {
            // A new finger; one that went down and up between two frames arrives as Ended.
            HandleId under = hit(t.position);
            if (!under.empty()) {
                events.push_back({under, Kind::Press});
            }
            // Stored even when nothing is under it, so sliding onto a button later is not taken
            // for a new finger and presses nothing.
            fingers_.push_back({t.id, under, false, false});
            f = &fingers_.back();
        }
        if (t.phase != Touch::Phase::Ended) {
            f->down = true;
            continue;
        }
        f->lifted = true;
        if (!f->button.empty()) {
            events.push_back({f->button, Kind::Release});
            if (hit(t.position) == f->button) {
                events.push_back({f->button, Kind::Tap});
            }
        }
    }
    // A finger that vanished without lifting (the window lost focus) still lets go.
    for (const auto& f : fingers_) {
        if (!f.down && !f.lifted && !f.button.empty()) {
            events.push_back({f.button, Kind::Release});
        }
    }
    std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
    return events;
}

}  // namespace wildhop
