#pragma once
// The scenes of the level-12 chain: the story intro of stage 1, the plain intros of the nine
// later stages (each starts the gym victory song as it opens, the previous stage having just
// been won) and the victory after stage 10.
#include <memory>

#include "levels/level_scene.h"

// Stage 1: the story so far, over the hidden map. Its pages start the last battle's music,
// the cries of the creatures it shows and the two rivals' themes; no skip on a first visit.
class popups_Level_12_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_12_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

// A stage intro: a plain intro on its own clip with the gym victory song.
class chain_Stage_Intro : public levels::scene_Plain_Intro {
 public:
  static constexpr const char* SONG = "victory_gym_song";
  chain_Stage_Intro(const std::shared_ptr<screen_Level>& level, std::string clip)
      : scene_Plain_Intro(level, std::move(clip), SONG) {}
};

#define ZV_CHAIN_INTRO(NAME, CLIP)                                                                   \
  class NAME : public chain_Stage_Intro {                                                          \
   public:                                                                                         \
    explicit NAME(const std::shared_ptr<screen_Level>& level) : chain_Stage_Intro(level, CLIP) {} \
  };

ZV_CHAIN_INTRO(popups_Level_12_2_Intro, "movie_scene_Level_12_2_Intro")
ZV_CHAIN_INTRO(popups_Level_12_3_Intro, "movie_scene_Level_12_3_Intro")
ZV_CHAIN_INTRO(popups_Level_12_3_2_Intro, "movie_scene_Level_12_3_2_Intro")
ZV_CHAIN_INTRO(popups_Level_12_4_Intro, "movie_scene_Level_12_4_Intro")
ZV_CHAIN_INTRO(popups_Level_12_4_2_Intro, "movie_scene_Level_12_4_2_Intro")
ZV_CHAIN_INTRO(popups_Level_12_5_Intro, "movie_scene_Level_12_5_Intro")
ZV_CHAIN_INTRO(popups_Level_12_5_2_Intro, "movie_scene_Level_12_5_2_Intro")
ZV_CHAIN_INTRO(popups_Level_12_6_Intro, "movie_scene_Level_12_6_Intro")
ZV_CHAIN_INTRO(popups_Level_12_6_2_Intro, "movie_scene_Level_12_6_2_Intro")
#undef ZV_CHAIN_INTRO

// After stage 10: a plain victory with the victory song; closing leads to the story map.
class popups_Level_12_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Level_12_Win(const std::shared_ptr<screen_Level>& level);
};
