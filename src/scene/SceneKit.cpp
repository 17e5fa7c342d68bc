/*
 * Wraps the engine's object and interface factories in short helpers that create an element, place
 * it and give it its usual look in one call. Larger elements, such as the text field, are put
 * together from the smaller helpers. World objects take local positions and sorting orders instead
 * of anchors. The helpers keep no state between calls and return pointers to what they made, for
 * callers to adjust further.
 */
#include "scene/SceneKit.h"

#include "engine/Backdrop.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIFactory.h"
#include "services/AdCaption.h"

namespace verdant::kit {

RectTransform* Rect(SceneObject& parent, std::string name) { return UIFactory::CreateRect(parent, std::move(name)); }

RectTransform* Place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
  RectTransform* rt = UIFactory::CreateRect(parent, std::move(name));
  rt->Place(anchor, pos, size, pivot);
  return rt;
}

// Takes any component of the object, but the object needs a RectTransform: the lookup's result is
// used unchecked.
void SetPlace(Component* c, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
  c->gameObject().GetComponent<RectTransform>()->Place(anchor, pos, size, pivot);
}

Image* Picture(SceneObject& parent, std::string name, std::string sprite, Vec2 anchor, Vec2 pos, Vec2 size,
               Color color) {
  Image* img = UIFactory::CreateImage(parent, std::move(name), std::move(sprite), color);
  SetPlace(img, anchor, pos, size);
  // Pictures are decoration, so touches pass them by. Panel leaves this flag as the factory sets
  // it, and its callers change it where needed.
  img->raycastTarget = false;
  return img;
}

Image* Panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color color, std::string sprite,
             float corner) {
  Image* img = UIFactory::CreateImage(parent, std::move(name), std::move(sprite), color);
  SetPlace(img, anchor, pos, size);
  img->sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
  img->sliceSize = {corner, corner, corner, corner};
  return img;
}

RichText* Label(SceneObject& parent, std::string name, std::string_view text, float fontSize, Vec2 anchor, Vec2 pos,
                Vec2 size, TextAlign align, Color color, bool bold) {
  RichText* t = UIFactory::CreateText(parent, std::move(name), text, fontSize);
  SetPlace(t, anchor, pos, size);
  t->alignment = align;
  t->verticalAlignment = VerticalAlign::Middle;
  t->color = color;
  t->bold = bold;
  return t;
}

AdCaption* AdvertCaption(SceneObject& parent, Vec2 anchor, Vec2 pos, float width, Color color,
                         std::function<GoogleAdsManager*()> placementOf) {
  RichText* t = Label(parent, "AdCaption", "", 24, anchor, pos, {width, 30}, TextAlign::Center, color, true);
  auto* caption = t->gameObject().AddComponent<AdCaption>();
  caption->text = t;
  // The function is stored and not called here, so the placement need not exist yet when the
  // caption is built.
  caption->placementOf = std::move(placementOf);
  return caption;
}

Button* TextButton(SceneObject& parent, std::string name, std::string_view label, float fontSize, Vec2 anchor, Vec2 pos,
                   Vec2 size, Color tint, Color textColor) {
  // Always with a label child, so callers can write the caption later.
  Button* b = UIFactory::CreateButton(parent, std::move(name), "ui/button", label.empty() ? " " : label, fontSize);
  SetPlace(b, anchor, pos, size);
  auto* img = b->gameObject().GetComponent<Image>();
  img->color = tint;
  img->sliceBorder = {0.3f, 0.3f, 0.3f, 0.3f};
  img->sliceSize = {40.0f, 40.0f, 40.0f, 40.0f};
  if (SceneObject* l = b->gameObject().FindChild("Label")) {
    auto* t = l->GetComponent<RichText>();
    t->color = textColor;
    t->bold = true;
    if (label.empty()) t->SetText("");
  }
  return b;
}

TextField* TextEntry(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, std::string_view hint,
                     float fontSize) {
  // The rim is the field's own picture (it takes the presses); the box, the text and the caret
  // lie over it.
  Image* rim = Panel(parent, std::move(name), anchor, pos, size, Color::White(), "ui/slot", 30);
  rim->raycastTarget = true;
  SceneObject& o = rim->gameObject();
  auto* field = o.AddComponent<TextField>();
  field->frame = rim;
  field->normalFrameColor = Color::FromHex(0xC9BBA0);
  field->focusedFrameColor = Color::FromHex(0x16B730);
  rim->color = field->normalFrameColor;
  Image* box =
      Panel(o, "Box", {0.5f, 0.5f}, {0, 0}, {size.x - 12.0f, size.y - 12.0f}, Color::FromHex(0xFFFDF7), "ui/slot", 26);
  box->raycastTarget = false;
  const Vec2 textSize{size.x - 2.0f * field->padding, size.y};
  RichText* text = Label(o, "Text", "", fontSize, {0.0f, 0.5f}, {field->padding, 0}, textSize, TextAlign::Left, INK);
  // Label has placed the text by its centre; the left-middle pivot makes x = padding the left edge
  // instead. Without it half of the text box would lie to the left of that point.
  SetPlace(text, {0.0f, 0.5f}, {field->padding, 0}, textSize, {0.0f, 0.5f});
  text->richText = false;
  text->wordWrap = false;
  RichText* placeholder = Label(o, "Hint", hint, fontSize, {0.0f, 0.5f}, {field->padding, 0}, textSize, TextAlign::Left,
                                Color(0.55f, 0.50f, 0.44f, 0.75f));
  SetPlace(placeholder, {0.0f, 0.5f}, {field->padding, 0}, textSize, {0.0f, 0.5f});
  placeholder->richText = false;
  placeholder->wordWrap = false;
  Image* caret = UIFactory::CreateImage(o, "Caret", {}, INK);
  caret->raycastTarget = false;
  SetPlace(caret, {0.0f, 0.5f}, {field->padding, 0}, {4.0f, fontSize * 1.1f});
  field->label = text;
  field->placeholder = placeholder;
  field->caret = caret;
  // Comes after the label, placeholder and caret are linked, so the field starts empty with its
  // parts in place.
  field->SetText("");
  return field;
}

Button* IconButton(SceneObject& parent, std::string name, std::string icon, Vec2 anchor, Vec2 pos, float size,
                   Color backing) {
  Button* b = UIFactory::CreateButton(parent, std::move(name), "ui/button_round");
  SetPlace(b, anchor, pos, {size, size});
  b->gameObject().GetComponent<Image>()->color = backing;
  Image* i = UIFactory::CreateImage(b->gameObject(), "Icon", std::move(icon));
  i->raycastTarget = false;
  // The icon is inset by 18% of the size on each side: a button of 100 gets margins of 18 and an
  // icon of 64.
  i->gameObject().GetComponent<RectTransform>()->Stretch(size * 0.18f);
  return b;
}

CanvasGroup* Group(SceneObject& o, bool shown) {
  auto* g = o.GetComponent<CanvasGroup>();
  // An existing group is reused, so a second call on the same object switches its state and does
  // not add another group.
  if (!g) g = o.AddComponent<CanvasGroup>();
  if (shown) g->Show();
  else g->Hide();
  return g;
}

void OnClick(Button* b, std::function<void()> fn) {
  // The key is made from the button's own address, so a second handler for the same button arrives
  // under the same key as the first.
  b->OnClick.Add(DelegateKey::Tagged(b, reinterpret_cast<uintptr_t>(b)), std::move(fn));
}

SpriteRenderer* Sprite(SceneObject& parent, std::string name, std::string sprite, Vec3 pos, Vec2 size, int order) {
  SceneObject* o = parent.scene().CreateObject(std::move(name), &parent);
  o->transform().SetLocalPosition(pos);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->size = size;
  r->sortingOrder = order;
  return r;
}

Camera* GardenCamera(Scene& s, Vec3 pos) {
  SceneObject* o = s.CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetLocalPosition(pos);
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 5.0f;
  // A 9:16 portrait view 10 units high (twice the orthographic size) is 10 * 9 / 16 = 5.625 wide,
  // slightly more than a garden row's 5.4.
  cam->fitWidth = 10.0f * 9.0f / 16.0f;
  // The extra height of a tall window goes above: the first row keeps its place over the footer.
  cam->fitPivotY = 0.0f;
  cam->backgroundColor = Color::FromHex(0x8FD3FF);
  s.SetMainCamera(cam);
  // A child of the camera, so the sky moves with it. Its 11.3 by 20.1 is just over twice the 5.625
  // by 10 view, and order -100 keeps it behind the scenery clouds at -50.
  SceneObject* sky = s.CreateObject("Sky", o);
  auto* b = sky->AddComponent<Backdrop>();
  b->sprite = "bg/sky";
  b->size = {11.3f, 20.1f};
  b->sortingOrder = -100;
  return cam;
}

Canvas* WorldCanvas(SceneObject& parent, std::string name, Vec3 pos, Vec2 size, int order) {
  // Canvas units are hundredths of a world unit, so labels are authored in friendly sizes.
  SceneObject* o = parent.scene().CreateObject(std::move(name), &parent);
  o->transform().SetLocalPosition(pos);
  // A canvas of 1.24 by 0.62 world units becomes 124 by 62 canvas units at this scale. An
  // animation that scales the canvas itself has to settle at 0.01, not 1; scaling a child avoids
  // that.
  o->transform().SetLocalScale({0.01f, 0.01f});
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = {size.x * 100.0f, size.y * 100.0f};
  auto* c = o->AddComponent<Canvas>();
  c->renderMode = CanvasRenderMode::WorldSpace;
  c->sortingOrder = order;
  return c;
}

Animator* Animate(SceneObject& o, std::shared_ptr<AnimatorController> controller, bool realTime) {
  auto* a = o.AddComponent<Animator>();
  a->useUnscaledTime = realTime;
  a->SetController(std::move(controller));
  return a;
}

// One trigger toggles the panel: Closed goes to Open, Open to Close, and Close returns to Closed
// by itself. Close has no transition on the trigger, so a closing panel cannot turn back halfway.
// The clips keep `group` as a raw pointer, so it must not be null and has to outlive the
// controller.
std::shared_ptr<AnimatorController> SlidingPanel(float edge, float offX, CanvasGroup* group) {
  constexpr float kSlide = 0.35f;
  constexpr float kMiddle = 0.5f;
  auto ctrl = std::make_shared<AnimatorController>();
  // Anchor and offset move on the same curve, so the panel's centre glides from its place
  // beyond the edge to the middle of the window whatever the window's width.
  AnimationClip closed("Closed", 0.01f);
  closed.Animate(AnimProperty::AnchorX, AnimationCurve::Constant(0, 0.01f, edge))
      .Animate(AnimProperty::PositionX, AnimationCurve::Constant(0, 0.01f, offX));
  AnimationClip open("Open", kSlide);
  // With edge 1, offX 540 and a window 1080 wide, the centre starts at 1080 + 540 = 1620, passes
  // 810 + 270 = 1080 at half progress and stops at 540. The fade takes 0.6 * 0.35 = 0.21 seconds,
  // so the panel is opaque before it stops.
  open.Animate(AnimProperty::AnchorX, AnimationCurve::EaseInOut(0, edge, kSlide, kMiddle))
      .Animate(AnimProperty::PositionX, AnimationCurve::EaseInOut(0, offX, kSlide, 0))
      .Animate(AnimProperty::Alpha, AnimationCurve::EaseInOut(0, 0, kSlide * 0.6f, 1))
      .Event(0.0f, [group] { group->blocksRaycasts = true; });
  AnimationClip close("Close", kSlide);
  // Touches are let through from the first moment of closing, so a panel on its way out no longer
  // blocks what lies below.
  close.Animate(AnimProperty::AnchorX, AnimationCurve::EaseInOut(0, kMiddle, kSlide, edge))
      .Animate(AnimProperty::PositionX, AnimationCurve::EaseInOut(0, 0, kSlide, offX))
      .Animate(AnimProperty::Alpha, AnimationCurve::EaseInOut(0, 1, kSlide, 0))
      .Event(0.0f, [group] { group->blocksRaycasts = false; });
  ctrl->AddState("Closed", std::move(closed))
      .AddState("Open", std::move(open))
      .AddState("Close", std::move(close))
      .OnTrigger("Closed", "Open", "TriggerOn")
      .OnTrigger("Open", "Close", "TriggerOn")
      .OnExit("Close", "Closed");
  return ctrl;
}

}  // namespace verdant::kit
