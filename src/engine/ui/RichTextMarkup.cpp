/*
 * Scans label text once, left to right, and emits a flat list of spans over one shared character
 * buffer. Parse remembers where the current literal stretch began and hands it to Builder when a
 * line end or an accepted tag closes it; a rejected tag simply stays part of the stretch. Open
 * colours form a stack of indices into the colour list, and its top is stamped on each new text or
 * icon span.
 */
#include "engine/ui/RichTextMarkup.h"

#include "engine/ui/IconSet.h"

namespace verdant {
namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  // The size test keeps a lone quote from counting as both ends. Mismatched quotes stay in place,
  // so the value parsers reject them.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// A small non-negative decimal index; false for anything else (signs, spaces, overlong).
bool ParseIndex(std::string_view s, int& out) {
  // Six digits at most keep the value within 999999, so the sum cannot overflow an int.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  out = v;
  return true;
}

// Writes into a Result it only borrows, and uses that Result's colorStack as its own stack, so
// both must be cleared before parsing starts.
class Builder {
 public:
  explicit Builder(RichTextMarkup::Result& out) : out_(out), stack_(out.colorStack) {}

  void Literal(std::string_view s) {
    if (s.empty()) return;
    auto& spans = out_.spans;
    // A span can grow only while its characters are contiguous. Icon names go into the same
    // buffer, but they bring a span of their own, which stops the merge.
    if (spans.empty() || spans.back().kind != RichTextMarkup::SpanKind::Text || spans.back().color != Current()) {
      RichTextMarkup::Span sp;
      sp.kind = RichTextMarkup::SpanKind::Text;
      sp.offset = static_cast<uint32_t>(out_.chars.size());
      sp.color = Current();
      spans.push_back(sp);
    }
    out_.chars.append(s);
    spans.back().length += static_cast<uint32_t>(s.size());
  }
  void Icon(int index, const std::string& sprite) {
    RichTextMarkup::Span sp;
    sp.kind = RichTextMarkup::SpanKind::Icon;
    sp.offset = static_cast<uint32_t>(out_.chars.size());
    sp.length = static_cast<uint32_t>(sprite.size());
    sp.color = Current();
    sp.icon = index;
    out_.chars.append(sprite);
    out_.spans.push_back(sp);
  }
  void LineBreak() {
    RichTextMarkup::Span sp;
    sp.kind = RichTextMarkup::SpanKind::LineBreak;
    sp.offset = static_cast<uint32_t>(out_.chars.size());
    out_.spans.push_back(sp);
  }
  void PushColor(Color c) {
    // Colours are never removed on closing, because earlier spans still refer to them by index.
    out_.colors.push_back(c);
    stack_.push_back(static_cast<int32_t>(out_.colors.size() - 1));
  }
  bool PopColor() {
    // False tells Parse that nothing was open, which leaves the closing tag as literal text.
    if (stack_.empty()) return false;
    stack_.pop_back();
    return true;
  }

 private:
  int32_t Current() const { return stack_.empty() ? -1 : stack_.back(); }
  RichTextMarkup::Result& out_;
  std::vector<int32_t>& stack_;
};

}  // namespace

bool RichTextMarkup::ParseHexColor(std::string_view s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  float ch[4] = {1, 1, 1, 1};
  // Seven characters give three passes and leave alpha at 1; nine give four. "#FF8000" becomes 1,
  // about 0.502, and 0.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const int hi = HexDigit(s[1 + i * 2]);
    const int lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

void RichTextMarkup::Parse(std::string_view text, const IconSet& icons, Result& out) {
  out.Clear();
  Builder b(out);
  size_t i = 0;
  size_t literalStart = 0;
  auto flush = [&](size_t end) {
    // Does not move literalStart; the caller must do that, or the same text would be emitted
    // twice.
    if (end > literalStart) b.Literal(text.substr(literalStart, end - literalStart));
  };
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '\n') {
      flush(i);
      b.LineBreak();
      literalStart = ++i;
      continue;
    }
    if (ch == '\r') {  // a Windows line end is one break
      flush(i);
      literalStart = ++i;
      continue;
    }
    if (ch != '<') {
      ++i;
      continue;
    }
    // A tag runs to the next '>' and may not contain another '<' or a line break.
    size_t close = i + 1;
    while (close < text.size() && text[close] != '>' && text[close] != '<' && text[close] != '\n') ++close;
    // Stopping at another '<' gives that one its own try: in "1 <2 <sprite=3>" the first stays
    // literal and the second is still read as a tag.
    if (close >= text.size() || text[close] != '>') {
      ++i;  // not a tag: the '<' stays literal
      continue;
    }
    const std::string_view body = text.substr(i + 1, close - i - 1);
    bool handled = false;
    Color color;
    int index = 0;
    if (body.starts_with("color=") && ParseHexColor(Unquote(body.substr(6)), color)) {
      flush(i);
      b.PushColor(color);
      handled = true;
    } else if (body == "/color") {
      // The text before the tag keeps the colour being closed. Flushing is harmless when the
      // tag turns out literal: the next literal joins the same span.
      flush(i);
      literalStart = i;
      handled = b.PopColor();
    } else if (body.starts_with("sprite=") && ParseIndex(Unquote(body.substr(7)), index)) {
      if (const std::string* name = icons.Find(index)) {
        flush(i);
        b.Icon(index, *name);
        handled = true;
      }
    }
    if (handled) {
      i = close + 1;
      literalStart = i;
    } else {
      // Steps over the '<' alone, so the rest of the rejected tag is scanned as ordinary
      // characters and a '\r' inside it is still dropped.
      ++i;
    }
  }
  flush(text.size());
}

}  // namespace verdant
