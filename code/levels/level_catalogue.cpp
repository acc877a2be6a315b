/*
 * Holds the campaign as one constant table and turns a kind and a number into a live screen. A
 * lookup scans the table for the row, and the row's screenClass is then the key into the screen
 * factory, which makes the screen from the profile and the parent. The table names classes only as
 * text, so a row can stand here before its class is registered; registration therefore has to run
 * before a level is built. Both failures, no such row and no such class, are logged and answered
 * with null, which the caller must check.
 */
#include "levels/level_catalogue.h"

#include <array>
#include <string>

#include "platform/log.h"
#include "shell/screen_factory.h"

namespace levels {
namespace {

using K = level_Kind;
// Names that several rows share. A row holds views and not copies, which is sound because these
// are string literals and live as long as the program.
constexpr std::string_view CH1 = "screen_Level_Select_Chapter_1", CH2 = "screen_Level_Select_Chapter_2",
                           CH3 = "screen_Level_Select_Chapter_3", SELECT = "screen_Level_Select",
                           CHALLENGES = "screen_Challenge_Level_Select", PARTY = "screen_Party_Select",
                           WILD = "battleWildMusic", GYM = "battleGymMusic", LUVANE = "wave_Challenge_Level_2_Luvane";

// Rows are filled by position in the field order of level_Entry. Most fields are neighbouring
// string_views, so two swapped names still compile. The size must match the rows, 14 story + 10
// chain + 4 challenge = 28: one row too many fails to compile, one too few leaves a blank entry at
// the end. The last field may be left out and is then 0. Chain stage 2, for example, reads as
// number 2, levelNum 12, one wave, 1 candy and attackEnergy 80. From stage 2 on, builtBy names the
// screenClass of the stage before it, so renaming a stage's class means changing the next row too.
constexpr std::array<level_Entry, 28> kLevels = {{
    {K::story, 1, 1, "screen_Level_1", "wave_Level_1_Velmoth_Lab", 5, "gfx_level_1", WILD, 10, "popups_Level_1_Intro",
     "popups_Level_1_Win", "popup_Lost", CH1, PARTY},
    {K::story, 2, 2, "screen_Level_2", "wave_Level_2_Route_1", 6, "gfx_level_2", WILD, 5, "popups_Level_2_Intro",
     "popups_Level_2_Win", "popup_Lost_2", CH1, PARTY},
    {K::story, 3, 3, "screen_Level_3", "wave_Level_3_Route_2", 4, "gfx_level_3", WILD, 7, "popups_Level_3_Intro",
     "popups_Level_3_Win", "popup_Lost_3", CH1, PARTY},
    {K::story, 4, 4, "screen_Level_4", "wave_Level_4_Ulmarch_Forest", 10, "gfx_level_4", WILD, 5,
     "popups_Level_4_Intro", "popups_Level_4_Win", "popup_Lost_4", CH1, PARTY},
    {K::story, 5, 5, "screen_Level_5", "wave_Level_5_Graska_Gym", 10, "gfx_level_5", GYM, 6, "popups_Level_5_Intro",
     "popups_Level_5_Win", "popup_Lost_5", CH1, PARTY},
    {K::story, 6, 6, "screen_Level_6", "wave_Level_6_Route_3", 30, "gfx_level_6", WILD, 1, "popups_Level_6_Intro",
     "popups_Level_6_Win", "popup_Lost_5", CH2, PARTY},
    {K::story, 7, 7, "screen_Level_7", "wave_Level_7_Ulmarch_Forest", 30, "gfx_level_7", WILD, 1,
     "popups_Level_7_Intro", "popups_Level_7_Win", "popup_Lost_5", CH2, PARTY},
    {K::story, 8, 8, "screen_Level_8", "wave_Level_8_Dravel", 9, "gfx_level_8", WILD, 3, "popups_Level_8_Intro",
     "popups_Level_8_Win", "popup_Lost_8", CH2, PARTY},
    {K::story, 9, 9, "screen_Level_9", "wave_Level_9_Dravel", 30, "gfx_level_9", WILD, 16, "popups_Level_9_Intro",
     "popups_Level_9_Win", "popup_Lost_9", CH2, PARTY},
    {K::story, 10, 10, "screen_Level_10", "wave_Level_10_Lennoc_Gym", 20, "gfx_level_10", GYM, 10,
     "popups_Level_10_Intro", "popups_Level_10_Win", "popup_Lost_10", CH2, PARTY},
    {K::story, 11, 11, "screen_Level_11", "wave_Level_11_Lennoc_Gym", 1, "gfx_level_11", GYM, 10,
     "popups_Level_11_Intro", "popups_Level_11_Win", "popup_Lost_11", CH2, PARTY},
    // Level 12 is the chain; its first stage stands here for the selection screens.
    {K::story, 12, 12, "screen_Level_12", "wave_Level_12_Route_24", 1, "gfx_level_12", WILD, 1,
     "popups_Level_12_Intro", "", "movie_scene_Level_12_Lost", CH3, PARTY},
    {K::story, 13, 13, "screen_Level_13", "wave_Level_13_Route_5", 45, "gfx_level_13", WILD, 10,
     "popups_Level_13_Intro", "popups_Level_13_Win", "popup_Lost_13", CH3, PARTY},
    {K::story, 14, 14, "screen_Level_14", "wave_Level_14_Quarrit_City", 15, "gfx_level_14", WILD, 5,
     "popups_Level_14_Intro", "popups_Level_14_Win", "popup_Lost_14", CH3, PARTY},

    {K::chain_Stage, 1, 12, "screen_Level_12", "wave_Level_12_Route_24", 1, "gfx_level_12", WILD, 1,
     "popups_Level_12_Intro", "", "movie_scene_Level_12_Lost", CH3, PARTY},
    {K::chain_Stage, 2, 12, "screen_Level_attack_12_2", LUVANE, 1, "gfx_level_12", WILD, 1,
     "popups_Level_12_2_Intro", "", "movie_scene_Level_12_Lost", SELECT, "screen_Level_12", 80},
    {K::chain_Stage, 3, 12, "screen_Level_12_3", "wave_Level_12_3_Route_24", 1, "gfx_level_12_3", WILD, 1,
     "popups_Level_12_3_Intro", "", "movie_scene_Level_12_3_Lost", CH3, "screen_Level_attack_12_2"},
    {K::chain_Stage, 4, 12, "screen_Level_attack_12_3", LUVANE, 1, "gfx_level_12_3", WILD, 1,
     "popups_Level_12_3_2_Intro", "", "movie_scene_Level_12_3_Lost", SELECT, "screen_Level_12_3", 60},
    {K::chain_Stage, 5, 12, "screen_Level_12_4", "wave_Level_12_4_Route_24", 1, "gfx_level_12_4", WILD, 1,
     "popups_Level_12_4_Intro", "", "movie_scene_Level_12_4_Lost", CH3, "screen_Level_attack_12_3"},
    {K::chain_Stage, 6, 12, "screen_Level_attack_12_4", LUVANE, 1, "gfx_level_12_4", WILD, 1,
     "popups_Level_12_4_2_Intro", "", "movie_scene_Level_12_4_Lost", SELECT, "screen_Level_12_4", 40},
    {K::chain_Stage, 7, 12, "screen_Level_12_5", "wave_Level_12_5_Route_24", 1, "gfx_level_12_4", WILD, 1,
     "popups_Level_12_5_Intro", "", "movie_scene_Level_12_5_Lost", CH3, "screen_Level_attack_12_4"},
    {K::chain_Stage, 8, 12, "screen_Level_attack_12_5", LUVANE, 1, "gfx_level_12_4", WILD, 1,
     "popups_Level_12_5_2_Intro", "", "movie_scene_Level_12_5_Lost", SELECT, "screen_Level_12_5", 40},
    {K::chain_Stage, 9, 12, "screen_Level_12_6", "wave_Level_12_6_Route_24", 1, "gfx_level_12_6", WILD, 1,
     "popups_Level_12_6_Intro", "", "movie_scene_Level_12_6_Lost", CH3, "screen_Level_attack_12_5"},
    {K::chain_Stage, 10, 12, "screen_Level_attack_12_6", LUVANE, 1, "gfx_level_12_6", WILD, 1,
     "popups_Level_12_6_2_Intro", "popups_Level_12_Win", "movie_scene_Level_12_6_Lost", SELECT, "screen_Level_12_6",
     20},

    {K::challenge, 1, 1, "screen_Challenge_Level_1", "wave_Challenge_Level_1_Graska_Gym", 1, "gfx_challenge_level_1",
     GYM, 1, "popups_Challenge_Level_1_Intro", "popups_Challenge_Level_1_Win", "popup_Lost_5", CHALLENGES,
     CHALLENGES},
    {K::challenge, 2, 2, "screen_Level_attack", LUVANE, 1, "gfx_challenge_level_2", GYM, 1,
     "popups_Challenge_Level_2_Intro", "popups_Challenge_Level_2_Win", "popup_Lost_challenge_2", CHALLENGES,
     CHALLENGES},
    {K::challenge, 3, 3, "screen_Challenge_Level_3", "wave_Challenge_Level_3", 20, "gfx_challenge_level_3",
     "tanuzaBattleMusic", 10, "popups_Challenge_Level_3_Intro", "popups_Challenge_Level_3_Win", "popup_Lost_CL_3",
     CHALLENGES, CHALLENGES},
    {K::challenge, 4, 4, "screen_Challenge_Level_4", "wave_Challenge_Level_4_Dravel", 9, "gfx_level_8", WILD, 3,
     "popups_Challenge_Level_4_Intro", "popups_Challenge_Level_4_Win", "popup_Lost_challenge_4", CHALLENGES, PARTY},
}};

// Wording for the log line in build_Level only; nothing is looked up by it.
const char* kind_Name(level_Kind kind) {
  switch (kind) {
    case K::story: return "story level";
    case K::chain_Stage: return "chain stage";
    case K::challenge: return "challenge";
  }
  // Reached only by a value outside the enumerators. With no default case in the switch, compilers
  // can warn when a new kind is added and not named here.
  return "level";
}

}  // namespace

// The span views the static table itself, so it and the entries in it stay valid for the whole
// run.
std::span<const level_Entry> catalogue() { return kLevels; }

// The kind is needed because numbers repeat between kinds: number 2 is screen_Level_2 as a story
// level, screen_Level_attack_12_2 as a chain stage and screen_Level_attack as a challenge. Story
// 12 and chain stage 1 are separate rows that name the same screen class.
const level_Entry* find_Level(level_Kind kind, int number) {
  // The first match wins, so a repeated pair of kind and number would hide the later row. The loop
  // must bind by reference, as the address returned has to point into the table and not at a copy.
  for (const auto& e : kLevels)
    if (e.kind == kind && e.number == number) return &e;
  return nullptr;
}

// Only screenClass is taken from the row here; the other fields do not reach the factory through
// this call. For (challenge, 2) the row found names screen_Level_attack, and that is the class
// asked for, while (challenge, 5) matches no row and ends in the first log line.
std::shared_ptr<_obj> build_Level(level_Kind kind, int number, std::shared_ptr<_obj> profile,
                                  std::shared_ptr<_obj> parent) {
  const level_Entry* entry = find_Level(kind, number);
  if (!entry) {
    plat::log(std::string("levels: there is no ") + kind_Name(kind) + " " + std::to_string(number));
    return nullptr;
  }
  // Asked before make so that a row whose class is not registered gets its own message, distinct
  // from a number that is not in the table.
  if (!screen_factory::has(entry->screenClass)) {
    plat::log(std::string("levels: ") + std::string(entry->screenClass) + " is not built yet");
    return nullptr;
  }
  // Both pointers came in by value, so they are moved on without another reference count; neither
  // may be used after this line.
  return screen_factory::make(entry->screenClass, std::move(profile), std::move(parent));
}

}  // namespace levels
