// The one-time trades of the level-10 and level-14 wins, as a player meets them: the offer by
// the flag string and the remembered creature, yes and no, the record and the flag written,
// and what the slot holds after a reload; then the remembered creature's odd cases.
#include <gtest/gtest.h>

#include "battle/effects/effects_transform.h"
#include "battle/field/zorv_Tower.h"
#include "data/one_time_flags.h"
#include "levels/popups_Level_10.h"
#include "levels/popups_Level_14.h"
#include "levels/screen_Level_10.h"
#include "levels/screen_Level_14.h"
#include "levels_10_14_fixture.h"
#include "waves/wave_script.h"

namespace levels_10_14_test {
namespace {

// What each trade gives and takes.
struct trade_Level {
  int number;
  int given;     // the species the player parts with
  int received;  // the level-1 creature in its place
  int moves[4];
  int numMoves;
  const char* back;
};
const trade_Level kLevel10 = {10, N::NOZOLESK, N::LAZEVE, {A::POUND, 0, 0, 0}, 1, "screen_Level_Select_Chapter_2"};
const trade_Level kLevel14 = {14, N::DRALVIL, N::HIRVESK, {A::PECK, A::THONKAN, A::LEER, 0}, 3,
                              "screen_Level_Select_Chapter_3"};

class Trade : public Levels10To14 {
 protected:
  // A first win of the level reached with the creature to trade in party slot 0 (placed on
  // spot 3 when `place`) and another in slot 1; play until the win scene is up.
  std::shared_ptr<levels::scene_Trade_Win> win(const trade_Level& t, scripted_Player& player, bool place,
                                               const std::string& flags = "0") {
    profile_->clevel1CodeUsed = flags;
    profile_->levelUnlocked = t.number - 1;
    given_ = party_Member(0, t.given, 18, A::TACKLE);
    given_->move2 = A::GROWL;
    given_->numMoves = 2;
    given_->experience = 40;
    party_Member(1, N::KIRZEMO, 18, A::BUBBLE);
    if (!to_Play(t.number, player)) return nullptr;
    if (place) {
      EXPECT_TRUE(player.place(*level_, 0, 3));
    }
    level_->currentWave->wave_Finished();
    host_.tick();
    auto s = std::dynamic_pointer_cast<levels::scene_Trade_Win>(level_->currentPopup);
    EXPECT_TRUE(s) << "no win scene";
    return s;
  }
  // The slot read back from the store.
  std::shared_ptr<profile> reload() { return make_obj<profile>(root_, 1); }
  static std::shared_ptr<profile_zorv> by_Id(const profile& p, int id) {
    for (const auto& z : p.zorvList)
      if (z->id == id) return z;
    return nullptr;
  }
  void expect_Received(const trade_Level& t, const profile_zorv& z) {
    EXPECT_EQ(z.num, t.received);
    EXPECT_EQ(z.level, 1);
    EXPECT_EQ(z.experience, 0);
    EXPECT_EQ(z.move1, t.moves[0]);
    EXPECT_EQ(z.move2, t.moves[1]);
    EXPECT_EQ(z.move3, t.moves[2]);
    EXPECT_EQ(z.move4, t.moves[3]);
    EXPECT_EQ(z.numMoves, t.numMoves);
    EXPECT_EQ(z.moveSelected, 1);
  }
  std::shared_ptr<profile_zorv> given_;
};

TEST_F(Trade, TheOfferByFlagsAndRememberedCreatureYesAndNo) {
  struct Flags {
    const trade_Level* level;
    const char* before;
    bool open;            // the flag's position is not set
    const char* traded;   // the string a trade writes
  } flags[] = {
      {&kLevel10, "", true, "01"},     {&kLevel10, "0", true, "01"},    {&kLevel10, "00", true, "01"},
      {&kLevel10, "10", true, "11"},   {&kLevel10, "101", true, "111"}, {&kLevel10, "01", false, ""},
      {&kLevel10, "11", false, ""},    {&kLevel10, "011", false, ""},   {&kLevel14, "", true, "001"},
      {&kLevel14, "0", true, "001"},   {&kLevel14, "1", true, "101"},   {&kLevel14, "01", true, "011"},
      {&kLevel14, "10", true, "101"},  {&kLevel14, "0100", true, "0110"}, {&kLevel14, "001", false, ""},
      {&kLevel14, "111", false, ""},
  };
  for (const auto& f : flags) {
    for (bool remembered : {true, false}) {
      for (bool yes : {true, false}) {
        SCOPED_TRACE(testing::Message() << "level " << f.level->number << " flags \"" << f.before << "\" remembered "
                                        << remembered << " yes " << yes);
        renew_World();
        scripted_Player player(host_);
        auto s = win(*f.level, player, remembered, f.before);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->skip_Hidden()) << "a first win is played through";
        const int id = given_->id;
        const auto pages = play_Trade_Win(player, yes);
        const bool offered = remembered && f.open;
        EXPECT_EQ(std::count(pages.begin(), pages.end(), "trade_offer"), offered ? 1 : 0);
        EXPECT_EQ(std::count(pages.begin(), pages.end(), "trade_time"), 1);
        EXPECT_EQ(std::count(pages.begin(), pages.end(), "after_trade"), 1);
        const bool traded = offered && yes;
        EXPECT_EQ(s->traded(), traded);
        EXPECT_EQ(profile_->clevel1CodeUsed, traded ? std::string(f.traded) : std::string(f.before));
        if (traded) {
          expect_Received(*f.level, *given_);
        } else {
          EXPECT_EQ(given_->num, f.level->given);
          EXPECT_EQ(given_->level, 18);
        }
        EXPECT_EQ(profile_->partyList[0], given_) << "the same record stays in the slot";
        EXPECT_TRUE(level_->levelEnded);
        EXPECT_EQ(current_Name(), f.level->back);

        auto back = reload();
        auto z = by_Id(*back, id);
        ASSERT_TRUE(z);
        EXPECT_EQ(z->num, traded ? f.level->received : f.level->given);
        EXPECT_EQ(z->level, traded ? 1 : 18);
        const std::string stored = profile_->clevel1CodeUsed.empty() ? "0" : profile_->clevel1CodeUsed;
        EXPECT_EQ(back->clevel1CodeUsed, stored);
      }
    }
  }
}

TEST_F(Trade, TheTradeKeepsIdShinyAndMultipliersAndTakesWhatTheRecordHasBecome) {
  struct Case {
    const trade_Level* level;
    bool evolve, takeBack;
  } cases[] = {{&kLevel10, true, false}, {&kLevel10, false, true}, {&kLevel14, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level->number << " evolved " << c.evolve << " taken back "
                                    << c.takeBack);
    renew_World();
    scripted_Player player(host_);
    profile_->levelUnlocked = c.level->number - 1;
    given_ = party_Member(0, c.level->given, 18);
    given_->shiny = true;
    party_Member(1, N::KIRZEMO, 18, A::BUBBLE);
    ASSERT_TRUE(to_Play(c.level->number, player));
    ASSERT_TRUE(player.place(*level_, 0, 3));
    if (c.takeBack) level_->return_Zorv(level_->get_Tower_By_Profile(given_));
    if (c.evolve) given_->evolve();
    given_->mod_Defense = 1.5;  // as a stat change would leave it
    const int id = given_->id;
    level_->currentWave->wave_Finished();
    host_.tick();
    ASSERT_TRUE(scene());
    play_Trade_Win(player, true);
    expect_Received(*c.level, *given_);
    EXPECT_EQ(given_->id, id);
    EXPECT_TRUE(given_->shiny);
    EXPECT_EQ(given_->mod_Defense, 1.5);
    EXPECT_EQ(profile_->zorvList[0], given_);
    auto z = by_Id(*reload(), id);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->num, c.level->received);
    EXPECT_TRUE(z->shiny);
  }
}

TEST_F(Trade, TwoPlacedTheLastOneIsTraded) {
  for (const trade_Level* t : {&kLevel10, &kLevel14}) {
    SCOPED_TRACE(t->number);
    renew_World();
    scripted_Player player(host_);
    profile_->levelUnlocked = t->number - 1;
    auto first = party_Member(0, t->given, 12);
    auto second = party_Member(1, t->given, 14);
    ASSERT_TRUE(to_Play(t->number, player));
    ASSERT_TRUE(player.place(*level_, 0, 3));
    ASSERT_TRUE(player.place(*level_, 1, 4));
    level_->currentWave->wave_Finished();
    host_.tick();
    play_Trade_Win(player, true);
    EXPECT_EQ(first->num, t->given);
    EXPECT_EQ(first->level, 12);
    EXPECT_EQ(second->num, t->received);
  }
}

// A copy of types or a transformation on the creature still standing when the trade is
// taken would give back the old species' data when the level ends.
TEST_F(Trade, ARememberedCreatureOnTheFieldHasItsEffectsEndedFirst) {
  for (bool transform : {false, true}) {
    SCOPED_TRACE(transform ? "transformed" : "types copied");
    renew_World();
    scripted_Player player(host_);
    profile_->levelUnlocked = 9;
    given_ = party_Member(0, N::NOZOLESK, 18);
    ASSERT_TRUE(to_Play(10, player));
    ASSERT_TRUE(player.place(*level_, 0, 3));
    // Changed by a copy of an enemy, and still under it when the level is won.
    auto tower = level_->get_Tower_By_Profile(given_);
    ASSERT_TRUE(tower);
    auto model = level_->add_Enemy_Zorv(waves::wave_Script::new_Record(N::GEVAKA, 20, {A::TACKLE}));
    finder_Name_Cost::getNameAndCost(*model->myProfile);
    if (transform) {
      tower->add_Effect(make_effect<effects_transform>(model, std::static_pointer_cast<zorv>(tower), 900));
    } else {
      tower->add_Effect(make_effect<effects_do_flontok>(model, std::static_pointer_cast<zorv>(tower), 900));
    }
    ASSERT_EQ(given_->types, model->myProfile->types);
    level_->remove_Enemy(model);
    level_->currentWave->wave_Finished();
    host_.tick();
    ASSERT_TRUE(scene());
    play_Trade_Win(player, true);
    profile_zorv lazeve;
    lazeve.num = N::LAZEVE;
    finder_Name_Cost::getNameAndCost(lazeve);
    expect_Received(kLevel10, *given_);
    EXPECT_EQ(given_->types, lazeve.types) << "the level's end wrote the old data back";
    EXPECT_EQ(given_->name, lazeve.name);
    EXPECT_EQ(given_->base_HP, lazeve.base_HP);
    EXPECT_FALSE(given_->transformed);
    EXPECT_TRUE(level_->levelEnded);
  }
}

TEST_F(Trade, YesWithoutAnOfferOrASecondTimeIsNo) {
  // The offer frames reached by the clip's own timeline, with nobody remembered.
  {
    scripted_Player player(host_);
    auto s = win(kLevel14, player, false);
    ASSERT_TRUE(s);
    auto clip = s->scene_Clip();
    clip->goto_and_stop("trade_offer");
    host_.tick();
    ASSERT_TRUE(player.press_Button(clip.get(), "butt_yes", 5));
    EXPECT_FALSE(s->traded());
    EXPECT_EQ(profile_->clevel1CodeUsed, "0");
    EXPECT_EQ(given_->num, N::DRALVIL);
    EXPECT_TRUE(log_.contains("taken as butt_no"));
    EXPECT_TRUE(clip->is_playing()) << "it plays on as butt_no does";
  }
  // Pressed twice on the offer frame: one trade, one flag, one save of it.
  renew_World();
  scripted_Player player(host_);
  auto s = win(kLevel10, player, true, "100");
  ASSERT_TRUE(s);
  auto clip = s->scene_Clip();
  while (stand(player, s) != "trade_offer") {
    ASSERT_TRUE(player.press_Button(clip.get(), "butt_next", 5));
    player.wait(1);
  }
  auto yes = player.button(clip.get(), "butt_yes");
  ASSERT_TRUE(yes);
  player.tap(*yes);
  const auto traded = *given_;
  player.tap(*yes);
  EXPECT_TRUE(s->traded());
  EXPECT_EQ(profile_->clevel1CodeUsed, "110");
  EXPECT_EQ(given_->num, traded.num);
  EXPECT_TRUE(log_.contains("already traded"));
}

}  // namespace
}  // namespace levels_10_14_test
