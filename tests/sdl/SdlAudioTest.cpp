#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/Log.h"
#include "platform/headless/TempFolder.h"

namespace verdant {
namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sounds.LoadFrom(test::FixtureAssets() / "sounds");
    // The sink captures this, so it may stay installed only while the fixture lives; the previous
    // sink is kept for TearDown to put back.
    old = Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level != Log::Level::Info) warnings.emplace_back(line);
    });
  }
  void TearDown() override { Log::SetSink(std::move(old)); }

  AssetManifest sounds;
  std::vector<std::string> warnings;
  Log::Sink old;
};

TEST_F(SdlAudioTest, PlaysByNameOnTheDummyDevice) {
  // The window tests run with SDL_AUDIODRIVER=dummy: a device that mixes into nothing.
  SdlAudio audio(sounds);
  if (!audio.Open()) GTEST_SKIP() << "no audio driver at all here";
  for (int i = 0; i < SdlAudio::kChannels + 4; ++i) audio.PlayEffect("sfx/blip", 0.8f);  // more than the channels
  audio.PlayLoop("bgm/hum", 0.5f);
  EXPECT_EQ(audio.LoopClip(), "bgm/hum");
  audio.PlayLoop("bgm/hum", 0.2f);  // the same loop keeps playing
  EXPECT_EQ(audio.LoopClip(), "bgm/hum");
  audio.SetLoopVolume(2.0f);  // clamped
  audio.StopLoop();
  EXPECT_EQ(audio.LoopClip(), "");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Opening beside the first frames: the loop asked for meanwhile starts once the device is there,
// with the last volume set; effects asked for meanwhile are dropped without a word.
TEST_F(SdlAudioTest, ALoopAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
  SdlAudio audio(sounds);
  audio.OpenInBackground();
  audio.PlayEffect("sfx/blip", 1.0f);
  audio.PlayLoop("bgm/hum", 0.5f);
  audio.SetLoopVolume(0.25f);
  // Bounded at 500 rounds of 2 ms, about a second, so a driver that never finishes opening cannot
  // hang the test.
  for (int i = 0; i < 500 && audio.IsOpening(); ++i) {
    audio.Poll();
    SDL_Delay(2);
  }
  // The wait can end right after a delay, with no Poll since the device became ready, so one more
  // is made before the state is read.
  audio.Poll();
  if (!audio.IsOpen()) GTEST_SKIP() << "no audio driver at all here";
  EXPECT_EQ(audio.LoopClip(), "bgm/hum");
  EXPECT_TRUE(audio.IsLoopPlaying());
  // Passing -1 only queries the volume. The later 0.25 must win over the 0.5 given to PlayLoop: a
  // quarter of the maximum, not half.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Where no thread can be had the device opens on the game's thread after the first frame: not
// before its turn, and then with the loop, volume and pause asked for while it waited.
TEST_F(SdlAudioTest, ADeviceOpenedAfterTheFirstFrameStartsWhatWasAskedForMeanwhile) {
  struct Case {
    const char* what;
    bool pause;
    bool stop;
  };
  for (const Case c :
       {Case{"a loop", false, false}, Case{"a loop, paused", true, false}, Case{"a loop stopped again", false, true}}) {
    SCOPED_TRACE(c.what);
    SdlAudio audio(sounds);
    audio.OpenAfterPolls(2);
    audio.PlayEffect("sfx/blip", 1.0f);  // dropped
    audio.PlayLoop("bgm/hum", 0.5f);
    audio.SetLoopVolume(0.25f);
    if (c.pause) audio.Pause();
    if (c.stop) audio.StopLoop();
    audio.Poll();  // before the first frame
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(audio.IsOpening());
    EXPECT_EQ(audio.LoopClip(), "");
    audio.Poll();  // after it
    EXPECT_FALSE(audio.IsOpening());
    if (!audio.IsOpen()) GTEST_SKIP() << "no audio driver at all here";
    EXPECT_EQ(audio.LoopClip(), c.stop ? "" : "bgm/hum");
    EXPECT_EQ(audio.IsLoopPlaying(), !c.stop && !c.pause);
    if (!c.stop) {
      EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
      EXPECT_EQ(Mix_PausedMusic() != 0, c.pause);
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }
}

// Sounds fetched after the game has started (a browser page): what is asked for before they are
// in is neither taken for missing nor logged, the loop starts once they are, and from then on a
// clip that is not there is missing as ever.
TEST_F(SdlAudioTest, SoundsThatArriveAfterTheStartPlayOnceTheyAreIn) {
  TempFolder folder;
  const std::filesystem::path dir = folder.Path() / "sounds";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(test::FixtureAssets() / "sounds" / "manifest.json", dir / "manifest.json");
  AssetManifest later;
  later.LoadFrom(dir);
  SdlAudio audio(later);
  audio.ExpectSoundsLater();
  if (!audio.Open()) GTEST_SKIP() << "no audio driver at all here";
  audio.PlayEffect("sfx/blip", 1.0f);
  audio.PlayLoop("bgm/hum", 0.5f);
  EXPECT_EQ(audio.LoopClip(), "");
  EXPECT_FALSE(audio.IsLoopPlaying());
  std::filesystem::copy_file(test::FixtureAssets() / "sounds" / "blip.wav", dir / "blip.wav");
  audio.SoundsArrived();
  EXPECT_EQ(audio.LoopClip(), "bgm/hum");
  EXPECT_TRUE(audio.IsLoopPlaying());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  audio.PlayLoop("bgm/none", 1.0f);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SdlAudioTest, ALoopStoppedBeforeTheDeviceOpensNeverStarts) {
  SdlAudio audio(sounds);
  audio.OpenInBackground();
  audio.PlayLoop("bgm/hum", 0.5f);
  audio.StopLoop();
  if (!audio.Open()) GTEST_SKIP() << "no audio driver at all here";  // waits for the helper
  EXPECT_EQ(audio.LoopClip(), "");
  EXPECT_FALSE(audio.IsLoopPlaying());
}

TEST_F(SdlAudioTest, TheGamesOggVorbisClipsDecode) {
  AssetManifest game;
  game.LoadFrom(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets" / "sounds");
  SdlAudio audio(game);
  if (!audio.Open()) GTEST_SKIP() << "no audio driver at all here";
  for (const char* clip :
       {"sfx/0_plant", "sfx/1_upgrade", "sfx/2_uproot", "sfx/3_hang_item", "sfx/4_takedown_item", "sfx/5_use_booster",
        "sfx/6_spin_wheel", "sfx/7_catch_butterfly", "sfx/8_click", "sfx/9_tap_plant"}) {
    audio.PlayEffect(clip, 1.0f);
  }
  for (const char* loop : {"loops/0_piano", "loops/1_birds", "loops/2_stream", "loops/3_rain"}) {
    audio.PlayLoop(loop, 1.0f);
    EXPECT_TRUE(audio.IsLoopPlaying()) << loop;
    EXPECT_EQ(audio.LoopClip(), loop);
  }
  audio.StopLoop();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SdlAudioTest, MissingClipsAreSilentAndLoggedOnce) {
  SdlAudio audio(sounds);
  if (!audio.Open()) GTEST_SKIP() << "no audio driver at all here";
  for (int i = 0; i < 3; ++i) {
    audio.PlayEffect("sfx/none", 1.0f);
    audio.PlayLoop("bgm/none", 1.0f);
  }
  EXPECT_EQ(audio.LoopClip(), "");
  // Six calls over two missing names leave two warnings, in the order the names were first asked
  // for.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("sfx/none"), std::string::npos);
  EXPECT_NE(warnings[1].find("bgm/none"), std::string::npos);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsANoOp) {
  SdlAudio audio(sounds);  // never opened, as when no device exists
  EXPECT_FALSE(audio.IsOpen());
  audio.PlayEffect("sfx/blip", 1.0f);
  audio.PlayLoop("bgm/hum", 1.0f);
  audio.SetLoopVolume(0.3f);
  audio.StopLoop();
  EXPECT_EQ(audio.LoopClip(), "");
  EXPECT_TRUE(warnings.empty());

  // A driver that does not exist fails to open and leaves silence, not a crash.
  const char* previous = SDL_getenv("SDL_AUDIODRIVER");
  // Copied because the pointer from SDL_getenv may not survive the SDL_setenv below.
  const std::string saved = previous ? previous : "";
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio none(sounds);
  EXPECT_FALSE(none.Open());
  none.PlayEffect("sfx/blip", 1.0f);
  none.PlayLoop("bgm/hum", 1.0f);
  // The environment is shared by the whole process, so the driver is put back for later tests, or
  // unset if it was not set before. The checks above are EXPECTs, which do not return early, so
  // this runs even when they fail.
  if (previous) {
    SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace verdant
