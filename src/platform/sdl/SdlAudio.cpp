/*
 * Plays short effects and one looping track through SDL_mixer. The device can be opened at once,
 * on a background thread, or after a countdown of Poll calls; Poll collects the thread's result or
 * runs the countdown. A loop asked for too early is kept in wantedLoop_ and handed back to
 * PlayLoop when the device opens or the sounds arrive, while an effect asked for before opening is
 * dropped. Pausing is remembered in paused_, so it also takes effect on a device that opens later.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include "engine/Log.h"
#include "platform/sdl/AssetLibrary.h"
#include "engine/Math.h"

namespace verdant {
namespace {
constexpr const auto& kExtensions = AssetLibrary::kSoundExtensions;

// Maps 0..1 to the mixer's integer range, so 0.5 gives 64 of 128. NaN becomes silence first, since
// rounding it to an integer has no defined result.
int MixVolume(float v) {
  return static_cast<int>(std::lround(Mathf::Clamp01(std::isnan(v) ? 0.0f : v) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(const AssetManifest& sounds) : sounds_(sounds) {}

SdlAudio::~SdlAudio() {
  // The thread writes members of this object, so it must end before anything is torn down. Its
  // result may not have been collected by Poll yet, hence the merge into open_.
  if (opening_.joinable()) opening_.join();
  open_ = open_ || openedInBackground_;
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  // Music and chunks are freed after playback halts and before the mixer closes.
  if (loop_) Mix_FreeMusic(loop_);
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  if (open_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
  if (open_) return true;
  if (opening_.joinable()) {
    FinishOpening();
    return open_;
  }
  // A pending countdown may have let a loop queue up, so Opened must run here in Poll's place.
  const bool waiting = pollsBeforeOpen_ > 0;
  pollsBeforeOpen_ = 0;
  open_ = OpenDevice();
  if (waiting && open_) Opened();
  return open_;
}

void SdlAudio::OpenAfterPolls(int polls) {
  if (open_ || opening_.joinable()) return;
  // At least 1, because Poll treats 0 as no countdown; with 2, the device opens during the second
  // Poll.
  pollsBeforeOpen_ = std::max(polls, 1);
}

void SdlAudio::OpenInBackground() {
  if (open_ || IsOpening()) return;
  openingDone_ = false;
  try {
    opening_ = std::thread([this] {
      // The result is stored before the flag that lets Poll join the thread and read it.
      openedInBackground_ = OpenDevice();
      openingDone_ = true;
    });
  } catch (const std::system_error&) {
    // No thread to be had (a browser page has none, and there making the sound system can take
    // a quarter of a second): the device opens here, once the first frame is on the screen.
    OpenAfterPolls(2);
  }
}

void SdlAudio::Poll() {
  if (opening_.joinable() && openingDone_) FinishOpening();
  if (pollsBeforeOpen_ > 0 && --pollsBeforeOpen_ == 0) {
    open_ = OpenDevice();
    if (open_) Opened();
  }
}

void SdlAudio::FinishOpening() {
  opening_.join();
  open_ = openedInBackground_;
  if (open_) Opened();
}

// Needs open_ already set, or PlayLoop would not start the queued clip.
void SdlAudio::Opened() {
  if (paused_) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  }
  if (!wantedLoop_.empty()) {
    // Moved out first: PlayLoop takes a view and clears wantedLoop_ through StopLoop.
    const std::string clip = std::move(wantedLoop_);
    wantedLoop_.clear();
    PlayLoop(clip, wantedLoopVolume_);
  }
}

bool SdlAudio::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  subsystem_ = true;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // WAV needs no decoder library
  // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("no audio device: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  return true;
}

std::string SdlAudio::PathOf(std::string_view clip) {
  if (auto p = sounds_.Resolve(clip, kExtensions)) return p->string();
  if (soundsLater_) return {};
  // The insertion succeeds once per clip, which limits the warning to one.
  auto [it, first] = warned_.emplace(std::string(clip), true);
  if (first) Log::Warning("sound '" + it->first + "': not found");
  return {};
}

Mix_Chunk* SdlAudio::Chunk(std::string_view clip) {
  const std::string key(clip);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (const std::string path = PathOf(clip); !path.empty()) {
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) Log::Warning("sound '" + key + "': " + Mix_GetError());
  } else if (soundsLater_) {
    return nullptr;  // not here yet: asked again next time
  }
  // A null is stored too, so a missing or undecodable sound is not tried again.
  chunks_.emplace(key, chunk);
  return chunk;
}

void SdlAudio::PlayEffect(std::string_view clip, float volume) {
  if (!open_ || paused_ || clip.empty()) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // Every channel busy: this effect is dropped rather than cutting one off.
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::PlayLoop(std::string_view clip, float volume) {
  if (!open_) {
    if (IsOpening()) {
      // The latest request wins, and an empty clip cancels the queued one.
      wantedLoop_ = std::string(clip);
      wantedLoopVolume_ = volume;
    }
    return;
  }
  if (clip.empty()) {
    StopLoop();
    return;
  }
  if (loop_ && clip == loopClip_) {
    Mix_VolumeMusic(MixVolume(volume));
    if (!Mix_PlayingMusic()) Mix_PlayMusic(loop_, -1);
    return;
  }
  StopLoop();
  const std::string path = PathOf(clip);
  if (path.empty()) {
    if (soundsLater_) {
      // Queued after StopLoop, which would have cleared it.
      wantedLoop_ = std::string(clip);
      wantedLoopVolume_ = volume;
    }
    return;
  }
  loop_ = Mix_LoadMUS(path.c_str());
  if (!loop_) {
    Log::Warning("sound '" + std::string(clip) + "': " + Mix_GetError());
    return;
  }
  loopClip_ = std::string(clip);
  Mix_VolumeMusic(MixVolume(volume));
  if (Mix_PlayMusic(loop_, -1) != 0) Log::Warning(std::string("cannot play the loop: ") + Mix_GetError());
  if (paused_) Mix_PauseMusic();
}

void SdlAudio::SoundsArrived() {
  // Cleared first, so a clip still not found is now reported instead of queued again.
  soundsLater_ = false;
  if (!open_ || wantedLoop_.empty()) return;  // an opening device starts it itself
  const std::string clip = std::move(wantedLoop_);
  wantedLoop_.clear();
  PlayLoop(clip, wantedLoopVolume_);
}

void SdlAudio::StopLoop() {
  // Cleared even with no loop loaded, so a queued one cannot start later.
  wantedLoop_.clear();
  if (!loop_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(loop_);
  loop_ = nullptr;
  loopClip_.clear();
}

void SdlAudio::SetLoopVolume(float volume) {
  wantedLoopVolume_ = volume;
  if (open_) Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudio::Pause() {
  paused_ = true;
  if (!open_) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudio::Resume() {
  paused_ = false;
  if (!open_) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

bool SdlAudio::IsLoopPlaying() const { return open_ && loop_ && !paused_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

}  // namespace verdant
