/*
 * Turns a stat cue id into a sound name and plays it; an id that is neither constant is logged and
 * plays nothing.
 */
#include "shell/sound_stat_change.h"

#include "platform/log.h"
#include "shell/audio_control.h"

sound_stat_change::sound_stat_change(int id) {
  const char* name = id == LOWER_STAT ? "lower_Stat_Sound" : id == INCREASE_STAT ? "increase_Stat_Sound" : nullptr;
  if (!name) {
    plat::log("ERROR SOUND_STAT_CHANGE->CONSTRUCTOR(INT):VOID NEED TO SEND A VALID SOUND ID");
    return;
  }
  audio_control::play_Effect(name, CUE_FACTOR);
}
