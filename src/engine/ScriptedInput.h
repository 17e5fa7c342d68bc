#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace verdant {

// Input events scheduled at frame numbers, fed to the engine's input before those frames.
// The text form (one event per line, '#' starts a comment) is what the game's capture option
// reads:  <frame> down|move|up <x> <y>   |   <frame> back   |   <frame> scroll <delta>   |
//         <frame> key tab|shift-tab|enter|up|down|left|right
class ScriptedInput {
 public:
  enum class Kind { Down, Move, Up, Back, Scroll, Key };
  struct Event {
    int64_t frame = 0;
    Kind kind = Kind::Down;
    Vec2 pos;
    float value = 0.0f;
    NavKey key = NavKey::Next;
  };

  void Add(Event e);
  void Tap(int64_t frame, Vec2 pos);  // down at frame, up at frame + 1
  // Parses the text form. On a bad line returns false and says which line in `error`: an
  // unreadable line, a frame number smaller than the one before it, a "down" while the pointer
  // is already down, an "up" while it is not. A script may end with the pointer held.
  bool Parse(std::string_view text, std::string& error);
  // Queues every event of this frame into `input`.
  void Feed(int64_t frame, Input& input);
  bool Done() const { return next_ >= events_.size(); }
  // The frame of the last event; -1 for an empty script.
  int64_t LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
  const std::vector<Event>& Events() const { return events_; }

 private:
  std::vector<Event> events_;  // kept sorted by frame
  size_t next_ = 0;
};

}  // namespace verdant
