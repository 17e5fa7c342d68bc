/*
 * Types, taps and pastes into a text field through the engine's input queue and checks its text,
 * caret, focus and events. A tap gives the field the focus, and queued edits then change the text
 * on the next frame; without the focus they are lost. Paste goes a longer way: the field asks the
 * engine's clipboard, here a HeldClipboard, and the text arrives when the test calls Answer, so
 * things can happen in between. The fixture lends its clipboard to the engine in SetUp and takes
 * it back in TearDown.
 */
#include "engine/ui/TextField.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileExchange.h"
#include "engine/ui/UiFixture.h"

namespace verdant {
namespace {

// A clipboard whose reads answer only when the test says so (as a browser's may, after asking).
struct HeldClipboard : FileExchange {
  using Done = std::function<void(std::optional<std::string>)>;
  std::optional<std::string> text;
  std::vector<Done> waiting;
  // Keeps the callback without calling it, so the request stays open until Answer.
  void RequestClipboardText(Done done) override { waiting.push_back(std::move(done)); }
  bool SetClipboardText(std::string_view) override { return true; }
  void Answer() {
    // The list is taken out before the callbacks run, so one that asks again joins a fresh list
    // for the next Answer and does not alter the one being walked. A moved-from vector has no
    // promised content, hence the clear.
    auto w = std::move(waiting);
    waiting.clear();
    for (auto& done : w) done(text);
  }
};

struct TextFieldFixture : UiFixture {
  TextField* field = nullptr;
  RichText* label = nullptr;
  Button* elsewhere = nullptr;
  HeldClipboard clipboard;
  CanvasGroup* group = nullptr;
  int submits = 0;
  int changes = 0;

  void SetUp() override {
    UiFixture::SetUp();
    host.engine().files = &clipboard;
    RectTransform* holder = UIFactory::CreateRect(Root(), "holder");
    // The field sits under this group and the other button does not, so hiding the group leaves
    // the button alone.
    group = holder->gameObject().AddComponent<CanvasGroup>();
    field = MakeField(holder->gameObject(), "field", {540, 1200});
    label = field->label.get();
    field->OnSubmit.Add(DelegateKey::Tagged(this, 1), [this] { ++submits; });
    field->OnValueChanged.Add(DelegateKey::Tagged(this, 2), [this] { ++changes; });
    elsewhere = UIFactory::CreateButton(Root(), "elsewhere", "ui/button", "Go");
    PlaceAt(elsewhere, {540, 400}, {300, 120});
    host.Frame();
  }
  // The clipboard is a member of this fixture and is destroyed before the base's host, so the
  // engine must not keep the pointer.
  void TearDown() override { host.engine().files = nullptr; }

  TextField* MakeField(SceneObject& parent, std::string name, Vec2 centre) {
    Image* box = UIFactory::CreateImage(parent, std::move(name));
    PlaceAt(box, centre, {600, 120});
    auto* f = box->gameObject().AddComponent<TextField>();
    f->frame = box;
    f->focusedFrameColor = Color(0, 1, 0, 1);
    f->label = UIFactory::CreateText(box->gameObject(), "Text", "", 48);
    f->caret = UIFactory::CreateImage(box->gameObject(), "Caret");
    // Anchored to the left edge at half height, so its anchored x is the distance from the field's
    // left side, which the caret test compares with the padding.
    f->caret->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {4, 50});
    f->maxLength = 10;
    return f;
  }
  Vec2 FieldPoint() { return Screen({540, 1200}); }
  void Type(std::vector<TextEdit> edits) {
    // Text and keys go into the queue in the order given, and one frame handles the whole run.
    for (const TextEdit& e : edits) {
      if (e.key == EditKey::Text) host.input().QueueText(e.text);
      else host.input().QueueEditKey(e.key);
    }
    host.Frame();
  }
};

TextEdit T(const char* text) { return {EditKey::Text, text}; }
TextEdit K(EditKey key) { return {key, {}}; }

// What a run of typing leaves, caret included: multi-byte characters are edited whole, the
// length is in characters, and what is not a character of a line never gets in.
TEST_F(TextFieldFixture, TypingEditsAtTheCaret) {
  struct Case {
    const char* what;
    std::vector<TextEdit> edits;
    std::string text;
    size_t caret;
  };
  // Carets and lengths count characters, not bytes: ten two-byte characters are 20 bytes with the
  // caret at 10. Dropping is by character too, so of an escape sequence only the escape byte goes
  // and its printable "[1m" stays. Some literals are split in two because a hex escape takes in
  // every hex digit after it: "\xAC1" would be one escape.
  const Case cases[] = {
      {"plain typing", {T("ab"), T("c")}, "abc", 3},
      {"backspace takes the last character", {T("abc"), K(EditKey::Backspace)}, "ab", 2},
      {"backspace on an empty field", {K(EditKey::Backspace), K(EditKey::Delete)}, "", 0},
      {"insert in the middle", {T("ac"), K(EditKey::Left), T("b")}, "abc", 2},
      {"home, then delete the first", {T("abc"), K(EditKey::Home), K(EditKey::Delete)}, "bc", 0},
      {"end after home", {T("abc"), K(EditKey::Home), K(EditKey::End), T("d")}, "abcd", 4},
      {"arrows stop at the ends", {T("ab"), K(EditKey::Right), K(EditKey::Home), K(EditKey::Left), T("x")}, "xab", 1},
      {"a two-byte character is one", {T("h\xC3\xA9"), K(EditKey::Backspace)}, "h", 1},
      {"left over a four-byte character", {T("a\xF0\x9F\x8C\xB1"), K(EditKey::Left), T("b")}, "ab\xF0\x9F\x8C\xB1", 2},
      {"delete a three-byte character",
       {T("\xE2\x82\xAC"
          "1"),
        K(EditKey::Home), K(EditKey::Delete)},
       "1",
       0},
      {"control characters and line breaks dropped", {T("a\nb\tc\x1b[1m\x7f")}, "abc[1m", 6},
      {"broken UTF-8 dropped",
       {T("a\xC3(b\xED\xA0\x80\xC0\xAF"
          "c\xF0\x9F")},
       "a(bc",
       4},
      {"the length is in characters",
       {T("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")},
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       10},
      {"a full field takes no more", {T("0123456789"), K(EditKey::Home), T("x")}, "0123456789", 0},
  };
  for (const Case& c : cases) {
    field->SetText("");
    Tap(FieldPoint());
    ASSERT_TRUE(field->IsFocused()) << c.what;
    Type(c.edits);
    EXPECT_EQ(field->Text(), c.text) << c.what;
    EXPECT_EQ(field->CaretIndex(), c.caret) << c.what;
    EXPECT_EQ(label->Text(), c.text) << c.what;
  }
}

TEST_F(TextFieldFixture, TheFilterRewritesOrDropsEachCharacterFromEveryPath) {
  field->filter = [](char32_t& c) {
    // Rewritten first, so the test below sees the capital.
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    return (c >= 'A' && c <= 'Z') || c == '-';
  };
  field->SetText("ab-1c");
  EXPECT_EQ(field->Text(), "AB-C");
  Tap(FieldPoint());
  // The space, the 9 and the two-byte character are refused, leaving DE; the paste below loses its
  // 7 and comes out as XYZ, 9 characters in all and within the limit of 10.
  Type({T("d e9\xC3\xA9")});
  EXPECT_EQ(field->Text(), "AB-CDE");
  clipboard.text = "  xy7z\n";
  Type({K(EditKey::Paste)});
  clipboard.Answer();
  EXPECT_EQ(field->Text(), "AB-CDEXYZ");
}

// A field takes typing only while it has the focus, and the platform's text input (a phone's
// keyboard) is on exactly then.
TEST_F(TextFieldFixture, FocusComesWithATapAndGoesWithAPressElsewhereOrHiding) {
  Type({T("lost")});
  EXPECT_EQ(field->Text(), "");
  EXPECT_FALSE(host.input().TextInputWanted());

  Tap(FieldPoint());
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(host.input().TextInputWanted());
  EXPECT_TRUE(host.input().TextInputArea().Contains(FieldPoint()));
  EXPECT_EQ(field->frame->color, field->focusedFrameColor);
  Type({T("kept")});
  EXPECT_EQ(field->Text(), "kept");

  Tap(Screen({540, 400}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(host.input().TextInputWanted());
  EXPECT_EQ(field->frame->color, field->normalFrameColor);
  EXPECT_EQ(field->caret->color.a, 0.0f);
  Type({T("more")});
  EXPECT_EQ(field->Text(), "kept");

  Tap(FieldPoint());
  group->Hide();
  host.Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(host.input().TextInputWanted());
  Type({T("more")});
  EXPECT_EQ(field->Text(), "kept");
}

TEST_F(TextFieldFixture, OneFieldHasTheFocusAtATime) {
  TextField* other = MakeField(Root(), "other", {540, 800});
  host.Frame();
  Tap(FieldPoint());
  Tap(Screen({540, 800}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(other->IsFocused());
  Type({T("x")});
  EXPECT_EQ(other->Text(), "x");
  EXPECT_EQ(field->Text(), "");
  // The focused field is destroyed, and the text input it had turned on has to go off with it.
  scene->Destroy(&other->gameObject());
  host.Frame();
  EXPECT_FALSE(host.input().TextInputWanted());
}

TEST_F(TextFieldFixture, EnterSubmitsAndChangesAreTold) {
  Tap(FieldPoint());
  // Enter leaves focus and caret alone: the Backspace sent after it still works, at index 1, and
  // takes the a.
  Type({T("ab"), K(EditKey::Left), K(EditKey::Enter)});
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(changes, 1);  // one insert; moving the caret changes nothing
  Type({K(EditKey::Backspace)});
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(field->Text(), "b");
}

// The clipboard answers later (a browser asks the player first): the text goes in at the caret
// then, and a field gone meanwhile is simply not there to take it.
TEST_F(TextFieldFixture, PasteInsertsTheClipboardsTextWhenItComes) {
  Tap(FieldPoint());
  Type({T("ad"), K(EditKey::Left), K(EditKey::Paste)});
  EXPECT_EQ(field->Text(), "ad");
  // The whitespace around bc is dropped, so two characters go in and the caret moves from 1 to 3.
  clipboard.text = "\tbc \r\n";
  clipboard.Answer();
  EXPECT_EQ(field->Text(), "abcd");
  EXPECT_EQ(field->CaretIndex(), 3u);

  clipboard.text = std::nullopt;  // nothing on the clipboard
  field->Paste();
  clipboard.Answer();
  EXPECT_EQ(field->Text(), "abcd");

  clipboard.text = "late";
  field->Paste();
  scene->Destroy(&field->gameObject());
  host.Frame();
  EXPECT_FALSE(host.input().TextInputWanted());
  clipboard.Answer();  // must not reach the destroyed field (the sanitiser build would see it)
}

// The caret stands after the text before it, and blinks on real time while focused.
TEST_F(TextFieldFixture, TheCaretFollowsTheTextAndBlinks) {
  Tap(FieldPoint());
  Type({T("abc")});
  auto* caretRect = field->caret->gameObject().GetComponent<RectTransform>();
  const float atEnd = caretRect->AnchoredPosition().x;
  Type({K(EditKey::Home)});
  const float atStart = caretRect->AnchoredPosition().x;
  EXPECT_FLOAT_EQ(atStart, field->padding);
  EXPECT_FLOAT_EQ(atEnd, field->padding + label->LineWidth("abc"));
  EXPECT_GT(atEnd, atStart);
  EXPECT_EQ(field->caret->color.a, 1.0f);
  bool hidden = false;
  // Stops on the first frame with the caret hidden, so the edit that follows starts from a hidden
  // caret and its showing again is the edit's doing.
  for (int i = 0; i < 60 && !hidden; ++i) {
    host.Frame();
    hidden = field->caret->color.a == 0.0f;
  }
  EXPECT_TRUE(hidden);
  Type({T("d")});
  EXPECT_EQ(field->caret->color.a, 1.0f);  // an edit shows it again at once
}

}  // namespace
}  // namespace verdant
