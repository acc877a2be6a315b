/*
 * Plays the level 14 intro with its labelled sounds and the return of the map, and sets the terms
 * of the win scene's trade. The trade row joins a lookup of the remembered record, a one-time flag
 * and a rewrite function; the base class receives all three and the rewrite touches nothing but
 * the record it is given.
 */
#include "levels/popups_Level_14.h"

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/one_time_flags.h"
#include "data/profile_zorv.h"
#include "levels/screen_Level_14.h"
#include "moves/finder_Attacks.h"
#include "shell/audio_control.h"

namespace {
using N = finder_Name_Cost;
using A = finder_Attacks;
}  // namespace

popups_Level_14_Intro::popups_Level_14_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_intro_14", 14, true) {}

void popups_Level_14_Intro::init() {
  on_Label("showBG", [this] {
    if (auto l = level(); l && l->gfx_BG) l->gfx_BG->visible = true;
  });
  on_Label("quarrit", [] { audio_control::play_Music("quarritMusic"); });
  on_Label("virnelis", [] { audio_control::play_Cry(N::VIRNELIS); });
  on_Label("nozolesk", [] { audio_control::play_Cry(N::NOZOLESK); });
  on_Label("teamSkarra", [] { audio_control::play_Music("team_skarra_music"); });
  scene_Story_Intro::init();
}

popups_Level_14_Win::popups_Level_14_Win(const std::shared_ptr<screen_Level_14>& level, int unlockedBefore)
    : scene_Trade_Win(level, "movie_scene_win_14", 14, unlockedBefore,
                      levels::trade_Row{[weak = std::weak_ptr<screen_Level_14>(level)] {
                                          // Locks the level only for the lookup, so the row does
                                          // not keep it alive; a level that is gone gives null,
                                          // meaning no record to trade.
                                          auto l = weak.lock();
                                          return l ? l->usedDralvil : nullptr;
                                        },
                                        one_time_flags::LEVEL_14_TRADE, &popups_Level_14_Win::rewrite_As_Hirvesk},
                      "quarrit", "quarritMusic") {}

void popups_Level_14_Win::rewrite_As_Hirvesk(profile_zorv& r) {
  r.num = N::HIRVESK;
  r.level = 1;
  r.experience = 0;
  r.move1 = A::PECK;
  r.move2 = A::THONKAN;
  r.move3 = A::LEER;
  r.move4 = 0;
  r.moveSelected = 1;
  // Counts the filled slots: PECK, THONKAN and LEER make 3, with move4 zeroed. A move added to the
  // fourth slot needs 4 here.
  r.numMoves = 3;
  // Runs last so that it sees the new species number in the record.
  N::getNameAndCost(r);
}
