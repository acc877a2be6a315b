// The reversed-role level's overlay for an attacker: the move choice only.
#include <gtest/gtest.h>

#include "battle/popups/screen_Zorv_Check_Attacker.h"
#include "check_fixture.h"

namespace check_test {
namespace {

// Stands in for the reversed-role level: it is the overlay's host and notes which attackers are
// handed back, in order.
class attacker_Level : public script_Level, public attacker_Check_Host {
 public:
  using script_Level::script_Level;
  void return_From_Check_Zorv_Attacker(const std::shared_ptr<zorv>& creature) override { returned.push_back(creature); }
  std::vector<std::shared_ptr<zorv>> returned;
};

class AttackerCheckTest : public CheckTest {
 protected:
  // Builds the level here instead of with level_On_Map(), because the overlay reports to an
  // attacker_Check_Host, which script_Level alone is not.
  void SetUp() override {
    auto l = std::make_shared<attacker_Level>(profile_, root_);
    // The map name has to be set before set_Up().
    l->map = "test_check_map";
    l->set_Up();
    root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(l)));
    // The same object under two types: level_ serves the inherited helpers, level gives access to
    // returned.
    level_ = level = l;
    host_.tap(400, 240);
    ASSERT_TRUE(host_.run_until(60, [&] { return l->levelPlaying; }));
  }
  // An attacker of the player's party walking the path, and its overlay as the level opens it.
  std::shared_ptr<screen_Zorv_Check_Attacker> open(const std::shared_ptr<zorv>& attacker) {
    auto o = make_obj<screen_Zorv_Check_Attacker>(attacker, profile_, root_);
    // Set before the overlay is shown; through it the overlay reports the attacker back when it
    // closes.
    o->pausedGame = level;
    root_->send_Msg(Msg("overlay_Screen", std::shared_ptr<_obj>(o)));
    return o;
  }
  std::shared_ptr<attacker_Level> level;
};

// Money is far above the price of 65 and creature() fills the experience bar, so neither can be
// why the purchase is refused: it is the role of attacker.
TEST_F(AttackerCheckTest, TheMoveChangesAndTheLevelUpButtonIsDimAndBuysNothing) {
  profile_->money = 10000;
  auto r = creature(12);
  // A second move is needed for the choice; SLOW has its own initial cooldown of 40, which makes
  // the change measurable.
  r->move2 = SLOW;
  auto attacker = level->add_Enemy_Zorv(r);
  auto o = open(attacker);
  ASSERT_EQ(current(), o);
  EXPECT_EQ(page("upgrade_butt")->alpha, 0.4);
  EXPECT_EQ(dynamic_cast<plat::TextField*>(page("upgrade_butt.upgradeCost"))->text, "65");
  press_Page("upgrade_butt");
  EXPECT_EQ(current(), o);
  EXPECT_EQ(r->level, 12);
  EXPECT_EQ(profile_->money, 10000);

  press_Page("attacks.attack_2");
  EXPECT_EQ(r->moveSelected, 2);
  EXPECT_EQ(attacker->myAttack->myName, "Slow strike");
  // Changing the move restarts the wait from the new move's 40, plus a random part between 0 and
  // ATTACK_TIME, hence a range instead of one value.
  EXPECT_GE(attacker->currentCoolDown, 40);
  EXPECT_LE(attacker->currentCoolDown, 40 + attack::ATTACK_TIME) << "with the walker's random wait";

  press_Page("done_butt");
  EXPECT_EQ(current(), level);
  // Handed back once, and with the creature itself, so the level can go on with the same attacker.
  ASSERT_EQ(level->returned.size(), 1u);
  EXPECT_EQ(level->returned[0], attacker);
}

// Here pausedGame is left null. The back key must still return the focus to the level, while the
// level hears nothing about the attacker.
TEST_F(AttackerCheckTest, AnOverlayWhoseLevelIsNotSetStillClosesOnTheBackKey) {
  auto attacker = level->add_Enemy_Zorv(creature(5));
  auto o = make_obj<screen_Zorv_Check_Attacker>(attacker, profile_, root_);
  root_->send_Msg(Msg("overlay_Screen", std::shared_ptr<_obj>(o)));
  host_.back();
  EXPECT_EQ(current(), level);
  EXPECT_TRUE(level->returned.empty());
}

}  // namespace
}  // namespace check_test
