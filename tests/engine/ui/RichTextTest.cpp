#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

#include <cstdio>
#include <string>

#include "engine/ui/IconSet.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/UiFixture.h"

namespace verdant {
namespace {

// Spans written out: "text" for the label's colour, #RRGGBB"text" for a tagged colour,
// [sprite] for an icon, / for a line break.
std::string Describe(const RichTextMarkup::Result& r) {
  std::string out;
  for (const auto& s : r.spans) {
    if (!out.empty()) out += ' ';
    switch (s.kind) {
      case RichTextMarkup::SpanKind::LineBreak: out += '/'; break;
      case RichTextMarkup::SpanKind::Icon: out += "[" + std::string(r.Chars(s)) + "]"; break;
      case RichTextMarkup::SpanKind::Text:
        if (s.color >= 0) {
          const Color c = r.colors[static_cast<size_t>(s.color)];
          char hex[16];
          std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f),
                        static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
          out += hex;
        }
        out += "\"" + std::string(r.Chars(s)) + "\"";
        break;
    }
  }
  return out;
}

struct ParseCase {
  const char* name;
  const char* input;
  const char* expected;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// The game's three icons as the shared set starts with; a scene built by an earlier test may
// have added the skill icons to the shared set itself.
const IconSet& GameIcons() {
  static const IconSet icons = [] {
    IconSet s;
    s.Set(IconSet::EXPERIENCE, "icon/exp");
    s.Set(IconSet::GOLD, "icon/gold");
    s.Set(IconSet::RUBY, "icon/ruby");
    return s;
  }();
  return icons;
}

TEST_P(RichTextParse, SpansMatch) {
  RichTextMarkup::Result r;
  RichTextMarkup::Parse(GetParam().input, GameIcons(), r);
  EXPECT_EQ(Describe(r), GetParam().expected) << "input: " << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"PlainWords", "plain words", R"("plain words")"},
        ParseCase{"ColourTag", "<color=#BF1F19>+12%</color> increased Experience",
                  R"(#BF1F19"+12%" " increased Experience")"},
        ParseCase{"NestedColours", "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
                  R"(#FF0000"a" #00FF00"b" #FF0000"c" "d")"},
        ParseCase{"GoldAndRubyIcons", "+750 <sprite=1>\n+20 <sprite=8>", R"("+750 " [icon/gold] / "+20 " [icon/ruby])"},
        ParseCase{"ExperienceAndGoldIcons", "x2 <sprite=0> <sprite=1>", R"("x2 " [icon/exp] " " [icon/gold])"},
        ParseCase{"IconBeforeText", "<sprite=1>1.5K", R"([icon/gold] "1.5K")"},
        ParseCase{"LowerCaseHex", "lower <color=#03b41f>case</color>", R"("lower " #03B41F"case")"},
        ParseCase{"AlphaDigitsDropped", "<color=#11223380>alpha</color>", R"(#112233"alpha")"},
        ParseCase{"QuotedColour", "<color=\"#FF0000\">quoted</color>", R"(#FF0000"quoted")"},
        ParseCase{"TrailingBreak", "a\nb\n", R"("a" / "b" /)"}, ParseCase{"WindowsBreak", "a\r\nb", R"("a" / "b")"},
        // A backslash and an n are two characters here; turning them into a break is the
        // dialog's business, not the label's.
        ParseCase{"BackslashNStaysText", "a\\nb", R"("a\nb")"},
        // Unknown or malformed tags, and icons with no picture, stay as written.
        ParseCase{"UnknownTag", "<b>bold</b>", R"("<b>bold</b>")"},
        ParseCase{"IconWithoutPicture", "<sprite=5>", R"("<sprite=5>")"},
        ParseCase{"MalformedIcons", "<sprite=-1><sprite=><sprite=1 >", R"("<sprite=-1><sprite=><sprite=1 >")"},
        ParseCase{"BadHexDigits", "<color=#GG0000>x</color>", R"("<color=#GG0000>x</color>")"},
        ParseCase{"ShortHex", "<color=#FFF>short</color>", R"("<color=#FFF>short</color>")"},
        ParseCase{"StrayClosingTag", "a</color>b", R"("a</color>b")"},
        // Unterminated tags and bare angle brackets.
        ParseCase{"UnterminatedTag", "<color=#FF0000", R"("<color=#FF0000")"},
        ParseCase{"BareAngleBrackets", "1 < 2 > 0", R"("1 < 2 > 0")"},
        ParseCase{"DoubledAngleBracket", "<<color=#FF0000>x", R"("<" #FF0000"x")"},
        ParseCase{"BreakInsideTag", "<color=#FF0000\n>x", R"("<color=#FF0000" / ">x")"},
        // A colour left open runs to the end.
        ParseCase{"ColourOpenToTheEnd", "<color=#FF0000>open to the end", R"(#FF0000"open to the end")"},
        ParseCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ParseCase>& i) { return std::string(i.param.name); });

// Labels laid out against the null renderer's measure: 0.5 em per byte, 1 em per line. With
// font size 20 each character is 10 reference pixels wide and lines are 20 high.
struct LabelFixture : UiFixture {
  RichText* label = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    label = UIFactory::CreateText(Root(), "label", "", 20);
    // The canvas's bottom-left 100 x 100: screen x 0..50, y 910..960 at scale 0.5.
    label->gameObject().GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {100, 100}, {0, 0});
  }
  const std::vector<NullRenderer::Text>& Runs() {
    Draw();
    return host.renderer().textRuns;
  }
};

struct AlignCase {
  const char* name;
  TextAlign h;
  VerticalAlign v;
  float line1X, line2X, top;  // reference pixels from the rect's left and top
};

class LabelAlignment : public LabelFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, WrapsAtSpacesAndAlignsEachLine) {
  const AlignCase c = GetParam();
  label->alignment = c.h;
  label->verticalAlignment = c.v;
  label->SetText("aa bb cc dd ee");  // "aa bb cc" is 80 wide; adding " dd" would make 110
  const auto& runs = Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "aa bb cc");
  EXPECT_EQ(runs[1].text, "dd ee");
  EXPECT_FLOAT_EQ(runs[0].position.x, c.line1X * 0.5f);
  EXPECT_FLOAT_EQ(runs[1].position.x, c.line2X * 0.5f);
  EXPECT_FLOAT_EQ(runs[0].position.y, 910 + c.top * 0.5f);
  EXPECT_FLOAT_EQ(runs[1].position.y, 910 + (c.top + 20) * 0.5f);
  EXPECT_FLOAT_EQ(runs[0].pixelSize, 10);
  EXPECT_EQ(label->LineCount(), 2);
  EXPECT_FLOAT_EQ(label->PreferredHeight(), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelAlignment,
    ::testing::Values(AlignCase{"Left_Top", TextAlign::Left, VerticalAlign::Top, 0, 0, 0},
                      AlignCase{"Center_Middle", TextAlign::Center, VerticalAlign::Middle, 10, 25, 30},
                      AlignCase{"Right_Bottom", TextAlign::Right, VerticalAlign::Bottom, 20, 50, 60}),
    [](const ::testing::TestParamInfo<AlignCase>& i) { return std::string(i.param.name); });

TEST_F(LabelFixture, AWordWiderThanTheLabelIsCutAtCharacters) {
  label->SetText("abcdefghijklmno xy");
  const auto& runs = Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "abcdefghij");
  EXPECT_EQ(runs[1].text, "klmno xy");
}

TEST_F(LabelFixture, MultiByteCharactersAreNeverSplit) {
  label->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // six two-byte letters: 120 wide
  const auto& runs = Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text.size(), 10u);
  EXPECT_EQ(runs[1].text.size(), 2u);
}

TEST_F(LabelFixture, ColouredSpansAndIconsBecomeRunsInPlace) {
  label->color = Color(1, 1, 1, 0.5f);
  label->SetText("<sprite=1>12 <color=#FF0000>red</color>\n<color=#00FF00>g");
  Draw();
  const NullRenderer& r = host.renderer();
  ASSERT_EQ(r.sprites.size(), 1u);
  EXPECT_EQ(r.sprites[0].sprite, "icon/gold");
  // The icon is a font-size square at the line's start: 20 x 20 reference pixels.
  EXPECT_FLOAT_EQ(r.sprites[0].center.x, 5);
  EXPECT_FLOAT_EQ(r.sprites[0].center.y, 915);
  EXPECT_FLOAT_EQ(r.sprites[0].color.a, 0.5f);
  ASSERT_EQ(r.textRuns.size(), 3u);
  EXPECT_EQ(r.textRuns[0].text, "12 ");           // a space keeps the colour of the text before it
  EXPECT_FLOAT_EQ(r.textRuns[0].position.x, 10);  // after the icon
  EXPECT_EQ(r.textRuns[0].color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(r.textRuns[1].text, "red");
  EXPECT_FLOAT_EQ(r.textRuns[1].position.x, 25);  // icon 20 + "12 " 30 = 50 reference
  EXPECT_EQ(r.textRuns[1].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(r.textRuns[2].text, "g");
  EXPECT_FLOAT_EQ(r.textRuns[2].position.y, 920);
}

// A rim: the letters' run carries the rim colour and its width in screen pixels (2 reference
// pixels, 1 screen pixel at this scale); the label's fade goes apart as the opacity of the whole
// rimmed line, the colours at full strength. The colour tag's own alpha (#RRGGBBAA) stays the
// letters' own.
TEST_F(LabelFixture, AnOutlineRimsTheLettersAndFadesWithTheLabel) {
  label->color = Color(1, 1, 1, 0.5f);
  label->outlineColor = Color(0, 0, 0, 1);
  label->outlineWidth = 2.0f;
  label->SetText("<sprite=1><color=#FF000080>ab</color>");
  Draw();
  const NullRenderer& r = host.renderer();
  ASSERT_EQ(r.sprites.size(), 1u) << "icons get no rim";
  EXPECT_FLOAT_EQ(r.sprites[0].color.a, 0.5f) << "the icon fades as before";
  ASSERT_EQ(r.textRuns.size(), 1u) << "one draw holds the rim and the letters";
  const NullRenderer::Text& letters = r.textRuns[0];
  EXPECT_EQ(letters.text, "ab");
  EXPECT_FLOAT_EQ(letters.color.r, 1.0f);
  EXPECT_FLOAT_EQ(letters.color.g, 0.0f);
  EXPECT_NEAR(letters.color.a, 128.0f / 255.0f, 1e-4f);
  EXPECT_EQ(letters.outlineColor, Color(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(letters.outlineWidth, 1.0f);
  EXPECT_FLOAT_EQ(letters.opacity, 0.5f);
  // Without a rim colour, the run as before: the fade in its colour, no rim.
  label->outlineColor = Color(0, 0, 0, 0);
  Draw();
  ASSERT_EQ(host.renderer().textRuns.size(), 1u);
  const NullRenderer::Text& plain = host.renderer().textRuns[0];
  EXPECT_NEAR(plain.color.a, 0.5f * 128.0f / 255.0f, 1e-4f);
  EXPECT_EQ(plain.outlineColor.a, 0.0f);
  EXPECT_FLOAT_EQ(plain.opacity, 1.0f);
}

TEST_F(LabelFixture, AnUnchangedLabelReplaysItsLayoutWithoutParsing) {
  label->SetText("<color=#FF0000>+5</color> gold");
  const auto first = Runs();
  const uint64_t parses = label->ParseCount();
  const uint64_t layouts = label->LayoutCount();
  label->SetText("<color=#FF0000>+5</color> gold");  // the game rewrites labels every tick
  const auto second = Runs();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].text, second[i].text);
    EXPECT_EQ(first[i].position, second[i].position);
  }
  EXPECT_EQ(label->ParseCount(), parses);
  EXPECT_EQ(label->LayoutCount(), layouts);

  // Moving the label moves the runs without a new layout.
  label->transform().SetLocalPosition({100, 0, 0});
  const auto moved = Runs();
  EXPECT_FLOAT_EQ(moved[0].position.x, first[0].position.x + 50);
  EXPECT_EQ(label->LayoutCount(), layouts);
  // A new width lays out again but does not parse again; new text does both.
  label->gameObject().GetComponent<RectTransform>()->sizeDelta = {60, 100};
  Runs();
  EXPECT_EQ(label->LayoutCount(), layouts + 1);
  EXPECT_EQ(label->ParseCount(), parses);
  label->SetText("other");
  Runs();
  EXPECT_EQ(label->ParseCount(), parses + 1);
}

TEST_F(LabelFixture, PlainLabelsShowTagsAsWritten) {
  label->richText = false;
  label->SetText("<b>x</b>");
  const auto& runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x</b>");
}

TEST_F(LabelFixture, LeadingSpacesSurviveAHardBreakButNotAWrap) {
  label->SetText("  ab\n cd efghijk mn");
  const auto& runs = Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "  ab");
  EXPECT_EQ(runs[1].text, " cd");
  EXPECT_EQ(runs[2].text, "efghijk mn") << "too long for line 2, its leading space dropped";
}

}  // namespace
}  // namespace verdant

namespace verdant {
namespace {

// The player's larger text: a label grows by the engine's text scale where its rectangle has
// the room, by less where it has only some, and keeps its own size where even that is tight.
// (The null renderer's letters are half the size wide and the size high; the label is 100 x 100.)
TEST_F(LabelFixture, LargerTextGrowsAsFarAsTheLabelHasRoom) {
  struct Case {
    const char* text;
    float scale;
    float laidOut;
  };
  const Case cases[] = {
      {"abc", 1.0f, 20},  // the player's default
      {"abc", 1.5f, 30},  // room for it all
      {"abcdef", 1.25f, 25},
      {"abcdefg", 1.5f, 28},          // 105 wide at 30 would cut the word; 98 at 28 fits
      {"a\na\na\na", 1.5f, 24},       // four lines: 96 high at 24
      {"abcdefghijklmno", 1.5f, 20},  // too wide at its own size already: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" at " << c.scale);
    host.engine().textScale = c.scale;
    label->SetText(c.text);
    const auto& runs = Runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_FLOAT_EQ(label->LaidOutFontSize(), c.laidOut);
    EXPECT_FLOAT_EQ(runs[0].pixelSize, c.laidOut * 0.5f) << "drawn at the laid-out size (canvas scale 0.5)";
    if (c.laidOut > 20) {
      EXPECT_LE(label->PreferredWidth(), 100.5f);
      EXPECT_LE(label->PreferredHeight(), 100.5f);
    }
  }
  EXPECT_FLOAT_EQ(label->fontSize, 20) << "the authored size is left alone";
}

}  // namespace
}  // namespace verdant
