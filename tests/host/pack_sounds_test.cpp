// The pack's own sound files through the real mixer, on SDL's dummy audio driver.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "host/backends/sdl_sound.h"
#include "host/sound_check.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "scratch.h"
#include "shell/audio_control.h"

namespace {

// Plays the real pack's sounds through SdlSound and looks into SDL_mixer itself to see what is on
// its channels. This helper gives the first busy channel or -1; passing -1 to Mix_AllocateChannels
// only asks for the count. A test therefore stops its sounds before starting the next, or the
// helper could find the old one. The last test builds a small faulty pack and source folder and
// gives them to the sound checks.
int playing_index() {
  for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
    if (Mix_Playing(i)) return i;
  return -1;
}

class PackSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::assets().clear();
    ASSERT_TRUE(plat::assets().load_folder(ZV_SOURCE_ASSETS));
    // Names are looked up in the shared assets through the callback, so the pack is loaded first.
    // The 8 is the number of mixing channels.
    sound_ = std::make_shared<host::SdlSound>(
        [](std::string_view name) { return plat::assets().sound_info(name); }, 8);
    ASSERT_TRUE(sound_->device_open());
  }
  // The volume settings and the current sound are shared by the process, so both are put back for
  // later tests. The current sound is replaced before sound_ is reset, since the global would
  // otherwise still hold the mixer.
  void TearDown() override {
    audio_control::MUSIC_VOL_SETTING = audio_control::SOUND_FX_VOL_SETTING = 1;
    plat::set_sound(std::make_shared<plat::RecordingSound>());
    sound_.reset();
    plat::assets().clear();
  }
  // Set when the fixture is built, so it is in place before SetUp opens the device.
  testing_support::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  std::shared_ptr<host::SdlSound> sound_;
};

TEST_F(PackSoundTest, EverySoundOfThePackDecodesAtItsLengthAndPlays) {
  plat::LogCapture cap;
  const auto names = plat::assets().sound_names();
  // The cues the fight and the shell play, and a cry for each of the game's species.
  for (const char* name : {"regularHitSound", "superEffectiveSound", "ineffectiveHitSound", "faintSound",
                           "levelUpSound", "increase_Stat_Sound", "lower_Stat_Sound", "cry_001", "cry_150",
                           "battleWildMusic", "evolveMusic"})
    EXPECT_TRUE(plat::assets().has_sound(name)) << name;
  for (const auto& name : names) {
    auto s = sound_->create(name);
    ASSERT_TRUE(s) << name;
    // The manifest holds whole milliseconds and the decoded length comes from a count of samples,
    // so a gap of up to 3 ms is let through.
    EXPECT_NEAR(s->length_ms(), plat::assets().sound_info(name)->length_ms, 3) << name;
    auto ch = s->play(0, 1, 1);
    ASSERT_TRUE(ch) << name;
    const int i = playing_index();
    // A sound without a usable file still returns a channel object, so ch alone proves nothing;
    // only a busy mixer channel shows that samples are playing.
    ASSERT_GE(i, 0) << name << " plays silently";
    EXPECT_GT(Mix_GetChunk(i)->alen, 0u) << name;
    sound_->stop_all();
  }
  EXPECT_FALSE(cap.contains("plays silently")) << cap.lines().front();
}

TEST_F(PackSoundTest, WithTheSwitchesOffNothingIsHeardAndTurningThemOnActsOnTheNextPlay) {
  plat::set_sound(sound_);
  // Off is volume 0, not a refused play: each call must still return a channel, as the asserts
  // below require.
  audio_control::MUSIC_VOL_SETTING = audio_control::SOUND_FX_VOL_SETTING = 0;
  struct Case {
    const char* what;
    std::function<std::shared_ptr<plat::Channel>()> play;
    double* setting;
  };
  const Case cases[] = {
      {"music", [] { return audio_control::play_Music("battleWildMusic"); }, &audio_control::MUSIC_VOL_SETTING},
      {"effect", [] { return audio_control::play_Effect("superEffectiveSound"); },
       &audio_control::SOUND_FX_VOL_SETTING},
      {"cry", [] { return audio_control::play_Cry(25); }, &audio_control::SOUND_FX_VOL_SETTING},
  };
  // The cry shares the effects setting, which the effect case leaves at 1, so each round sets its
  // own setting to 0 first. The first sound is stopped before the switch goes on, so only the new
  // play is measured.
  for (const auto& c : cases) {
    *c.setting = 0;
    auto off = c.play();
    ASSERT_TRUE(off) << c.what;
    int i = playing_index();
    ASSERT_GE(i, 0) << c.what;
    // A volume of -1 asks for the channel's volume and leaves it unchanged.
    EXPECT_EQ(Mix_Volume(i, -1), 0) << c.what;
    sound_->stop_all();
    *c.setting = 1;
    auto on = c.play();
    ASSERT_TRUE(on) << c.what;
    i = playing_index();
    ASSERT_GE(i, 0) << c.what;
    EXPECT_EQ(Mix_Volume(i, -1), MIX_MAX_VOLUME) << c.what;
    sound_->stop_all();
  }
}

TEST_F(PackSoundTest, TheCheckNamesMissingBrokenAndMislengthedFilesAndUndeclaredCodeNames) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "pack" / "sounds");
  // One real recording serves twice: "good" is declared at its true 937 ms, "short" at 500 ms, so
  // only the declared length differs.
  std::filesystem::copy_file(std::filesystem::path(ZV_SOURCE_ASSETS) / "sounds" / "cry_001.ogg",
                             dir / "pack" / "sounds" / "good.ogg");
  std::filesystem::copy_file(dir / "pack" / "sounds" / "good.ogg", dir / "pack" / "sounds" / "short.ogg");
  // It starts with the Ogg mark but holds no Ogg data, so the file exists and fails only when it
  // is loaded.
  testing_support::write_file(dir / "pack" / "sounds" / "broken.ogg", "OggS-not-really");
  testing_support::write_file(dir / "pack" / "sounds.json", R"({"sounds": {
      "good": {"file": "sounds/good.ogg", "length_ms": 937},
      "short": {"file": "sounds/short.ogg", "length_ms": 500},
      "broken": {"file": "sounds/broken.ogg", "length_ms": 300},
      "gone": {"file": "sounds/gone.ogg", "length_ms": 300},
      "bare": {"length_ms": 300}}})");
  std::filesystem::create_directories(dir / "code" / "levels");
  // The names come in several forms: a direct play call, an argument to a scene helper and a plain
  // string. The file lies a folder below the one given to the check, so the scan has to go down
  // into subfolders.
  testing_support::write_file(dir / "code" / "levels" / "scene.cpp", R"(
      on_Label("a", [] { audio_control::play_Music("good"); });
      on_Label("b", [] { audio_control::play_Effect("newHitSound"); });
      scene_Plain_Victory(level, "movie_scene_Win", "fanfare");
      const char* song = "marsh_song";)");
  // A pack of its own, apart from the real one the fixture loaded, whose sounds would otherwise
  // hide the missing names.
  plat::Assets pack;
  ASSERT_TRUE(pack.load_folder((dir / "pack").string()));
  auto files = host::check_sound_files(pack);
  auto code = host::check_code_sounds(pack, dir / "code");
  std::string all;
  for (const auto& l : files) all += l + "\n";
  for (const auto& l : code) all += l + "\n";
  // 'cry_150' stands nowhere in the scene above, yet it must be reported: the check also asks for
  // cries that the source doesn't spell out.
  for (const char* fault : {"'bare': declared without a file", "'gone': declared without a file", "'broken': SDL2_mixer cannot load",
                            "'short': the manifest says 500 ms, the file holds 937 ms", "'newHitSound': the code creates",
                            "'fanfare': the code creates", "'marsh_song': the code creates", "'cry_150': the code creates"})
    EXPECT_NE(all.find(fault), std::string::npos) << fault << " in\n" << all;
  // The quotes matter: they match the sound's name and not a path such as sounds/good.ogg.
  EXPECT_EQ(all.find("'good'"), std::string::npos) << all;
  // The four are bare, gone, broken and short, one line each.
  EXPECT_EQ(files.size(), 4u) << all;
}

}  // namespace
