// The SDL2_mixer back end on SDL's dummy audio driver, which plays in real time into nowhere.
#include "host/backends/sdl_sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <thread>

#include "platform/clock.h"
#include "platform/log.h"
#include "scratch.h"
#include "window_support.h"

namespace {

// Tests SdlSound on tones made here, byte by byte, as WAV files with the low byte first. The
// fixture writes the files, describes them in a manifest map and hands SdlSound a lookup into it.
// Two clocks are at work: the dummy driver mixes in real time, while positions and silent sounds
// follow a manual clock that moves only when a test advances it. Tests therefore wait for real
// sounds to end, but step the clock for exact positions.
void put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
// Low half first, to match put16: 22050 is 0x5622 and is written as 22 56 00 00.
void put32(std::string& s, uint32_t v) {
  put16(s, static_cast<int>(v & 0xffff));
  put16(s, static_cast<int>(v >> 16));
}

// A mono 16-bit tone of the given length.
void write_wav(const std::filesystem::path& p, int ms, int rate = 22050) {
  // Multiplying before dividing keeps the count exact: 22050 * 500 / 1000 = 11025 frames. The
  // product must fit an int, which at this rate allows about 97 seconds.
  int frames = rate * ms / 1000;
  std::string data;
  for (int i = 0; i < frames; ++i) put16(data, static_cast<int>(8000 * std::sin(i * 0.05)));
  std::string w = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 8 + 16 for the fmt chunk and 8 for
  // the data header make 36. A 500 ms tone has 22050 bytes of data, so 22086 is written.
  put32(w, static_cast<uint32_t>(36 + data.size()));
  w += "WAVEfmt ";
  put32(w, 16);
  put16(w, 1);
  put16(w, 1);
  put32(w, static_cast<uint32_t>(rate));
  // Bytes per second: one channel of two bytes per frame. The next two fields, 2 bytes a frame and
  // 16 bits a sample, must agree with it.
  put32(w, static_cast<uint32_t>(rate * 2));
  put16(w, 2);
  put16(w, 16);
  w += "data";
  put32(w, static_cast<uint32_t>(data.size()));
  testing_support::write_file(p, w + data);
}

// The mixing channel that plays now (the tests play one real sound at a time).
int playing_index() {
  // Passing -1 asks for the number of channels without changing it.
  for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
    if (Mix_Playing(i)) return i;
  return -1;
}

// Polls in real time, since the manual clock doesn't move the mixer. The condition is tested
// before the deadline, so one that already holds succeeds even with no time allowed.
bool wait_for(const std::function<bool()>& done, int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_clock(clock);
    write_wav(dir / "tone.wav", 500);
    write_wav(dir / "blip.wav", 100);
    testing_support::write_file(dir / "broken.wav", "RIFF-not-really");
    // The declared 999 is wrong on purpose: the file lasts 500 ms, so a test can tell which of the
    // two lengths was used.
    manifest["tone"] = {(dir / "tone.wav").string(), 999};
    manifest["blip"] = {(dir / "blip.wav").string(), 100};
    manifest["broken"] = {(dir / "broken.wav").string(), 700};
    manifest["no_file"] = {"", 1200};
  }
  // The lookup keeps a pointer to the fixture, so the returned sound must not outlive the test.
  host::SdlSound make(int channels = 8) {
    return host::SdlSound(
        [this](std::string_view name) -> std::optional<plat::SoundInfo> {
          auto it = manifest.find(std::string(name));
          if (it == manifest.end()) return std::nullopt;
          return it->second;
        },
        channels);
  }

  testing_support::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  testing_support::TempDir dir;
  std::shared_ptr<plat::ManualClock> clock = std::make_shared<plat::ManualClock>();
  std::map<std::string, plat::SoundInfo> manifest;
};

TEST_F(SdlSoundTest, PlaysWithItsVolumeFromTheFirstSampleAndStops) {
  auto sound = make();
  ASSERT_TRUE(sound.device_open());
  auto tone = sound.create("tone");
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->length_ms(), 500);  // the decoded file, not the manifest's guess
  auto ch = tone->play(0, 1, 0.25);
  ASSERT_TRUE(ch);
  int i = playing_index();
  ASSERT_GE(i, 0);
  // Volume 1 is MIX_MAX_VOLUME, 128, so 0.25 gives 32.
  EXPECT_EQ(Mix_Volume(i, -1), 32);
  ch->set_volume(1);
  EXPECT_EQ(Mix_Volume(i, -1), MIX_MAX_VOLUME);
  clock->advance(120);
  EXPECT_EQ(ch->position_ms(), 120);
  ch->stop();
  EXPECT_EQ(Mix_Playing(i), 0);
  EXPECT_FALSE(ch->playing());
  clock->advance(100);
  // Stopping freezes the position: the 100 ms that passed since are not added.
  EXPECT_EQ(ch->position_ms(), 120);
}

TEST_F(SdlSoundTest, AStartPositionSkipsIntoTheSamples) {
  auto sound = make();
  auto tone = sound.create("tone");
  auto whole = tone->play(0, 1, 1);
  int i = playing_index();
  ASSERT_GE(i, 0);
  Uint32 full = Mix_GetChunk(i)->alen;
  // Stopped so that playing_index() finds the second play and not this one.
  whole->stop();
  auto half = tone->play(250, 1, 1);
  i = playing_index();
  ASSERT_GE(i, 0);
  int freq = 0, chans = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &chans);
  // 250 ms is a quarter of a second, hence freq / 4 frames, each of sample bytes times channels.
  // The device's format counts, not the file's, as the mixer converts on loading. At 44100 Hz in
  // 16-bit stereo that is 11025 * 4 = 44100 bytes.
  Uint32 skipped = static_cast<Uint32>(freq / 4) * static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * chans);
  EXPECT_EQ(Mix_GetChunk(i)->alen, full - skipped);
  EXPECT_EQ(half->position_ms(), 250);
  // The tone is 500 ms long, so a start at 500 leaves no samples to play and no channel comes
  // back.
  EXPECT_FALSE(tone->play(500, 1, 1));
}

TEST_F(SdlSoundTest, LoopsPlayTheSoundThatManyTimes) {
  auto sound = make();
  auto blip = sound.create("blip");
  auto once = blip->play(0, 1, 1);
  // Thirty plays of 100 ms last about 3 seconds, so this one is still going when the single play
  // ends.
  auto looped = blip->play(0, 30, 1);
  ASSERT_TRUE(once && looped);
  // The manual clock stands still here, so the end can only be learned from the mixer.
  ASSERT_TRUE(wait_for([&] { return !once->playing(); }, 3000)) << "a single play never ended";
  EXPECT_TRUE(looped->playing());
  looped.reset();  // dropped by its caller: plays on
  EXPECT_EQ(playing_index() >= 0, true);
  sound.stop_all();
  EXPECT_EQ(playing_index(), -1);
}

TEST_F(SdlSoundTest, SoundsWithoutAUsableFilePlaySilentlyOnTheClock) {
  auto sound = make();
  plat::LogCapture cap;
  for (const char* name : {"no_file", "broken"}) {
    auto s = sound.create(name);
    ASSERT_TRUE(s) << name;
    // With nothing decoded, the manifest's length is all there is: 1200 and 700.
    EXPECT_EQ(s->length_ms(), manifest[name].length_ms) << name;
    auto ch = s->play(100, 2, 0.5);
    ASSERT_TRUE(ch) << name;
    EXPECT_EQ(playing_index(), -1) << name;
    clock->advance(300);
    // The start of 100 plus 300 on the clock gives 400, still inside the first of the two plays
    // for both sounds.
    EXPECT_EQ(ch->position_ms(), 400) << name;
    EXPECT_TRUE(ch->playing()) << name;
    sound.stop_all();
    EXPECT_FALSE(ch->playing()) << name;
  }
  EXPECT_TRUE(cap.contains("'no_file' has no file in the pack; it plays silently"));
  EXPECT_TRUE(cap.contains("for 'broken'"));
  // A name the manifest lacks gives no sound at all, unlike a declared one whose file can't be
  // used.
  EXPECT_FALSE(sound.create("unknown"));
  EXPECT_TRUE(cap.contains("no sound asset 'unknown'"));
}

TEST_F(SdlSoundTest, NoChannelWhenEveryMixingChannelIsBusy) {
  auto sound = make(2);
  auto tone = sound.create("tone");
  // Ten plays of 500 ms keep both channels busy for about 5 seconds, so neither comes free by
  // itself during the test.
  auto a = tone->play(0, 10, 1);
  auto b = tone->play(0, 10, 1);
  EXPECT_TRUE(a && b);
  EXPECT_FALSE(tone->play(0, 1, 1));
  a->stop();
  auto c = tone->play(0, 1, 1);
  ASSERT_TRUE(c);
  EXPECT_TRUE(b->playing());  // a new play never takes over a channel still in use
}

TEST_F(SdlSoundTest, WithoutADeviceEverySoundIsSilent) {
  // Replaces the fixture's dummy driver for this test; it must be set before make() opens the
  // device.
  testing_support::ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");
  plat::LogCapture cap;
  auto sound = make();
  EXPECT_FALSE(sound.device_open());
  EXPECT_TRUE(cap.contains("plays silently"));
  auto tone = sound.create("tone");
  ASSERT_TRUE(tone);
  // The tone's file is good, but without a device it isn't decoded, so the manifest's 999 stands
  // instead of 500.
  EXPECT_EQ(tone->length_ms(), 999);
  auto ch = tone->play(0, 1, 1);
  ASSERT_TRUE(ch);
  clock->advance(999);
  EXPECT_FALSE(ch->playing());
  EXPECT_EQ(ch->position_ms(), 999);
}

// A missing card or device is the game's one line, not the sound library's many.
TEST_F(SdlSoundTest, AFailedOpenSaysSoInTheGamesOwnLineOnly) {
  testing_support::ScopedEnv alsa("SDL_AUDIODRIVER", "alsa"), dev("AUDIODEV", "hw:97,0");
  // In place before the device is opened, so that whatever the sound library prints on the way is
  // caught.
  window_testing::StderrCapture err;
  plat::LogCapture cap;
  // Echo sends the game's own line to the terminal too, so the check below has to tell it from
  // foreign ones.
  cap.echo = true;
  {
    // The inner scope ends the sound before the check, so output from closing it counts as well.
    auto sound = make();
    EXPECT_FALSE(sound.device_open());
  }
  EXPECT_EQ(err.foreign_lines(), "");
  EXPECT_TRUE(cap.contains("plays silently"));
}

}  // namespace
