/*
 * Simulates playback without making a sound: a name is resolved to a length, a play becomes a
 * channel whose position is worked out from plat::clock(), and the requests are kept as SoundCall
 * entries. Sounds and channels refer to the recorder's State weakly while State holds the channels
 * strongly, so no ownership cycle forms. Once the recorder is gone a sound yields no more
 * channels, but a channel still held keeps its time. Nothing ticks: finished channels leave the
 * list at the next play(), playing() or stop_all().
 */
#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/recycled.h"
#include "platform/service_slot.h"

namespace plat {

// Members are initialised in declaration order, start_ before length_, so the upper bound is taken
// from the parameter; length_ has no value yet at that point.
PlayTimeline::PlayTimeline(double start_ms, int loops, int length_ms)
    : began_(clock().now_ms()),
      start_(std::clamp(start_ms, 0.0, static_cast<double>(std::max(length_ms, 0)))),
      loops_(std::max(loops, 1)),
      length_(std::max(length_ms, 0)) {}

// Each play covers only the part from start_ on. With start 200, length 1000 and 3 loops the end
// is 200 + 3 * 800 = 2600, beyond the sound's length.
double PlayTimeline::end_ms() const { return start_ + static_cast<double>(loops_) * (length_ - start_); }

double PlayTimeline::elapsed() const {
  if (stopped_elapsed_) return *stopped_elapsed_;
  return static_cast<double>(clock().now_ms() - began_);
}

double PlayTimeline::position_ms() const { return std::min(start_ + elapsed(), end_ms()); }

bool PlayTimeline::finished() const { return stopped_elapsed_.has_value() || start_ + elapsed() >= end_ms(); }

// Freezes the elapsed time, capped at the span of the play, so a late stop leaves the position at
// the end. A second stop changes nothing, and a stopped timeline counts as finished wherever it
// stands.
void PlayTimeline::stop() {
  if (!stopped_elapsed_) stopped_elapsed_ = std::min(elapsed(), end_ms() - start_);
}

bool normalize_play(double& start_ms, int& loops, double& volume, int length_ms) {
  if (!std::isfinite(start_ms) || start_ms < 0) start_ms = 0;
  if (loops < 1) loops = 1;
  // NaN needs its own case because std::clamp would hand it back unchanged.
  volume = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
  // start_ms is at least 0 here, so a length of 0 or less is refused too, as is a start equal to
  // the length.
  return start_ms < length_ms;
}

std::string play_refusal(const std::string& name, double start_ms, int length_ms) {
  if (length_ms <= 0) return "sound: '" + name + "' has no length; nothing to play";
  return "sound: '" + name + "' start " + std::to_string(static_cast<int64_t>(start_ms)) + " ms is past its end (" +
         std::to_string(length_ms) + " ms)";
}

// ---- the recording back end ----

struct RecordingSound::State {
  std::vector<SoundCall> calls;
  std::map<std::string, int, std::less<>> lengths;
  // The setters keep a name out of lengths while it is here; create() looks here first.
  std::set<std::string, std::less<>> missing;
  // Owning these is what lets a channel play on after its caller drops it.
  std::vector<std::shared_ptr<Channel>> channels;
  int limit = 32;
  int next_channel = 0;

  void prune() {
    std::erase_if(channels, [](const std::shared_ptr<Channel>& c) { return !c->playing(); });
  }
};

namespace {

class RecordedChannel final : public Channel {
 public:
  RecordedChannel(std::weak_ptr<RecordingSound::State> state, std::string name, int id, double start, int loops,
                  int length, double volume)
      : state_(std::move(state)), name_(std::move(name)), id_(id), volume_(volume), timeline_(start, loops, length) {}

  void set_volume(double v) override {
    volume_ = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    record(SoundCall::Kind::set_volume);
  }
  double volume() const override { return volume_; }
  double position_ms() const override { return timeline_.position_ms(); }
  void stop() override {
    timeline_.stop();
    record(SoundCall::Kind::stop);
  }
  bool playing() const override { return !timeline_.finished(); }
  // Stops without a record, since stop_all() adds a single entry for all channels.
  void halt() { timeline_.stop(); }

 private:
  void record(SoundCall::Kind kind) {
    if (auto s = state_.lock()) {
      SoundCall c;
      c.kind = kind;
      c.name = name_;
      c.volume = volume_;
      c.channel = id_;
      s->calls.push_back(std::move(c));
    }
  }

  std::weak_ptr<RecordingSound::State> state_;
  std::string name_;
  int id_;
  double volume_;
  PlayTimeline timeline_;
};

class RecordedSound final : public Sound {
 public:
  RecordedSound(std::weak_ptr<RecordingSound::State> state, std::string name, int length)
      : state_(std::move(state)), name_(std::move(name)), length_(length) {}

  const std::string& name() const override { return name_; }
  int length_ms() const override { return length_; }

  std::shared_ptr<Channel> play(double start_ms, int loops, double volume) override {
    auto s = state_.lock();
    // The entry is filled before normalize_play rewrites the arguments, so a volume of 1.5 is
    // recorded as 1.5 while the channel gets 1.
    SoundCall call;
    call.kind = SoundCall::Kind::play;
    call.name = name_;
    call.start_ms = start_ms;
    call.loops = loops;
    call.volume = volume;
    bool can = normalize_play(start_ms, loops, volume, length_);
    if (!s) return nullptr;
    // Finished channels must go before the count below, or they would use up the limit.
    s->prune();
    if (!can) log(play_refusal(name_, start_ms, length_));
    if (!can || static_cast<int>(s->channels.size()) >= s->limit) {
      call.ok = false;
      s->calls.push_back(std::move(call));
      return nullptr;
    }
    int id = s->next_channel++;
    auto ch = make_recycled<RecordedChannel>(s, name_, id, start_ms, loops, length_, volume);
    call.channel = id;
    s->calls.push_back(std::move(call));
    s->channels.push_back(ch);
    return ch;
  }

 private:
  std::weak_ptr<RecordingSound::State> state_;
  std::string name_;
  int length_;
};


}  // namespace

// The pack's entry is read in place: a play copies nothing.
RecordingSound::RecordingSound()
    : RecordingSound([](std::string_view name) -> std::optional<int> {
        if (const SoundInfo* info = assets().find_sound(name)) return info->length_ms;
        return std::nullopt;
      }) {}

RecordingSound::RecordingSound(Lookup lookup) : state_(std::make_shared<State>()), lookup_(std::move(lookup)) {}

std::shared_ptr<Sound> RecordingSound::create(std::string_view name) {
  SoundCall call;
  call.kind = SoundCall::Kind::create;
  call.name = std::string(name);
  std::optional<int> length;
  if (state_->missing.count(name) == 0) {
    if (auto it = state_->lengths.find(name); it != state_->lengths.end()) {
      length = it->second;
    } else if (lookup_) {
      length = lookup_(name);
    }
  }
  call.ok = length.has_value();
  state_->calls.push_back(call);
  if (!length) {
    log("sound: no sound asset '" + std::string(name) + "'");
    return nullptr;
  }
  // The sound keeps this length; a later set_length() affects only sounds created after it.
  return make_recycled<RecordedSound>(state_, std::string(name), *length);
}

void RecordingSound::stop_all() {
  // play() fills this list with RecordedChannel objects, which makes the cast valid. Halting comes
  // before the clear so that handles kept by callers stop too.
  for (auto& c : state_->channels) static_cast<RecordedChannel&>(*c).halt();
  state_->channels.clear();
  SoundCall call;
  call.kind = SoundCall::Kind::stop_all;
  state_->calls.push_back(std::move(call));
}

void RecordingSound::set_length(std::string name, int length_ms) {
  state_->missing.erase(name);
  state_->lengths.insert_or_assign(std::move(name), length_ms);
}

void RecordingSound::set_missing(std::string name) {
  state_->lengths.erase(name);
  state_->missing.insert(std::move(name));
}

// Zero or less refuses every play; lowering the limit leaves running channels alone.
void RecordingSound::set_channel_limit(int limit) { state_->limit = limit; }

const std::vector<SoundCall>& RecordingSound::calls() const { return state_->calls; }

std::vector<SoundCall> RecordingSound::calls_of(SoundCall::Kind kind) const {
  std::vector<SoundCall> out;
  for (const auto& c : state_->calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}

void RecordingSound::clear_calls() { state_->calls.clear(); }

std::vector<std::shared_ptr<Channel>> RecordingSound::playing() const {
  state_->prune();
  return state_->channels;
}

using SoundSystem_slot = ServiceSlot<SoundSystem, RecordingSound>;
SoundSystem& sound() { return SoundSystem_slot::get(); }
void set_sound(std::shared_ptr<SoundSystem> s) { SoundSystem_slot::set(std::move(s)); }

}  // namespace plat
