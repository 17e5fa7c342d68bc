#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace verdant {

class IconSet;

// The game's label markup: <color=#RRGGBB> (or #RRGGBBAA) ... </color>, nestable; <sprite=N>, an
// inline icon looked up in an IconSet; and '\n' line breaks. Anything else that looks like a tag
// (an unknown name, a bad colour, an icon index with no icon, a closing tag with nothing open, a
// '<' without its '>') is shown as the literal characters, so a typo shows up on screen instead of
// silently eating text. A colour left open runs to the end of the text.
class RichTextMarkup {
 public:
  enum class SpanKind : uint8_t { Text, Icon, LineBreak };
  struct Span {
    SpanKind kind = SpanKind::Text;
    uint32_t offset = 0;  // Text: the characters; Icon: the sprite name; both in `chars`
    uint32_t length = 0;
    int32_t color = -1;  // index into `colors`, -1: the label's own colour
    int32_t icon = -1;   // Icon: the index it was written with
  };
  struct Result {
    std::string chars;  // visible characters and icon names, referenced by the spans
    std::vector<Span> spans;
    std::vector<Color> colors;        // the colours the tags named
    std::vector<int32_t> colorStack;  // parser scratch, kept for its capacity
    void Clear() {
      chars.clear();
      spans.clear();
      colors.clear();
      colorStack.clear();
    }
    std::string_view Chars(const Span& s) const { return std::string_view(chars).substr(s.offset, s.length); }
  };

  // Parses `text` into `out` (cleared first; its capacity is reused).
  static void Parse(std::string_view text, const IconSet& icons, Result& out);
  // Parses "#RRGGBB" or "#RRGGBBAA".
  static bool ParseHexColor(std::string_view s, Color& out);
};

}  // namespace verdant
