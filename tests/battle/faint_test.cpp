// Damage, fainting, the reward and the experience share; creatures that have left the field.
#include <cmath>
#include <limits>

#include "battle/effects/effects_animations.h"
#include "field_fixture.h"
#include "platform/text_field.h"

namespace field_test {
namespace {

// Creatures are sent down a test path and hurt directly through take_Damage, without waiting for a
// tower to fire. A hit lowers life, picks a sound and a number and may weaken the creature; a
// fatal one takes it off the field, pays the reward and splits experience among the towers
// registered earlier with new_Hit_Me. The tests read the results from the profile, the tower
// records, the HUD, the recorded sounds and the effect list. Tests that vary the edition set it on
// the root and then rebuild the level, which also starts a new profile with no money.
class Faint : public FieldTest {
 protected:
  // An enemy of base experience 64 at level 5, reward 12, standing on path "p".
  std::shared_ptr<zorv> prey() {
    auto rec = record(5);
    rec->base_Experience = 64;
    rec->reward = 12;
    return send(rec);
  }
  static const plat::TextField* number(const zorv& z) {
    // Returns the text of the first number clip in the list, or null if there is none. The text
    // belongs to that clip, so the pointer is good only while the effect lives, and a second hit
    // would still yield the first number.
    for (const auto& e : z.effect_List)
      if (auto a = std::dynamic_pointer_cast<effects_simple_ani>(e); a && a->gfx && a->gfx->asset_name() == "do_damageText")
        return dynamic_cast<const plat::TextField*>(a->gfx->child("actual")->child("actual"));
    return nullptr;
  }
};

TEST_F(Faint, PaysTheRewardAndSplitsTheExperienceAmongHittersAlsoOneThatLeft) {
  struct Case {
    const char* edition;
    // The prey's reward of 12 is paid as 12, 12 x 50 = 600 or 12 x 1000 = 12000. The share of 15
    // per tower grows by 50 and by 100, so money and experience do not scale alike.
    int money, share;
  } cases[] = {{"kol", 12, 15}, {"nax", 600, 750}, {"tib", 12000, 1500}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.edition);
    root_->edition = k.edition;
    build_Level();
    std::vector<std::shared_ptr<zorv_Tower>> towers;
    for (int s : {1, 2}) {
      auto rec = record(20);
      // The record goes into the party slot matching its spot, which ties it to a HUD block;
      // block_1 is read below.
      profile_->partyList[static_cast<size_t>(s - 1)] = rec;
      towers.push_back(place(s, rec));
    }
    towers.push_back(place(level_->spotList[2], record(20)));
    auto z = prey();
    for (auto& t : towers) EXPECT_TRUE(z->new_Hit_Me(t));
    EXPECT_FALSE(z->new_Hit_Me(towers[0])) << "each tower counts once";
    // This tower is back off the field before the faint, and its earlier hit still earns a full
    // share.
    level_->return_Zorv(towers[1]);
    sound_->clear_calls();
    z->take_Damage(10000, nullptr, 1);
    EXPECT_FALSE(z->alive);
    EXPECT_FALSE(listed(z));
    EXPECT_EQ(z->parent(), nullptr);
    EXPECT_EQ(profile_->money, k.money);
    for (auto& t : towers) EXPECT_EQ(t->myProfile->experience, k.share);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"regularHitSound", "faintSound"}));
    EXPECT_EQ(level_->gfx_UI->child_as<plat::TextField>("totalMoney")->text, std::to_string(k.money));
    auto* block = level_->gfx_UI->child_as<plat::Clip>("block_1");
    // A level 20 bar is full at 8000, which is 20 cubed; a share of 15 fills 0.001875 of it. Even
    // 1500 stays below that, so the level text does not change.
    EXPECT_DOUBLE_EQ(block->child("expBar")->child("actual")->scale_x, k.share / 8000.0);
    EXPECT_EQ(block->child_as<plat::TextField>("lvl")->text, "Lvl 20");
    EXPECT_EQ(z->effect_List.size(), 0u) << "no number for a faint";
  }
}

// Two hitters get 22 each where three got 15, which fits a total between 45 and 46 split evenly
// and cut to whole numbers. Had the tower with id -1 been counted, the share would have dropped to
// 15.
TEST_F(Faint, TwoHittersShareMoreAndComputerTowersShareNothing) {
  auto z = prey();
  auto a = place(1), b = place(2);
  z->new_Hit_Me(a);
  z->new_Hit_Me(b);
  auto npcRec = record(10);
  npcRec->id = -1;
  EXPECT_FALSE(z->new_Hit_Me(make_obj<zorv_Tower>(level_, npcRec)));
  z->take_Damage(10000, nullptr);
  EXPECT_EQ(a->myProfile->experience, 22);

  auto alone = prey();
  alone->take_Damage(10000, nullptr);
  EXPECT_EQ(a->myProfile->experience, 22) << "nobody hit it";
}

// At level 5 the bar is full at 125, 5 cubed. At 125 or above a share is refused, but at 124 all
// 15 are taken and the total passes the mark at 139. A shiny gets 15 x 1.5 = 22.5, kept as 22, and
// 1 x 1.5 stays 1. The number shows what was really added.
TEST_F(Faint, TheShareIsRefusedOnceTheBarIsFullAndAShinyTakesHalfAgain) {
  struct Case {
    int experience;
    bool shiny;
    int amount, after;
    bool shown;
  } cases[] = {{125, false, 15, 125, false}, {124, false, 15, 139, true}, {0, true, 15, 22, true},
               {0, true, 1, 1, true},        {200, true, 15, 200, false}};
  for (const auto& k : cases) {
    auto rec = record(5);
    rec->experience = k.experience;
    rec->shiny = k.shiny;
    auto t = place(1, rec);
    t->receive_Experience(k.amount);
    EXPECT_EQ(rec->experience, k.after);
    const plat::TextField* n = number(*t);
    ASSERT_EQ(n != nullptr, k.shown);
    if (n) {
      EXPECT_EQ(n->text, "+" + std::to_string(k.after - k.experience) + "xp");
      EXPECT_EQ(n->text_color, 0x0099FFu);
      EXPECT_EQ(n->size, 30);
    }
    // Frees spot 1 for the tower of the next case.
    level_->return_Zorv(t);
  }
  // Turning the numbers off hides the text but not the gain. TearDown sets the option back to 1
  // for later tests.
  audio_control::DAMAGE_TEXT = 0;
  auto quiet = place(1, record(5));
  quiet->receive_Experience(10);
  EXPECT_EQ(quiet->myProfile->experience, 10);
  EXPECT_TRUE(quiet->effect_List.empty());
}

// Values between the named steps, such as 1.5 and 0.75, and a NaN play no sound and leave the
// number black, while damage is dealt as usual.
TEST_F(Faint, HitSoundAndNumberColourFollowTheEffectiveness) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double effectiveness;
    const char* sound;
    uint32_t colour;
  } cases[] = {{1, "regularHitSound", 0x000000},    {2, "superEffectiveSound", 0xFF3300},
               {4, "superEffectiveSound", 0xFF3300}, {0.5, "ineffectiveHitSound", 0x666666},
               {0, "ineffectiveHitSound", 0x666666}, {1.5, "", 0x000000},
               {0.75, "", 0x000000},                 {nan, "", 0x000000}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.effectiveness);
    // A new creature for each case keeps number() from finding the text of an earlier hit.
    auto z = prey();
    sound_->clear_calls();
    z->take_Damage(3, nullptr, k.effectiveness);
    EXPECT_EQ(sounds(), k.sound[0] ? std::vector<std::string>{k.sound} : std::vector<std::string>{});
    const plat::TextField* n = number(*z);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text, "3");
    EXPECT_EQ(n->text_color, k.colour);
    sound_->clear_calls();
    // The last argument mutes the hit sound.
    z->take_Damage(3, nullptr, k.effectiveness, false);
    EXPECT_TRUE(sounds().empty());
  }
  audio_control::DAMAGE_TEXT = 0;
  auto z = prey();
  z->take_Damage(3, nullptr, 1);
  EXPECT_EQ(number(*z), nullptr);
}

// In "kol" the limit is inclusive: 20 of 100 weakens, 21 does not. In "nax" a loss of one point is
// enough. A creature that cannot be captured is not weakened even at 5 of 100, and its bar stays
// on frame 1, so the frame follows the state and not the life left.
TEST_F(Faint, AHitAtAFifthOfTheLifeWeakensACatchableCreature) {
  struct Case {
    const char* edition;
    bool canCapture;
    int leftOf100;
    bool weakened;
  } cases[] = {{"kol", true, 20, true},  {"kol", true, 21, false}, {"kol", false, 5, false},
               {"nax", true, 99, true}, {"nax", false, 99, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.edition << " " << k.leftOf100);
    root_->edition = k.edition;
    build_Level();
    auto z = prey();
    z->myProfile->canCapture = k.canCapture;
    z->life = z->totalLife = 100;
    z->take_Damage(100 - k.leftOf100, nullptr, 1);
    EXPECT_EQ(z->weakened, k.weakened);
    EXPECT_DOUBLE_EQ(z->lifeBar->scale_x, k.leftOf100 / 100.0);
    EXPECT_EQ(z->lifeBar->current_frame(), k.weakened ? 3 : 1);
  }
}

// Ends with a blow to its host, as a dash that ends where it stands.
class parting_Blow : public effects {
 public:
  using effects::effects;
  // The base run would end the effect on its second step; the empty one keeps it listed until
  // something else ends it.
  void run() override {}
  void remove_Me() override {
    auto h = host();
    // The blow lands before the base class removes the effect, so damage arrives while the
    // creature is in the middle of leaving.
    if (h) h->take_Damage(100000, nullptr, 1);
    effects::remove_Me();
  }
};

TEST_F(Faint, DamageToACreatureThatLeftTheFieldDoesNothing) {
  auto tower = place(level_->spotList[2]);  // out of reach of the path
  enum How { ESCAPED, CAUGHT, FAINTED };
  for (How how : {ESCAPED, CAUGHT, FAINTED}) {
    SCOPED_TRACE(how);
    auto z = prey();
    z->new_Hit_Me(tower);
    z->add_Effect(make_effect<parting_Blow>(z));
    // Read before the creature leaves, so a reward or share paid by the parting blow itself would
    // also show up.
    int money = profile_->money, experience = tower->myProfile->experience;
    switch (how) {
      case ESCAPED:
        // The path is 400 pixels long and the creature walks 10 a frame, so about 40 frames
        // suffice and 200 is a generous limit.
        ASSERT_TRUE(host_.run_until(200, [&] { return !listed(z); }));
        EXPECT_TRUE(z->alive) << "the blow at its escape does not faint it";
        break;
      case CAUGHT:  // as the ball's release does it
        z->return_Candy();
        level_->remove_Enemy(z);
        z->end_All_Effects();
        EXPECT_TRUE(z->alive);
        break;
      case FAINTED:
        // Clearing the list directly skips remove_Me, so the parting blow stays out and the faint
        // comes from the next line. Its reward and share are legitimate, which is why both figures
        // are read again afterwards.
        z->effect_List.clear();
        z->take_Damage(100000, nullptr);
        money = profile_->money;
        experience = tower->myProfile->experience;
        break;
    }
    sound_->clear_calls();
    int life = z->life;
    z->take_Damage(100000, nullptr, 1);
    EXPECT_EQ(z->life, life);
    EXPECT_EQ(profile_->money, money) << "no (second) reward";
    EXPECT_EQ(tower->myProfile->experience, experience) << "no (second) share";
    EXPECT_TRUE(sounds().empty());
  }
}

}  // namespace
}  // namespace field_test
