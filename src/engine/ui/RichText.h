#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextMarkup.h"

namespace verdant {

class IconSet;

enum class VerticalAlign { Top, Middle, Bottom };

// A text label with the game's markup (see RichTextMarkup): coloured spans, inline icons and
// line breaks, word-wrapped to the element's width and aligned inside its rectangle. Sizes are
// reference pixels, so a label lays out the same at every window size.
// The markup is parsed once per text change and laid out once per change of text, size or
// style; drawing an unchanged label replays the cached runs and allocates nothing.
class RichText : public Graphic {
 public:
  float fontSize = 36.0f;  // reference pixels
  TextAlign alignment = TextAlign::Left;
  VerticalAlign verticalAlignment = VerticalAlign::Top;
  bool bold = false;
  bool wordWrap = true;
  bool richText = true;      // false: the text is shown as written, tags and all
  float lineSpacing = 1.0f;  // multiple of the font's line height
  float iconScale = 1.0f;    // inline icon edge as a multiple of fontSize
  // A rim drawn around the letters (not the icons) so the text reads on any background;
  // transparent: none. outlineWidth is in reference pixels.
  Color outlineColor = Color(0, 0, 0, 0);
  float outlineWidth = 2.0f;
  const IconSet* icons = nullptr;  // null: IconSet::Default()

  RichText() { raycastTarget = false; }  // labels rarely catch presses; their buttons do

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);

  // One laid-out piece: a stretch of same-coloured text or one icon. position is its top-left
  // from the rect's top-left, reference pixels, y down.
  struct Run {
    bool icon = false;
    uint32_t offset = 0;  // into the run characters (text, or the icon's sprite name)
    uint32_t length = 0;
    Vec2 position;
    float width = 0.0f;
    float height = 0.0f;
    int32_t color = -1;  // index into the markup's colours; -1: the label's colour
  };
  // Lays the text out for a rectangle of this size (what drawing does with the element's rect).
  // `measurer` null: the engine's renderer, or a fixed-width estimate without one.
  void EnsureLayout(float width, float height, Renderer* measurer = nullptr);
  const std::vector<Run>& Runs() const { return runs_; }
  std::string_view RunText(const Run& r) const { return std::string_view(runChars_).substr(r.offset, r.length); }
  Color RunColor(const Run& r, Color base) const;
  int LineCount() const { return lineCount_; }
  // The width of `s` as one line in this label's font and size, reference pixels (`measurer` as
  // for EnsureLayout): where a caret after it stands.
  float LineWidth(std::string_view s, Renderer* measurer = nullptr) const;
  float PreferredWidth() const { return preferredWidth_; }    // widest line
  float PreferredHeight() const { return preferredHeight_; }  // all lines
  float LaidOutFontSize() const { return size_; }             // fontSize, or more with a text scale
  const RichTextMarkup::Result& Markup() const { return markup_; }

  // How often the text was parsed and laid out: the caches' witnesses.
  uint64_t ParseCount() const { return parseCount_; }
  uint64_t LayoutCount() const { return layoutCount_; }

  void DrawGraphic(Renderer& renderer, const GraphicDrawState& state) override;

 private:
  enum class PieceKind : uint8_t { Word, Space, Icon, Break };
  struct Piece {
    PieceKind kind;
    uint32_t offset;  // into markup_.chars
    uint32_t length;
    int32_t color;
    float width;
  };
  struct Placed {
    PieceKind kind;
    uint32_t offset;
    uint32_t length;
    int32_t color;
    float x;
    float width;
    int line;
  };
  struct LayoutKey {
    float width = -1.0f;
    float height = -1.0f;
    float fontSize = 0.0f;
    float lineSpacing = 0.0f;
    float iconScale = 0.0f;
    TextAlign alignment = TextAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    bool bold = false;
    bool wordWrap = true;
    const Renderer* measurer = nullptr;
    float textScale = 1.0f;
    bool operator==(const LayoutKey&) const = default;
  };

  void EnsureParsed();
  void Layout(const LayoutKey& key, Renderer* measurer);
  void LayoutAt(const LayoutKey& key, Renderer* measurer);
  // The three steps of LayoutAt, in order.
  void MakePieces(Renderer* measurer, float iconSize);
  void WrapPieces(const LayoutKey& key, Renderer* measurer);
  void MakeRuns(const LayoutKey& key, Renderer* measurer, float iconSize);
  void NewLine(float& x, int& line);  // ends the line at `x` and starts the next
  bool FitsIn(const LayoutKey& key) const;
  float Measure(Renderer* measurer, std::string_view s) const;
  void PlaceWordBroken(Renderer* measurer, const Piece& p, float maxWidth, float& x, int& line);

  std::string text_;
  bool textDirty_ = true;
  bool parsedRich_ = true;
  const IconSet* parsedIcons_ = nullptr;
  uint64_t parsedIconsVersion_ = 0;
  RichTextMarkup::Result markup_;

  LayoutKey key_;
  bool layoutValid_ = false;
  std::vector<Piece> pieces_;
  std::vector<Placed> placed_;
  std::vector<float> lineWidths_;
  std::vector<Run> runs_;
  std::string runChars_;
  int lineCount_ = 0;
  float size_ = 36.0f;      // the font size laid out: fontSize, or larger by the text scale
  bool brokeWord_ = false;  // the last layout had to cut a word
  float preferredWidth_ = 0.0f;
  float preferredHeight_ = 0.0f;
  uint64_t parseCount_ = 0;
  uint64_t layoutCount_ = 0;
};

}  // namespace verdant
