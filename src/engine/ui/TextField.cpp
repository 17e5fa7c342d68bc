/*
 * Edits a single line of UTF-8 text held in text_, with caret_ as a byte offset kept on a
 * character boundary. Text that is set, typed or pasted goes through Insert, which decodes it,
 * filters it and cuts it to maxLength; Apply carries out one edit, and RefreshLook then copies the
 * state to the label, placeholder, frame and caret. The shared focusedField lets one field at a
 * time have the focus. While focused, OnUpdate checks that the focus still holds, applies the
 * frame's edits, renews the request for text input and blinks the caret.
 */
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/FileExchange.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace verdant {
namespace {

// The one field that has the focus, in whichever scene: focusing another ends its focus.
Ref<TextField> focusedField;

constexpr double kBlinkPeriod = 1.0;  // seconds: shown for the first 0.6 of each, after an edit at once
constexpr double kBlinkShown = 0.6;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The next code point of `s` from `i`; an invalid sequence yields nothing for its first byte.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& out) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  }
  // The lead byte gives the number of bytes to follow. C0, C1 and anything above F4 leave n at 0,
  // as no valid sequence starts with them.
  if (b0 >= 0xC2 && b0 <= 0xDF) n = 1, c = b0 & 0x1F;
  else if (b0 >= 0xE0 && b0 <= 0xEF) n = 2, c = b0 & 0x0F;
  else if (b0 >= 0xF0 && b0 <= 0xF4) n = 3, c = b0 & 0x07;
  if (n == 0 || i + n >= s.size()) {
    ++i;
    return false;
  }
  for (size_t k = 1; k <= n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is passed over, so the byte that broke the sequence is read afresh: C3
      // 41 loses C3 but still yields the letter A.
      ++i;
      return false;
    }
    // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC, the euro sign.
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  const char32_t least = n == 1 ? 0x80 : (n == 2 ? 0x800 : 0x10000);
  if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++i;
    return false;
  }
  i += n + 1;
  out = c;
  return true;
}

// The reverse of NextCodePoint. It checks nothing, so Insert has to turn away surrogates and
// values above 0x10FFFF first.
void Append(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t CountCodePoints(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// Whether the enclosing groups let the field be seen and touched: a hidden panel (alpha 0, touches
// off, the game's way of closing one) takes no typing even though its groups stay interactable.
bool GroupsShow(const SceneObject& object) {
  // The walk ends at the first canvas or at an enabled group that ignores its parents; groups
  // further up have no say.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      if (!g->blocksRaycasts || g->alpha <= 0.0f) return false;
      if (g->ignoreParentGroups) return true;
    }
    if (o->GetComponent<Canvas>()) return true;
  }
  return true;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

}  // namespace

bool TextField::IsInteractable() const {
  return interactable && gameObject().ActiveInHierarchy() && Canvas::GroupsAllowInteraction(gameObject()) &&
         GroupsShow(gameObject());
}

size_t TextField::CaretIndex() const { return CountCodePoints(std::string_view(text_).substr(0, caret_)); }

void TextField::SetText(std::string_view text) {
  const std::string before = text_;
  text_.clear();
  caret_ = 0;
  Insert(text);
  if (text_ != before) Changed();
  RefreshLook();
}

bool TextField::Insert(std::string_view text) {
  // The comparison comes first because the sizes are unsigned: with maxLength lowered below the
  // present length, the subtraction would wrap round to a huge room.
  size_t room = maxLength > CountCodePoints(text_) ? maxLength - CountCodePoints(text_) : 0;
  std::string kept;
  for (size_t i = 0; i < text.size() && room > 0;) {
    char32_t c = 0;
    // NextCodePoint moves i on even when it fails, so skipping cannot loop for ever, and dropped
    // characters use up no room.
    if (!NextCodePoint(text, i, c) || IsControl(c)) continue;
    if (filter && !filter(c)) continue;
    if (IsControl(c) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) continue;  // a filter's rewrite too
    Append(kept, c);
    --room;
  }
  if (kept.empty()) return false;
  text_.insert(caret_, kept);
  caret_ += kept.size();
  return true;
}

void TextField::Apply(const TextEdit& edit) {
  bool changed = false;
  switch (edit.key) {
    case EditKey::Text: changed = Insert(edit.text); break;
    case EditKey::Backspace:
      if (caret_ > 0) {
        size_t start = caret_ - 1;
        while (start > 0 && IsContinuation(text_[start])) --start;
        text_.erase(start, caret_ - start);
        caret_ = start;
        changed = true;
      }
      break;
    case EditKey::Delete:
      if (caret_ < text_.size()) {
        size_t end = caret_ + 1;
        while (end < text_.size() && IsContinuation(text_[end])) ++end;
        text_.erase(caret_, end - caret_);
        changed = true;
      }
      break;
    case EditKey::Left:
      // The decrement sits in the condition, so the loop stops on a character's first byte: from
      // offset 3 in the bytes 61 C3 A9 it passes 2 and rests at 1.
      while (caret_ > 0 && IsContinuation(text_[--caret_])) {
      }
      break;
    case EditKey::Right:
      if (caret_ < text_.size()) {
        ++caret_;
        while (caret_ < text_.size() && IsContinuation(text_[caret_])) ++caret_;
      }
      break;
    case EditKey::Home: caret_ = 0; break;
    case EditKey::End: caret_ = text_.size(); break;
    // Enter and Paste return early: a submit handler may have changed or blurred the field, and
    // pasted text comes back through Apply as a Text edit of its own.
    case EditKey::Enter: OnSubmit.Invoke(); return;
    case EditKey::Paste: Paste(); return;
  }
  if (Engine* e = Engine::Current()) lastEdit_ = e->GetTime().unscaledTime;
  if (changed) Changed();
  RefreshLook();
}

void TextField::Paste() {
  Engine* e = Engine::Current();
  if (!IsInteractable() || !e || !e->files) return;
  Focus();
  Ref<TextField> self(this);
  e->files->RequestClipboardText([self](std::optional<std::string> text) {
    TextField* field = self.get();
    // The answer may come much later, when the field is gone or closed, so both are asked again.
    if (!field || !text || !field->IsInteractable()) return;
    // A pasted code often comes with the spaces or line break around it.
    std::string_view t(*text);
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r'))
      t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
      t.remove_suffix(1);
    field->Apply({EditKey::Text, std::string(t)});
  });
}

void TextField::Changed() { OnValueChanged.Invoke(); }

void TextField::Focus() {
  if (focused_ || !IsInteractable()) return;
  // The other field lets go while focusedField still names it, so its Blur ends its text input
  // before this field asks for its own.
  if (TextField* other = focusedField.get(); other && other != this) other->Blur();
  focusedField = this;
  focused_ = true;
  if (Engine* e = Engine::Current()) lastEdit_ = e->GetTime().unscaledTime;
  RequestInput();
  RefreshLook();
}

void TextField::Blur() {
  if (!focused_) return;
  focused_ = false;
  // (A field being destroyed may no longer be reachable through the reference.)
  if (TextField* current = focusedField.get(); !current || current == this) {
    focusedField.reset();
    if (Engine* e = Engine::Current()) e->GetInput().EndTextInput();
  }
  RefreshLook();
}

void TextField::RequestInput() {
  Engine* e = Engine::Current();
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (e && rt) e->GetInput().RequestTextInput(rt->ScreenRect());
}

void TextField::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  // Noted even when the field already has the focus: OnUpdate would otherwise take this press for
  // one elsewhere and blur it.
  pressFrame_ = time().frameCount;
  Focus();
}

void TextField::OnUpdate() {
  if (!focused_) return;
  if (!IsInteractable()) {
    Blur();
    return;
  }
  const Input& input = engine().GetInput();
  // A press that began anywhere but here takes the focus away.
  if (input.GetPointerDown() && pressFrame_ != time().frameCount) {
    Blur();
    return;
  }
  for (const TextEdit& edit : input.TextEdits()) {
    Apply(edit);
    if (!focused_) break;  // Enter's handler may have closed the field
  }
  if (!focused_) return;
  RequestInput();
  // The caret blinks from the last edit on.
  if (Image* bar = caret.get()) {
    const double since = time().unscaledTime - lastEdit_;
    // With 2.3 seconds since the edit the remainder is 0.3 and the bar shows; at 2.7 it is 0.7 and
    // the bar is hidden.
    const bool shown = std::fmod(std::max(0.0, since), kBlinkPeriod) < kBlinkShown;
    bar->color.a = shown ? 1.0f : 0.0f;
  }
}

void TextField::OnDisable() { Blur(); }

void TextField::OnDestroy() { Blur(); }

void TextField::RefreshLook() {
  if (RichText* l = label.get()) l->SetText(text_);
  if (RichText* p = placeholder.get()) p->gameObject().SetActive(text_.empty());
  if (Image* f = frame.get()) f->color = focused_ ? focusedFrameColor : normalFrameColor;
  if (Image* bar = caret.get()) bar->color.a = focused_ ? 1.0f : 0.0f;
  PlaceCaret();
}

void TextField::PlaceCaret() {
  Image* bar = caret.get();
  RichText* l = label.get();
  auto* own = gameObject().GetComponent<RectTransform>();
  auto* rt = bar ? bar->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rt || !own) return;
  const float before = l ? l->LineWidth(std::string_view(text_).substr(0, caret_)) : 0.0f;
  // The caret stops at the right padding however long the text: width 300 and padding 24 allow at
  // most 276. The max keeps it at the left padding in a field narrower than twice the padding.
  const float widest = std::max(padding, own->Size().x - padding);
  const Vec2 at = rt->AnchoredPosition();
  rt->SetAnchoredPosition({std::min(padding + before, widest), at.y});
}

}  // namespace verdant
