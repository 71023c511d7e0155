/*
 * Checks how SDL events become the engine's keys, touches and quit request. The helpers push
 * made-up events into SDL's queue; the input feed installed in SetUp pumps that queue when the
 * engine runs a frame, so nothing pushed is visible before the next runFrame. The canvas is 200 by
 * 100 pixels, and the expected touch positions depend on that size.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlSystem.h"

namespace wildhop {
namespace {

// SDL's event queue without a window: events pushed here come back out of the pump.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlCanvas::Options o;
        o.offscreen = true;
        o.width = 200;
        o.height = 100;
        std::string error;
        canvas = SdlCanvas::open(o, error);
        ASSERT_TRUE(canvas.isOpen()) << error;
        // Starting SDL and opening the canvas can queue events of their own; dropping them leaves
        // the first frame with just what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine.setInputFeed([this](Engine& e) { input.pump(e, canvas); });
    }

    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window from its top left, so x and y run from
    // 0 to 1, unlike the pixels of the mouse helper.
    void finger(SDL_FingerID id, float x, float y, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void mouse(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    // Members are destroyed in reverse order, so SDL, declared first, outlives the canvas opened
    // on it.
    SdlSystem sdl{false};
    SdlCanvas canvas;
    Engine engine;
    SdlInput input;
};

TEST_F(SdlInputTest, KeysMapOntoTheGameKeys) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    const Case cases[] = {{SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},
                          {SDLK_UP, Key::Up},       {SDLK_SPACE, Key::Space},
                          {SDLK_ESCAPE, Key::Back}, {SDLK_BACKSPACE, Key::Back},
                          {SDLK_AC_BACK, Key::Back}};
    for (const Case& c : cases) {
        EXPECT_EQ(SdlInput::keyOf(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
    // A key the game does not use gives an empty optional, not some default key.
    EXPECT_FALSE(SdlInput::keyOf(SDLK_a).has_value());
}

TEST_F(SdlInputTest, ControllerButtonsMapOntoTheSameKeys) {
    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {SDL_CONTROLLER_BUTTON_A, Key::Up},
        {SDL_CONTROLLER_BUTTON_X, Key::Space},
        {SDL_CONTROLLER_BUTTON_B, Key::Space},
        {SDL_CONTROLLER_BUTTON_BACK, Key::Back},
        {SDL_CONTROLLER_BUTTON_START, Key::Back},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlInput::keyOf(c.button), c.key) << c.button;
    }
}

// Up goes down and comes up before one frame is run. Both edges must be reported in that frame
// while held shows the final state, or a quick tap would be lost.
TEST_F(SdlInputTest, PressAndReleaseBetweenTwoFramesBothCount) {
    key(SDLK_UP, true);
    key(SDLK_UP, false);
    key(SDLK_LEFT, true);
    engine.runFrame();
    EXPECT_TRUE(engine.input().pressed(Key::Up));
    EXPECT_TRUE(engine.input().released(Key::Up));
    EXPECT_FALSE(engine.input().held(Key::Up));
    EXPECT_TRUE(engine.input().held(Key::Left));
    // With no new events, the pressed edge of Left lasts one frame but its held state carries
    // over.
    engine.runFrame();
    EXPECT_FALSE(engine.input().pressed(Key::Left));
    EXPECT_TRUE(engine.input().held(Key::Left));
}

TEST_F(SdlInputTest, FingersAndTheMouseBecomeTouchesInPixelsFromTheBottomLeft) {
    finger(77, 0.25f, 0.25f, SDL_FINGERDOWN);
    mouse(150, 20, true);
    engine.runFrame();
    const auto& touches = engine.input().touches();
    ASSERT_EQ(touches.size(), 2u);
    // A quarter of 200 is x 50; a quarter down from the top of 100 is 75 up from the bottom.
    EXPECT_EQ(touches[0].position, Vec2(50, 75));
    EXPECT_EQ(touches[1].id, 0);  // the mouse is finger 0
    // The mouse is already in pixels, so just y is turned over: 100 - 20 = 80.
    EXPECT_EQ(touches[1].position, Vec2(150, 80));
    EXPECT_NE(touches[0].id, touches[1].id);

    finger(77, 0.25f, 0.25f, SDL_FINGERUP);
    engine.runFrame();
    // A lifted finger stays in the list for the frame in which it ends, so the game can see the
    // Ended phase.
    ASSERT_EQ(engine.input().touches().size(), 2u);
    EXPECT_EQ(engine.input().touches()[0].phase, Touch::Phase::Ended);
    EXPECT_EQ(engine.input().touches()[1].phase, Touch::Phase::Held);
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine.runFrame();
    EXPECT_TRUE(input.quitRequested());
}

}  // namespace
}  // namespace wildhop
