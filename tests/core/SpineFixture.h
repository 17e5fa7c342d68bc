#pragma once

#include <vector>

#include "core/GameController.h"
#include "persistence/SaveSystem.h"
#include "support/SceneFixture.h"

namespace verdant {

// The shared main-scene fixture saving into the host's temporary data folder; the game time of
// every save that reached the disk is recorded.
struct SpineFixture : SceneFixture {
  GameController* gc = nullptr;
  std::vector<double> saves;  // game time of each save

  void SetUp() override {
    SaveSystem::onSaved = [this](bool written) {
      if (written) saves.push_back(host.engine().GetTime().time);
    };
    SceneFixture::SetUp();
    gc = GameController::Instance();
  }
  void TearDown() override {
    SaveSystem::onSaved = nullptr;
    SceneFixture::TearDown();
  }
  void Back() { host.input().QueueBackReleased(); }
};

}  // namespace verdant
