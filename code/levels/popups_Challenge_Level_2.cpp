/*
 * Supplies the intro and win scenes of one challenge as fixed choices of clip and song, and
 * registers them by name so the screen factory can make them.
 */
#include "levels/popups_Challenge_Level_2.h"

#include "battle/level/screen_Level.h"
#include "platform/log.h"
#include "shell/screen_factory.h"

// No song is passed, so the intro starts no music and its closing stops no sounds.
popups_Challenge_Level_2_Intro::popups_Challenge_Level_2_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Intro(level, "movie_scene_Challenge_Intro_2") {}

popups_Challenge_Level_2_Win::popups_Challenge_Level_2_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Challenge_Win_2", "victory_gym_song") {}

namespace levels {
namespace {

// The factory's first argument is ignored; the second must be a screen_Level, and anything else,
// null included, is logged and gives null.
template <class P>
screen_factory::Maker scene_Maker(const char* name) {
  return [name](std::shared_ptr<_obj>, std::shared_ptr<_obj> host) -> std::shared_ptr<_obj> {
    auto level = std::dynamic_pointer_cast<screen_Level>(host);
    if (!level) {
      plat::log(std::string("levels: ") + name + " needs a level to show it");
      return nullptr;
    }
    return make_popup<P>(level);
  };
}

}  // namespace

// The names must match the intro and win popups in the catalogue's row for challenge 2.
void register_challenge_level_2() {
  screen_factory::add("popups_Challenge_Level_2_Intro",
                      scene_Maker<popups_Challenge_Level_2_Intro>("popups_Challenge_Level_2_Intro"));
  screen_factory::add("popups_Challenge_Level_2_Win",
                      scene_Maker<popups_Challenge_Level_2_Win>("popups_Challenge_Level_2_Win"));
}

}  // namespace levels
