// Level 5 as it is laid out: nine waves and the wait tick by tick, the finale's steps from the
// first empty frame, the take-back of the placed creatures, and the factory.
#include <gtest/gtest.h>

#include "battle/effects/effects_transform.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "levels/popups_Level_5.h"
#include "levels/screen_Level_5.h"
#include "story_level_fixture.h"
#include "waves/wave_Level_5_Graska_Gym.h"

namespace level_test {
namespace {

using N = finder_Name_Cost;
using W = wave_Level_5_Graska_Gym;

// Follows the level's script through its timed waves, the wait behind them and the finale, then
// tests its take-back of placed creatures and its enemy factory separately. The first two tests
// play the level and read the script's wave and turn counters beside the clock; the finale test
// also writes those counters to jump ahead. What moves the script from the wait to the finale is
// an empty field, so both tests take care when they clear it. The take-back test calls that step
// directly and builds a new world for each case.
class Level5 : public StoryLevelTest {
 protected:
  // Fills all six slots with alike creatures, so a case may place any slot and the later checks
  // can tell the records apart by pointer.
  void full_Party() {
    for (int slot = 0; slot < 6; ++slot) party_Member(slot, N::KARURK, 30, finder_Attacks::BUBBLE);
  }
};

TEST_F(Level5, TheWavesAndTheWaitTickByTick) {
  scripted_Player player(host_);
  play(player, 5);
  auto s = script<W>();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->level_Movie);
  EXPECT_EQ(s->level_Movie->parent(), level_->gfx_BG.get()) << "the leader stands on the map from the start";
  EXPECT_EQ(s->level_Movie->current_frame(), 1);
  EXPECT_EQ(plays().back().name, "battleGymMusic") << "the gym's own music";
  const int64_t start = now();
  int64_t last = start;
  for (int w = 1; w <= 9; ++w)
    for (int t = 0; t < 3; ++t) {
      SCOPED_TRACE(std::to_string(w) + "/" + std::to_string(t));
      ASSERT_TRUE(player.wait_For(400, [&] { return !level_->enemyList.empty(); }));
      EXPECT_NEAR(now() - last, t > 0 ? 600 : w == 1 ? 4000 : 10000, frame_Slack());
      last = now();
      // From one wave's first enemy to the next wave's is 10000 + 2 * 600 = 11200. The second
      // enemy of wave 3 (t = 1) is therefore due at 4000 + 22400 + 600 = 27000. Measuring from the
      // start catches a drift too small to show in a single gap.
      EXPECT_NEAR(now() - start, 4000 + 11200 * (w - 1) + 600 * t, frame_Slack() * 2);
      ASSERT_EQ(level_->enemyList.size(), 1u);
      const auto& e = *level_->enemyList[0];
      EXPECT_EQ(e.myProfile->num, t < 2 ? N::DERZOV : N::KORMIRK);
      EXPECT_EQ(e.walkList[0]->name[1], w % 2 ? '2' : 'p');
      // The third enemy moves the label on to the next wave, except in wave 9, where the label
      // stays until the finale begins.
      EXPECT_EQ(wave_Label(), "Wave " + std::to_string(t == 2 && w < 9 ? w + 1 : w) + " of 10");
      // The last enemy of wave 9 is left standing, because clearing it would start the finale and
      // the wait could not be examined.
      if (w < 9 || t < 2) {
        // A cleared field between waves changes nothing.
        clear_Field();
        host_.ticks(2);
        EXPECT_NE(s->currentWave, W::FINALE);
      }
    }
  EXPECT_NEAR(now() - start, 94800, frame_Slack() * 2) << "the last enemy of wave 9";
  EXPECT_EQ(s->currentWave, W::WAITING);
  EXPECT_EQ(s->turn, -1);
  EXPECT_FALSE(s->time->running());

  // A resume during the wait ticks; the tick changes only the turn.
  level_->hit_Play(true);
  level_->hit_Play();
  host_.ticks(3);
  EXPECT_EQ(s->turn, 0);
  EXPECT_EQ(s->currentWave, W::WAITING);
  EXPECT_EQ(level_->enemyList.size(), 1u);
  EXPECT_EQ(wave_Label(), "Wave 9 of 10");
}

TEST_F(Level5, TheFinaleFromTheFirstEmptyFrame) {
  scripted_Player player(host_);
  play(player, 5);
  auto s = script<W>();
  ASSERT_TRUE(s);
  // Straight to the wait after wave 9.
  ASSERT_TRUE(player.wait_For(400, [&] { return !level_->enemyList.empty(); }));
  // The next timer tick now acts as the last turn of wave 9: it sends that enemy and enters the
  // wait, without playing through the waves between.
  s->currentWave = 9;
  s->turn = 2;
  ASSERT_TRUE(player.wait_For(400, [&] { return s->currentWave == W::WAITING; }));
  // Something placed on the map after the leader's clip.
  auto later = plat::assets().make_clip("gfx_candy");
  // This clip now lies above the leader, so the later check that the leader is the last child
  // passes only if the script raises it again.
  level_->gfx_BG->add_child(later);
  clear_Field();
  host_.tick();
  ASSERT_EQ(s->currentWave, W::FINALE);
  const int64_t empty = now();
  EXPECT_FALSE(level_->levelPlaying);
  EXPECT_FALSE(level_->gfx_UI->visible);
  EXPECT_EQ(wave_Label(), "Wave 10 of 10");
  // The offsets are running sums: 1, then 1000, 8000, 8000 and 1000 more, ending at 18001.
  struct Step {
    int turnAfter;
    int64_t at;  // ms from the first empty frame
  } steps[] = {{1, 1}, {2, 1001}, {3, 9001}, {4, 17001}, {5, 18001}};
  for (const auto& st : steps) {
    SCOPED_TRACE(st.turnAfter);
    ASSERT_TRUE(player.wait_For(400, [&] { return s->turn == st.turnAfter; }));
    EXPECT_NEAR(now() - empty, st.at, frame_Slack());
    switch (st.turnAfter) {
      case 2:
        EXPECT_EQ(level_->gfx_BG->children().back(), s->level_Movie) << "on top again";
        EXPECT_EQ(s->level_Movie->current_frame(), 2);
        EXPECT_FALSE(s->level_Movie->is_playing());
        // The turns go on counting while the level itself is not playing; a finale timer that
        // depended on levelPlaying would stall here.
        EXPECT_FALSE(level_->levelPlaying);
        break;
      case 3:
        EXPECT_TRUE(level_->levelPlaying);
        EXPECT_TRUE(level_->gfx_UI->visible);
        EXPECT_EQ(s->level_Movie->current_frame(), 3);
        EXPECT_TRUE(level_->shake);
        break;
      case 4:
        // The clip runs freely from this step, so its frame has only a lower bound.
        EXPECT_GE(s->level_Movie->current_frame(), 4);
        EXPECT_TRUE(s->level_Movie->is_playing());
        break;
      case 5:
        EXPECT_FALSE(level_->shake);
        ASSERT_EQ(level_->enemyList.size(), 1u);
        EXPECT_EQ(level_->enemyList[0]->walkList[0]->name[1], 'p');
        break;
      default:
        break;
    }
  }
  ASSERT_TRUE(player.wait_For(40, [&] { return s->finished; }));
  // The second enemy follows the first by 600, and 18001 + 600 = 18601.
  EXPECT_NEAR(now() - empty, 18601, frame_Slack());
  ASSERT_EQ(level_->enemyList.size(), 2u);
  for (const auto& e : level_->enemyList) {
    EXPECT_EQ(e->myProfile->num, N::SKANVOL);
    EXPECT_FALSE(e->myProfile->canCapture);
  }
  EXPECT_EQ(level_->enemyList[1]->walkList[0]->name[1], '2');
  EXPECT_EQ(s->level_Movie->parent(), level_->gfx_BG.get()) << "the leader stays";
  // The first finale enemy was left on the field until now; with both gone and the script
  // finished, a single tick must bring up the win popup.
  clear_Field();
  host_.tick();
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Level_5_Win>(level_->currentPopup));
}

TEST_F(Level5, TheTakeBackEmptiesTheSlotsOfTheCreaturesOnTheField) {
  struct Case {
    const char* what;
    std::vector<int> placed;   // party slots placed, in order, on spots 1, 2, ...
    int pickedUp;              // a placed slot taken back by hand before, or -1
    bool typeCopy;             // the first placed creature wears the enemy's types
    bool strayRecord;          // the first placed creature's slot was emptied meanwhile
    std::vector<int> emptied;  // slots empty afterwards
  } cases[] = {
      {"nobody placed", {}, -1, false, false, {}},
      {"slots 1, 3 and 4 of a full party", {0, 2, 3}, -1, false, false, {0, 2, 3}},
      {"a creature picked up before", {1, 4}, 1, false, false, {4}},
      {"a placed creature with a type copy", {0}, -1, true, false, {0}},
      {"a record with no party slot", {5}, -1, false, true, {5}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The step under test empties party slots and the field, so a case that reused the world would
    // start without its creatures.
    renew_World(19);
    full_Party();
    // A copy of the slots as they were, since the step sets entries of the profile's own list to
    // null.
    const auto party = profile_->partyList;
    scripted_Player player(host_);
    play(player, 5);
    auto s = script<W>();
    ASSERT_TRUE(s);
    int spot = 1;
    for (int slot : k.placed) ASSERT_TRUE(player.place(*level_, slot, spot++)) << slot;
    // Takes the creature back by dragging it off its spot. Its slot must then survive: with 1 and
    // 4 placed and 1 picked up, only 4 is emptied.
    if (k.pickedUp >= 0) {
      auto tower = level_->get_Tower_By_Party_Index(k.pickedUp);
      ASSERT_TRUE(tower);
      const plat::Point at = tower->local_to_stage({0, 0});
      player.press(at);
      player.wait(1);
      player.move({400, 120});
      player.release({400, 120});
      player.wait(1);
      ASSERT_FALSE(level_->get_Tower_By_Party_Index(k.pickedUp)) << "not picked up";
    }
    std::vector<int> ownTypes;
    if (k.typeCopy) {
      auto enemy = s->spawn(s->create_Zorv_Profile(W::kind::SKANVOL));
      ASSERT_TRUE(enemy);
      auto tower = level_->get_Tower_By_Party_Index(k.placed[0]);
      // The types are noted before the effect overwrites them, as they are what the record must
      // hold again afterwards.
      ownTypes = tower->myProfile->types;
      tower->add_Effect(make_effect<effects_do_flontok>(enemy, std::static_pointer_cast<zorv>(tower), 1000));
      ASSERT_EQ(tower->myProfile->types, enemy->myProfile->types) << "the copy took";
    }
    // The creature stays on the field while its slot is already null, so the step finds no slot
    // for its record and must log that once, yet still clear the field.
    if (k.strayRecord) profile_->partyList[static_cast<size_t>(k.placed[0])] = nullptr;
    // Drops messages from the setup, so the count below covers the step alone.
    log_.clear();

    s->eliminate_Fight_Zorv();

    EXPECT_TRUE(profile_->fightList.empty());
    EXPECT_TRUE(level_->towerList.empty());
    for (int n = 1; n < spot; ++n) EXPECT_FALSE(level_->get_Spot(n)->full) << "spot " << n;
    for (int slot = 0; slot < 6; ++slot) {
      const bool empty = std::find(k.emptied.begin(), k.emptied.end(), slot) != k.emptied.end();
      // Compares pointers, so an untouched slot must hold the very same record and not an equal
      // one.
      EXPECT_EQ(profile_->partyList[static_cast<size_t>(slot)], empty ? nullptr : party[static_cast<size_t>(slot)])
          << "slot " << slot;
    }
    EXPECT_EQ(profile_->zorvList.size(), 6u) << "every record stays in the collection";
    for (const auto& r : party) EXPECT_NE(std::find(profile_->zorvList.begin(), profile_->zorvList.end(), r),
                                          profile_->zorvList.end());
    EXPECT_EQ(log_.count("wave_Level_5_Graska_Gym, this should not happen!"), k.strayRecord ? 1u : 0u);
    if (k.typeCopy) {
      EXPECT_EQ(party[static_cast<size_t>(k.placed[0])]->types, ownTypes) << "its types are its own again";
      // Runs on after the creature has left the field, to show that nothing remaining of the
      // effect changes the types a second time.
      host_.ticks(60);
      EXPECT_EQ(party[static_cast<size_t>(k.placed[0])]->types, ownTypes);
    }
    // The creatures still in the party can be placed again.
    const int left = k.emptied.empty() ? 0 : (k.emptied[0] == 5 ? 0 : 5);
    EXPECT_TRUE(player.place(*level_, left, 6)) << "slot " << left;
  }
}

TEST_F(Level5, TheFactoryByKind) {
  ASSERT_TRUE(open_Story(5));
  auto s = make_wave<W>(level_);
  using A = finder_Attacks;
  struct Case {
    int kind, species, level, move;
  } cases[] = {
      {W::kind::DERZOV, N::DERZOV, 12, A::PLULEST},
      {W::kind::KORMIRK, N::KORMIRK, 11, A::PLULEST},
      {W::kind::SKANVOL, N::SKANVOL, 14, A::HARDEN},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.species);
    // No draw is taken, not even the shiny one; the band and level arguments are not used.
    draws({0.9995});
    // The arguments 7 and 30 differ from every expected result, so a factory that used the given
    // level would return 30 instead of 12, 11 or 14.
    auto r = s->get_Zorv_Profile(k.kind, 7, 30);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(plat::random().next(), 0.9995) << "a draw was taken";
    EXPECT_EQ(r->num, k.species);
    EXPECT_EQ(r->level, k.level);
    EXPECT_EQ(r->move1, k.move);
    EXPECT_EQ(r->numMoves, 1);
    EXPECT_FALSE(r->shiny);
    EXPECT_FALSE(r->canCapture);
    EXPECT_FALSE(r->runAway);
    EXPECT_FALSE(r->freeRoam);
    profile_zorv plain;
    plain.num = k.species;
    N::getNameAndCost(plain);
    EXPECT_EQ(r->reward, plain.reward);
    // These enemies get four times the species' HP and twice its defence, while speed and reward
    // stay at the species' values.
    EXPECT_EQ(r->base_HP, plain.base_HP * 4);
    EXPECT_EQ(r->base_Defense, plain.base_Defense * 2);
    EXPECT_EQ(r->speed, plain.speed);
    EXPECT_EQ(r->experience, 0);
    EXPECT_EQ(r->id, 0);
    EXPECT_EQ(r->moveSelected, 1);
  }
}

}  // namespace
}  // namespace level_test
