/*
 * Turns SDL events into entries on the engine's Input queues. The mouse and one finger drive the
 * same pointer, and keys become focus moves, editing keys or a paste. Input's TextInputWanted()
 * links the two methods: Translate uses it to choose between editing and focus keys, and
 * SyncTextInput uses it to switch on SDL's text input, which delivers the typed characters.
 */
#include "platform/sdl/SdlInput.h"

namespace verdant {

void SdlInput::SetHints() {
  // With both off, a tap is not also reported as a mouse click, nor a click as a touch, so nothing
  // is queued twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On Android the Back key arrives as SDLK_AC_BACK instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

bool SdlInput::Translate(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // True marks an event kind handled here, even when nothing is queued for it.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input.QueuePointerDown(Mouse(e.button.x, e.button.y));
      } else {
        input.QueuePointerUp(Mouse(e.button.x, e.button.y));
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.QueuePointerMove(Mouse(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      float y = e.wheel.preciseY;
      // Undoing the flip keeps one sign per direction: a flipped -1 becomes 1 and is queued as -1,
      // just like an unflipped 1.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      // SDL counts away from the user as positive; the game counts towards the user.
      if (y != 0.0f) input.QueueScroll(-y);
      return true;
    }
    case SDL_FINGERDOWN:
      if (finger_) return true;  // only the first finger counts
      finger_ = e.tfinger.fingerId;
      input.QueueTouch(TouchPhase::Began, Finger(e.tfinger.x, e.tfinger.y));
      input.QueuePointerDown(Finger(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      if (!finger_ || *finger_ != e.tfinger.fingerId) return true;
      input.QueueTouch(TouchPhase::Moved, Finger(e.tfinger.x, e.tfinger.y));
      input.QueuePointerMove(Finger(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (!finger_ || *finger_ != e.tfinger.fingerId) return true;
      // A second finger still down stays ignored, because only a new SDL_FINGERDOWN sets finger_
      // again.
      finger_.reset();
      input.QueueTouch(TouchPhase::Ended, Finger(e.tfinger.x, e.tfinger.y));
      input.QueuePointerUp(Finger(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_KEYUP:
      // Back is queued on release, so a held key gives it once, and a focused text field does not
      // block it.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.QueueBackReleased();
      return true;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = e.key.keysym.sym;
      const Uint16 mod = e.key.keysym.mod;
      // Tab moves the keyboard focus, out of a text field too.
      if (key == SDLK_TAB) {
        input.QueueNavKey((mod & KMOD_SHIFT) ? NavKey::Previous : NavKey::Next);
        return true;
      }
      const bool command = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      // Tested before the text field's keys, so a paste is queued whether or not a field has the
      // focus.
      if ((command && key == SDLK_v) || ((mod & KMOD_SHIFT) != 0 && key == SDLK_INSERT)) {
        if (e.key.repeat == 0) input.QueueEditKey(EditKey::Paste);
        return true;
      }
      if (input.TextInputWanted()) {
        // A text field has the keyboard: the editing keys are its own, and Space is typed.
        switch (key) {
          case SDLK_BACKSPACE: input.QueueEditKey(EditKey::Backspace); return true;
          case SDLK_DELETE: input.QueueEditKey(EditKey::Delete); return true;
          case SDLK_LEFT: input.QueueEditKey(EditKey::Left); return true;
          case SDLK_RIGHT: input.QueueEditKey(EditKey::Right); return true;
          case SDLK_HOME: input.QueueEditKey(EditKey::Home); return true;
          case SDLK_END: input.QueueEditKey(EditKey::End); return true;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            if (e.key.repeat == 0) input.QueueEditKey(EditKey::Enter);
            return true;
          // Queuing it here as well would enter the space twice, since SDL_TEXTINPUT brings the
          // character.
          case SDLK_SPACE:  // typed, as text input
          default: return true;
        }
      }
      switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
          // Holding the key presses once, while held arrows keep repeating.
          if (e.key.repeat == 0) input.QueueNavKey(NavKey::Press);
          return true;
        case SDLK_UP: input.QueueNavKey(NavKey::Up); return true;
        case SDLK_DOWN: input.QueueNavKey(NavKey::Down); return true;
        case SDLK_LEFT: input.QueueNavKey(NavKey::Left); return true;
        case SDLK_RIGHT: input.QueueNavKey(NavKey::Right); return true;
        default: return false;  // the host's own keys (F11)
      }
    }
    case SDL_TEXTINPUT: input.QueueText(e.text.text); return true;
    default: return false;
  }
}

void SdlInput::SyncTextInput(const Input& input) {
  const bool wanted = input.TextInputWanted();
  if (wanted) {
    // SDL wants window coordinates; the game's are output pixels.
    const Rect a = input.TextInputArea();
    // With a scale of 2, a field at x 200 and 300 wide becomes x 100 and 150 wide.
    const Rect area{a.x / scale_.x, a.y / scale_.y, a.w / scale_.x, a.h / scale_.y};
    // SDL hears of the area only when it changes, which also covers a field that moves while
    // focused.
    if (!(area == textArea_)) {
      textArea_ = area;
      SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                 static_cast<int>(area.h)};
      SDL_SetTextInputRect(&r);
    }
  }
  // This runs every frame, so SDL's text input is started or stopped only when the answer differs
  // from the previous one.
  if (textInputOn_ == wanted) return;
  textInputOn_ = wanted;
  if (wanted) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace verdant
