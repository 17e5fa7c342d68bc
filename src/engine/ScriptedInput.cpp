/*
 * Keeps a list of input events sorted by frame and plays it into the engine's input queue. Events
 * arrive singly through Add, as a press and release through Tap, or as text through Parse, and all
 * of them pass through Add, which keeps the order. Feed moves the cursor next_ along the list:
 * what lies before it has been delivered, what lies from it on is pending. Delivered events stay
 * in the list.
 */
#include "engine/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/FloatText.h"

namespace verdant {
namespace {
// Carriage returns count as blanks, so Windows line endings do not stick to the last word. The
// words are views into `line`, whose text must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

void ScriptedInput::Add(Event e) {
  // The search starts at the cursor, so delivered events are never shifted. A new event goes after
  // pending ones of the same frame: with 5, 5, 8 pending, another 5 lands just before the 8. An
  // event whose frame has already passed goes out with the next Feed.
  auto it = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), e.frame,
                             [](int64_t f, const Event& x) { return f < x.frame; });
  events_.insert(it, e);
}

void ScriptedInput::Tap(int64_t frame, Vec2 pos) {
  Add({frame, Kind::Down, pos});
  Add({frame + 1, Kind::Up, pos});
}

bool ScriptedInput::Parse(std::string_view text, std::string& error) {
  // Events gather here and reach the schedule after the last line has passed, so a script that
  // fails adds nothing.
  std::vector<Event> parsed;
  int lineNo = 0;
  // The script is played in the order it is written, so it must be written in frame order, and
  // each press must be released before the next: a "down" sorted after its "up" would leave the
  // pointer held for the rest of the run.
  int64_t lastFrame = 0;
  int lastFrameLine = 0;
  int heldSince = 0;  // the line of the press not yet released; 0: the pointer is up
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // The comment is cut off before the split, so a line holding nothing else yields no words and
    // is skipped, though it still counts in lineNo.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = Words(line);
    if (w.empty()) continue;
    Event e;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (!ParseNumber(w[0], e.frame) || e.frame < 0) {
      error = where + "expected a frame number";
      return false;
    }
    if (w.size() < 2) {
      error = where + "expected an event";
      return false;
    }
    const std::string_view kind = w[1];
    if (kind == "down" || kind == "move" || kind == "up") {
      e.kind = kind == "down" ? Kind::Down : (kind == "move" ? Kind::Move : Kind::Up);
      // A coordinate that parses but is not finite is refused too, so no NaN or infinity reaches
      // the pointer position.
      if (w.size() != 4 || !ParseNumber(w[2], e.pos.x) || !ParseNumber(w[3], e.pos.y) || !std::isfinite(e.pos.x) ||
          !std::isfinite(e.pos.y)) {
        error = where + "expected '" + std::string(kind) + " <x> <y>'";
        return false;
      }
    } else if (kind == "back") {
      e.kind = Kind::Back;
      if (w.size() != 2) {
        error = where + "'back' takes no values";
        return false;
      }
    } else if (kind == "scroll") {
      e.kind = Kind::Scroll;
      if (w.size() != 3 || !ParseNumber(w[2], e.value) || !std::isfinite(e.value)) {
        error = where + "expected 'scroll <delta>'";
        return false;
      }
    } else if (kind == "key") {
      e.kind = Kind::Key;
      struct Name {
        std::string_view name;
        NavKey key;
      };
      static constexpr Name kKeys[] = {
          {"tab", NavKey::Next},  {"shift-tab", NavKey::Previous}, {"enter", NavKey::Press}, {"up", NavKey::Up},
          {"down", NavKey::Down}, {"left", NavKey::Left},          {"right", NavKey::Right}};
      bool known = false;
      for (const Name& n : kKeys) {
        // Testing the word count here lets a missing key, an extra word and an unknown name all
        // end in the same error.
        if (w.size() == 3 && w[2] == n.name) {
          e.key = n.key;
          known = true;
        }
      }
      if (!known) {
        error = where + "expected 'key tab|shift-tab|enter|up|down|left|right'";
        return false;
      }
    } else {
      error = where + "unknown event '" + std::string(kind) + "'";
      return false;
    }
    // Equal frames pass, so a 'down' and a 'move' may share a frame and play as written.
    if (lastFrameLine > 0 && e.frame < lastFrame) {
      error = where + "frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame) +
              " (line " + std::to_string(lastFrameLine) + "); events must be in frame order";
      return false;
    }
    if (e.kind == Kind::Down && heldSince > 0) {
      error = where + "'down' while the pointer is still down from line " + std::to_string(heldSince) +
              "; an 'up' must come first";
      return false;
    }
    if (e.kind == Kind::Up && heldSince == 0) {
      error = where + "'up' without a 'down' before it";
      return false;
    }
    if (e.kind == Kind::Down) heldSince = lineNo;
    if (e.kind == Kind::Up) heldSince = 0;
    lastFrame = e.frame;
    lastFrameLine = lineNo;
    parsed.push_back(e);
    if (end == text.size()) break;
  }
  for (const Event& e : parsed) Add(e);
  return true;
}

void ScriptedInput::Feed(int64_t frame, Input& input) {
  // `<=` rather than `==` catches up after skipped frames: a Feed for 10 following one for 7
  // delivers the events of 8, 9 and 10, in that order.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Kind::Down: input.QueuePointerDown(e.pos); break;
      case Kind::Move: input.QueuePointerMove(e.pos); break;
      case Kind::Up: input.QueuePointerUp(e.pos); break;
      case Kind::Back: input.QueueBackReleased(); break;
      case Kind::Scroll: input.QueueScroll(e.value); break;
      case Kind::Key: input.QueueNavKey(e.key); break;
    }
  }
}

}  // namespace verdant
