/*
 * Hands the frame's touches to the tracker and queues a Button call for each event it returns. The
 * hit test builds the UI layout on its first use in an update and reuses it for the other fingers.
 */
#include "platform/ui/UiTouchInput.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTree.h"

namespace wildhop {

void UiTouchInput::update(Engine& engine) {
    const std::vector<Touch>& touches = engine.input().touches();
    // Laid out only when a finger needs it: most frames have no touches.
    std::vector<UiNode> nodes;
    bool laidOut = false;
    auto hit = [&](Vec2 p) {
        if (!laidOut) {
            nodes = collectUi(engine, engine.screen());
            laidOut = true;
        }
        return hitButton(nodes, p);
    };
    for (const ButtonEvent& e : tracker_.update(touches, hit)) {
        // The queued call runs later, so it keeps a handle and looks the button up then; one that
        // is gone is skipped.
        Ref<Button> target = Ref<Button>::fromId(e.button);
        ButtonEvent::Kind kind = e.kind;
        engine.queueUiEvent([target, kind] {
            if (Button* b = target.get()) {
                kind == ButtonEvent::Kind::Press     ? b->press()
                : kind == ButtonEvent::Kind::Release ? b->release()
                                                     : b->tap();
            }
        });
    }
}

}  // namespace wildhop
