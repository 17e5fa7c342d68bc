/*
 * Checks what the headless host's audio records after a scene start and a run of PlayAudio calls:
 * which effect names share a clip, and that loop and effects play at full volume. It then looks up
 * each configured clip name as an .ogg file in the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/SpineFixture.h"
#include "ui/AudioManager.h"

namespace verdant {
namespace {

using AudioManagerTest = SpineFixture;

TEST_F(AudioManagerTest, NamesSharingAClipPlayTheSameSoundAndTheLoopStartsWithTheScene) {
  AudioManager* a = AudioManager::Instance();
  EXPECT_EQ(host.audio().loop, a->backgroundAudioClips[0]) << "the piano loop by default";
  EXPECT_EQ(host.audio().loopVolume, 1.0f);
  // Cleared so that the indices below follow the list: 0 to 2 are the upgrades, 3 and 4 the button
  // and the chest, 5 the plant tap.
  host.audio().effects.clear();
  for (AudioName n : {AudioName::UpgradePlant, AudioName::UpgradeItem, AudioName::UpgradeBooster,
                      AudioName::ClickAnyButton, AudioName::OpenChest, AudioName::TapPlant}) {
    a->PlayAudio(n);
  }
  const auto& e = host.audio().effects;
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].clip, e[1].clip);
  EXPECT_EQ(e[1].clip, e[2].clip);
  EXPECT_EQ(e[3].clip, e[4].clip);
  EXPECT_NE(e[0].clip, e[3].clip);
  EXPECT_NE(e[5].clip, e[3].clip);
  for (const auto& p : e) EXPECT_EQ(p.volume, 1.0f);
  // Every effect name resolves to one of the shipped clips.
  const std::filesystem::path sounds = std::filesystem::path(VERDANT_SOURCE_DIR) / "assets" / "sounds";
  for (const std::string& clip : a->sfxAudioClips)
    EXPECT_TRUE(std::filesystem::exists(sounds / (clip + ".ogg"))) << clip;
  for (const std::string& clip : a->backgroundAudioClips) {
    EXPECT_TRUE(std::filesystem::exists(sounds / (clip + ".ogg"))) << clip;
  }
}

}  // namespace
}  // namespace verdant
