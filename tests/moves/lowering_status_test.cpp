// Lowering and status moves on the fixed pair (int(22 P / 50) + 2 at power P): what each lays
// on a target in each state, in order, with the sounds it makes and the draws it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/effects/effects_markers.h"
#include "damaging_fixture.h"
#include "effects/glides.h"
#include "effects/register_status_carriers.h"
#include "effects/volleys_streams.h"
#include "moves/move_names.h"

namespace moves_test {
namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;

// Multiplies before dividing, since 20 / 50 alone would already be 0. Power 20 gives 440 / 50 = 8
// and so 10; power 60 gives 26 and so 28.
int at_Power(int p) { return 22 * p / 50 + 2; }
// A draw that makes the percentage roll r.
double roll(int r) { return (r - 0.5) / 100; }
// The draw of a critical hit at the default chance, and of a miss.
constexpr double CRIT = 0.0;
// The same value as roll(100), the highest percentage roll.
constexpr double NO_CRIT = 0.995;

using lay_Fn = std::function<void(const std::shared_ptr<zorv>&)>;

// Answers a function that makes the effect only when it is called on a creature, so one entry of a
// table can be laid on several enemies, each with an effect of its own. M must be constructible
// from the creature and a frame count.
template <class M>
lay_Fn marker(int frames = 300) {
  return [frames](const std::shared_ptr<zorv>& z) { z->add_Effect(make_effect<M>(z, frames)); };
}
lay_Fn confused() {
  return [](const std::shared_ptr<zorv>& z) { z->add_Effect(make_effect<effects_Confusion>(z, 1)); };
}
// Paralysis is made without a frame count, so marker can't build it.
lay_Fn paralysed() {
  return [](const std::shared_ptr<zorv>& z) { z->add_Effect(make_effect<effects_Paralysis>(z)); };
}

// Adds what these tests compare: the effects of a creature written out in order, and the exact
// number of draws a use takes.
class LoweringStatus : public DamagingField {
 protected:
  // The base builds the field first, then the carriers of the status moves are registered. This
  // runs before each test, so registering has to bear being repeated.
  void SetUp() override {
    DamagingField::SetUp();
    fx::register_status_carriers();
  }

  // Counts from full life, so it only means damage taken if the enemy started full.
  static int lost(const std::shared_ptr<zorv>& e) { return e->totalLife - e->life; }

  static bool has_Volley(const zorv& z) {
    for (const auto& e : z.effect_List)
      if (dynamic_cast<effects_shots*>(e.get())) return true;
    return false;
  }
  // Runs only the effects of c, not the whole level, until its volley is gone. It gives up
  // silently after 200 frames, so the caller's own checks have to notice a volley that never
  // lands.
  static void land(const std::shared_ptr<zorv>& c) {
    for (int frame = 0; frame < 200 && has_Volley(*c); ++frame) c->run_Effects();
  }

  // A still enemy on the tower carrying what the set-up lays, in its order.
  std::shared_ptr<zorv> enemy_With(const std::shared_ptr<zorv>& at, const std::vector<lay_Fn>& before,
                                   std::vector<int> types = {}) {
    // An empty type list leaves the choice to fixed_Enemy. The set-ups run in the given order,
    // which is also the order the described lists are compared in.
    auto e = fixed_Enemy(at, std::move(types));
    for (const auto& lay : before) lay(e);
    return e;
  }

  // The creature's effects, in list order. An effect not in `old` is new and starred, with its
  // frames where it counts them; a plain clip names its asset.
  static std::vector<std::string> described(const zorv& z, const std::vector<std::shared_ptr<effects>>& old) {
    // Old and new are told apart by identity and not by class, so an effect replaced by another of
    // its class shows up starred. The snapshot in old holds shared pointers, which keep removed
    // effects alive, so a new effect can't take over the address of an old one and pass for it.
    std::vector<std::string> out;
    for (const auto& e : z.effect_List) {
      const bool fresh = std::find(old.begin(), old.end(), e) == old.end();
      std::string s = (fresh ? "*" : "") + class_Of(*e);
      // A reference to the base lets typeid give the class the effect really has.
      const effects& one = *e;
      auto* clip = dynamic_cast<const effects_simple_ani*>(&one);
      // The asset is added only for the two plain clip classes. The cast also accepts classes
      // derived from them, and those are already told by their own name, so typeid is compared
      // exactly.
      if (clip && clip->gfx && (typeid(one) == typeid(effects_simple_ani) || typeid(one) == typeid(effects_simple_ani_wTimer)))
        s += ":" + clip->gfx->asset_name();
      if (fresh) {
        // Frames are written for new effects only, as in "*effects_Lower_Speed(180)"; an old
        // effect keeps its bare name.
        if (auto* timed = dynamic_cast<effects_simple_ani_wTimer*>(e.get())) s += "(" + std::to_string(timed->stepEndTime) + ")";
        if (auto* tint = dynamic_cast<effects_color_Change*>(e.get())) s += "(" + std::to_string(tint->endStepTime) + ")";
      }
      out.push_back(s);
    }
    return out;
  }

  // Draws fed for one use: afterwards exactly these were taken.
  void feed_Only(std::initializer_list<double> draws) { no_Crits(draws); }
  // The set-up leaves 200 spare draws behind the fed ones. A use that takes one too few leaves
  // 201, and one too many leaves 199.
  bool took_Exactly_The_Fed_Draws() const { return draws_left() == 200; }
};

// --- the lowering moves

TEST_F(LoweringStatus, EachStatLowererEndsARaiseWithTheCueOrLaysItsDropAndExtrasInOrder) {
  // The raise is what the first use has to end. The list in laid is what the second use, on the
  // same enemy, has to add.
  struct lower_Case {
    int id;
    lay_Fn raise;
    // What the lowering path adds to a plain target, in order.
    std::vector<std::string> laid;
  };
  const std::string tint360 = "*effects_color_Change(360)";
  const lower_Case cases[] = {
      {F::BROMPOSH, marker<effects_Increase_Defense>(), {"*effects_Lower_Defense(360)"}},
      {F::DALDOX, marker<effects_Increase_Speed>(),
       {"*effects_simple_ani_wTimer:gfx_hit_daldox(180)", "*effects_Lower_Speed(180)"}},
      {F::RASTUVON, marker<effects_Increase_Speed>(), {"*effects_Lower_Speed(180)"}},
      {F::LEER, marker<effects_Increase_Defense>(), {"*effects_Lower_Defense(360)"}},
      {F::SCREECH, marker<effects_Increase_Defense>(), {"*effects_Lower_Defense(360)"}},
      {F::RUNVABOX, marker<effects_Increase_Evasiveness>(),
       {"*effects_Lower_Evasiveness(360)", "*effects_simple_ani:do_Runvabox"}},
      {F::KREGELK, marker<effects_Increase_Evasiveness>(),
       {"*effects_Lower_Evasiveness(360)", tint360, "*effects_kregelk(360)"}},
      {F::FRARKEKA, marker<effects_Increase_Crit>(), {"*effects_Lower_Crit(360)"}},
      {F::PRARIN, marker<effects_Increase_Evasiveness>(),
       {"*effects_Lower_Evasiveness(360)", tint360, "*effects_prarin(360)"}},
      {F::KAZEROK, marker<effects_Increase_Sp_Defense>(), {"*effects_Lower_Sp_Defense(360)"}},
      {F::GRAVITY, marker<effects_Increase_Evasiveness>(),
       {"*effects_Lower_Evasiveness(360)", tint360, "*effects_gravity(360)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(MOVE_NAMES[static_cast<std::size_t>(c.id)]);
    clear_Enemies();
    auto t = fixed_Tower(c.id);

    auto raised = enemy_With(t, {c.raise});
    // A copy of the list, since the use changes the creature's own.
    const auto before = raised->effect_List;
    feed_Only({});
    sound_->clear_calls();
    use(t);
    // The raise would appear here unstarred if it had stayed, and a drop would appear starred, so
    // an empty list rules out both.
    EXPECT_TRUE(described(*raised, before).empty()) << "the raise ends, nothing is laid";
    EXPECT_EQ(sounds(), std::vector<std::string>{"lower_Stat_Sound"});
    EXPECT_EQ(t->currentCoolDown, t->coolDown) << "the tower acted";

    // No damage is computed: not one draw, no hit sound, no life lost.
    const auto old = raised->effect_List;
    // The sounds are cleared between the uses, so each one has to give the cue exactly once by
    // itself.
    sound_->clear_calls();
    use(t);
    EXPECT_EQ(described(*raised, old), c.laid);
    EXPECT_EQ(sounds(), std::vector<std::string>{"lower_Stat_Sound"}) << "the drop's own cue";
    EXPECT_EQ(lost(raised), 0);
    // Nothing was fed and nothing refilled since before the first use, so this covers both uses.
    EXPECT_TRUE(took_Exactly_The_Fed_Draws());
    // Only the rows that lay a tint have anything to check here; the others go through the loop
    // untouched.
    for (const auto& e : raised->effect_List)
      if (auto* tint = dynamic_cast<effects_color_Change*>(e.get())) {
        EXPECT_EQ(tint->whichColor, 0xFFFFFFu);
        EXPECT_DOUBLE_EQ(tint->alphaValue, 0.3);
      }
    level_->return_Zorv(t);
  }
}

// The user animations of the immunity lifters, in the order they go on the user.
TEST_F(LoweringStatus, TheImmunityLiftersShowTheirLooksOnTheUserInOrder) {
  struct user_Case {
    int id;
    std::vector<std::string> onUser;
  };
  const user_Case cases[] = {
      {F::KREGELK, {"*effects_color_Change(18)", "*effects"}},
      {F::PRARIN, {"*effects_color_Change(18)", "*effects"}},
      {F::GRAVITY, {"*effects_simple_ani:do_gravity", "*effects_color_Change(18)", "*effects"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(MOVE_NAMES[static_cast<std::size_t>(c.id)]);
    clear_Enemies();
    auto t = fixed_Tower(c.id);
    // The enemy is there only so that the tower has a target; the level keeps it, so the answer is
    // not needed.
    enemy_With(t, {});
    const auto before = t->effect_List;
    use(t);
    // The user's tint lasts 18 frames, against 360 for the one on the target. Gravity puts its own
    // clip before the tint, and the nudge comes last.
    EXPECT_EQ(described(*t, before), c.onUser);
    level_->return_Zorv(t);
  }
}

TEST_F(LoweringStatus, FrarkekaTakesTheCriticalChanceToZeroAndGivesTheOldOneBack) {
  auto t = fixed_Tower(F::FRARKEKA);
  auto e = fixed_Enemy(t);
  // Any chance other than zero would do: it has to differ from the lowered one, so that giving it
  // back can be seen.
  e->myProfile->crit_Chance = 9;
  use(t);
  auto low = e->check_Effects<effects_Lower_Crit>();
  ASSERT_TRUE(low);
  EXPECT_EQ(e->myProfile->crit_Chance, 0);
  int frames = 0;
  // The limit of 400 keeps a drop that never ends from hanging the test; the count below would
  // then fail.
  while (e->check_Effects<effects_Lower_Crit>() && frames < 400) {
    e->run_Effects();
    ++frames;
    if (frames == 300) {
      EXPECT_EQ(e->myProfile->crit_Chance, 0) << "still lowered";
    }
  }
  EXPECT_EQ(frames, 361) << "360 frames, removed on the next";
  EXPECT_EQ(e->myProfile->crit_Chance, 9);
}

// Which enemy of the tower's order a one-per-target move reaches, or none.
TEST_F(LoweringStatus, OnePerTargetMovesPassOverMarkedEnemiesAndDoNotActWhenAllAre) {
  struct pass_Case {
    const char* name;
    int id;
    std::vector<lay_Fn> enemies;  // one set-up per enemy, in list order
    int reached;                  // -1: the tower does not act
    effect_Kind laid;
  };
  // An empty function is false when tested, which the loop below turns into an enemy with no
  // set-up at all.
  const lay_Fn plain{};
  // The marked enemies stand before the free one, so a move that simply took the first target
  // would fail. Glare passes over a slowed enemy as well as a paralysed one, which leaves index 2.
  const pass_Case cases[] = {
      {"Leer, the first enemy already lowered", F::LEER,
       {marker<effects_Lower_Defense>(), plain}, 1, kind_of<effects_Lower_Defense>()},
      {"Leer, every enemy lowered", F::LEER,
       {marker<effects_Lower_Defense>(), marker<effects_Lower_Defense>()}, -1, {}},
      {"Glare past a slowed and a paralysed enemy", F::GLARE,
       {marker<effects_Lower_Speed>(), paralysed(), plain}, 2, kind_of<effects_Paralysis>()},
      {"Glare, every enemy slowed", F::GLARE, {marker<effects_Lower_Speed>(), paralysed()}, -1, {}},
      {"Menvuzo, every enemy slowed", F::MENVUZO, {paralysed(), marker<effects_Lower_Speed>()}, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_Enemies();
    auto t = fixed_Tower(c.id);
    std::vector<std::shared_ptr<zorv>> es;
    std::vector<std::size_t> had;
    for (const auto& lay : c.enemies) {
      es.push_back(enemy_With(t, lay ? std::vector<lay_Fn>{lay} : std::vector<lay_Fn>{}));
      // Counted after the set-up, so any later change comes from the use.
      had.push_back(es.back()->effect_List.size());
    }
    const auto onUser = t->effect_List.size();
    sound_->clear_calls();
    use(t);
    if (c.reached < 0) {
      // A tower that found no target must stay ready, so that it can act as soon as an unmarked
      // enemy comes into range.
      EXPECT_EQ(t->currentCoolDown, 0) << "no act, no cooldown";
      EXPECT_EQ(t->effect_List.size(), onUser) << "no animation";
      EXPECT_TRUE(sounds().empty());
    } else {
      EXPECT_EQ(t->currentCoolDown, t->coolDown);
      EXPECT_GT(t->effect_List.size(), onUser);
    }
    for (std::size_t i = 0; i < es.size(); ++i) {
      SCOPED_TRACE(i);
      // When reached is -1 no index matches, so every enemy is checked as untouched and the empty
      // laid is never looked up.
      if (static_cast<int>(i) == c.reached) {
        EXPECT_TRUE(es[i]->check_Effects(c.laid));
      } else {
        EXPECT_EQ(es[i]->effect_List.size(), had[i]) << "untouched";
      }
    }
  }
}

TEST_F(LoweringStatus, SmokescreenClipsAndDropsEveryEnemyInRangeSilentlyAndTheCarrierLetsGoOfItsCandy) {
  auto t = fixed_Tower(F::SMOKESCREEN);
  std::vector<std::shared_ptr<zorv>> es = {fixed_Enemy(t), fixed_Enemy(t), fixed_Enemy(t)};
  auto sweet = level_->candyList.at(0);
  sweet->taken = true;
  // A carrier is set up in three places: the candy is marked as taken, the enemy points to it, and
  // its picture hangs on the enemy. The checks at the end look at all three.
  es[1]->myCandy = sweet;
  es[1]->add_child(sweet->gfx);
  es[2]->add_Effect(make_effect<effects_Lower_Attack>(es[2], 300));
  std::vector<std::vector<std::shared_ptr<effects>>> old;
  for (const auto& e : es) old.push_back(e->effect_List);
  sound_->clear_calls();
  use(t);
  EXPECT_EQ(t->currentCoolDown, 36);
  for (std::size_t i = 0; i < es.size(); ++i) {
    SCOPED_TRACE(i);
    auto now = described(*es[i], old[i]);
    // Compares only the last two names, so what an enemy already carried does not matter. It
    // relies on new effects going to the end of the list.
    const std::vector<std::string> added(now.end() - 2, now.end());
    EXPECT_EQ(added, (std::vector<std::string>{"*effects_simple_ani:do_smokescreen", "*effects_Lower_Attack(18)"}))
        << "an enemy already dropped gets one more";
  }
  EXPECT_EQ(count<effects_Lower_Attack>(*es[2]), 2);
  EXPECT_TRUE(sounds().empty());
  // One frame of the enemy itself is run before the candy is checked.
  es[1]->run();
  EXPECT_EQ(es[1]->myCandy, nullptr);
  EXPECT_FALSE(sweet->taken);
  EXPECT_EQ(sweet->gfx->parent(), level_->gfx_BG.get()) << "left on the map";
}

TEST_F(LoweringStatus, GrowlRollsForEveryEnemyAndAlertsOnFifteenPercent) {
  auto t = fixed_Tower(F::GROWL);
  std::vector<std::shared_ptr<zorv>> es = {fixed_Enemy(t), fixed_Enemy(t), fixed_Enemy(t), fixed_Enemy(t)};
  // Draws are taken in enemy order and tried on both sides of the limit: 15 is the last roll that
  // alerts and 16 the first that does not, with 1 and 100 as the ends of the range.
  feed_Only({roll(15), roll(16), roll(1), roll(100)});
  use(t);
  EXPECT_TRUE(took_Exactly_The_Fed_Draws());
  const bool alerted[] = {true, false, true, false};
  for (std::size_t i = 0; i < es.size(); ++i) {
    SCOPED_TRACE(i);
    auto alert = es[i]->check_Effects<effects_alerted>();
    EXPECT_EQ(alert != nullptr, alerted[i]);
    EXPECT_EQ(es[i]->turnedAround, alerted[i]) << "turned at once";
    if (alert) {
      EXPECT_EQ(alert->stepEndTime, 54);
    }
  }
  // The alerted two are passed over: two draws, for the two that stayed eligible.
  feed_Only({roll(1), roll(1)});
  use(t);
  EXPECT_TRUE(took_Exactly_The_Fed_Draws());
  for (const auto& e : es) {
    EXPECT_EQ(count<effects_alerted>(*e), 1);
    // The first two must still be turned. Being alerted again could have turned them back.
    EXPECT_TRUE(e->turnedAround);
  }
}

// --- the status moves

TEST_F(LoweringStatus, SleepMovesRollForEveryTargetAndNeverDeepenASleep) {
  // With percent at 100 the move takes no draw, and the enemy called fails below falls asleep as
  // well.
  struct sleep_Case {
    int id;
    int percent;  // 100: no roll
    bool kissClip;
    std::string userClip;
  };
  const sleep_Case cases[] = {
      {F::SING, 30, false, "do_Sing"},          {F::GLITUL, 30, false, "do_glitul"},
      {F::HYPNOSIS, 60, false, "do_Hypnosis"}, {F::SHIMBIV, 75, true, "do_shimbiv"},
      {F::SPORE, 100, false, "do_spore"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(MOVE_NAMES[static_cast<std::size_t>(c.id)]);
    clear_Enemies();
    auto t = fixed_Tower(c.id);
    // The sleeping enemy comes first in the list and so takes the first draw. Its 50 frames differ
    // from the 72 that the moves lay, so a lengthened sleep would show.
    auto asleep = enemy_With(t, {marker<effects_Sleep>(50)});
    auto first = asleep->check_Effects<effects_Sleep>();
    auto passes = fixed_Enemy(t);
    auto fails = fixed_Enemy(t);
    auto far = fixed_Enemy(t);
    far->x = t->x + 5000;
    // For Sing the draws are 1, 30 and 31. The sleeper's roll would pass and still must change
    // nothing, 30 is the last that passes and 31 the first that fails. The far enemy takes none.
    if (c.percent < 100)
      feed_Only({roll(1), roll(c.percent), roll(c.percent + 1)});
    else
      feed_Only({});
    use(t);
    EXPECT_TRUE(took_Exactly_The_Fed_Draws()) << "a roll for each enemy in range, the sleeping one too";
    EXPECT_EQ(count<effects_Sleep>(*asleep), 1);
    // The very same effect, not a new one put in its place.
    EXPECT_EQ(asleep->check_Effects<effects_Sleep>(), first);
    EXPECT_EQ(first->stepEndTime, 50) << "not lengthened";
    ASSERT_EQ(count<effects_Sleep>(*passes), 1);
    EXPECT_EQ(passes->check_Effects<effects_Sleep>()->stepEndTime, 72);
    EXPECT_EQ(count<effects_Sleep>(*fails), c.percent < 100 ? 0 : 1);
    EXPECT_EQ(count<effects_Sleep>(*far), 0);
    // Where the move has this clip, it goes on each enemy in range, including the sleeper and the
    // one whose roll failed.
    for (const auto& e : {asleep, passes, fails}) EXPECT_EQ(clips_named(*e, "do_shimbiv"), c.kissClip ? 1 : 0);
    EXPECT_EQ(clips_named(*t, c.userClip), 1);
    level_->return_Zorv(t);
  }
}

TEST_F(LoweringStatus, KlandilParalysesASlowedEnemyButNeverAParalysedOneAgain) {
  auto t = fixed_Tower(F::KLANDIL);
  auto slowed = enemy_With(t, {marker<effects_Lower_Speed>()});
  auto already = enemy_With(t, {paralysed()});
  auto first = already->check_Effects<effects_Paralysis>();
  auto missed = fixed_Enemy(t);
  // The slowed enemy passes on the limit of 30 and the last one fails at 31. The paralysed one
  // gets a 1, which would pass, so only its existing paralysis can keep a second one off. A slowed
  // enemy is no obstacle here, unlike for Glare.
  feed_Only({roll(30), roll(1), roll(31)});
  use(t);
  EXPECT_TRUE(took_Exactly_The_Fed_Draws());
  EXPECT_EQ(count<effects_Paralysis>(*slowed), 1);
  EXPECT_EQ(count<effects_Paralysis>(*already), 1);
  EXPECT_EQ(already->check_Effects<effects_Paralysis>(), first);
  EXPECT_EQ(count<effects_Paralysis>(*missed), 0);
}

// What each confusing move leaves on a target in a given state, with its sounds and draws.
TEST_F(LoweringStatus, ConfusingMovesOnTheMarkersTheyLookAt) {
  // The lists after and heard are compared whole, so an effect or a sound that is not named there
  // fails the case.
  struct confuse_Case {
    const char* name;
    int id;
    std::vector<lay_Fn> before;
    bool direct;  // called as another move would, past the tower's pass-over
    std::vector<double> draws;
    std::vector<std::string> after;
    std::vector<std::string> heard;
  };
  const std::string conf = "*effects_Confusion", red = "*effects_color_Change(54)";
  // A missing name matters as much as a present one: the lowered Speed and Special Defense are
  // absent from after, because the move removes them instead of laying its raise. An already
  // confused enemy costs no draw. Otherwise the critical roll comes first, and Supersonic then
  // rolls its own chance, which passes at 50 and fails at 51.
  const confuse_Case cases[] = {
      {"Swagger on a confused enemy with raised speed", F::SWAGGER,
       {confused(), marker<effects_Increase_Speed>()}, false, {},
       {"effects_Confusion", "effects_Increase_Speed", red}, {}},
      {"Swagger on a slowed enemy", F::SWAGGER, {marker<effects_Lower_Speed>()}, false, {NO_CRIT}, {conf, red}, {}},
      {"Swagger on a plain enemy", F::SWAGGER, {}, false, {NO_CRIT},
       {conf, "*effects_Increase_Speed(54)", red}, {"increase_Stat_Sound"}},
      {"Flatter on a lowered Special Defense", F::FLATTER, {marker<effects_Lower_Sp_Defense>()}, false, {NO_CRIT},
       {conf}, {"increase_Stat_Sound"}},
      {"Flatter on a raised Special Defense", F::FLATTER, {marker<effects_Increase_Sp_Defense>()}, false, {NO_CRIT},
       {"effects_Increase_Sp_Defense", conf}, {}},
      {"Flatter on a plain enemy", F::FLATTER, {}, false, {NO_CRIT},
       {"*effects_Increase_Sp_Defense(180)", conf}, {"increase_Stat_Sound"}},
      {"Supersonic whose roll fails", F::SUPERSONIC, {}, false, {NO_CRIT, roll(51)},
       {"*effects_simple_ani:do_Supersonic"}, {}},
      {"Supersonic whose roll passes", F::SUPERSONIC, {}, false, {NO_CRIT, roll(50)},
       {"*effects_simple_ani:do_Supersonic", conf}, {}},
      {"Supersonic on a confused enemy", F::SUPERSONIC, {confused()}, true, {}, {"effects_Confusion"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_Enemies();
    auto t = fixed_Tower(c.id);
    auto e = enemy_With(t, c.before);
    const auto old = e->effect_List;
    no_Crits(std::initializer_list<double>{});
    // The draws of a row are in a vector, which can't be passed as an initializer list, so they
    // are put in front of the 200 spare ones by hand.
    draws_->insert(draws_->begin(), c.draws.begin(), c.draws.end());
    sound_->clear_calls();
    if (c.direct)
      t->myAttack->do_Attack(e);
    else
      use(t);
    EXPECT_EQ(described(*e, old), c.after);
    EXPECT_EQ(sounds(), c.heard);
    EXPECT_TRUE(took_Exactly_The_Fed_Draws());
    // With neither speed marker left, the factor must be back at exactly 1. This is what shows
    // that Swagger undid the slowing instead of only dropping its marker.
    if (!count<effects_Increase_Speed>(*e) && !count<effects_Lower_Speed>(*e)) {
      EXPECT_EQ(e->myProfile->mod_Speed, 1.0) << "a removed drop undone";
    }
    for (const auto& k : e->effect_List) {
      // Effects laid by the set-up carry values of their own, so only the new ones are checked.
      if (std::find(old.begin(), old.end(), k) != old.end()) continue;
      if (auto* conf = dynamic_cast<effects_Confusion*>(k.get())) {
        // The confusion carries damage worked out at power 20, which is 10 for the fixed pair, at
        // a neutral factor.
        EXPECT_EQ(conf->damageDone, at_Power(20));
        EXPECT_EQ(conf->attackType, 1.0);
      }
      if (auto* tint = dynamic_cast<effects_color_Change*>(k.get())) {
        EXPECT_EQ(tint->whichColor, 0xFF0000u);
        EXPECT_DOUBLE_EQ(tint->alphaValue, 0.5);
      }
    }
    level_->return_Zorv(t);
  }
}

TEST_F(LoweringStatus, WhirlwindTurnsTheEnemyOnlyWhenItsGustArrives) {
  auto t = fixed_Tower(F::WHIRLWIND);
  auto e = fixed_Enemy(t);
  // Moves the enemy 40 across and 30 down from the tower, a distance of 50, so the gust has some
  // way to travel.
  e->x = t->x + 40;
  e->y = t->y + 30;
  const bool way = e->turnedAround;
  use(t);
  ASSERT_TRUE(e->check_Effects<effects_hit_whirlwind>());
  EXPECT_EQ(e->turnedAround, way) << "not at the attack";
  int frames = 0;
  while (e->check_Effects<effects_hit_whirlwind>() && frames < 100) {
    // Checked before each frame is run, so the frame in which the gust arrives is left to the
    // check after the loop.
    EXPECT_EQ(e->turnedAround, way) << "in flight, frame " << frames;
    e->run_Effects();
    ++frames;
  }
  // With a single frame, the check in flight would have shown nothing.
  EXPECT_GT(frames, 1);
  EXPECT_NE(e->turnedAround, way);
}

TEST_F(LoweringStatus, TelekinesisLiftsAnEnemySoGroundMissesAndOtherImmunitiesFall) {
  struct lift_Case {
    const char* name;
    int move;
    std::vector<int> types;
    bool lifted;
    int lost;
  };
  // The lifted and unlifted rows swap results: the GROUND move falls from 10 to 0, and the NORMAL
  // move on a GHOST rises from 0 to 28.
  const lift_Case cases[] = {
      {"a GROUND move on a lifted enemy", F::EARTHQUAKE, {T::NORMAL}, true, 0},
      {"a GROUND move otherwise", F::EARTHQUAKE, {T::NORMAL}, false, at_Power(20)},
      {"a NORMAL move on a lifted GHOST", F::ROUND, {T::GHOST}, true, at_Power(60)},
      {"a NORMAL move on a GHOST otherwise", F::ROUND, {T::GHOST}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_Enemies();
    // Two towers on different spots, since each has a single move: one lifts and the other
    // strikes.
    auto lifter = fixed_Tower(F::TELEKINESIS, 0);
    auto striker = fixed_Tower(c.move, 1);
    auto e = fixed_Enemy(lifter, c.types);
    if (c.lifted) {
      const auto old = e->effect_List;
      use(lifter);
      EXPECT_EQ(described(*e, old), (std::vector<std::string>{"*effects_hit_telekinesis(90)", "*effects_color_Change(90)"}));
    }
    // Called straight on the enemy, so the striker's own range and choice of target play no part.
    // The life is read at once, with no frame in between.
    striker->myAttack->do_Attack(e);
    EXPECT_EQ(lost(e), c.lost);
    level_->return_Zorv(lifter);
    level_->return_Zorv(striker);
  }
}

TEST_F(LoweringStatus, NerzavonTakesOneRaiseAndDealsNothingThoughItsCriticalClipMayShow) {
  const std::pair<double, int> crits[] = {{NO_CRIT, 0}, {CRIT, 1}};
  for (const auto& [draw, clips] : crits) {
    SCOPED_TRACE(clips);
    clear_Enemies();
    auto t = fixed_Tower(F::NERZAVON);
    // Two raises, so that taking one can be told from taking all.
    auto e = enemy_With(t, {marker<effects_Increase_Attack>(), marker<effects_Increase_Speed>()});
    feed_Only({draw});
    sound_->clear_calls();
    use(t);
    EXPECT_TRUE(took_Exactly_The_Fed_Draws()) << "one critical roll";
    EXPECT_EQ(clips_named(*t, "hit_Crit"), clips);
    // The volley has to be gone before the raises and the life are looked at.
    land(t);
    // Only the number left is fixed, not which of the two raises is taken.
    EXPECT_EQ(count<effects_Increase_Attack>(*e) + count<effects_Increase_Speed>(*e), 1);
    EXPECT_EQ(lost(e), 0);
    for (const auto& s : sounds()) EXPECT_EQ(s.find("HitSound"), std::string::npos) << s;
    level_->return_Zorv(t);
  }
}

}  // namespace
}  // namespace moves_test
