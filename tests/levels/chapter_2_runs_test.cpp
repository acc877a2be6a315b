// Levels 6 to 9 as a player meets them: level 6's badge, the single candy against roaming
// carriers, each level won and lost by the scripted player on a fixed seed, and the way in
// from the chapter-2 selection.
#include <gtest/gtest.h>

#include "battle/field/candy.h"
#include "battle/popups/popups_Lost.h"
#include "battle/popups/popups_Ready_Go.h"
#include "chapter_2_fixture.h"
#include "levels/popups_Level_6.h"
#include "levels/popups_Level_7.h"
#include "levels/popups_Level_8.h"
#include "levels/popups_Level_9.h"
#include "screens/card_strip.h"
#include "waves/wave_Level_6_Route_3.h"

namespace chapter2_test {
namespace {

using N = finder_Name_Cost;

class Chapter2Runs : public Chapter2Test {
 protected:
  // The slot as the store holds it.
  std::shared_ptr<profile> saved() { return make_obj<profile>(root_, 1); }
  // A creature in the collection but not in the party: a slot without one loads as new.
  void collection_Member() {
    party_Member(0, N::DINORK, 10);
    profile_->partyList[0] = nullptr;
  }
};

// The first badge is granted when the intro closes, whichever way, and saved before the
// countdown; a profile with badges keeps its count.
TEST_F(Chapter2Runs, Level6sIntroGrantsTheFirstBadge) {
  enum class way { label, close, skip };
  struct Case {
    int badges;
    way closing;
    int after;
  };
  const Case cases[] = {{0, way::label, 1}, {0, way::close, 1}, {0, way::skip, 1},
                        {1, way::label, 1}, {1, way::skip, 1},  {2, way::close, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "badges " << c.badges << " way " << static_cast<int>(c.closing));
    renew_World();
    collection_Member();
    profile_->badges = c.badges;
    // Only a returning player may skip.
    profile_->levelUnlocked = 5;
    profile_->lastLevelVisited = c.closing == way::skip ? 6 : 5;
    ASSERT_TRUE(profile_->save_Profile());
    ASSERT_TRUE(open_Story(6));
    auto intro = scene();
    ASSERT_TRUE(intro);
    scripted_Player player(host_);
    if (c.closing == way::label) {
      ASSERT_TRUE(player.play_Through(intro));
    } else {
      // On the last page, where butt_close stands beside butt_next.
      const char* button = c.closing == way::close ? "butt_close" : "butt_skip";
      for (int page = 0; page < 20 && !player.button(intro->scene_Clip().get(), button); ++page) {
        ASSERT_TRUE(player.wait_For(300, [&] { return !intro->scene_Clip()->is_playing(); }));
        ASSERT_TRUE(player.press_Button(intro->scene_Clip().get(), "butt_next"));
        player.wait(1);
      }
      ASSERT_TRUE(player.press_Button(intro->scene_Clip().get(), button));
    }
    ASSERT_TRUE(intro->closed());
    EXPECT_EQ(profile_->badges, c.after);
    ASSERT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup)) << "still in the countdown";
    EXPECT_EQ(saved()->badges, c.after) << "saved before the level starts";
    // Left during the countdown, the badge stays in the slot.
    level_->end_Level();
    EXPECT_EQ(saved()->badges, c.after);
  }
}

class OneCandy : public Chapter2Runs {
 protected:
  void SetUp() override {
    scripted_Player player(host_);
    start(6, player);
    ASSERT_EQ(level_->candyList.size(), 1u);
  }
  std::shared_ptr<candy> the_Candy() const { return level_->candyList[0]; }
};

TEST_F(OneCandy, ACarrierLeavingAtTheEndLosesLevel6AtOnce) {
  scripted_Player player(host_);
  ASSERT_TRUE(player.wait_For(600, [&] { return the_Candy()->taken; }));
  std::shared_ptr<zorv> carrier;
  for (const auto& e : level_->enemyList)
    if (e->myCandy == the_Candy()) carrier = e;
  ASSERT_TRUE(carrier);
  EXPECT_TRUE(carrier->myProfile->freeRoam);
  // It does not turn back: it walks on to the far end and leaves with the candy.
  ASSERT_TRUE(player.wait_For(3000, [&] { return !level_->is_On_Field(*carrier); }));
  EXPECT_TRUE(the_Candy()->captured);
  host_.tick();
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup));
  EXPECT_FALSE(level_->currentWave && level_->currentWave->finished) << "lost while the waves still come";
}

TEST_F(OneCandy, AKnockedOutCarrierDropsTheCandyWhereItFellForTheNextToTake) {
  scripted_Player player(host_);
  ASSERT_TRUE(player.wait_For(600, [&] { return the_Candy()->taken; }));
  std::shared_ptr<zorv> carrier;
  for (const auto& e : level_->enemyList)
    if (e->myCandy == the_Candy()) carrier = e;
  ASSERT_TRUE(carrier);
  const plat::Point home = the_Candy()->gfx->local_to_stage({0, 0});
  // Carried some way first, then knocked out.
  host_.ticks(20);
  carrier->take_Damage(100000, nullptr);
  EXPECT_FALSE(level_->is_On_Field(*carrier));
  EXPECT_FALSE(the_Candy()->taken);
  EXPECT_FALSE(the_Candy()->captured);
  const plat::Point dropped = the_Candy()->gfx->local_to_stage({0, 0});
  EXPECT_GT(std::abs(dropped.x - home.x) + std::abs(dropped.y - home.y), 5) << "it lies where the carrier fell";
  ASSERT_TRUE(player.wait_For(600, [&] { return the_Candy()->taken; })) << "the next enemy never took it";
  std::shared_ptr<zorv> next;
  for (const auto& e : level_->enemyList)
    if (e->myCandy == the_Candy()) next = e;
  ASSERT_TRUE(next);
  EXPECT_NE(next, carrier);
  EXPECT_EQ(level_->currentPopup, nullptr);
}

TEST_F(OneCandy, AWalkerLeavingWithoutTheCandyChangesNothing) {
  auto script = std::dynamic_pointer_cast<wave_Level_6_Route_3>(level_->currentWave);
  ASSERT_TRUE(script);
  // Put on the path past the candy: it reaches the end without it.
  auto walker = level_->add_Enemy_Zorv(script->get_Zorv_Profile(0, 10, 6), 1, "p", 4);
  ASSERT_TRUE(walker);
  scripted_Player player(host_);
  ASSERT_TRUE(player.wait_For(2000, [&] { return !level_->is_On_Field(*walker); }));
  EXPECT_EQ(walker->myCandy, nullptr);
  host_.ticks(2);
  EXPECT_FALSE(the_Candy()->captured);
  EXPECT_EQ(level_->currentPopup, nullptr);
  EXPECT_TRUE(level_->levelPlaying);
}

constexpr int kMaxFrames = 30 * 320;

class Played : public Chapter2Runs {
 protected:
  // Six fire birds at the cap: the forest's bugs and their doubled defences need more than a
  // tackle before they walk off with a single candy.
  void strong_Party() {
    for (int slot = 0; slot < 6; ++slot) party_Member(slot, N::WENKAK, 40, finder_Attacks::FLAMETHROWER);
  }
  // A first visit through the intro by butt_next alone, past the countdown.
  void enter(int n, scripted_Player& player) {
    profile_->levelUnlocked = profile_->lastLevelVisited = n - 1;
    ASSERT_TRUE(open_Story(n));
    ASSERT_TRUE(player.play_Through(scene()));
    ASSERT_TRUE(player.wait_For(200, [&] { return level_->levelPlaying; }));
  }
};

TEST_F(Played, EachLevelWonByAStrongPartyUnlocksTheNext) {
  for (int n = 6; n <= 9; ++n) {
    SCOPED_TRACE(n);
    renew_World();
    strong_Party();
    scripted_Player player(host_);
    enter(n, player);
    for (int slot = 0; slot < 6; ++slot) EXPECT_TRUE(player.place(*level_, slot, slot + 1)) << "slot " << slot;
    const int money = profile_->money;
    ASSERT_TRUE(player.wait_For(kMaxFrames, [&] {
      return level_->levelEnded || std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup) != nullptr;
    }));
    ASSERT_FALSE(std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup)) << "lost";
    EXPECT_GT(profile_->money, money);
    ASSERT_TRUE(player.play_Through(scene()));
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_2");
    auto slot = saved();
    EXPECT_EQ(slot->levelUnlocked, n);
    EXPECT_EQ(slot->lastLevelVisited, n);
    EXPECT_EQ(slot->money, profile_->money);
    EXPECT_EQ(slot->badges, n == 6 ? 1 : 0) << "only level 6 grants a badge";
    EXPECT_TRUE(profile_->fightList.empty());
  }
}

TEST_F(Played, EachLevelLostWithNoPartyKeepsTheCounter) {
  for (int n = 6; n <= 9; ++n) {
    SCOPED_TRACE(n);
    renew_World();
    collection_Member();
    profile_->badges = 1;
    scripted_Player player(host_);
    enter(n, player);
    ASSERT_TRUE(player.wait_For(kMaxFrames, [&] {
      return std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup) != nullptr;
    })) << "never lost";
    EXPECT_TRUE(level_->candyCaptured());
    auto lost = level_->currentPopup->gfx;
    ASSERT_TRUE(player.wait_For(120, [&] { return lost->current_label() == "end"; }));
    ASSERT_TRUE(player.press_Button(lost.get(), "butt_close"));
    player.wait(1);
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_2");
    auto slot = saved();
    EXPECT_EQ(slot->levelUnlocked, n - 1);
    EXPECT_EQ(slot->lastLevelVisited, n);
    EXPECT_EQ(slot->badges, 1);
  }
}

// The won run of level 9, fed again on the same seed and frames, leaves the same slot.
TEST_F(Played, Level9sWinReplaysFromItsSeedAndInputs) {
  auto slot_String = [&] {
    const plat::Value v = store_->get("timePlayed1");
    const std::string* text = v.as_text();
    return text ? *text : std::string();
  };
  strong_Party();
  scripted_Player player(host_);
  const uint64_t begin = host_.frames();
  enter(9, player);
  for (int slot = 0; slot < 6; ++slot) ASSERT_TRUE(player.place(*level_, slot, slot + 1));
  ASSERT_TRUE(player.wait_For(kMaxFrames, [&] { return scene() != nullptr; }));
  ASSERT_TRUE(player.play_Through(scene()));
  ASSERT_TRUE(level_->levelEnded);
  const uint64_t end = host_.frames();
  const std::string slot = slot_String();
  const int money = profile_->money;
  ASSERT_FALSE(slot.empty());

  renew_World();
  strong_Party();
  profile_->levelUnlocked = profile_->lastLevelVisited = 8;
  same_Clock_Phase(begin);
  const uint64_t again = host_.frames();
  ASSERT_TRUE(open_Story(9));
  std::vector<input> shifted = player.inputs();
  for (auto& in : shifted) in.frame = in.frame - begin + again;
  scripted_Player::replay(host_, shifted, end - begin + again);
  EXPECT_TRUE(level_->levelEnded);
  EXPECT_EQ(profile_->money, money);
  EXPECT_EQ(slot_String(), slot);
}

// As a player gets there: the chapter-2 card, the party selection's start button, the intro.
TEST_F(Chapter2Runs, TheChapter2CardsOpenEachIntroThroughThePartySelection) {
  for (int n = 6; n <= 9; ++n) {
    SCOPED_TRACE(n);
    renew_World();
    use_Real_Selection();
    party_Member(0, N::WENKAK, 40, finder_Attacks::FLAMETHROWER);
    profile_->levelUnlocked = profile_->lastLevelVisited = n - 1;
    auto made = screen_factory::make("screen_Level_Select_Chapter_2", profile_, root_);
    auto chapter = std::dynamic_pointer_cast<card_Strip>(made);
    ASSERT_TRUE(chapter);
    root_->send_Msg(Msg("change_Screen", made));
    host_.tick();
    scripted_Player player(host_);
    // A card beyond the stage's edge is brought in by dragging the strip to the left.
    auto card = scripted_Player::centre(chapter->card(n));
    ASSERT_TRUE(card);
    if (card->x > 760) {
      const plat::Point from{card->x > 800 ? 600 : card->x, card->y};
      player.press(from);
      for (int step = 1; step <= 6; ++step) {
        player.move({from.x - 60 * step, from.y});
        player.wait(1);
      }
      player.release({from.x - 360, from.y});
      player.wait(1);
      card = scripted_Player::centre(chapter->card(n));
      ASSERT_TRUE(card);
    }
    ASSERT_LT(card->x, 800);
    player.tap(*card);
    player.wait(1);
    ASSERT_EQ(current_Name(), "screen_Party_Select");
    ASSERT_TRUE(player.press_Button(current().get(), "start_butt"));
    player.wait(1);
    auto level = std::dynamic_pointer_cast<screen_Level>(current());
    ASSERT_TRUE(level) << current_Name();
    EXPECT_EQ(level->get_Level_Num(), n);
    std::shared_ptr<levels::level_Scene> intro;
    switch (n) {
      case 6: intro = std::dynamic_pointer_cast<popups_Level_6_Intro>(level->currentPopup); break;
      case 7: intro = std::dynamic_pointer_cast<popups_Level_7_Intro>(level->currentPopup); break;
      case 8: intro = std::dynamic_pointer_cast<popups_Level_8_Intro>(level->currentPopup); break;
      default: intro = std::dynamic_pointer_cast<popups_Level_9_Intro>(level->currentPopup); break;
    }
    ASSERT_TRUE(intro) << "the level opens on its own intro";
    EXPECT_TRUE(intro->skip_Hidden()) << "a first visit";
  }
}

}  // namespace
}  // namespace chapter2_test
