/*
 * Turns a label's text into positioned runs and draws them. DrawGraphic calls EnsureLayout, which
 * has EnsureParsed refresh the markup and then, if the key of inputs differs, runs Layout. That
 * tries font sizes through LayoutAt, whose steps pass the data from pieces_ to placed_ to runs_.
 * Parse and layout are both kept until their inputs change, and a new parse also drops the layout.
 * Runs are in reference pixels with y down; DrawGraphic maps them to the screen.
 */
#include "engine/ui/RichText.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/IconSet.h"

namespace verdant {
namespace {

bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }
// True for the trailing bytes of a UTF-8 character, which have the form 10xxxxxx. PlaceWordBroken
// does not cut in front of one.
bool IsContinuation(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

}  // namespace

void RichText::SetText(std::string_view text) {
  if (text == text_) return;  // the game rewrites labels every tick; same text, no work
  text_.assign(text.data(), text.size());
  textDirty_ = true;
}

void RichText::EnsureParsed() {
  const IconSet* set = icons ? icons : &IconSet::Default();
  // Both the set's address and its version are compared, since two different sets can have the
  // same version number.
  if (!textDirty_ && parsedRich_ == richText && parsedIcons_ == set && parsedIconsVersion_ == set->Version()) return;
  if (richText) {
    RichTextMarkup::Parse(text_, *set, markup_);
  } else {
    // Plain: the whole text literal, line breaks still break.
    markup_.Clear();
    size_t start = 0;
    // Goes one step past the end so that the last line is closed like the others: "a\nb" gives
    // text, break, text, and "a\n" gives text and break.
    for (size_t i = 0; i <= text_.size(); ++i) {
      if (i < text_.size() && text_[i] != '\n') continue;
      if (i > start) {
        RichTextMarkup::Span sp;
        sp.offset = static_cast<uint32_t>(markup_.chars.size());
        sp.length = static_cast<uint32_t>(i - start);
        markup_.chars.append(text_, start, i - start);
        markup_.spans.push_back(sp);
      }
      if (i < text_.size()) {
        RichTextMarkup::Span br;
        br.kind = RichTextMarkup::SpanKind::LineBreak;
        markup_.spans.push_back(br);
      }
      start = i + 1;
    }
  }
  textDirty_ = false;
  parsedRich_ = richText;
  parsedIcons_ = set;
  parsedIconsVersion_ = set->Version();
  // The layout key does not contain the text, so new spans have to invalidate the runs here.
  layoutValid_ = false;
  ++parseCount_;
}

// Measures at size_, the size being tried or last laid out, not at fontSize, so LineWidth matches
// the runs only after a layout. The estimate counts bytes: four of them at size 36 give 72.
float RichText::Measure(Renderer* measurer, std::string_view s) const {
  if (measurer) return measurer->MeasureText(s, size_, bold).x;
  return static_cast<float>(s.size()) * size_ * 0.5f;  // same estimate as the null renderer
}

float RichText::LineWidth(std::string_view s, Renderer* measurer) const {
  return Measure(measurer ? measurer : engine().renderer, s);
}

Color RichText::RunColor(const Run& r, Color base) const {
  if (r.icon) return {1.0f, 1.0f, 1.0f, base.a};  // icons keep their own colours
  // -1, or an index outside the table, means the label's own colour.
  if (r.color < 0 || static_cast<size_t>(r.color) >= markup_.colors.size()) return base;
  Color c = markup_.colors[static_cast<size_t>(r.color)];
  // The alphas multiply: a tag at 0.5 in a label at 0.5 is drawn at 0.25.
  c.a *= base.a;
  return c;
}

void RichText::EnsureLayout(float width, float height, Renderer* measurer) {
  if (!measurer) measurer = engine().renderer;
  // Has to come before the key is tested, because a new parse clears layoutValid_.
  EnsureParsed();
  LayoutKey key;
  key.width = width;
  key.height = height;
  key.fontSize = fontSize;
  key.lineSpacing = lineSpacing;
  key.iconScale = iconScale;
  key.alignment = alignment;
  key.verticalAlignment = verticalAlignment;
  key.bold = bold;
  key.wordWrap = wordWrap;
  // Part of the key because another renderer may measure the same text differently.
  key.measurer = measurer;
  key.textScale = std::clamp(engine().textScale, 1.0f, 2.0f);
  if (layoutValid_ && key == key_) return;
  key_ = key;
  Layout(key, measurer);
  layoutValid_ = true;
}

void RichText::PlaceWordBroken(Renderer* measurer, const Piece& p, float maxWidth, float& x, int& line) {
  // A word wider than the whole line: cut it at character boundaries, as many as fit per line
  // (always at least one, so a very narrow label still makes progress).
  std::string_view rest = std::string_view(markup_.chars).substr(p.offset, p.length);
  uint32_t offset = p.offset;
  while (!rest.empty()) {
    const float whole = Measure(measurer, rest);
    // The remainder fits, so the line stays open and the next piece of the cluster can follow on
    // it.
    if (x + whole <= maxWidth) {
      placed_.push_back({PieceKind::Word, offset, static_cast<uint32_t>(rest.size()), p.color, x, whole, line});
      x += whole;
      return;
    }
    size_t fit = 0;
    float fitWidth = 0.0f;
    // Tries longer and longer prefixes, passing over those that would split a character, and keeps
    // the last one that fits.
    for (size_t n = 1; n <= rest.size(); ++n) {
      if (n < rest.size() && IsContinuation(rest[n])) continue;
      const float w = Measure(measurer, rest.substr(0, n));
      if (x + w > maxWidth) break;
      fit = n;
      fitWidth = w;
    }
    if (fit == 0) {
      if (x > 0.0f) {  // try again on a fresh line
        NewLine(x, line);
        continue;
      }
      // Not even one character fits on an empty line. One is placed all the same, or the loop
      // would never end.
      fit = 1;
      while (fit < rest.size() && IsContinuation(rest[fit])) ++fit;
      fitWidth = Measure(measurer, rest.substr(0, fit));
    }
    placed_.push_back({PieceKind::Word, offset, static_cast<uint32_t>(fit), p.color, x, fitWidth, line});
    // Makes FitsIn reject this size, so Layout goes on to the next smaller one.
    brokeWord_ = true;
    x += fitWidth;
    rest.remove_prefix(fit);
    offset += static_cast<uint32_t>(fit);
    if (!rest.empty()) NewLine(x, line);
  }
}

void RichText::Layout(const LayoutKey& key, Renderer* measurer) {
  // Larger text where the label has the room; else the largest step down that fits, and at
  // the least the label's own size.
  constexpr int kSteps = 5;
  if (key.textScale > 1.0f) {
    for (int step = 0; step < kSteps; ++step) {
      // A text scale of 1.5 tries 1.5, 1.4, 1.3, 1.2 and 1.1 before falling back to the plain size
      // below, so one call makes at most six layouts.
      const float scale = key.textScale - (key.textScale - 1.0f) * static_cast<float>(step) / kSteps;
      size_ = fontSize * scale;
      LayoutAt(key, measurer);
      if (FitsIn(key)) return;
    }
  }
  // This last attempt is not tested with FitsIn, so its text may be larger than the rectangle.
  size_ = fontSize;
  LayoutAt(key, measurer);
}

bool RichText::FitsIn(const LayoutKey& key) const {
  constexpr float kSlack = 0.5f;  // reference pixels
  if (brokeWord_) return false;
  // A width or height of zero or less sets no limit. With a width of 200, a line of 200.4 still
  // passes and one of 200.6 does not.
  if (key.width > 0.0f && preferredWidth_ > key.width + kSlack) return false;
  if (key.height > 0.0f && preferredHeight_ > key.height + kSlack) return false;
  return true;
}

void RichText::LayoutAt(const LayoutKey& key, Renderer* measurer) {
  ++layoutCount_;
  // Layout may call this several times in a row, so the results of the previous size must go
  // first; FitsIn judges this attempt alone.
  brokeWord_ = false;
  pieces_.clear();
  placed_.clear();
  lineWidths_.clear();
  runs_.clear();
  runChars_.clear();
  lineCount_ = 0;
  preferredWidth_ = 0.0f;
  preferredHeight_ = 0.0f;
  // Empty text ends with zero lines and zero preferred size, whereas a lone line break counts as
  // two lines.
  if (markup_.spans.empty()) return;

  const float iconSize = size_ * iconScale;
  MakePieces(measurer, iconSize);
  WrapPieces(key, measurer);
  MakeRuns(key, measurer, iconSize);
}

// Needs an entry for the current line in lineWidths_, which WrapPieces adds before it places
// anything.
void RichText::NewLine(float& x, int& line) {
  lineWidths_.back() = x;
  ++line;
  lineWidths_.push_back(0.0f);
  x = 0.0f;
}

// 1. Pieces: words, runs of spaces, icons and breaks, each measured once.
void RichText::MakePieces(Renderer* measurer, float iconSize) {
  for (const RichTextMarkup::Span& sp : markup_.spans) {
    if (sp.kind == RichTextMarkup::SpanKind::LineBreak) {
      pieces_.push_back({PieceKind::Break, sp.offset, 0, -1, 0.0f});
      continue;
    }
    if (sp.kind == RichTextMarkup::SpanKind::Icon) {
      // An icon takes a square of the layout's icon size, whatever its picture; offset and length
      // refer to its sprite name.
      pieces_.push_back({PieceKind::Icon, sp.offset, sp.length, sp.color, iconSize});
      continue;
    }
    // A colour change inside a word yields two pieces here; WrapPieces gathers them into one
    // cluster again.
    const std::string_view s = markup_.Chars(sp);
    size_t i = 0;
    while (i < s.size()) {
      const bool space = IsSpace(s[i]);
      size_t j = i + 1;
      while (j < s.size() && IsSpace(s[j]) == space) ++j;
      const std::string_view part = s.substr(i, j - i);
      pieces_.push_back({space ? PieceKind::Space : PieceKind::Word, sp.offset + static_cast<uint32_t>(i),
                         static_cast<uint32_t>(j - i), sp.color, Measure(measurer, part)});
      i = j;
    }
  }
}

// 2. Greedy wrap. Words and icons that touch form one unbreakable cluster; a line breaks only
// at spaces (which are then dropped) or at a line break.
void RichText::WrapPieces(const LayoutKey& key, Renderer* measurer) {
  // Without wrapping or without a width, only Break pieces start a new line.
  const bool wrap = key.wordWrap && key.width > 0.0f;
  const float maxWidth = key.width;
  float x = 0.0f;
  int line = 0;
  lineWidths_.push_back(0.0f);
  // Spaces after a word wait here until the next cluster shows whether they stay on the line.
  // Those before a break or at the end of the text are never placed, so they do not shift centred
  // or right-aligned lines.
  size_t pendingSpaceFirst = 0;
  size_t pendingSpaceCount = 0;
  bool hardLineStart = true;  // leading spaces survive at the start of the text and after '\n'
  for (size_t k = 0; k < pieces_.size();) {
    const Piece& p = pieces_[k];
    if (p.kind == PieceKind::Break) {
      NewLine(x, line);
      pendingSpaceCount = 0;
      hardLineStart = true;
      ++k;
      continue;
    }
    if (p.kind == PieceKind::Space) {
      if (hardLineStart && x == 0.0f && pendingSpaceCount == 0) {
        placed_.push_back({PieceKind::Space, p.offset, p.length, p.color, x, p.width, line});
        x += p.width;
      } else {
        if (pendingSpaceCount == 0) pendingSpaceFirst = k;
        ++pendingSpaceCount;
      }
      ++k;
      continue;
    }
    size_t end = k;
    float clusterWidth = 0.0f;
    // p is a word or an icon at this point, so the cluster holds at least one piece and k moves
    // forward.
    while (end < pieces_.size() && (pieces_[end].kind == PieceKind::Word || pieces_[end].kind == PieceKind::Icon)) {
      clusterWidth += pieces_[end].width;
      ++end;
    }
    float spaceWidth = 0.0f;
    for (size_t s = 0; s < pendingSpaceCount; ++s) spaceWidth += pieces_[pendingSpaceFirst + s].width;
    // With maxWidth 100, x 60 and a space of 10, a cluster of 30 just fits, while one of 40 wraps
    // and the space is dropped. Testing x > 0 avoids leaving an empty line above a cluster that is
    // too wide anyway.
    if (wrap && x > 0.0f && x + spaceWidth + clusterWidth > maxWidth) {
      NewLine(x, line);
    } else {
      for (size_t s = 0; s < pendingSpaceCount; ++s) {
        const Piece& sp = pieces_[pendingSpaceFirst + s];
        placed_.push_back({PieceKind::Space, sp.offset, sp.length, sp.color, x, sp.width, line});
        x += sp.width;
      }
    }
    pendingSpaceCount = 0;
    hardLineStart = false;
    // Tested after the possible new line, so it holds only for a cluster that is too wide even for
    // a line of its own. Such a cluster may break between its pieces and inside its words.
    const bool tooWide = wrap && x == 0.0f && clusterWidth > maxWidth;
    for (size_t c = k; c < end; ++c) {
      const Piece& q = pieces_[c];
      if (tooWide && q.kind == PieceKind::Word) {
        PlaceWordBroken(measurer, q, maxWidth, x, line);
        continue;
      }
      // An icon cannot be cut, so it moves to the next line whole; on an empty line it is placed
      // even if it is too wide.
      if (tooWide && x > 0.0f && x + q.width > maxWidth) NewLine(x, line);
      placed_.push_back({q.kind, q.offset, q.length, q.color, x, q.width, line});
      x += q.width;
    }
    k = end;
  }
  // No NewLine follows the last line, so its width is recorded here.
  lineWidths_.back() = x;
  lineCount_ = line + 1;
}

// 3. Alignment and runs: neighbouring text pieces of one colour on one line become one draw.
void RichText::MakeRuns(const LayoutKey& key, Renderer* measurer, float iconSize) {
  float lineHeight = (measurer ? measurer->MeasureText(" ", size_, bold).y : size_) * lineSpacing;
  // Written as a negation so that NaN falls back to size_ as well as zero and negative heights.
  if (!(lineHeight > 0.0f)) lineHeight = size_;
  preferredHeight_ = lineHeight * static_cast<float>(lineCount_);
  for (float w : lineWidths_) preferredWidth_ = std::max(preferredWidth_, w);
  float top = 0.0f;
  // Text taller than the rectangle gives a negative top: 140 of text in a height of 100 starts at
  // -20 and sticks out equally at both ends.
  if (key.verticalAlignment == VerticalAlign::Middle) top = (key.height - preferredHeight_) * 0.5f;
  else if (key.verticalAlignment == VerticalAlign::Bottom) top = key.height - preferredHeight_;

  int runLine = -1;
  for (const Placed& pl : placed_) {
    const float lineWidth = lineWidths_[static_cast<size_t>(pl.line)];
    float left = 0.0f;
    if (key.alignment == TextAlign::Center) left = (key.width - lineWidth) * 0.5f;
    else if (key.alignment == TextAlign::Right) left = key.width - lineWidth;
    const float lineTop = top + lineHeight * static_cast<float>(pl.line);
    if (pl.kind == PieceKind::Icon) {
      Run r;
      r.icon = true;
      r.offset = static_cast<uint32_t>(runChars_.size());
      r.length = pl.length;
      runChars_.append(markup_.chars, pl.offset, pl.length);
      r.position = {left + pl.x, lineTop + (lineHeight - iconSize) * 0.5f};
      r.width = iconSize;
      r.height = iconSize;
      r.color = pl.color;
      runs_.push_back(r);
      runLine = -1;
      continue;
    }
    const bool join = !runs_.empty() && runLine == pl.line && !runs_.back().icon && runs_.back().color == pl.color;
    if (!join) {
      Run r;
      r.offset = static_cast<uint32_t>(runChars_.size());
      r.position = {left + pl.x, lineTop};
      r.height = lineHeight;
      r.color = pl.color;
      runs_.push_back(r);
      runLine = pl.line;
    }
    Run& r = runs_.back();
    // Pieces are appended in the order they were placed, so the characters of a joined run are
    // contiguous and one offset and length cover them.
    runChars_.append(markup_.chars, pl.offset, pl.length);
    r.length += pl.length;
    // Reaches from the run's start to the right edge of this piece: a run starting at 10 whose
    // piece ends at 75 is 65 wide.
    r.width = left + pl.x + pl.width - r.position.x;
  }
  // A run of nothing but spaces draws nothing.
  std::erase_if(runs_, [&](const Run& r) {
    // Only the run entry is erased. Its characters stay in runChars_, so the offsets of the other
    // runs remain valid.
    if (r.icon) return false;
    const std::string_view s = RunText(r);
    return std::all_of(s.begin(), s.end(), IsSpace);
  });
}

void RichText::DrawGraphic(Renderer& renderer, const GraphicDrawState& state) {
  const Rect r = state.localRect;
  // Comes before the alpha test, so a fully transparent label still has its line count and
  // preferred size brought up to date.
  EnsureLayout(r.w, r.h, &renderer);
  const Color base = EffectiveColor(state.groupAlpha);
  if (base.a <= 0.0f || runs_.empty()) return;
  const Affine2& m = state.toScreen;
  const float scale = m.ScaleY();
  const float top = r.y + r.h;  // the element's space has y up
  for (const Run& run : runs_) {
    if (run.icon) {
      SpriteDraw d;
      d.sprite = RunText(run);
      // Runs count y down from the top edge, hence the subtraction: with top at 50, a run at 20
      // that is 10 high has its centre at y 25.
      d.center = m.Apply({r.x + run.position.x + run.width * 0.5f, top - run.position.y - run.height * 0.5f});
      d.size = {run.width * m.ScaleX(), run.height * scale};
      d.color = RunColor(run, base);
      renderer.DrawSprite(d);
      continue;
    }
    TextDraw t;
    t.text = RunText(run);
    t.position = m.Apply({r.x + run.position.x, top - run.position.y});
    t.pixelSize = size_ * scale;
    t.bold = bold;
    if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
      // The rim and the letters fade together: the colours go at full strength, the fade apart.
      Color solid = base;
      solid.a = 1.0f;
      // With the base alpha at 1, RunColor keeps just the tag's own alpha; the label's alpha is
      // passed separately as opacity.
      t.color = RunColor(run, solid);
      t.outlineColor = outlineColor;
      t.outlineWidth = outlineWidth * scale;
      t.opacity = base.a;
    } else {
      t.color = RunColor(run, base);
    }
    renderer.DrawText(t);
  }
}

}  // namespace verdant
