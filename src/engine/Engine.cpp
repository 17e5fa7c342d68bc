#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/AsyncOperation.h"
#include "engine/Camera.h"
#include "engine/CullGroup.h"
#include "engine/GameServicesSdk.h"
#include "engine/HttpClient.h"
#include "engine/Overlay.h"
#include "engine/RewardedAdSdk.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace verdant {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() { gCurrent = this; }

void Engine::SetSafeInsets(ScreenInsets pixels) {
  const auto clean = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
  safeInsets_ = {clean(pixels.top), clean(pixels.right), clean(pixels.bottom), clean(pixels.left)};
}

Engine::~Engine() {
  DropLoading();
  scene_.reset();
  if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

void Engine::LoadScene(std::string name, std::function<void(Scene&)> build) {
  DropLoading();
  pendingName_ = std::move(name);
  pendingBuild_ = std::move(build);
  if (!inStep_) SwapInPendingScene();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string name, std::function<void(Scene&)> build) {
  DropLoading();
  loadingName_ = std::move(name);
  loadingBuild_ = std::move(build);
  loadingOp_ = std::make_shared<AsyncOperation>();
  return loadingOp_;
}

void Engine::DropLoading() {
  if (loadingOp_) loadingOp_->progress_ = 0.0f;
  loading_.reset();
  loadingBuild_ = nullptr;
  loadedBuild_ = nullptr;
  loadingOp_.reset();
}

void Engine::AdvanceLoading() {
  if (!loadingOp_) return;
  if (!loading_) {
    // Built while it is the active scene, so whatever the build resolves is its own; then the
    // running scene is active again.
    Scene* running = Scene::Active();
    loading_ = std::make_unique<Scene>(*this, loadingName_);
    Scene::SetActive(loading_.get());
    std::function<void(Scene&)> build = std::move(loadingBuild_);
    loadingBuild_ = nullptr;
    build(*loading_);
    loadedBuild_ = std::move(build);
    Scene::SetActive(running);
    loadingOp_->progress_ = 0.9f;
    return;
  }
  if (!loadingOp_->allowSceneActivation) return;
  if (scene_) {
    if (Scene::Active() == scene_.get()) Scene::SetActive(nullptr);
    scene_.reset();
  }
  scene_ = std::move(loading_);
  activeName_ = loadingName_;
  activeBuild_ = std::move(loadedBuild_);
  loadedBuild_ = nullptr;
  Scene::SetActive(scene_.get());
  std::shared_ptr<AsyncOperation> op = std::move(loadingOp_);
  loadingOp_.reset();
  scene_->Start();
  op->progress_ = 1.0f;
  op->done_ = true;
}

void Engine::SwapInPendingScene() {
  if (!pendingBuild_) return;
  std::function<void(Scene&)> build = std::move(pendingBuild_);
  pendingBuild_ = nullptr;
  // The old scene goes first, so its singletons' caches expire before the new one resolves them.
  if (scene_) {
    if (Scene::Active() == scene_.get()) Scene::SetActive(nullptr);
    scene_.reset();
  }
  scene_ = std::make_unique<Scene>(*this, pendingName_);
  Scene::SetActive(scene_.get());
  build(*scene_);
  activeName_ = pendingName_;
  activeBuild_ = std::move(build);
  scene_->Start();
}

void Engine::SkipStep(float realSeconds) {
  time_.unscaledDeltaTime = realSeconds;
  time_.unscaledTime += static_cast<double>(realSeconds);
  ++time_.frameCount;
  const float scale = time_.EffectiveScale();
  time_.deltaTime = realSeconds * scale;
  time_.time += static_cast<double>(realSeconds) * static_cast<double>(scale);
  if (scene_) {
    Scene::SetActive(scene_.get());
    scene_->LateUpdate();
  }
}

void Engine::ReloadScene() {
  if (!scene_ || !activeBuild_) return;
  LoadScene(activeName_, activeBuild_);
}

void Engine::Step(float realSeconds) {
  inStep_ = true;
  time_.unscaledDeltaTime = realSeconds;
  time_.unscaledTime += static_cast<double>(realSeconds);
  ++time_.frameCount;
  input_.BeginFrame();
  // Answers that arrived since the last frame are handed over before the scene updates, so the
  // routines waiting on them resume in this frame.
  if (http) http->Poll();
  if (gameServices) gameServices->Poll();
  // A full-screen overlay (an advertisement showing) takes the input before the scene sees it.
  if (overlay && overlay->HandleInput(input_, screenSize_, time_.unscaledTime)) input_.Capture();
  if (ads) ads->Poll(time_.unscaledTime);
  // Game time moves after the platform's events, so a pause they bring holds from this frame on.
  const float scale = time_.EffectiveScale();
  time_.deltaTime = realSeconds * scale;
  time_.time += static_cast<double>(realSeconds) * static_cast<double>(scale);
  if (scene_) {
    Scene::SetActive(scene_.get());
    scene_->Update();
  }
  inStep_ = false;
  SwapInPendingScene();
  AdvanceLoading();
}

namespace {
template <class E>
bool DrawsBefore(const E& a, const E& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  return a.seq < b.seq;
}

// Takes up the drawables' current layer and order; sorts again only when one changed.
template <class E>
void FollowKeys(std::vector<E>& list) {
  bool moved = false;
  for (E& e : list) {
    const int layer = e.drawable->DrawLayer();
    const int order = e.drawable->SortingOrder();
    if (layer == e.layer && order == e.order) continue;
    e.layer = layer;
    e.order = order;
    moved = true;
  }
  if (moved) std::sort(list.begin(), list.end(), DrawsBefore<E>);
}

bool Apart(const Rect& a, const Rect& b) {
  return a.x > b.x + b.w || a.x + a.w < b.x || a.y > b.y + b.h || a.y + a.h < b.y;
}
}  // namespace

void Engine::RebuildDrawOrder(const Scene& scene) {
  const std::vector<Drawable*>& all = scene.Drawables();
  drawOrder_.clear();
  drawGroups_.clear();
  // Each object's nearest CullGroup (itself or an ancestor), -1 for none, found once per object.
  std::unordered_map<const SceneObject*, int> groupOf;
  std::vector<const SceneObject*> path;
  auto groupIndex = [&](const SceneObject* o) {
    int g = -1;
    path.clear();
    for (const SceneObject* q = o; q; q = q->Parent()) {
      if (auto it = groupOf.find(q); it != groupOf.end()) {
        g = it->second;
        break;
      }
      path.push_back(q);
      if (const CullGroup* cg = q->GetComponent<CullGroup>()) {
        g = static_cast<int>(drawGroups_.size());
        drawGroups_.push_back({cg, {}});
        break;
      }
    }
    for (const SceneObject* q : path) groupOf.emplace(q, g);
    return g;
  };
  for (size_t i = 0; i < all.size(); ++i) {
    Drawable* d = all[i];
    const DrawEntry e{d, d->DrawLayer(), d->SortingOrder(), i};
    // What cannot tell its bounds (the interface) is looked at every frame.
    Rect b;
    const int g = d->CullBounds(b) ? groupIndex(&d->DrawableComponent()->gameObject()) : -1;
    if (g < 0) drawOrder_.push_back(e);
    else drawGroups_[static_cast<size_t>(g)].entries.push_back(e);
  }
  std::sort(drawOrder_.begin(), drawOrder_.end(), DrawsBefore<DrawEntry>);
  for (DrawGroup& g : drawGroups_) std::sort(g.entries.begin(), g.entries.end(), DrawsBefore<DrawEntry>);
  drawOrderVersion_ = scene.DrawablesVersion();
}

void Engine::DrawMerged(Camera& cam, const Rect& view) {
  // The lists in view, each in drawing order, merged by the same key: the order of the whole.
  for (;;) {
    size_t next = drawRuns_.size();
    for (size_t r = 0; r < drawRuns_.size(); ++r) {
      if (drawRuns_[r].first == drawRuns_[r].second) continue;
      if (next == drawRuns_.size() || DrawsBefore(*drawRuns_[r].first, *drawRuns_[next].first)) next = r;
    }
    if (next == drawRuns_.size()) return;
    Drawable* d = drawRuns_[next].first->drawable;
    ++drawRuns_[next].first;
    if (!d->DrawableComponent()->IsActiveAndEnabled()) continue;
    Rect b;
    if (cullOutsideView && d->CullBounds(b) && Apart(b, view)) {
      ++culledLastFrame_;
      continue;
    }
    d->Draw(*renderer, cam);
  }
}

void Engine::Render() {
  if (!renderer) return;
  Camera* cam = scene_ ? scene_->MainCamera() : nullptr;
  renderer->BeginFrame(cam ? cam->backgroundColor : Color::Black());
  culledLastFrame_ = 0;
  if (scene_ && cam) {
    if (drawOrderVersion_ != scene_->DrawablesVersion()) RebuildDrawOrder(*scene_);
    // A pixel of slack on every side: what rounds onto the window's edge is still drawn.
    Rect view = cam->ViewRect();
    const float slack = cam->PixelsPerUnit() > 0.0f ? 1.0f / cam->PixelsPerUnit() : 0.0f;
    view = {view.x - slack, view.y - slack, view.w + 2.0f * slack, view.h + 2.0f * slack};
    drawRuns_.clear();
    FollowKeys(drawOrder_);
    drawRuns_.emplace_back(drawOrder_.data(), drawOrder_.data() + drawOrder_.size());
    for (DrawGroup& g : drawGroups_) {
      // A group out of view is passed over whole; its keys are taken up when it comes back.
      if (cullOutsideView && Apart(g.group->WorldArea(), view)) {
        culledLastFrame_ += g.entries.size();
        continue;
      }
      FollowKeys(g.entries);
      drawRuns_.emplace_back(g.entries.data(), g.entries.data() + g.entries.size());
    }
    DrawMerged(*cam, view);
  }
  if (overlay) overlay->Draw(*renderer, time_.unscaledTime);
  renderer->EndFrame();
}

int FixedStepLoop::Advance(double realSeconds) {
  accumulator_ += std::max(0.0, realSeconds);
  int steps = 0;
  while (accumulator_ >= kStep && steps < maxCatchUp) {
    engine_.Step(static_cast<float>(kStep));
    accumulator_ -= kStep;
    ++steps;
    if (engine_.QuitRequested()) break;
  }
  if (steps == maxCatchUp && accumulator_ >= kStep) accumulator_ = 0.0;  // drop the backlog
  return steps;
}

}  // namespace verdant
