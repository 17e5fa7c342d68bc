#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/GameController.h"
#include "core/PlayerUI.h"
#include "engine/Scene.h"
#include "persistence/SaveSystem.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant {

// The real main scene, headless, with the shipped data; saves are recorded instead of written.
struct SpineFixture : ::testing::Test {
  HeadlessHost host;
  Scene* scene = nullptr;
  GameController* gc = nullptr;
  std::vector<double> saves;  // game time of each save

  void SetUp() override {
    PlayerUI::isMaxExp = false;
    SaveSystem::writer = [this](GameController&) {
      saves.push_back(host.engine().GetTime().time);
      return true;
    };
    static const GameContent content = GameContent::Load(GameContent::DefaultFolder());
    host.engine().LoadScene("Main", [](Scene& s) { BuildMainScene(s, content); });
    scene = host.engine().ActiveScene();
    gc = GameController::Instance();
    host.Frame();
  }
  void TearDown() override {
    SaveSystem::writer = nullptr;
    PlayerUI::isMaxExp = false;
  }
  void Back() { host.input().QueueBackReleased(); }
};

}  // namespace verdant
