#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "engine/AudioOut.h"
#include "platform/sdl/AssetManifest.h"

namespace verdant {

// The engine's AudioOut on SDL2_mixer: effects on a pool of mixing channels so they overlap, and
// one background loop as mixer music. Clips are resolved by name through the sound manifest and
// loaded on first use. Without an audio device (a server, CI) every call is a silent no-op.
class SdlAudio : public AudioOut {
 public:
  static constexpr int kChannels = 16;

  explicit SdlAudio(const AssetManifest& sounds);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device; false (and silence from then on) when there is none.
  bool Open();
  // Opens the device on a helper thread, so a slow sound system never holds up the first
  // frame. Until it is open, effects are dropped and the loop asked for (with its volume) is
  // remembered and started once the device is there; Poll() picks the device up.
  // Where no thread can be had (a browser page) the device is opened as by OpenAfterPolls(2):
  // after the first frame is on the screen.
  void OpenInBackground();
  // Opens the device on the game's own thread, in the `polls`-th Poll() from now; until then it
  // waits as OpenInBackground() does. The host polls before each frame, so 2 opens it once the
  // first frame is drawn, which a device that takes long to answer then no longer holds up.
  void OpenAfterPolls(int polls);
  // Called every frame by the host: finishes an opening begun in the background, or opens a
  // device whose turn has come.
  void Poll();
  // The sound files are still on their way (a browser page fetches them after the first
  // frame): a clip not there yet is not taken for missing, the loop asked for is kept, and
  // SoundsArrived() starts it once they are in.
  void ExpectSoundsLater() { soundsLater_ = true; }
  void SoundsArrived();
  bool IsOpen() const { return open_; }
  bool IsOpening() const { return opening_.joinable() || pollsBeforeOpen_ > 0; }

  void PlayEffect(std::string_view clip, float volume) override;
  // Starts `clip` looping; the same clip already looping only takes the new volume.
  void PlayLoop(std::string_view clip, float volume) override;
  void StopLoop() override;
  void SetLoopVolume(float volume) override;
  void Pause() override;
  void Resume() override;
  bool IsPaused() const override { return paused_; }
  bool IsLoopPlaying() const override;

  const std::string& LoopClip() const { return loopClip_; }

 private:
  Mix_Chunk* Chunk(std::string_view clip);
  std::string PathOf(std::string_view clip);  // empty and logged once when missing
  bool OpenDevice();     // touches no member the game's thread uses while it runs in the background
  void FinishOpening();  // waits for the helper, then starts what was asked for meanwhile
  void Opened();         // starts what was asked for while the device was not yet there

  const AssetManifest& sounds_;
  bool open_ = false;
  bool subsystem_ = false;
  bool paused_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable
  std::unordered_map<std::string, bool> warned_;
  Mix_Music* loop_ = nullptr;
  std::string loopClip_;
  std::thread opening_;
  std::atomic<bool> openingDone_{false};
  bool openedInBackground_ = false;  // the helper's result, read after it has ended
  int pollsBeforeOpen_ = 0;
  bool soundsLater_ = false;  // ExpectSoundsLater() until SoundsArrived()          // OpenAfterPolls: the Poll() calls
                              // left before it opens
  std::string wantedLoop_;    // asked for while the device was opening or its file was on its way
  float wantedLoopVolume_ = 1.0f;
};

}  // namespace verdant
