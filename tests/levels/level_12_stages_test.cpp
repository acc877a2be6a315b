// The stages of the level-12 chain one by one: what each one is made of, the defence
// scripts tick by tick and their opponents, the attack stages' towers and energies, the
// last stage's loss and win, and the first stage's intro.
#include <gtest/gtest.h>

#include <vector>

#include "battle/field/candy.h"
#include "level_12_fixture.h"
#include "moves/finder_Attacks.h"
#include "platform/text_field.h"
#include "waves/wave_Level_12_Route_24.h"

namespace level12_test {
namespace {

using A = finder_Attacks;
using N = finder_Name_Cost;

class Stages : public ChainTest {
 protected:
  // The computer's towers on the map, in the order they were placed.
  static std::vector<std::shared_ptr<zorv_Tower>> computer_Towers(const screen_Level& l) {
    std::vector<std::shared_ptr<zorv_Tower>> out;
    for (const auto& c : l.gfx_BG->children())
      if (auto t = std::dynamic_pointer_cast<zorv_Tower>(c); t && t->myProfile && t->myProfile->id == -1) out.push_back(t);
    return out;
  }
  static profile_zorv plain(int species) {
    profile_zorv r;
    r.num = species;
    finder_Name_Cost::getNameAndCost(r);
    return r;
  }
  std::string wave_Text(const screen_Level& l) const { return l.gfx_UI->child_as<plat::TextField>("waveInfo")->text; }
};

// Every stage's own values, as the chain's tables give them.
TEST_F(Stages, WhatEachStageIsMadeOf) {
  struct Case {
    const char* screen;
    const char* map;
    const char* intro;
    const char* lost;
    const char* back;
  } cases[] = {
      {"screen_Level_12", "gfx_level_12", "movie_scene_intro_12", "movie_scene_Level_12_Lost",
       "screen_Level_Select_Chapter_3"},
      {"screen_Level_attack_12_2", "gfx_level_12", "movie_scene_Level_12_2_Intro", "movie_scene_Level_12_Lost",
       "screen_Level_Select"},
      {"screen_Level_12_3", "gfx_level_12_3", "movie_scene_Level_12_3_Intro", "movie_scene_Level_12_3_Lost",
       "screen_Level_Select_Chapter_3"},
      {"screen_Level_attack_12_3", "gfx_level_12_3", "movie_scene_Level_12_3_2_Intro", "movie_scene_Level_12_3_Lost",
       "screen_Level_Select"},
      {"screen_Level_12_4", "gfx_level_12_4", "movie_scene_Level_12_4_Intro", "movie_scene_Level_12_4_Lost",
       "screen_Level_Select_Chapter_3"},
      {"screen_Level_attack_12_4", "gfx_level_12_4", "movie_scene_Level_12_4_2_Intro", "movie_scene_Level_12_4_Lost",
       "screen_Level_Select"},
      {"screen_Level_12_5", "gfx_level_12_4", "movie_scene_Level_12_5_Intro", "movie_scene_Level_12_5_Lost",
       "screen_Level_Select_Chapter_3"},
      {"screen_Level_attack_12_5", "gfx_level_12_4", "movie_scene_Level_12_5_2_Intro", "movie_scene_Level_12_5_Lost",
       "screen_Level_Select"},
      {"screen_Level_12_6", "gfx_level_12_6", "movie_scene_Level_12_6_Intro", "movie_scene_Level_12_6_Lost",
       "screen_Level_Select_Chapter_3"},
      {"screen_Level_attack_12_6", "gfx_level_12_6", "movie_scene_Level_12_6_2_Intro", "movie_scene_Level_12_6_Lost",
       "screen_Level_Select"},
  };
  strong_Party();
  for (int stage = 1; stage <= 10; ++stage) {
    const auto& c = cases[stage - 1];
    SCOPED_TRACE(c.screen);
    auto made = levels::build_Level(level_Kind::chain_Stage, stage, profile_, root_);
    auto l = std::dynamic_pointer_cast<screen_Level>(made);
    ASSERT_TRUE(l);
    EXPECT_EQ(stage_Number(l.get()), stage);
    auto byName = screen_factory::make(c.screen, profile_, root_);
    EXPECT_EQ(stage_Number(dynamic_cast<screen_Level*>(byName.get())), stage);
    EXPECT_EQ(l->get_Level_Num(), 12);
    EXPECT_EQ(l->gfx_BG->asset_name(), c.map);
    EXPECT_EQ(l->candyList.size(), 1u);
    EXPECT_EQ(l->get_Total_Candy(), 1);
    auto music = l->get_Level_Music();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name(), "battleWildMusic");
    auto intro = std::dynamic_pointer_cast<levels::level_Scene>(l->currentPopup);
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->scene_Clip()->asset_name(), c.intro);
    EXPECT_EQ(stage > 1, std::dynamic_pointer_cast<chain_Stage_Intro>(intro) != nullptr);
    EXPECT_EQ(stage % 2 == 0, std::dynamic_pointer_cast<screen_Level_attack>(l) != nullptr);
    auto back = l->get_Back_Screen();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, c.back);
    auto lost = l->get_Lost_Popup();
    ASSERT_TRUE(lost && lost->gfx);
    EXPECT_EQ(lost->gfx->asset_name(), c.lost);
  }
}

// The five scripts on the field: nothing on turn 0, then each opponent at its time after
// the wave starts; the label stays at wave 1 of 1 and the last spawn finishes the script.
TEST_F(Stages, TheDefenceScriptsTickByTick) {
  struct Spawn {
    int64_t at;
    int species;
  };
  struct Case {
    int stage;
    std::vector<Spawn> spawns;
  } cases[] = {
      {1, {{8000, N::GRALAX}, {9000, N::FREKAMOK}, {10000, N::FLEMARN}, {10600, N::BOGESH}}},
      {3, {{8000, N::DOMBISH}, {9000, N::PRASKIL}, {10000, N::MOKURESK}}},
      {5, {{8000, N::KORMIRK}, {9000, N::WOSALIX}}},
      {7, {{8000, N::THOLMEK_M}, {8600, N::THOLMEK_F}}},
      {9, {{8000, N::FOLZERK}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    renew();
    profile_->levelUnlocked = 12;
    scripted_Player player(host_);
    auto l = open_Stage(c.stage);
    ASSERT_TRUE(start_Shown(player));
    const int64_t start = now();
    auto script = l->currentWave;
    ASSERT_TRUE(script);
    EXPECT_EQ(wave_Text(*l), "Wave 1 of 1");
    // Turn 0 at 4000 ms brings nobody.
    ASSERT_TRUE(player.wait_For(30 * 10, [&] { return script->turn == 1; }));
    EXPECT_NEAR(now() - start, 4000, host_.frame_ms() + 1);
    EXPECT_TRUE(l->enemyList.empty());
    for (size_t i = 0; i < c.spawns.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(player.wait_For(30 * 10, [&] { return !l->enemyList.empty(); }));
      EXPECT_NEAR(now() - start, c.spawns[i].at, host_.frame_ms() + 1);
      ASSERT_EQ(l->enemyList.size(), 1u);
      EXPECT_EQ(l->enemyList[0]->myProfile->num, c.spawns[i].species);
      EXPECT_EQ(script->finished, i + 1 == c.spawns.size());
      EXPECT_EQ(wave_Text(*l), "Wave 1 of 1");
      l->remove_Enemy(l->enemyList[0]);
    }
    EXPECT_FALSE(script->time);
    // The field empty and the script finished: won on the next frame, straight to the next stage.
    player.wait(1);
    EXPECT_TRUE(l->levelEnded);
  }
}

// Each factory row, and the tail every record gets.
TEST_F(Stages, TheDefenceOpponents) {
  struct Row {
    int stage, kind, species, level, move1, move2, hpTimes;
  } rows[] = {
      {1, wave_Level_12_Route_24::BOSS_FLEMARN, N::FLEMARN, 25, A::DALDOX, 0, 1},
      {1, wave_Level_12_Route_24::BOSS_BOGESH, N::BOGESH, 25, A::TOSPEM, 0, 1},
      {1, wave_Level_12_Route_24::BOSS_GRALAX, N::GRALAX, 25, A::HARDEN, A::WANDIVEZ, 1},
      {1, wave_Level_12_Route_24::BOSS_FREKAMOK, N::FREKAMOK, 25, A::HARDEN, A::TACKLE, 1},
      {3, wave_Level_12_3_Route_24::BOSS_DOMBISH, N::DOMBISH, 26, A::WHIRLWIND, 0, 3},
      {3, wave_Level_12_3_Route_24::BOSS_PRASKIL, N::PRASKIL, 26, A::GLITUL, 0, 3},
      {3, wave_Level_12_3_Route_24::BOSS_MOKURESK, N::MOKURESK, 25, A::FRIVES, 0, 3},
      {5, wave_Level_12_4_Route_24::BOSS_KORMIRK, N::KORMIRK, 27, A::PLULEST, 0, 3},
      {5, wave_Level_12_4_Route_24::BOSS_WOSALIX, N::WOSALIX, 27, A::LEER, 0, 3},
      {7, wave_Level_12_5_Route_24::BOSS_THOLMEK_MALE, N::THOLMEK_M, 27, A::PECK, 0, 5},
      {7, wave_Level_12_5_Route_24::BOSS_THOLMEK_FEMALE, N::THOLMEK_F, 27, A::SLENVOK, 0, 5},
      {9, wave_Level_12_6_Route_24::BOSS_FOLZERK, N::FOLZERK, 28, A::VEZOLEV, 0, 5},
  };
  // Every draw lands on a shiny, which no row may roll for.
  draws(std::deque<double>(200, 0.9999));
  for (const auto& r : rows) {
    SCOPED_TRACE("stage " + std::to_string(r.stage) + " kind " + std::to_string(r.kind));
    auto l = std::dynamic_pointer_cast<screen_Level>(levels::build_Level(level_Kind::chain_Stage, r.stage, profile_, root_));
    ASSERT_TRUE(l);
    auto script = l->get_Level_Wave();
    ASSERT_TRUE(script);
    EXPECT_EQ(script->get_Total_Waves(), 1);
    // The band and level arguments change nothing.
    auto z = script->create_Zorv_Profile(r.kind, 7, 3);
    ASSERT_TRUE(z);
    const profile_zorv p = plain(r.species);
    EXPECT_EQ(z->num, r.species);
    EXPECT_EQ(z->name, p.name);
    EXPECT_EQ(z->level, r.level);
    EXPECT_EQ(z->move1, r.move1);
    EXPECT_EQ(z->move2, r.move2);
    EXPECT_EQ(z->numMoves, r.move2 ? 2 : 1);
    EXPECT_EQ(z->moveSelected, 1);
    EXPECT_EQ(z->base_HP, p.base_HP * r.hpTimes);
    EXPECT_EQ(z->base_Defense, p.base_Defense);
    EXPECT_EQ(z->base_Special_Defense, p.base_Special_Defense);
    EXPECT_EQ(z->speed, p.speed);
    EXPECT_EQ(z->base_Experience, p.base_Experience);
    EXPECT_EQ(z->reward, p.reward * 5);
    EXPECT_FALSE(z->canCapture);
    EXPECT_TRUE(z->freeRoam);
    EXPECT_FALSE(z->runAway);
    EXPECT_FALSE(z->shiny);
    EXPECT_EQ(z->experience, 0);
    EXPECT_EQ(z->id, 0);
  }
}

// The towers stand from the moment the intro closes, once, on their spots; they are never
// credited with the experience of the walkers they knock out.
TEST_F(Stages, TheAttackStagesTowers) {
  struct Tower {
    int spot, species, level, move1, move2;
  };
  struct Case {
    int stage;
    std::vector<Tower> towers;
  } cases[] = {
      {2,
       {{1, N::FLEMARN, 25, A::DALDOX, 0},
        {2, N::BOGESH, 25, A::TOSPEM, 0},
        {3, N::FREKAMOK, 25, A::WANDIVEZ, A::HARDEN},
        {4, N::GRALAX, 25, A::TACKLE, A::HARDEN}}},
      {4, {{1, N::MOKURESK, 26, A::FRIVES, 0}, {2, N::PRASKIL, 26, A::GLITUL, 0}, {3, N::DOMBISH, 26, A::WHIRLWIND, 0}}},
      {6, {{1, N::WOSALIX, 27, A::GLARE, 0}, {2, N::KORMIRK, 27, A::SWIFT, 0}}},
      {8, {{1, N::THOLMEK_M, 28, A::PECK, 0}, {2, N::THOLMEK_F, 28, A::SLENVOK, 0}}},
      {10, {{1, N::FOLZERK, 29, A::VEZOLEV, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    renew();
    strong_Party();
    scripted_Player player(host_);
    auto l = open_Stage<screen_Level_attack>(c.stage);
    ASSERT_TRUE(l);
    EXPECT_TRUE(computer_Towers(*l).empty()) << "none before the intro closes";
    auto s = scene();
    ASSERT_TRUE(player.press_Button(s->scene_Clip().get(), "butt_skip"));
    player.wait(1);
    auto towers = computer_Towers(*l);
    ASSERT_EQ(towers.size(), c.towers.size()) << "placed as the intro closes";
    for (size_t i = 0; i < towers.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& want = c.towers[i];
      const auto& r = *towers[i]->myProfile;
      const profile_zorv p = plain(want.species);
      EXPECT_EQ(towers[i]->currentSpot, l->get_Spot(want.spot));
      EXPECT_EQ(r.num, want.species);
      EXPECT_EQ(r.level, want.level);
      EXPECT_EQ(r.move1, want.move1);
      EXPECT_EQ(r.move2, want.move2);
      EXPECT_EQ(r.numMoves, want.move2 ? 2 : 1);
      EXPECT_EQ(r.moveSelected, 1);
      EXPECT_EQ(r.id, -1);
      EXPECT_EQ(r.experience, 0);
      EXPECT_EQ(r.base_HP, p.base_HP);
      EXPECT_EQ(r.base_Attack, p.base_Attack);
      EXPECT_EQ(r.base_Defense, p.base_Defense);
      EXPECT_EQ(r.speed, p.speed);
    }
    // The countdown's start places none more.
    ASSERT_TRUE(player.wait_For(200, [&] { return l->levelPlaying; }));
    EXPECT_EQ(computer_Towers(*l).size(), c.towers.size());
    // Weak walkers knocked out by the towers: no experience for any of them.
    for (const auto& r : profile_->partyList) r->level = 2;
    player.send(*l, 0);
    ASSERT_TRUE(player.wait_For(30 * 60, [&] { return l->enemyList.empty() || l->currentPopup; }));
    for (const auto& t : computer_Towers(*l)) EXPECT_EQ(t->myProfile->experience, 0);
  }
}

// The energy shown from the first frame, and the sends it allows; with less than one
// send's worth a press changes nothing.
TEST_F(Stages, TheAttackStagesEnergyAndSends) {
  const struct {
    int stage, energy, sends;
  } cases[] = {{2, 80, 4}, {4, 60, 3}, {6, 40, 2}, {8, 40, 2}, {10, 20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    renew();
    strong_Party();
    scripted_Player player(host_);
    auto l = open_Stage<screen_Level_attack>(c.stage);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->totalEnergy, c.energy);
    EXPECT_EQ(wave_Text(*l), "Energy: " + std::to_string(c.energy));
    EXPECT_FALSE(l->gfx_UI->child("zorvball")->visible);
    ASSERT_TRUE(start_Shown(player));
    int sent = 0;
    for (int slot = 0; slot < 6; ++slot) sent += player.send(*l, slot);
    EXPECT_EQ(sent, c.sends);
    EXPECT_EQ(l->totalEnergy, 0);
    EXPECT_EQ(wave_Text(*l), "Energy: 0");
    EXPECT_EQ(profile_->fightList.size(), static_cast<size_t>(c.sends));
    // Every sent creature walks past the candy and never turns back at the start.
    for (const auto& e : l->enemyList) {
      EXPECT_TRUE(e->myProfile->freeRoam);
      EXPECT_FALSE(e->myProfile->runAway);
    }
  }
}

// Stage 10's single send decides it: knocked out, the stage is lost at once; carrying the
// candy off, it is won although the energy is then 0 and the field empty.
TEST_F(Stages, TheLastStageIsLostWithItsOneWalkerAndWonWithTheCandy) {
  for (bool carried : {false, true}) {
    SCOPED_TRACE(carried ? "won" : "lost");
    renew();
    strong_Party();
    profile_->levelUnlocked = 11;
    scripted_Player player(host_);
    auto l = open_Stage<screen_Level_attack_12_6>(10);
    ASSERT_TRUE(start_Shown(player));
    ASSERT_TRUE(player.send(*l, 0));
    EXPECT_EQ(l->totalEnergy, 0);
    auto walker = l->enemyList.at(0);
    if (carried) {
      ASSERT_TRUE(player.wait_For(30 * 60, [&] { return l->currentPopup != nullptr; }));
      EXPECT_TRUE(l->candyCaptured());
      EXPECT_TRUE(l->enemyList.empty());
      EXPECT_TRUE(std::dynamic_pointer_cast<popups_Level_12_Win>(l->currentPopup));
      EXPECT_EQ(profile_->levelUnlocked, 12);
      EXPECT_EQ(profile_->clevelCompleted, 0);
      EXPECT_TRUE(profile_->inventory.empty());
    } else {
      walker->take_Damage(walker->life + 1000, nullptr);
      player.wait(1);
      EXPECT_TRUE(std::dynamic_pointer_cast<popups_Lost>(l->currentPopup));
      EXPECT_EQ(profile_->levelUnlocked, 11);
    }
  }
}

// Stage 1's intro: the story over the hidden map, its music and cries by label, no skip on
// a first visit; closing shows the map again and starts the countdown.
TEST_F(Stages, TheFirstStagesIntro) {
  profile_->levelUnlocked = 11;
  profile_->lastLevelVisited = 11;
  scripted_Player player(host_);
  auto l = open_Stage<screen_Level_12>(1);
  auto intro = std::dynamic_pointer_cast<popups_Level_12_Intro>(l->currentPopup);
  ASSERT_TRUE(intro);
  EXPECT_TRUE(intro->skip_Hidden());
  EXPECT_FALSE(l->gfx_BG->visible);
  EXPECT_FALSE(l->gfx_UI->visible);
  const struct {
    const char* label;
    const char* sound;
  } labels[] = {{"lastBattle", "lastBattle"}, {"plilom", "cry_150"},    {"zempiv", "cry_128"},
                {"wenkak", "cry_006"},        {"kirzemo", "cry_007"},   {"lennoc", "lennocMusic"},
                {"jatrevo", "jatrevoMusic"},  {"plilom_2", "cry_150"}};
  auto clip = intro->scene_Clip();
  for (const auto& k : labels) {
    SCOPED_TRACE(k.label);
    ASSERT_TRUE(player.wait_For(300, [&] { return clip->current_label() == k.label; }));
    player.wait(1);
    EXPECT_EQ(sound_Trace().back(), k.sound);
    if (player.button(clip.get(), "butt_next")) {
      ASSERT_TRUE(player.wait_For(300, [&] { return !clip->is_playing(); }));
      ASSERT_TRUE(player.press_Button(clip.get(), "butt_next"));
    }
  }
  ASSERT_TRUE(player.wait_For(300, [&] { return !clip->is_playing(); }));
  ASSERT_TRUE(player.press_Button(clip.get(), "butt_close"));
  player.wait(1);
  EXPECT_TRUE(intro->closed());
  EXPECT_TRUE(l->gfx_BG->visible);
  EXPECT_TRUE(l->gfx_UI->visible);
  EXPECT_EQ(profile_->lastLevelVisited, 12);
  ASSERT_TRUE(player.wait_For(200, [&] { return l->levelPlaying; }));
  EXPECT_EQ(sound_Trace().back(), "battleWildMusic");
}

}  // namespace
}  // namespace level12_test
