// Levels 10, 11, 13 and 14 played from start to finish by the scripted player on a fixed
// seed: won with a strong party placed by dragging (at levels 10 and 14 with the creature to
// trade among them and the trade taken), and lost with nobody placed.
#include <gtest/gtest.h>

#include "data/one_time_flags.h"
#include "levels_10_14_fixture.h"

namespace levels_10_14_test {
namespace {

constexpr int kMaxFrames = 30 * 420;

class Runs : public Levels10To14 {
 protected:
  // Slot 0 holds `first` (the creature to trade, or one more of the party); the city's
  // bosses of every type want a mixed party, with a rock creature for the rock spot.
  void party(int first, bool mixed) {
    party_Member(0, first, 40, mixed ? A::GLOSTEL : A::MIRZES);
    if (!mixed) {
      for (int slot = 1; slot < 6; ++slot) party_Member(slot, N::STEDELA, 40, A::MIRZES);
      return;
    }
    party_Member(1, N::STEDELA, 40, A::MIRZES);
    party_Member(2, N::KARURK, 40, A::LELKUR);
    party_Member(3, N::WENKAK, 40, A::SPOBAS);
    party_Member(4, N::KADOMEL, 40, A::ZISTESAR);
    party_Member(5, N::SOTEGOZ, 40, A::KLENIRI);
  }
  // Placed on the free spots in order, every one by a drag from its block.
  void place_All(const std::vector<int>& spots) {
    for (size_t slot = 0; slot < spots.size(); ++slot)
      EXPECT_TRUE(player_->place(*level_, static_cast<int>(slot), spots[slot])) << "slot " << slot;
  }
  bool until_Scene() {
    return player_->wait_For(kMaxFrames, [&] { return level_->currentPopup != nullptr || level_->levelEnded; });
  }
  std::unique_ptr<scripted_Player> player_ = std::make_unique<scripted_Player>(host_);
};

TEST_F(Runs, EachLevelIsWonByAStrongParty) {
  struct Case {
    int n;
    int first;       // slot 0
    bool trade;
    std::vector<int> spots;
    const char* back;
  } cases[] = {
      {10, N::NOZOLESK, true, {2, 3, 4, 1, 7, 6}, "screen_Level_Select_Chapter_2"},
      {11, N::STEDELA, false, {2, 3, 4, 1, 7, 6}, "screen_Level_Select_Chapter_2"},
      {13, N::STEDELA, false, {2, 3, 4, 1, 7, 6}, "screen_Level_Select_Chapter_3"},
      {14, N::DRALVIL, true, {3, 4, 7, 6, 5, 9}, "screen_Level_Select_Chapter_3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    renew_World(42);
    player_ = std::make_unique<scripted_Player>(host_);
    profile_->levelUnlocked = c.n - 1;
    party(c.first, c.n == 14);
    auto given = profile_->partyList[0];
    const int moneyBefore = profile_->money;
    ASSERT_TRUE(to_Play(c.n, *player_));
    place_All(c.spots);
    ASSERT_TRUE(until_Scene()) << "the level was never won";
    ASSERT_FALSE(std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup)) << "lost at " << wave_Label();
    EXPECT_EQ(profile_->levelUnlocked, c.n);
    EXPECT_GT(profile_->money, moneyBefore);
    if (c.trade) {
      const auto pages = play_Trade_Win(*player_, true);
      EXPECT_EQ(std::count(pages.begin(), pages.end(), "trade_offer"), 1);
      EXPECT_EQ(given->num, c.n == 10 ? N::LAZEVE : N::HIRVESK);
      EXPECT_TRUE(one_time_flags::is_Set(profile_->clevel1CodeUsed,
                                         c.n == 10 ? one_time_flags::LEVEL_10_TRADE : one_time_flags::LEVEL_14_TRADE));
    } else {
      EXPECT_TRUE(player_->play_Through(scene()));
    }
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(current_Name(), c.back);
    EXPECT_TRUE(profile_->fightList.empty());
  }
}

TEST_F(Runs, EachLevelIsLostWithNobodyPlaced) {
  for (int n : {10, 11, 13, 14}) {
    SCOPED_TRACE(n);
    renew_World(42);
    player_ = std::make_unique<scripted_Player>(host_);
    profile_->levelUnlocked = n - 1;
    party_Member(0, N::KIRZEMO, 5, A::BUBBLE);
    ASSERT_TRUE(to_Play(n, *player_));
    ASSERT_TRUE(until_Scene());
    auto lost = std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup);
    ASSERT_TRUE(lost) << "not lost";
    EXPECT_TRUE(level_->candyCaptured());
    EXPECT_EQ(profile_->levelUnlocked, n - 1);
    auto clip = lost->gfx;
    ASSERT_TRUE(player_->wait_For(120, [&] { return clip->current_label() == "end"; }));
    ASSERT_TRUE(player_->press_Button(clip.get(), "butt_close"));
    player_->wait(1);
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(current_Name(), n <= 11 ? "screen_Level_Select_Chapter_2" : "screen_Level_Select_Chapter_3");
  }
}

}  // namespace
}  // namespace levels_10_14_test
