/*
 * Feeds hand-built SDL events to SdlInput::Translate and checks what the engine's Input then
 * reports. Translate passes each event on to the Input, and the tests call BeginFrame before
 * reading it, so events translated between two BeginFrame calls count as one frame. SdlInput keeps
 * state between events, such as the pixel scale, the output size and the finger it follows, so
 * each test starts with a fresh pair.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace verdant {
namespace {

// The defaults make an ordinary left-button event; `which` tells a real mouse from the mouse
// events SDL makes out of touches. Positions are in window units, before any pixel scale.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, so they mean nothing in pixels
// until an output size is set.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Modifiers and the repeat count stay zero, which reads as a plain first press.
SDL_Event Key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

TEST(SdlInputTest, MouseIsThePointerInOutputPixels) {
  SdlInput sdl;
  // With this scale the press at (100, 50) must come out at (200, 100).
  sdl.SetPixelScale({2.0f, 2.0f});  // a high-DPI screen
  Input input;
  sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(200.0f, 100.0f));
  sdl.Translate(MouseButton(SDL_MOUSEBUTTONUP, 110, 60, 0, SDL_BUTTON_RIGHT), input);  // not the left button
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointer());
  sdl.Translate(MouseButton(SDL_MOUSEBUTTONUP, 110, 60), input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_EQ(input.PointerPosition(), Vec2(220.0f, 120.0f));
}

TEST(SdlInputTest, FirstFingerIsTheTouchAndThePointerAndCopiesFromSdlAreIgnored) {
  SdlInput sdl;
  // Fractions are multiplied by this size: 0.5 of 1080 is 540 and 0.25 of 1920 is 480.
  sdl.SetOutputSize({1080.0f, 1920.0f});
  Input input;
  sdl.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), input);
  // If this were taken as a real click, the pointer would jump to (3, 3) instead of staying at the
  // finger.
  sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 3, 3, SDL_TOUCH_MOUSEID), input);  // SDL's copy
  sdl.Translate(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), input);                      // a second finger
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(540.0f, 480.0f));
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(540.0f, 480.0f));

  sdl.Translate(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), input);  // the second finger moves: ignored
  sdl.Translate(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), input);
  input.BeginFrame();
  // Finger 8 moved and lifted in this frame, yet finger 7 had no event of its own, so its touch
  // neither moves nor ends.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(input.GetPointer());

  sdl.Translate(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), input);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(540.0f, 960.0f));
  sdl.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), input);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetPointerUp());

  // With the first finger gone, the next finger down is the first touch again.
  sdl.Translate(Finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f), input);
  // The new finger has another id, so the followed id must have been released when finger 7
  // lifted.
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST(SdlInputTest, BackOnReleaseOfEscapeOrTheAndroidBackKey) {
  struct Case {
    Uint32 type;
    SDL_Keycode key;
    bool back;
  };
  const Case cases[] = {{SDL_KEYUP, SDLK_ESCAPE, true},
                        {SDL_KEYUP, SDLK_AC_BACK, true},
                        {SDL_KEYDOWN, SDLK_ESCAPE, false},
                        {SDL_KEYUP, SDLK_SPACE, false}};
  for (const Case& c : cases) {
    // A new pair for each case keeps one case's back press from showing up in the next.
    SdlInput sdl;
    Input input;
    sdl.Translate(Key(c.type, c.key), input);
    input.BeginFrame();
    EXPECT_EQ(input.BackReleased(), c.back) << c.key;
  }
}

TEST(SdlInputTest, WheelTowardsTheUserScrollsPositive) {
  SdlInput sdl;
  Input input;
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // SDL counts scrolling towards the user as negative, so -1.5 adds 1.5. The flipped event below
  // already has the opposite sign and adds its 0.5 as it is, which gives 2.0 for the frame.
  e.wheel.preciseY = -1.5f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  sdl.Translate(e, input);
  e.wheel.preciseY = 0.5f;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling reports the other way
  sdl.Translate(e, input);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.ScrollDelta(), 2.0f);
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  // The result tells the caller whether the event was input; a window event is not.
  EXPECT_FALSE(sdl.Translate(other, input));
}

// The keys a text field edits with, and typed text, reach the engine in the order they came;
// the paste shortcut is Ctrl+V (Cmd+V on a Mac) or Shift+Insert, once per press.
TEST(SdlInputTest, TypingAndEditingKeysInOrder) {
  struct Step {
    SDL_Event event;
    const char* what;
  };
  auto keyDown = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e = Key(SDL_KEYDOWN, sym);
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "a\xC3\xA9");
  SdlInput sdl;
  Input input;
  // This has to come before the keys: Left and Return become text edits only while a field has the
  // keyboard, as the end of the test shows.
  input.RequestTextInput(Rect{});  // a text field has the keyboard
  // Sixteen events give thirteen edits. The held Ctrl+V, the V without a modifier and the held
  // Return add nothing, while the held Backspace counts again.
  for (const SDL_Event& e :
       {text, keyDown(SDLK_BACKSPACE), keyDown(SDLK_BACKSPACE, KMOD_NONE, 1), keyDown(SDLK_LEFT), keyDown(SDLK_HOME),
        keyDown(SDLK_END), keyDown(SDLK_DELETE), keyDown(SDLK_RIGHT), keyDown(SDLK_v, KMOD_LCTRL),
        keyDown(SDLK_v, KMOD_LGUI), keyDown(SDLK_v, KMOD_LCTRL, 1), keyDown(SDLK_INSERT, KMOD_LSHIFT), keyDown(SDLK_v),
        keyDown(SDLK_RETURN), keyDown(SDLK_KP_ENTER), keyDown(SDLK_RETURN, KMOD_NONE, 1)}) {
    // Even the three events that add no edit are reported as handled.
    EXPECT_TRUE(sdl.Translate(e, input));
  }
  input.BeginFrame();
  const std::vector<EditKey> expected{EditKey::Text,  EditKey::Backspace, EditKey::Backspace, EditKey::Left,
                                      EditKey::Home,  EditKey::End,       EditKey::Delete,    EditKey::Right,
                                      EditKey::Paste, EditKey::Paste,     EditKey::Paste,     EditKey::Enter,
                                      EditKey::Enter};
  const std::vector<TextEdit>& edits = input.TextEdits();
  // The sizes must match before the loop below, which uses one index for both lists.
  ASSERT_EQ(edits.size(), expected.size());
  for (size_t i = 0; i < edits.size(); ++i) EXPECT_EQ(edits[i].key, expected[i]) << i;
  EXPECT_EQ(edits[0].text, "a\xC3\xA9");
  // Return went to the field alone and did not also press the focused control.
  EXPECT_EQ(input.NavKeyCount(NavKey::Press), 0);
  // Nothing carries into the next frame.
  input.BeginFrame();
  EXPECT_TRUE(input.TextEdits().empty());
  // Without a text field the same keys move and press the keyboard focus instead.
  input.EndTextInput();
  for (const SDL_Event& e : {keyDown(SDLK_LEFT), keyDown(SDLK_RETURN), keyDown(SDLK_TAB)})
    EXPECT_TRUE(sdl.Translate(e, input));
  input.BeginFrame();
  EXPECT_TRUE(input.TextEdits().empty());
  EXPECT_EQ(input.NavKeyCount(NavKey::Left), 1);
  EXPECT_EQ(input.NavKeyCount(NavKey::Press), 1);
  EXPECT_EQ(input.NavKeyCount(NavKey::Next), 1);
}

}  // namespace
}  // namespace verdant
