/*
 * Gives the level 10 intro its sounds and the win scene the terms of its trade. The win hands its
 * base a row of three parts: a callback that finds the offered record, the flag that belongs to
 * the trade, and the function that rewrites the record. The intro registers its labels before it
 * runs the base init.
 */
#include "levels/popups_Level_10.h"

#include "data/finder_Name_Cost.h"
#include "data/one_time_flags.h"
#include "data/profile_zorv.h"
#include "levels/screen_Level_10.h"
#include "moves/finder_Attacks.h"
#include "shell/audio_control.h"

namespace {
using N = finder_Name_Cost;
}

popups_Level_10_Intro::popups_Level_10_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_intro_10", 10, true) {}

void popups_Level_10_Intro::init() {
  on_Label("gym", [] { audio_control::play_Music("gymMusic"); });
  on_Label("route4", [] { audio_control::play_Music("route4Music"); });
  on_Label("dravel", [] { audio_control::play_Music("dravel_song"); });
  on_Label("dravel_2", [] { audio_control::play_Music("dravel_song"); });
  on_Label("krogolar", [] { audio_control::play_Cry(N::KROGOLAR); });
  on_Label("gevaka", [] { audio_control::play_Cry(N::GEVAKA); });
  on_Label("hit", [] { audio_control::play_Effect("regularHitSound"); });
  on_Label("hit_2", [] { audio_control::play_Effect("regularHitSound"); });
  scene_Story_Intro::init();
}

popups_Level_10_Win::popups_Level_10_Win(const std::shared_ptr<screen_Level_10>& level, int unlockedBefore)
    : scene_Trade_Win(level, "movie_scene_win_10", 10, unlockedBefore,
                      levels::trade_Row{[weak = std::weak_ptr<screen_Level_10>(level)] {
                                          // The weak pointer keeps the row from holding the level
                                          // alive. Once the level is gone the callback gives null,
                                          // the same answer as a level with no remembered record.
                                          auto l = weak.lock();
                                          return l ? l->usedNozolesk : nullptr;
                                        },
                                        one_time_flags::LEVEL_10_TRADE, &popups_Level_10_Win::rewrite_As_Lazeve},
                      "gym", "gymMusic") {}

// Works on the record in place, so its holder keeps the same object with a new species.
void popups_Level_10_Win::rewrite_As_Lazeve(profile_zorv& r) {
  r.num = N::LAZEVE;
  r.level = 1;
  r.experience = 0;
  r.move1 = finder_Attacks::POUND;
  r.move2 = r.move3 = r.move4 = 0;
  r.moveSelected = 1;
  // Goes with the slots above: one move filled and three zeroed gives 1. Change them together.
  r.numMoves = 1;
  // Comes after num is set, because the record is the only argument and must already carry the new
  // species.
  N::getNameAndCost(r);
}
