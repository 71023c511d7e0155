/*
 * Builds the panels that play the part of ads and runs the timer behind them. openAdScreen
 * assembles a full-screen panel with a countdown and a close button, and both the timer running
 * out and a tap on the button lead to SimulatedAdTimer::finish, which cleans up and reports the
 * end once. runAfterSeconds reuses the same timer without a panel as a plain delay. makeAdBanner
 * builds a small panel that starts hidden and has no timer.
 */
#include "platform/ads/SimulatedAdScreen.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace wildhop {

namespace {

constexpr Color kBackdrop{0.06f, 0.07f, 0.10f, 1.0f};
constexpr Color kInk{0.97f, 0.97f, 0.95f, 1.0f};
constexpr Color kCloseFace{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Color kCloseInk{0.10f, 0.10f, 0.12f, 1.0f};

UiRect& rect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 offset) {
    auto& r = o.add<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.size = size;
    r.offset = offset;
    return r;
}

// Makes a child object holding one centred text. The box height is 1.6 times the font size, so
// size 30 gets a box 48 high.
Text& label(Engine& e, SceneObject& parent, const char* name, const std::string& text, int fontSize,
            Vec2 offset, Color colour = kInk) {
    SceneObject& o = e.createObject(name, &parent.transform());
    rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, static_cast<float>(fontSize) * 1.6f},
         offset);
    auto& t = o.add<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    return t;
}

}  // namespace

void SimulatedAdTimer::onFrame() {
    if (done_) {
        return;
    }
    // Uses unscaled time because a rewarded ad sets the time scale to 0; scaled time would then
    // stand still and the ad would not end.
    remaining -= engine().time().unscaledDeltaTime();
    if (remaining <= 0) {
        finish(false);
        return;
    }
    showCountdown();
}

void SimulatedAdTimer::showCountdown() {
    Text* t = countdown.get();
    // Rounds up, so 4.2 seconds left reads 5 and the text does not show 0 while time remains. The
    // text is rewritten only when the whole number changes.
    int seconds = static_cast<int>(std::ceil(remaining));
    if (t && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        t->text = countdownText + " " + std::to_string(seconds);
    }
}

// Takes the back input at most once, so the single release in finish balances it.
void SimulatedAdTimer::captureBack() {
    if (!capturingBack_ && !done_) {
        capturingBack_ = true;
        engine().input().captureBack(true);
    }
}

// Ends the timer by time (false) or by the close button (true). Whichever comes first sets done_,
// and later calls return at once.
void SimulatedAdTimer::finish(bool closedEarly) {
    if (done_) {
        return;
    }
    done_ = true;
    if (capturingBack_) {
        capturingBack_ = false;
        engine().input().captureBack(false);
    }
    engine().destroy(object());
    Time& time = engine().time();
    // Restores the scale only if it is still 0, so a speed that other code set while the ad was up
    // is kept. This comes before onDone, so the callback finds the clock already restored.
    if (restoreTimeScale >= 0 && time.timeScale() == 0) {
        time.setTimeScale(restoreTimeScale);
    }
    if (onDone) {
        // Moved to a local first, so the running callback does not depend on the timer's own
        // member.
        auto call = std::move(onDone);
        call(closedEarly);
    }
}

Ref<SceneObject> openAdScreen(Engine& e, const AdLook& look, float seconds,
                              std::function<void(bool)> onEnd) {
    SceneObject& root = e.createObject("AdScreen");
    e.keepAcrossLoads(root);
    rect(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.add<Image>().color = kBackdrop;

    SceneObject& panel = e.createObject("AdPanel", &root.transform());
    rect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 620}, {0, 0});
    panel.add<Image>().color = look.colour;
    label(e, panel, "AdNetwork", look.network, 84, {0, 200});
    label(e, panel, "AdKind", look.kind, 48, {0, 80});
    label(e, panel, "AdNote", "Desktop stand-in for the network's ad", 30, {0, -20});
    Text& countdown = label(e, panel, "AdCountdown", "", 56, {0, -170});

    SceneObject& close = e.createObject("AdCloseButton", &root.transform());
    rect(close, {1, 1}, {1, 1}, {1, 1}, {120, 120}, {-30, -30});
    close.add<Image>().color = kCloseFace;
    Button& button = close.add<Button>();
    // The label helper makes a box 1000 wide; this shrinks it to the 120 by 120 of the button.
    label(e, close, "AdCloseLabel", "X", 64, {0, 0}, kCloseInk).object().get<UiRect>()->size = {
        120, 120};

    auto& timer = root.add<SimulatedAdTimer>();
    timer.remaining = seconds;
    timer.onDone = std::move(onEnd);
    timer.countdown = &countdown;
    timer.countdownText = look.countdownText;
    timer.captureBack();
    // A game that is already paused is left alone: saving its scale of 0 would serve no purpose,
    // and the ad's end must not start it again. A scale of 1.5 is saved and later put back as 1.5.
    if (look.pausesGame && e.time().timeScale() > 0) {
        timer.restoreTimeScale = e.time().timeScale();
        e.time().setTimeScale(0);
    }
    // The button holds a checked reference instead of a raw pointer, so a tap that arrives after
    // the timer is gone does nothing.
    Ref<SimulatedAdTimer> self(&timer);
    button.onTap.push_back([self] {
        if (SimulatedAdTimer* t = self.get()) {
            t->finish(true);
        }
    });
    // Fills in the first number now, so the panel does not open with an empty countdown before the
    // timer's first frame.
    countdown.text =
        look.countdownText + " " + std::to_string(static_cast<int>(std::ceil(seconds)));
    return Ref<SceneObject>(&root);
}

Ref<SceneObject> makeAdBanner(Engine& e, const std::string& name, const AdLook& look) {
    SceneObject& root = e.createObject(name);
    e.keepAcrossLoads(root);
    rect(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {800, 110}, {0, 0});
    root.add<Image>().color = look.colour;
    SceneObject& text = e.createObject(name + "Label", &root.transform());
    rect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& t = text.add<Text>();
    t.text = look.network + "  " + look.kind;
    t.fontSize = 40;
    t.color = kInk;
    // Starts hidden; the networks switch it on and off through setActive.
    root.setActive(false);
    return Ref<SceneObject>(&root);
}

void runAfterSeconds(Engine& e, float seconds, std::function<void()> call) {
    // Even without a wait the call goes through the queue, so it does not run inside the caller,
    // and callers can rely on the same order for every delay.
    if (seconds <= 0) {
        e.mainThread().post(std::move(call));
        return;
    }
    SceneObject& o = e.createObject("AdNetworkClock");
    e.keepAcrossLoads(o);
    auto& timer = o.add<SimulatedAdTimer>();
    timer.remaining = seconds;
    Engine* engine = &e;
    // Runs from the timer's frame update, so it only posts the call; the work itself then happens
    // on the main-thread queue, as with a zero delay.
    timer.onDone = [engine, call = std::move(call)](bool) mutable {
        engine->mainThread().post(std::move(call));
    };
    (void)engine;
}

}  // namespace wildhop
