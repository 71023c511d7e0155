/*
 * Steps a label through its texts on summed frame time; time past the half second is dropped, so a
 * 2 s frame moves one text.
 */
#include "menus/LoadingText.h"

namespace wildhop {

namespace {
constexpr float kStepSeconds = 0.5f;
}

void LoadingText::show(Text* label) const {
    if (label) {
        label->text = textList[static_cast<size_t>(index)];
    }
}

void LoadingText::advance(float frameTime, Text* label) {
    time += frameTime;
    if (time > kStepSeconds) {
        index = (index + 1) % static_cast<int>(textList.size());
        time = 0;
        show(label);
    }
}

}  // namespace wildhop
