/*
 * Builds interface objects in layers: an image or a text starts as a stretched rectangle object,
 * and a button starts as an image. Each helper returns the component a caller goes on to
 * configure, whose object is reached through gameObject(). A canvas is created straight from the
 * scene without a parent, while the other helpers hang their object under the parent they are
 * given.
 */
#include "engine/ui/UIFactory.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace verdant {

Canvas* UIFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  SceneObject* o = scene.CreateObject(std::move(name));
  o->AddComponent<RectTransform>();
  auto* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UIFactory::CreateRect(SceneObject& parent, std::string name) {
  // The child is created in its parent's own scene, so callers have no scene to pass.
  SceneObject* o = parent.scene().CreateObject(std::move(name), &parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->Stretch();
  return rt;
}

Image* UIFactory::CreateImage(SceneObject& parent, std::string name, std::string sprite, Color color) {
  RectTransform* rt = CreateRect(parent, std::move(name));
  auto* img = rt->gameObject().AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

RichText* UIFactory::CreateText(SceneObject& parent, std::string name, std::string_view text, float fontSize) {
  RectTransform* rt = CreateRect(parent, std::move(name));
  auto* t = rt->gameObject().AddComponent<RichText>();
  t->fontSize = fontSize;
  t->SetText(text);
  return t;
}

Button* UIFactory::CreateButton(SceneObject& parent, std::string name, std::string sprite, std::string_view label,
                                float fontSize) {
  Image* bg = CreateImage(parent, std::move(name), std::move(sprite));
  auto* b = bg->gameObject().AddComponent<Button>();
  b->targetGraphic = bg;
  // Without a label there is no text child at all, so code looking for it must cope with its
  // absence.
  if (!label.empty()) {
    RichText* t = CreateText(bg->gameObject(), "Label", label, fontSize);
    t->alignment = TextAlign::Center;
    t->verticalAlignment = VerticalAlign::Middle;
  }
  return b;
}

}  // namespace verdant
