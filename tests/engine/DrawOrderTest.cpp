#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CullGroup.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

// A tall world of rows (each a CullGroup with sprites at mixed sorting orders) between loose
// sprites of their own: what is drawn with rows skipped as a whole must be exactly the sprites
// that touch the view, in drawing order.
struct DrawOrderFixture : ::testing::Test {
  static constexpr int kRows = 40;
  static constexpr float kPitch = 3.0f;
  HeadlessHost host;
  Camera* cam = nullptr;
  std::vector<SceneObject*> rows;
  std::vector<SpriteRenderer*> loose;

  void SetUp() override {
    host.engine().LoadScene("s", [&](Scene& s) {
      cam = s.CreateObject("cam")->AddComponent<Camera>();
      for (int r = 0; r < kRows; ++r) {
        SceneObject* row = s.CreateObject("row" + std::to_string(r));
        row->transform().SetLocalPosition({0.0f, kPitch * static_cast<float>(r), 0.0f});
        row->AddComponent<CullGroup>()->area = {-3.0f, -2.0f, 6.0f, 4.0f};
        const int orders[] = {5, 0, 2};
        for (int k = 0; k < 3; ++k) {
          SceneObject* o = s.CreateObject("part", row);
          o->transform().SetLocalPosition({static_cast<float>(k - 1), 0.5f * static_cast<float>(k - 1), 0.0f});
          auto* sprite = o->AddComponent<SpriteRenderer>();
          sprite->sprite = "r" + std::to_string(r) + "." + std::to_string(k);
          sprite->sortingOrder = orders[k];
        }
        SceneObject* o = s.CreateObject("free" + std::to_string(r));
        o->transform().SetLocalPosition({0.0f, kPitch * static_cast<float>(r) + 1.5f, 0.0f});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = "f" + std::to_string(r);
        sprite->sortingOrder = r % 4;
        loose.push_back(sprite);
        rows.push_back(row);
      }
    });
    host.Frame();
  }

  void LookAt(float y) { cam->transform().SetLocalPosition({0.0f, y, -10.0f}); }

  std::vector<std::string> Drawn() {
    host.Render();
    std::vector<std::string> names;
    for (const auto& s : host.renderer().sprites) names.push_back(s.sprite);
    return names;
  }

  // Worked out afresh: every active sprite touching the view (a pixel of slack around it), by
  // layer, then sorting order, then registration.
  std::vector<std::string> Expected() {
    Rect view = cam->ViewRect();
    const float slack = 1.0f / cam->PixelsPerUnit();
    view = {view.x - slack, view.y - slack, view.w + 2.0f * slack, view.h + 2.0f * slack};
    std::vector<SpriteRenderer*> kept;
    for (Drawable* d : host.engine().ActiveScene()->Drawables()) {
      auto* sprite = dynamic_cast<SpriteRenderer*>(d);
      Rect b;
      if (!sprite || !sprite->IsActiveAndEnabled() || !sprite->WorldBounds(b)) continue;
      if (b.x <= view.x + view.w && b.x + b.w >= view.x && b.y <= view.y + view.h && b.y + b.h >= view.y) {
        kept.push_back(sprite);
      }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
      if (a->DrawLayer() != b->DrawLayer()) return a->DrawLayer() < b->DrawLayer();
      return a->SortingOrder() < b->SortingOrder();
    });
    std::vector<std::string> names;
    for (const SpriteRenderer* sprite : kept) names.push_back(sprite->sprite);
    return names;
  }
};

struct Step {
  const char* what;
  float cameraY;
  std::function<void(DrawOrderFixture&)> change;
};

TEST_F(DrawOrderFixture, RowsOutOfViewAreSkippedWholeAndTheRestDrawsInOrder) {
  const Step steps[] = {
      {"the bottom", 0.0f, nullptr},
      {"the middle", 60.0f, nullptr},
      {"the top", kPitch * (kRows - 1), nullptr},
      // Keys changed while a row is out of view are taken up when it comes back.
      {"a far row's orders change", 60.0f,
       [](DrawOrderFixture& f) {
         for (Transform* ch : f.rows[0]->transform().Children()) {
           auto* s = ch->Owner()->GetComponent<SpriteRenderer>();
           s->sortingOrder = -s->sortingOrder;
         }
       }},
      {"back at the bottom", 0.0f, nullptr},
      // Moved between groups and out of every group.
      {"sprites change group", 0.0f,
       [](DrawOrderFixture& f) {
         f.loose[30]->gameObject().SetParent(f.rows[1]);
         f.loose[30]->transform().SetPosition({0.5f, 3.5f, 0.0f});
         SceneObject* part = f.rows[30]->transform().GetChild(0)->Owner();
         part->SetParent(nullptr);
         part->transform().SetPosition({0.0f, 1.0f, 0.0f});
       }},
      // A group turned and scaled still holds its parts.
      {"a turned, doubled row", 0.0f,
       [](DrawOrderFixture& f) {
         f.rows[2]->transform().SetLocalRotation(90.0f);
         f.rows[2]->transform().SetLocalScale({2.0f, 2.0f});
       }},
      {"a row hidden, then shown", 0.0f, [](DrawOrderFixture& f) { f.rows[1]->SetActive(false); }},
      {"", 0.0f, [](DrawOrderFixture& f) { f.rows[1]->SetActive(true); }},
  };
  for (const Step& step : steps) {
    if (step.change) step.change(*this);
    LookAt(step.cameraY);
    host.Frame();
    const std::vector<std::string> drawn = Drawn();
    const size_t culled = host.engine().CulledLastFrame();
    EXPECT_EQ(drawn, Expected()) << step.what;
    EXPECT_FALSE(drawn.empty()) << step.what;
    EXPECT_GT(culled, static_cast<size_t>(kRows)) << step.what << ": most rows lie out of view";
  }
}

}  // namespace
}  // namespace verdant
