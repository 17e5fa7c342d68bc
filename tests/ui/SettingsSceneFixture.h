#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Player.h"
#include "core/PlayerUI.h"
#include "engine/Engine.h"
#include "engine/LinkOpener.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/ScriptedGameServices.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Policy.h"
#include "ui/ReportUI.h"
#include "ui/SettingManager.h"

namespace verdant {

// Records the addresses the game asks to open.
struct RecordingLinks : LinkOpener {
  std::vector<std::string> opened;
  bool OpenUrl(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
};

// Collects the engine's log lines.
struct LogLines {
  std::vector<std::string> lines;
  Log::Sink old;
  LogLines() {
    old = Log::SetSink([this](Log::Level, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogLines() { Log::SetSink(std::move(old)); }
  int Count(std::string_view line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

// The real main scene, headless, with a scripted game service and a recording link opener.
// Preferences may be written before Start() as a previous run would have left them; Restart()
// starts the scene again on the same preferences, as the next launch of the game does.
struct SettingsSceneFixture : ::testing::Test {
  HeadlessHost host;
  ScriptedGameServices services;
  RecordingLinks links;
  Scene* scene = nullptr;
  SettingManager* settings = nullptr;
  AudioManager* audio = nullptr;
  Player* player = nullptr;
  ReportUI* report = nullptr;
  DialogManager* dialog = nullptr;
  Policy* policy = nullptr;

  static const GameContent& Content(bool debug) {
    static const GameContent plain = GameContent::Load(GameContent::DefaultFolder());
    static const GameContent withDebug = [] {
      GameContent c = plain;
      c.debugPanel = true;
      return c;
    }();
    return debug ? withDebug : plain;
  }

  void SetUp() override {
    PlayerUI::isMaxExp = false;
    host.engine().gameServices = &services;
    host.engine().links = &links;
  }
  void TearDown() override {
    PlayerUI::isMaxExp = false;
    host.engine().GetTime().Resume(PauseReason::Advertisement);
    host.engine().GetTime().Resume(PauseReason::DebugFreeze);
  }

  Prefs& prefs() { return host.prefs(); }

  // Builds and starts the main scene; the first frame runs every start hook.
  void Start(bool debug = false) {
    host.engine().LoadScene("Main", [debug](Scene& s) { BuildMainScene(s, Content(debug)); });
    scene = host.engine().ActiveScene();
    ASSERT_NE(scene, nullptr);
    host.Frame();
    settings = SettingManager::Instance();
    audio = AudioManager::Instance();
    player = Player::Instance();
    report = ReportUI::Instance();
    dialog = DialogManager::Instance();
    policy = Policy::Instance();
  }
  void Restart(bool debug = false) { Start(debug); }

  // --- lookups ----------------------------------------------------------------------------------

  // The first object named `name` under `root` (depth first).
  static SceneObject* FindUnder(SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (Transform* ch : root->transform().Children()) {
      SceneObject* o = ch->Owner();
      if (o->Name() == name) return o;
      if (SceneObject* deeper = FindUnder(o, name)) return deeper;
    }
    return nullptr;
  }
  SceneObject* SettingsPage() const { return settings->gameObject().Parent(); }
  Button* PageButton(std::string_view name) const {
    SceneObject* o = FindUnder(SettingsPage(), name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  static bool Shown(const CanvasGroup* g) { return g && g->alpha == 1.0f && g->blocksRaycasts; }
  static bool Hidden(const CanvasGroup* g) { return g && g->alpha == 0.0f && !g->blocksRaycasts; }
  std::string Notice() const { return report->report ? report->report->Text() : std::string(); }

  // --- input ------------------------------------------------------------------------------------

  static bool IsUnder(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent()) {
      if (o == root) return true;
    }
    return false;
  }
  void PressAt(Vec2 screen) {
    host.input().QueuePointerDown(screen);
    host.Frame();
    host.input().QueuePointerUp(screen);
    host.Frame();
  }
  Vec2 PointOf(const SceneObject& o, Vec2 at = {0.5f, 0.5f}) {
    host.Render();  // lays out every canvas
    const Rect r = o.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.w * at.x, r.y + r.h * at.y};
  }
  // Whether the topmost control at a point belongs to `o`.
  bool OnTop(const SceneObject& o, Vec2 screen) {
    Graphic* top = EventSystem::For(*scene)->Raycast(screen);
    return top && IsUnder(&top->gameObject(), &o);
  }
  // Presses a control as a finger would, at its centre unless `at` says otherwise (fractions of
  // its rectangle from the top-left). False when something else is topmost there.
  bool Press(const SceneObject* o, Vec2 at = {0.5f, 0.5f}) {
    if (!o) return false;
    const Vec2 p = PointOf(*o, at);
    const bool top = OnTop(*o, p);
    PressAt(p);
    return top;
  }
  bool Press(const Component* c, Vec2 at = {0.5f, 0.5f}) { return c && Press(&c->gameObject(), at); }

  // Opens the right panel on its settings tab, as a player does.
  void OpenSettings() {
    SceneObject* footer = scene->Find("Footer");
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(Press(FindUnder(footer, "Right")));
    host.RunFor(0.5);  // the panel slides in
    ASSERT_TRUE(Press(FindUnder(scene->Find("RightPanel"), "Settings")));
    ASSERT_TRUE(Shown(SettingsPage()->GetComponent<CanvasGroup>()));
  }
};

}  // namespace verdant
