#include "host/backends/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/recycled.h"

namespace host {
namespace {

struct Decoded {
  Mix_Chunk* chunk = nullptr;
  int length_ms = 0;
  ~Decoded() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

int mix_volume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class SdlChannel;

}  // namespace

struct SdlSound::Device {
  bool open = false;
  int freq = 0;
  int frame_bytes = 0;
  std::vector<std::weak_ptr<SdlChannel>> owners;
  // Channels are kept while they play, so a dropped channel plays on.
  std::vector<std::shared_ptr<plat::Channel>> active;
  std::map<std::string, std::weak_ptr<Decoded>, std::less<>> cache;
  std::set<std::string, std::less<>> told_silent;

  void prune() {
    std::erase_if(active, [](const std::shared_ptr<plat::Channel>& c) { return !c->playing(); });
  }
  bool owns(int index, const SdlChannel* ch) const {
    return open && index >= 0 && index < static_cast<int>(owners.size()) && owners[index].lock().get() == ch;
  }
};

namespace {

class SdlChannel final : public plat::Channel {
 public:
  SdlChannel(std::weak_ptr<SdlSound::Device> device, int index, std::shared_ptr<Decoded> decoded, Mix_Chunk* sub,
             double start, int loops, int length, double volume)
      : device_(std::move(device)),
        index_(index),
        decoded_(std::move(decoded)),
        sub_(sub),
        timeline_(start, loops, length),
        volume_(volume) {}

  ~SdlChannel() override {
    if (auto d = device_.lock(); d && d->owns(index_, this)) Mix_HaltChannel(index_);
    if (sub_) Mix_FreeChunk(sub_);
  }

  void set_volume(double v) override {
    volume_ = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    if (auto d = device_.lock(); d && d->owns(index_, this)) Mix_Volume(index_, mix_volume(volume_));
  }
  double volume() const override { return volume_; }
  double position_ms() const override {
    refresh();
    return timeline_.position_ms();
  }
  void stop() override {
    timeline_.stop();
    if (auto d = device_.lock(); d && d->owns(index_, this)) Mix_HaltChannel(index_);
    index_ = -1;
  }
  bool playing() const override {
    refresh();
    return !timeline_.finished();
  }

 private:
  // A real channel ends when the mixer says so (or the device went, or another play took
  // its mixing channel); its position then stays where the clock had it.
  void refresh() const {
    if (index_ < 0 || timeline_.finished()) return;
    auto d = device_.lock();
    if (!d || !d->owns(index_, this) || Mix_Playing(index_) == 0) {
      timeline_.stop();
      index_ = -1;
    }
  }

  std::weak_ptr<SdlSound::Device> device_;
  mutable int index_;  // -1 for a silent channel, or once it has ended
  std::shared_ptr<Decoded> decoded_;
  Mix_Chunk* sub_;
  mutable plat::PlayTimeline timeline_;
  double volume_;
};

class SdlSoundAsset final : public plat::Sound {
 public:
  SdlSoundAsset(std::weak_ptr<SdlSound::Device> device, std::string name, std::shared_ptr<Decoded> decoded,
                int length)
      : device_(std::move(device)), name_(std::move(name)), decoded_(std::move(decoded)), length_(length) {}

  const std::string& name() const override { return name_; }
  int length_ms() const override { return length_; }

  std::shared_ptr<plat::Channel> play(double start_ms, int loops, double volume) override {
    auto d = device_.lock();
    if (!d) return nullptr;
    if (!plat::normalize_play(start_ms, loops, volume, length_)) {
      plat::log(plat::play_refusal(name_, start_ms, length_));
      return nullptr;
    }
    d->prune();
    if (!decoded_ || !d->open) {
      auto ch = plat::make_recycled<SdlChannel>(d, -1, nullptr, nullptr, start_ms, loops, length_, volume);
      d->active.push_back(ch);
      return ch;
    }
    int index = Mix_GroupAvailable(-1);
    if (index < 0) return nullptr;
    Mix_Chunk* base = decoded_->chunk;
    Uint32 offset = static_cast<Uint32>(std::floor(start_ms * d->freq / 1000.0)) * static_cast<Uint32>(d->frame_bytes);
    if (offset >= base->alen) return nullptr;
    Mix_Chunk* sub = nullptr;
    if (offset > 0) {
      // A view into the decoded samples: each loop restarts at the start position.
      sub = Mix_QuickLoad_RAW(base->abuf + offset, base->alen - offset);
      if (!sub) {
        plat::log("sound: cannot start '" + name_ + "' at " + std::to_string(start_ms) + " ms: " + Mix_GetError());
        return nullptr;
      }
    }
    // The volume goes on before the first sample, so the start never blips at full volume.
    Mix_Volume(index, mix_volume(volume));
    auto ch = plat::make_recycled<SdlChannel>(d, index, decoded_, sub, start_ms, loops, length_, volume);
    if (Mix_PlayChannel(index, sub ? sub : base, loops - 1) < 0) {
      plat::log("sound: cannot play '" + name_ + "': " + Mix_GetError());
      return nullptr;  // the channel frees `sub`
    }
    d->owners[static_cast<size_t>(index)] = ch;
    d->active.push_back(ch);
    return ch;
  }

 private:
  std::weak_ptr<SdlSound::Device> device_;
  std::string name_;
  std::shared_ptr<Decoded> decoded_;
  int length_;
};

// ALSA prints its own lines for every step of a failed open (no card, no such device);
// while the device is probed the game's one line about it is enough.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}
struct QuietAlsa {
  QuietAlsa() { snd_lib_error_set_handler(quiet_alsa); }
  ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
};

// SDL takes ALSA as working once its library loads; when the device then cannot be opened,
// closing the audio again waits about 100 ms for SDL's device-watching thread. Where ALSA's
// default device cannot be opened, only the sound servers are tried: the other drivers
// play through ALSA's devices too, and some print complaints of their own.
bool skip_alsa_without_device() {
  if (SDL_getenv("SDL_AUDIODRIVER") || SDL_GetHint(SDL_HINT_AUDIODRIVER)) return false;
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0) {
    snd_pcm_close(pcm);
    return false;
  }
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    std::string name = SDL_GetAudioDriver(i);
    if (name == "pulseaudio" || name == "pipewire") drivers += (drivers.empty() ? "" : ",") + name;
  }
  // No server either: nothing can play. An empty list would mean "any", so name one that fails.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.empty() ? "none" : drivers.c_str());
  return true;
}

}  // namespace

SdlSound::SdlSound(Lookup lookup, int mixing_channels)
    : device_(std::make_shared<Device>()), lookup_(std::move(lookup)) {
  QuietAlsa quiet;
  const bool hinted = skip_alsa_without_device();
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (hinted) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) {
    plat::log(hinted ? std::string("sound: no sound card and no sound server; every sound plays silently")
                     : std::string("sound: no audio (") + SDL_GetError() + "); every sound plays silently");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    plat::log(std::string("sound: cannot open the audio device (") + Mix_GetError() + "); every sound plays silently");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int freq = 0, chans = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &chans);
  device_->open = true;
  device_->freq = freq;
  device_->frame_bytes = SDL_AUDIO_BITSIZE(format) / 8 * chans;
  int got = Mix_AllocateChannels(std::max(mixing_channels, 1));
  device_->owners.resize(static_cast<size_t>(got));
  plat::log("sound: audio open at " + std::to_string(freq) + " Hz, " + std::to_string(got) + " channels");
}

SdlSound::~SdlSound() {
  bool was_open = device_->open;
  if (was_open) Mix_HaltChannel(-1);
  device_->active.clear();
  device_->open = false;
  device_.reset();
  if (was_open) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlSound::device_open() const { return device_->open; }

std::shared_ptr<plat::Sound> SdlSound::create(std::string_view name) {
  std::optional<plat::SoundInfo> info = lookup_ ? lookup_(name) : std::nullopt;
  if (!info) {
    plat::log("sound: no sound asset '" + std::string(name) + "'");
    return nullptr;
  }
  std::shared_ptr<Decoded> decoded;
  int length = info->length_ms;
  if (!info->file.empty() && device_->open) {
    if (auto it = device_->cache.find(name); it != device_->cache.end()) decoded = it->second.lock();
    if (!decoded) {
      if (Mix_Chunk* chunk = Mix_LoadWAV(info->file.c_str())) {
        decoded = std::make_shared<Decoded>();
        decoded->chunk = chunk;
        Uint32 frames = chunk->alen / static_cast<Uint32>(device_->frame_bytes);
        decoded->length_ms = static_cast<int>(static_cast<uint64_t>(frames) * 1000 / static_cast<uint64_t>(device_->freq));
        device_->cache.insert_or_assign(std::string(name), decoded);
      } else if (device_->told_silent.insert(std::string(name)).second) {
        plat::log("sound: cannot decode " + info->file + " for '" + std::string(name) + "' (" + Mix_GetError() +
                  "); it plays silently");
      }
    }
    if (decoded) length = decoded->length_ms;
  } else if (info->file.empty() && device_->told_silent.insert(std::string(name)).second) {
    plat::log("sound: '" + std::string(name) + "' has no file in the pack; it plays silently");
  }
  return plat::make_recycled<SdlSoundAsset>(device_, std::string(name), decoded, length);
}

void SdlSound::stop_all() {
  if (device_->open) Mix_HaltChannel(-1);
  for (auto& c : device_->active) c->stop();
  device_->active.clear();
}

}  // namespace host
