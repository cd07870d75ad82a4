/*
 * Checks how SdlInput turns SDL events into engine events and pointer state. Small builders make
 * the SDL events, the fixture passes them one by one through Translate, and the tests read the
 * resulting InputFrame. Events pile up in the frame across calls to Feed until BeginFrame clears
 * them, so later checks in a test see the earlier events too.
 */
#include "engine/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphora {
namespace {

// Coordinates are window points. The last argument names the device: SDL_TOUCH_MOUSEID marks a
// mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, so (0.5, 0.25) is the point (270, 240) in
// the 540 × 960 window.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// A non-zero repeat is what SDL reports while a key is held down.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Drops positions and other details, so a test can compare the kind and order of events in one
// step.
std::vector<InputEventType> Types(const InputFrame& frame) {
    std::vector<InputEventType> types;
    for (const InputEvent& event : frame.Events()) {
        types.push_back(event.type);
    }
    return types;
}

// A 540 × 960 point window drawn at double density: 1080 × 1920 pixels, two pixels per layout unit.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        mapping.layout.Update({1080, 1920});
        mapping.pixelRatio = 2.0f;
    }

    void Feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) {
            input.Translate(event, mapping, frame);
        }
    }

    SdlInput input;
    SdlInput::Mapping mapping;
    InputFrame frame;
};

TEST_F(SdlInputTest, TheLeftMouseButtonDrivesThePointerInLayoutUnits) {
    // The right button goes down while the left is held and, below, comes up before it. Were
    // either counted, the list of types would have extra entries and the pointer would be released
    // at (5, 5).
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
          MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), MouseMotion(270, 480)});
    EXPECT_TRUE(frame.Pointer().down);
    EXPECT_EQ(frame.Pointer().position, (Vec2{270, 480}));  // points × 2 = pixels, pixels / 2 = units
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 300, 400)});

    EXPECT_EQ(Types(frame), (std::vector{InputEventType::PointerDown, InputEventType::PointerMove,
                                         InputEventType::PointerUp}));
    EXPECT_EQ(frame.Events().front().position, (Vec2{100, 200}));
    EXPECT_FALSE(frame.Pointer().down);
    EXPECT_EQ(frame.Pointer().position, (Vec2{300, 400}));
}

TEST_F(SdlInputTest, TheFirstFingerOwnsThePointerAndEmulatedMouseEventsAreIgnored) {
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f),
          Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), MouseMotion(10, 10, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 8, 0.1f, 0.1f)});
    // Seven events give two: finger 7 going down and moving. Finger 8 and the two emulated mouse
    // events leave no trace, even though their positions differ from that of finger 7.
    EXPECT_EQ(Types(frame), (std::vector{InputEventType::PointerDown, InputEventType::PointerMove}));
    EXPECT_EQ(frame.Events()[0].position, (Vec2{270, 240}));
    EXPECT_EQ(frame.Pointer().position, (Vec2{270, 480}));

    // Finger 8 was ignored before, but takes the pointer here because finger 7 has been lifted.
    // Indices 2 and 3 follow the two events of the first Feed.
    Feed({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f)});
    EXPECT_EQ(frame.Events()[2].type, InputEventType::PointerUp);
    EXPECT_EQ(frame.Events()[3].type, InputEventType::PointerDown);  // once free, any finger may take it
}

TEST_F(SdlInputTest, PausingCancelsAHeldPressAndIsReportedOncePerChange) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Window(SDL_WINDOWEVENT_MINIMIZED), MouseButton(SDL_MOUSEBUTTONUP, 10, 10),
          MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Window(SDL_WINDOWEVENT_RESTORED),
          Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    // Losing focus and being minimized together give one Pause, and restoring and regaining focus
    // one Resume. The cancel precedes the pause so that the held press ends first. The release and
    // the new press that arrive while paused are dropped, which is why the pointer is up at the
    // end.
    EXPECT_EQ(Types(frame), (std::vector{InputEventType::PointerDown, InputEventType::PointerCancel,
                                         InputEventType::Pause, InputEventType::Resume}));
    EXPECT_FALSE(frame.Pointer().down);
    EXPECT_FALSE(input.Paused());
}

TEST_F(SdlInputTest, KeysWheelResizeAndQuitBecomeTheirEngineEvents) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // The flipped direction reverses the sign, so 1.5 arrives as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Feed({Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, 1), Key(SDLK_a), wheel, Window(SDL_WINDOWEVENT_SIZE_CHANGED),
          quit});

    // The repeated Escape and the letter key produce nothing, leaving four events out of six.
    EXPECT_EQ(Types(frame), (std::vector{InputEventType::Back, InputEventType::Wheel, InputEventType::Resize,
                                         InputEventType::Quit}));
    EXPECT_EQ(frame.Events()[1].wheel, (Vec2{0.0f, -1.5f}));
    EXPECT_TRUE(frame.QuitRequested());
    // A new frame empties the event list but keeps the quit request, so it is not lost if nobody
    // looked at it in the frame where it came.
    frame.BeginFrame();
    EXPECT_TRUE(frame.Events().empty());
    EXPECT_TRUE(frame.QuitRequested());
}

}  // namespace
}  // namespace glyphora
