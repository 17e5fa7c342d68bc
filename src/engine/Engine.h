#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace verdant {

class AsyncOperation;
class AudioOut;
class Clock;
class Camera;
class CullGroup;
class Drawable;
class FileExchange;
class GameServicesSdk;
class LinkOpener;
class HttpClient;
class Overlay;
class Prefs;
class Renderer;
class RewardedAdSdk;
class Scene;
class Storage;

// The stand-in for the 2D engine: the clocks, the input, the active scene and the services the
// platform provides. One frame is Step(): clocks advance, input is latched, the scene updates.
// Drawing is separate (Render) so a platform can step several times per displayed frame.
struct ScreenInsets {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
  constexpr bool operator==(const ScreenInsets&) const = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Input& GetInput() { return input_; }

  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  // How far a phone's notch, rounded corners and system bars reach into the screen from each
  // edge, in screen pixels (none on the desktop): the interface keeps inside them, the world is
  // drawn under them too. Negative or non-finite values count as none.
  ScreenInsets SafeInsets() const { return safeInsets_; }
  void SetSafeInsets(ScreenInsets pixels);

  // Services provided by the platform (not owned). Any may be null in tests.
  Renderer* renderer = nullptr;
  AudioOut* audio = nullptr;
  Storage* storage = nullptr;
  Prefs* prefs = nullptr;
  GameServicesSdk* gameServices = nullptr;
  LinkOpener* links = nullptr;
  FileExchange* files = nullptr;  // clipboard, dropped and picked files, downloads
  HttpClient* http = nullptr;     // polled at the start of every frame
  // The platform's monotonic real clock: runs on through pauses, advertisements and frame stalls
  // (which game time and the frame loop's real time do not).
  const Clock* clock = nullptr;
  RewardedAdSdk* ads = nullptr;  // polled at the start of every frame; its events run then
  // Whether the game can quit at all. A browser page has nothing to quit to: what would quit
  // saves and the game stays.
  bool canQuit = true;
  // The player's comfort choices the toolkit honours. textScale draws text larger (1 to 1.5);
  // a label without the room for it keeps the largest size that still fits, never less than
  // its own. reducedMotion holds decorative animations still (Animator::decorative): they
  // fade and tint, but nothing of theirs moves, turns or swells.
  float textScale = 1.0f;
  bool reducedMotion = false;
  Overlay* overlay = nullptr;  // sees input first and is drawn over the scene

  // Builds a scene with `build`, makes it the active scene and starts it. Called between frames
  // it happens at once; called during a frame it happens when the frame ends. The previous scene
  // is destroyed.
  void LoadScene(std::string name, std::function<void(Scene&)> build);
  Scene* ActiveScene() const { return scene_.get(); }
  // Builds a scene with `build` beside the active one, at the end of the next frame, and keeps
  // it waiting (its components neither created nor run, its singletons invisible to the active
  // scene) until the operation's allowSceneActivation is set; at the end of the frame that
  // finds it set, the scene replaces the active one and starts. A later LoadScene or
  // LoadSceneAsync drops a scene still waiting.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, std::function<void(Scene&)> build);
  Scene* LoadingScene() const { return loading_.get(); }
  // Builds the active scene afresh with the build it was made with, as LoadScene does (at the
  // end of the frame when called during one). Nothing happens without an active scene.
  void ReloadScene();

  // One frame of `realSeconds` of real time (game time advances by it times the effective scale).
  void Step(float realSeconds);
  // A frame in which the scene is known to have only timed waits, none of them due, and no
  // input: the clocks advance exactly as Step advances them and the scene runs the end of its
  // frame alone (Scene::LateUpdate); nothing is polled. Only a host that has asked the scene
  // (Scene::OnlyTimedWaits and its next wake-ups) may use it.
  void SkipStep(float realSeconds);
  // Draws the active scene: world drawables by sorting order, then the interface.
  void Render();
  // World drawables skipped by the last Render for lying wholly outside the camera's view (on
  // their own or in a CullGroup out of view).
  size_t CulledLastFrame() const { return culledLastFrame_; }
  // Off: every active drawable is submitted, in view or not (comparisons).
  bool cullOutsideView = true;

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  void SwapInPendingScene();
  void AdvanceLoading();
  void DropLoading();

  Time time_;
  Input input_;
  Vec2 screenSize_{540.0f, 960.0f};
  ScreenInsets safeInsets_;
  std::unique_ptr<Scene> scene_;
  std::string activeName_;
  std::function<void(Scene&)> activeBuild_;  // what built scene_, for ReloadScene
  std::string pendingName_;
  std::function<void(Scene&)> pendingBuild_;
  std::unique_ptr<Scene> loading_;
  std::string loadingName_;
  std::function<void(Scene&)> loadingBuild_;
  std::function<void(Scene&)> loadedBuild_;  // what built loading_
  std::shared_ptr<AsyncOperation> loadingOp_;
  // The scene's drawables in drawing order: by layer, then sorting order, then registration.
  // Kept from frame to frame and sorted again only when a drawable joins or leaves or a key
  // changes, so a frame sorts nothing new. The drawables under a CullGroup are kept in a list
  // of their own, looked at only while the group's area is in view; a frame merges the lists in
  // view back into the one drawing order.
  struct DrawEntry {
    Drawable* drawable;
    int layer;
    int order;
    size_t seq;  // position in the scene's registration order
  };
  struct DrawGroup {
    const CullGroup* group;
    std::vector<DrawEntry> entries;  // in drawing order
  };
  void RebuildDrawOrder(const Scene& scene);
  void DrawMerged(Camera& cam, const Rect& view);
  std::vector<DrawEntry> drawOrder_;  // the drawables in no group
  std::vector<DrawGroup> drawGroups_;
  std::vector<std::pair<const DrawEntry*, const DrawEntry*>> drawRuns_;  // this frame's lists in view
  uint64_t drawOrderVersion_ = 0;  // the scene's DrawablesVersion the order was built for
  size_t culledLastFrame_ = 0;
  bool inStep_ = false;
  bool quitRequested_ = false;
};

// Steps an engine in fixed steps of 1/60 s of real time: real time accumulates and whole steps
// are taken, at most maxCatchUp per call (the rest is dropped so a stall never snowballs).
class FixedStepLoop {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  explicit FixedStepLoop(Engine& engine) : engine_(engine) {}
  // Returns the number of steps taken.
  int Advance(double realSeconds);
  int maxCatchUp = 8;

 private:
  Engine& engine_;
  double accumulator_ = 0.0;
};

}  // namespace verdant
