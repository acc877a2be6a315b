#pragma once
// Sound playback of named sound assets. A play runs from its start position to the end of
// the sound, `loops` times in a row (the total number of plays); its position counts on
// across the plays and stops at the end of the last one, so a remembered position can lie
// beyond the sound's length. A channel plays on when its caller drops it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"

namespace plat {

class Channel {
 public:
  virtual ~Channel() = default;
  // 0 (silent) to 1 (full); values outside are clamped.
  virtual void set_volume(double volume) = 0;
  virtual double volume() const = 0;
  // Milliseconds into the sound, see above; frozen once stopped or finished.
  virtual double position_ms() const = 0;
  virtual void stop() = 0;
  virtual bool playing() const = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual const std::string& name() const = 0;
  virtual int length_ms() const = 0;
  // The volume is applied before the first sample is heard. Nothing when no channel is
  // free or the start lies at or beyond the end.
  virtual std::shared_ptr<Channel> play(double start_ms = 0, int loops = 1, double volume = 1) = 0;
};

class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  // Nothing (and a log line) when no sound of that name can be made.
  virtual std::shared_ptr<Sound> create(std::string_view name) = 0;
  virtual void stop_all() = 0;
};

// Where a play stands, worked out from plat::clock(); shared by back ends that cannot ask
// their device.
class PlayTimeline {
 public:
  // Starts now. `start_ms` is clamped to [0, length], `loops` to at least 1.
  PlayTimeline(double start_ms, int loops, int length_ms);
  double position_ms() const;
  bool finished() const;
  void stop();
  double end_ms() const;

 private:
  double elapsed() const;
  int64_t began_;
  double start_;
  int loops_;
  int length_;
  std::optional<double> stopped_elapsed_;
};

// Clamps and cleans the arguments of Sound::play; false when nothing can be played.
bool normalize_play(double& start_ms, int& loops, double& volume, int length_ms);
// The log line for a play that normalize_play refused.
std::string play_refusal(const std::string& name, double start_ms, int length_ms);

struct SoundCall {
  enum class Kind { create, play, set_volume, stop, stop_all };
  Kind kind = Kind::create;
  std::string name;     // the sound (empty for stop_all)
  double start_ms = 0;  // play
  int loops = 0;        // play
  double volume = 0;    // play, set_volume
  bool ok = true;       // create: made; play: got a channel
  int channel = -1;     // the channel's number in this recorder, -1 for none
};

// A sound system that plays nothing and keeps every call; channels run on plat::clock().
// Lengths come from a lookup (by default the asset pack); a name it does not know is missing.
class RecordingSound final : public SoundSystem {
 public:
  using Lookup = std::function<std::optional<int>(std::string_view)>;
  RecordingSound();
  explicit RecordingSound(Lookup lookup);

  std::shared_ptr<Sound> create(std::string_view name) override;
  void stop_all() override;

  // Overrides the lookup for one name.
  void set_length(std::string name, int length_ms);
  void set_missing(std::string name);
  // At most this many channels play at once; a play beyond gets no channel.
  void set_channel_limit(int limit);

  const std::vector<SoundCall>& calls() const;
  std::vector<SoundCall> calls_of(SoundCall::Kind kind) const;
  void clear_calls();
  // Channels that are playing now.
  std::vector<std::shared_ptr<Channel>> playing() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
  Lookup lookup_;
};

// The installed sound system (a RecordingSound on the asset pack until a host installs another).
SoundSystem& sound();
void set_sound(std::shared_ptr<SoundSystem> s);

}  // namespace plat
