/*
 * Queues raw input as it arrives and turns it into one consistent picture per frame. The Queue
 * methods append to a single queue; BeginFrame resets the one-frame state, then applies events in
 * arrival order until the queue is empty or an event has to wait. A waiting event holds back
 * everything behind it, so the order survives across pointer, touch, keys and typing. Whether the
 * pointer or finger is down carries over between frames.
 */
#include "engine/Input.h"

namespace verdant {

void Input::QueuePointerDown(Vec2 screen) { queue_.push_back({Kind::Down, screen}); }
void Input::QueuePointerMove(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }
void Input::QueuePointerUp(Vec2 screen) { queue_.push_back({Kind::Up, screen}); }
void Input::QueueBackReleased() { queue_.push_back({Kind::Back, {}}); }
void Input::QueueScroll(float wheelDelta) { queue_.push_back({Kind::Scroll, {}, wheelDelta}); }
void Input::QueueNavKey(NavKey key) { queue_.push_back({Kind::Nav, {}, static_cast<float>(key)}); }

void Input::QueueText(std::string_view utf8) {
  if (utf8.empty()) return;
  typed_.emplace_back(utf8);
  // The event only marks the text's place in the order, so the nth Text event must pair with the
  // nth string in `typed_`.
  queue_.push_back({Kind::Edit, {}, 0.0f, EditKey::Text});
}

void Input::QueueEditKey(EditKey key) {
  // A Text event without a stored string would make BeginFrame take another event's text or read
  // past the end of `typed_`.
  if (key == EditKey::Text) return;
  queue_.push_back({Kind::Edit, {}, 0.0f, key});
}

void Input::QueueTouch(TouchPhase phase, Vec2 screen) {
  switch (phase) {
    case TouchPhase::Began: queue_.push_back({Kind::TouchBegan, screen}); break;
    case TouchPhase::Moved: queue_.push_back({Kind::TouchMoved, screen}); break;
    case TouchPhase::Ended: queue_.push_back({Kind::TouchEnded, screen}); break;
    case TouchPhase::Canceled: queue_.push_back({Kind::TouchCanceled, screen}); break;
    case TouchPhase::Stationary: break;
  }
}

void Input::BeginFrame() {
  // Carry over: a released pointer or an ended touch is gone this frame.
  captured_ = false;
  pointerDown_ = false;
  pointerUp_ = false;
  backReleased_ = false;
  scroll_ = 0.0f;
  edits_.clear();
  navKeys_.fill(0);
  if (touchActive_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) {
    touchActive_ = false;
  }
  const Vec2 touchStart = touch_.position;
  bool touchPhaseSet = false;
  if (touchActive_) touch_.phase = TouchPhase::Stationary;

  // Runs on every exit, early returns included. Storage is cleared only once all events are
  // consumed, because held-back ones are still found by index.
  struct Compact {
    std::vector<Event>& q;
    size_t& head;
    std::vector<std::string>& typed;
    size_t& typedHead;
    ~Compact() {
      if (head >= q.size()) {
        q.clear();
        head = 0;
        typed.clear();
        typedHead = 0;
      }
    }
  } compact{queue_, head_, typed_, typedHead_};
  while (head_ < queue_.size()) {
    const Event e = queue_[head_];
    switch (e.kind) {
      case Kind::Down:
        if (pointerDown_ || pointerUp_) return;  // second press: next frame
        pointerDown_ = true;
        pointerHeld_ = true;
        pointerPos_ = e.pos;
        break;
      case Kind::Move: pointerPos_ = e.pos; break;
      case Kind::Up:
        if (pointerDown_ || pointerUp_) return;  // keep press and release in separate frames
        if (!pointerHeld_) break;                // a release without a press: ignore
        pointerUp_ = true;
        pointerHeld_ = false;
        pointerPos_ = e.pos;
        break;
      case Kind::TouchBegan:
        if (touchPhaseSet) return;
        touchActive_ = true;
        touchDown_ = true;
        touch_ = Touch{0, e.pos, {}, TouchPhase::Began};
        touchPhaseSet = true;
        break;
      case Kind::TouchMoved:
        if (!touchDown_) break;
        // Moves merge within a frame but wait behind a Began. From x = 10, moves to 14 and 19 give
        // one delta of 9, measured from the frame's start.
        if (touchPhaseSet && touch_.phase != TouchPhase::Moved) return;
        touch_.deltaPosition = e.pos - touchStart;
        touch_.position = e.pos;
        touch_.phase = TouchPhase::Moved;
        touchPhaseSet = true;
        break;
      case Kind::TouchEnded:
      case Kind::TouchCanceled:
        if (!touchDown_) break;
        // An end waits behind a begin or move, so that phase gets its own frame before being
        // overwritten.
        if (touchPhaseSet) return;
        touchDown_ = false;
        touch_.deltaPosition = e.pos - touch_.position;
        touch_.position = e.pos;
        touch_.phase = e.kind == Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
        touchPhaseSet = true;
        break;
      case Kind::Back: backReleased_ = true; break;
      case Kind::Scroll: scroll_ += e.value; break;
      case Kind::Edit:
        if (e.key == EditKey::Text) {
          edits_.push_back({EditKey::Text, std::move(typed_[typedHead_++])});
        } else {
          edits_.push_back({e.key, {}});
        }
        break;
      case Kind::Nav: {
        const auto k = static_cast<size_t>(e.value);
        if (k < navKeys_.size()) ++navKeys_[k];
        break;
      }
    }
    // Early returns skip this step, so a held-back event is the first one examined next frame.
    ++head_;
  }
  if (touchActive_ && touch_.phase == TouchPhase::Stationary) touch_.deltaPosition = {};
}

}  // namespace verdant
