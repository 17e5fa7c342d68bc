/*
 * Finds an object in a scene by a path of names and describes it as a small JSON object. The path
 * is split into names, then the tree is searched depth first from each root until an object and
 * its parents match. The description gives the object's centre and size on the screen, with its
 * text and sprite name where it has them.
 */
#include "app/web/WebProbe.h"

#include <cstdio>
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace verdant {
namespace {
// Drops empty pieces, so "/A//B/" gives A and B, and "/" gives nothing.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) out.push_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

// Compares from the last name upwards, one parent per name. "A/B" therefore matches a B directly
// under an A at any depth, not just under a root.
bool Matches(const SceneObject& o, const std::vector<std::string_view>& names) {
  const SceneObject* at = &o;
  for (size_t i = names.size(); i-- > 0;) {
    if (!at || at->Name() != names[i]) return false;
    at = at->Parent();
  }
  return true;
}

SceneObject* Search(SceneObject& o, const std::vector<std::string_view>& names) {
  // An inactive object hides its whole subtree from the search.
  if (!o.ActiveInHierarchy()) return nullptr;
  if (Matches(o, names)) return &o;
  for (Transform* child : o.transform().Children()) {
    if (SceneObject* hit = Search(*child->Owner(), names)) return hit;
  }
  return nullptr;
}

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
      // escaped as control characters.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
}
}  // namespace

SceneObject* WebProbe::Find(const Scene& scene, std::string_view path) {
  const std::vector<std::string_view> names = Split(path);
  // An empty list of names would match the first active object.
  if (names.empty()) return nullptr;
  for (SceneObject* root : scene.Roots()) {
    if (SceneObject* hit = Search(*root, names)) return hit;
  }
  return nullptr;
}

std::string WebProbe::Describe(Scene& scene, std::string_view path) {
  SceneObject* o = Find(scene, path);
  if (!o) return "{\"found\":false}";
  // These stay zero when there is neither a RectTransform nor a main camera.
  float x = 0, y = 0, w = 0, h = 0;
  if (auto* rt = o->GetComponent<RectTransform>()) {
    // Layout is lazy: lay out the canvases above first, as a hit test would.
    for (SceneObject* p = o; p; p = p->Parent()) {
      if (auto* c = p->GetComponent<Canvas>()) c->Layout();
    }
    const Rect r = rt->ScreenRect();
    x = r.x + r.w * 0.5f;
    y = r.y + r.h * 0.5f;
    w = r.w;
    h = r.h;
  } else if (Camera* cam = scene.MainCamera()) {
    const Vec2 p = cam->WorldToScreenPoint(o->transform().Position().XY());
    x = p.x;
    y = p.y;
    // A picture's size on the screen, so a test can tell whether it is cut at an edge.
    Rect b;
    if (auto* sprite = o->GetComponent<SpriteRenderer>(); sprite && sprite->WorldBounds(b)) {
      w = b.w * cam->PixelsPerUnit();
      h = b.h * cam->PixelsPerUnit();
    }
  }
  char buf[160];
  // The brace is left open here, so that text and sprite can follow before it is closed.
  std::snprintf(buf, sizeof buf, "{\"found\":true,\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f", x, y, w, h);
  std::string out = buf;
  if (auto* text = o->GetComponent<RichText>()) {
    out += ",\"text\":";
    AppendJsonString(out, text->Text());
  }
  if (auto* sprite = o->GetComponent<SpriteRenderer>()) {
    out += ",\"sprite\":";
    AppendJsonString(out, sprite->sprite);
  }
  out += '}';
  return out;
}

}  // namespace verdant
