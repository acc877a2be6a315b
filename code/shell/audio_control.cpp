/*
 * Loads and saves three on/off switches in the local store and starts sounds at the volumes they
 * set. The switches are static and stand at 1 until load_Settings runs, so it should come before
 * the first sound. Cries go through play_Effect and so obey the effects switch.
 */
#include "shell/audio_control.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/log.h"
#include "platform/store.h"

namespace {

void load_one(const char* key, double& setting) {
  // A missing key, an empty text or an unknown value leaves this 1; only the unknown value is
  // logged.
  setting = 1;
  plat::Value v = plat::store().get(key);
  if (v.is_none()) return;
  const std::string* text = v.as_text();
  if (text && *text == "on") {
    setting = 1;
  } else if (text && *text == "off") {
    setting = 0;
  } else if (!(text && text->empty())) {
    plat::log(std::string("audio_control: ") + key + " holds " + v.describe() + "; keeping it on");
  }
}

void write_one(const char* key, bool on, double& setting) {
  plat::store().set(key, on ? "on" : "off");
  // A failed flush is only logged; the switch below still changes for the running game.
  if (!plat::store().flush()) plat::log(std::string("audio_control: ") + key + " was not saved");
  setting = on ? 1 : 0;
}

}  // namespace

void audio_control::load_Settings() {
  load_one(MUSIC_KEY, MUSIC_VOL_SETTING);
  load_one(SOUND_KEY, SOUND_FX_VOL_SETTING);
  load_one(DAMAGE_TEXT_KEY, DAMAGE_TEXT);
}

void audio_control::set_Music(bool on) { write_one(MUSIC_KEY, on, MUSIC_VOL_SETTING); }
void audio_control::set_Sound_FX(bool on) { write_one(SOUND_KEY, on, SOUND_FX_VOL_SETTING); }
void audio_control::set_Damage_Text(bool on) { write_one(DAMAGE_TEXT_KEY, on, DAMAGE_TEXT); }

std::shared_ptr<plat::Channel> audio_control::play_Music(std::string_view name, int loops, double start_ms,
                                                         bool stop_Others) {
  // Comes before the lookup, so the other sounds stop even if the new one cannot be created.
  if (stop_Others) plat::sound().stop_all();
  auto s = plat::sound().create(name);
  if (!s) return nullptr;
  return s->play(start_ms, loops, MUSIC_VOL_SETTING);
}

std::shared_ptr<plat::Channel> audio_control::play_Effect(std::string_view name, double factor) {
  auto s = plat::sound().create(name);
  if (!s) return nullptr;
  // A factor of 0.5 gives 0.5 with the switch on and 0 with it off; the effect is then still
  // started, but silent.
  return s->play(0, 1, factor * SOUND_FX_VOL_SETTING);
}

bool audio_control::has_Cry(int number) {
  return std::find(CRY_SPECIES.begin(), CRY_SPECIES.end(), number) != CRY_SPECIES.end();
}

std::shared_ptr<plat::Channel> audio_control::play_Cry(int number) {
  if (!has_Cry(number)) return nullptr;
  char name[16];
  // Number 5 becomes cry_005. The listed species have at most three digits, so the name fits the
  // buffer.
  std::snprintf(name, sizeof name, "cry_%03d", number);
  return play_Effect(name);
}
