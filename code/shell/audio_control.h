#pragma once
// The three audio switches, and the playback helpers every sound of the game goes through so
// that the switches are obeyed in one place.
#include <array>
#include <memory>
#include <string_view>

#include "platform/sound.h"

class audio_control {
 public:
  // 1 (on) or 0 (off); readers use them as volumes or factors.
  static inline double MUSIC_VOL_SETTING = 1;
  static inline double SOUND_FX_VOL_SETTING = 1;
  static inline double DAMAGE_TEXT = 1;

  static constexpr const char* MUSIC_KEY = "musicSetting";
  static constexpr const char* SOUND_KEY = "soundSetting";
  static constexpr const char* DAMAGE_TEXT_KEY = "damageText";

  // The species whose cries the build carries.
  static constexpr std::array<int, 20> CRY_SPECIES = {1,  5,  6,  7,  9,  12,  15,  16,  19,  25,
                                                      41, 61, 95, 96, 97, 100, 121, 128, 145, 150};

  // From the local store, in the order music, sound, damage text: "on" gives 1, "off" 0, and
  // anything else leaves the start value 1.
  static void load_Settings();

  // The writers: store "on"/"off" under the key, flush, then set the switch.
  static void set_Music(bool on);
  static void set_Sound_FX(bool on);
  static void set_Damage_Text(bool on);

  // A music start: unless told otherwise it stops every sound first; the volume is fixed at
  // the start, so a later change is heard from the next start on. None without a channel.
  static std::shared_ptr<plat::Channel> play_Music(std::string_view name, int loops = 10, double start_ms = 0,
                                                   bool stop_Others = true);
  // An effect or a cry: once, at the effects volume times its own factor.
  static std::shared_ptr<plat::Channel> play_Effect(std::string_view name, double factor = 1);

  static bool has_Cry(int number);
  // "cry_" and the three-digit number; a species without a cry plays nothing.
  static std::shared_ptr<plat::Channel> play_Cry(int number);
};
