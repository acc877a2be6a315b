/*
 * Plays the level 5 story intro with music, cries and a silence tied to its labels, and fills the
 * player's name into the scene as it runs. The name passes from the level's current profile to a
 * text field inside the scene clip. The victory only supplies a clip and a song.
 */
#include "levels/popups_Level_5.h"

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/text_field.h"
#include "shell/audio_control.h"

namespace {
// The species whose cry the "plilom" labels play; the species table names none of that number.
constexpr int PLILOM = 150;
}  // namespace

popups_Level_5_Intro::popups_Level_5_Intro(const std::shared_ptr<screen_Level>& lvl)
    : scene_Story_Intro(lvl, "movie_scene_Intro_5", 5, true, {"end_intro"}) {}

void popups_Level_5_Intro::init() {
  scene_Story_Intro::init();
  on_Label("teamskarra", [] { audio_control::play_Music("team_skarra_music"); });
  on_Label("gym", [] { audio_control::play_Music("gymMusic"); });
  on_Label("set_name", [this] {
    auto clip = scene_Clip();
    // Searched for when the label is reached. A missing clip, field, level or profile ends in the
    // log line below, and the scene plays on with its text unchanged.
    auto* field = clip ? clip->find_as<plat::TextField>("your_name") : nullptr;
    auto l = level();
    if (!field || !l || !l->currentProfile) {
      plat::log("popups_Level_5_Intro: no your_name to write the player's name into");
      return;
    }
    // A player named Ann reads "Ann..." in the scene.
    field->text = l->currentProfile->myName + "...";
  });
  on_Label("skanvol", [] { audio_control::play_Cry(finder_Name_Cost::SKANVOL); });
  for (const char* p : {"plilom", "plilom2"}) on_Label(p, [] { audio_control::play_Cry(PLILOM); });
  on_Label("stopMusic", [] { plat::sound().stop_all(); });
}

popups_Level_5_Win::popups_Level_5_Win(const std::shared_ptr<screen_Level>& lvl)
    : scene_Plain_Victory(lvl, "movie_scene_Win_5", "victory_gym_song") {}
