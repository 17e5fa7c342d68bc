#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/AsyncOperation.h"
#include "engine/Camera.h"
#include "engine/GameServicesSdk.h"
#include "engine/HttpClient.h"
#include "engine/Overlay.h"
#include "engine/RewardedAdSdk.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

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

void Engine::RefreshDrawOrder(const Scene& scene) {
  auto before = [](const DrawEntry& a, const DrawEntry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  };
  if (drawOrderVersion_ != scene.DrawablesVersion()) {
    const std::vector<Drawable*>& all = scene.Drawables();
    drawOrder_.clear();
    drawOrder_.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) drawOrder_.push_back({all[i], all[i]->DrawLayer(), all[i]->SortingOrder(), i});
    std::sort(drawOrder_.begin(), drawOrder_.end(), before);
    drawOrderVersion_ = scene.DrawablesVersion();
    return;
  }
  bool moved = false;
  for (DrawEntry& e : drawOrder_) {
    const int layer = e.drawable->DrawLayer();
    const int order = e.drawable->SortingOrder();
    if (layer == e.layer && order == e.order) continue;
    e.layer = layer;
    e.order = order;
    moved = true;
  }
  if (moved) std::sort(drawOrder_.begin(), drawOrder_.end(), before);
}

void Engine::Render() {
  if (!renderer) return;
  Camera* cam = scene_ ? scene_->MainCamera() : nullptr;
  renderer->BeginFrame(cam ? cam->backgroundColor : Color::Black());
  culledLastFrame_ = 0;
  if (scene_ && cam) {
    RefreshDrawOrder(*scene_);
    // A pixel of slack on every side: what rounds onto the window's edge is still drawn.
    Rect view = cam->ViewRect();
    const float slack = cam->PixelsPerUnit() > 0.0f ? 1.0f / cam->PixelsPerUnit() : 0.0f;
    view = {view.x - slack, view.y - slack, view.w + 2.0f * slack, view.h + 2.0f * slack};
    for (const DrawEntry& e : drawOrder_) {
      Drawable* d = e.drawable;
      if (!d->DrawableComponent()->IsActiveAndEnabled()) continue;
      Rect b;
      if (cullOutsideView && d->CullBounds(b) &&
          (b.x > view.x + view.w || b.x + b.w < view.x || b.y > view.y + view.h || b.y + b.h < view.y)) {
        ++culledLastFrame_;
        continue;
      }
      d->Draw(*renderer, *cam);
    }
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
