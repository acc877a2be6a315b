/*
 * Ties four scenes to their clip names and gives both victories the gym victory song; the
 * behaviour comes from the plain intro and victory bases, so a change to one scene here is a
 * change of its strings.
 */
#include "levels/popups_Challenge_Levels_3_4.h"

popups_Challenge_Level_3_Intro::popups_Challenge_Level_3_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Intro(level, "movie_scene_Challenge_Intro_3") {}

popups_Challenge_Level_3_Win::popups_Challenge_Level_3_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Challenge_Win_3", "victory_gym_song") {}

popups_Challenge_Level_4_Intro::popups_Challenge_Level_4_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Intro(level, "movie_scene_Challenge_Intro_4") {}

popups_Challenge_Level_4_Win::popups_Challenge_Level_4_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Challenge_Win_4", "victory_gym_song") {}
