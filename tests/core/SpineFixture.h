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

// The real main scene, headless, with the shipped data, saving into the host's temporary data
// folder; the game time of every save that reached the disk is recorded.
struct SpineFixture : ::testing::Test {
  HeadlessHost host;
  Scene* scene = nullptr;
  GameController* gc = nullptr;
  std::vector<double> saves;  // game time of each save

  void SetUp() override {
    PlayerUI::isMaxExp = false;
    SaveSystem::onSaved = [this](bool written) {
      if (written) saves.push_back(host.engine().GetTime().time);
    };
    static const GameContent content = GameContent::Load(GameContent::DefaultFolder());
    host.engine().LoadScene("Main", [](Scene& s) { BuildMainScene(s, content); });
    scene = host.engine().ActiveScene();
    gc = GameController::Instance();
    host.Frame();
  }
  void TearDown() override {
    SaveSystem::onSaved = nullptr;
    PlayerUI::isMaxExp = false;
  }
  void Back() { host.input().QueueBackReleased(); }
};

}  // namespace verdant
