// Every damaging move used once by a tower on a still enemy, with no critical hit: what carries
// its damage and where, what it shows on its user, the hit sound by its type, the damage for
// the fixed pair of records, and which raised defence lowers it.
// Rows typed from the game's move tables (carrier, host, user look, type, kind), checked row by
// row against them; each damage is worked out by hand from the row's power.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "damaging_fixture.h"
#include "effects/dashes.h"
#include "effects/glides.h"
#include "effects/hops.h"
#include "effects/trails_beam.h"
#include "effects/volleys_streams.h"

namespace moves_test {
namespace {

using T = finder_Name_Cost;
using F = finder_Attacks;

// Where use_On looks for the carrier after a use: on the struck enemy, on the tower itself, or
// nowhere. An at_once row names no carrier, because its damage is read from the life the enemy has
// lost by the end of the call.
enum class on { target, user, at_once };

// One row of expectations. The id picks the tower's move and the special set-ups in use_On, while
// the other fields are only compared with what the use leaves behind.
struct damaging_Case {
  int id;
  std::string_view carrier;
  on host;
  // "nudge", "none", a clip on the user, or an effect class.
  std::string_view userLook;
  // The attacking type, given to check_Types to find a defending type that doubles or halves the
  // move.
  int type;
  // For the fixed pair without a critical hit: int(22 x power / 50) + 2. -1: a rule of its own.
  int damage;
  // True when a raised Defense must lower the damage and a raised Special Defense must leave it
  // unchanged; false for the reverse.
  bool physical;
};

// Division cuts down, so power 50 gives 22 + 2 = 24, while power 40 gives 880 / 50 = 17 and then
// 19. Rows 29, 53 and 88 hold -1: their carrier and look are still checked, but not their damage
// or the defences. The rows follow no order of id, and no test depends on one.
const std::vector<damaging_Case> kCases = {
    {1, "effects_hit_tackle", on::target, "nudge", T::NORMAL, 24, true},
    {4, "effects_hit_selmis", on::target, "none", T::NORMAL, 28, true},
    {6, "effects_hit_scratch", on::target, "nudge", T::NORMAL, 19, true},
    {13, "effects_hit_wandivez", on::target, "nudge", T::BUG, 28, true},
    {15, "effects_hit_gust", on::target, "nudge", T::FLYING, 19, false},
    {16, "", on::at_once, "effects_do_frives", T::GRASS, 24, true},
    {27, "effects_hit_sputizov", on::target, "nudge", T::NORMAL, 32, true},
    {32, "effects_hit_tisolk", on::target, "nudge", T::NORMAL, 21, true},
    {42, "effects_hit_tackle", on::target, "nudge", T::FLYING, 17, true},
    {44, "effects_hit_nelzasez", on::target, "nudge", T::FLYING, 28, true},
    {48, "effects_hit_tackle", on::target, "nudge", T::NORMAL, 19, true},
    {50, "", on::at_once, "do_Sing", T::NORMAL, 28, false},
    {51, "effects_hit_zolazus", on::target, "nudge", T::FIGHT, 26, true},
    {54, "effects_hit_sornel", on::target, "nudge", T::BUG, 19, true},
    {59, "effects_hit_grorumux", on::target, "nudge", T::NORMAL, 30, true},
    {66, "effects_do_pezumul", on::user, "nudge", T::ROCK, 26, true},
    {69, "effects_do_swift", on::user, "nudge", T::NORMAL, 28, false},
    {75, "effects_hit_gurdim", on::target, "nudge", T::FLYING, 28, true},
    {80, "effects_do_revamosk", on::user, "nudge", T::NORMAL, 30, true},
    {90, "effects_do_brerkith", on::user, "nudge", T::ROCK, 24, true},
    {107, "", on::at_once, "do_absorb", T::GRASS, 19, false},
    {108, "", on::at_once, "do_frolkisk", T::GRASS, 26, false},
    {125, "effects_hit_tackle", on::target, "nudge", T::NORMAL, 30, true},
    {133, "effects_hit_lelkur", on::target, "nudge", T::WATER, 32, true},
    {136, "effects_hit_glostel", on::target, "nudge", T::NORMAL, 37, true},
    {153, "effects_do_mirzes", on::user, "nudge", T::GRASS, 37, false},
    {171, "effects_hit_thrash", on::target, "nudge", T::NORMAL, 35, true},
    {176, "effects_hit_spobas", on::target, "nudge", T::DARK, 35, true},
    {179, "effects_do_kleniri", on::user, "nudge", T::ROCK, 32, false},
    {183, "effects_do_vespakur", on::user, "nudge", T::GRASS, 32, true},
    {185, "effects_do_kumbil", on::user, "nudge", T::FLYING, 32, true},
    {189, "", on::at_once, "do_spolmo", T::GRASS, 32, false},
    {192, "effects_hit_sonkere", on::target, "none", T::NORMAL, 32, true},
    {28, "effects_do_Buskasaz", on::user, "nudge", T::GRASS, 26, true},
    {52, "effects_hit_vezolev", on::target, "nudge", T::FIGHT, 24, true},
    {100, "effects_do_ploziz", on::user, "nudge", T::FLYING, 24, false},
    {130, "effects_hit_slash", on::target, "nudge", T::NORMAL, 28, true},
    {181, "effects_do_polvir", on::user, "nudge", T::DARK, 32, true},
    {190, "effects_hit_zistesar", on::target, "nudge", T::FIGHT, 32, true},
    {196, "effects_do_dronkez", on::user, "nudge", T::PHYSIC, 28, true},
    {29, "effects_hit_Frembes", on::user, "nudge", T::DRAGON, -1, false},
    {53, "effects_hit_blarun", on::target, "nudge", T::FIGHT, -1, true},
    {8, "effects_hit_Tospem", on::target, "nudge", T::POISON, 17, true},
    {19, "effects_hit_bite", on::target, "nudge", T::DARK, 28, true},
    {20, "", on::at_once, "do_Confusion", T::PHYSIC, 24, false},
    {34, "effects_hit_wundas", on::target, "nudge", T::NORMAL, 32, true},
    {73, "effects_do_acid", on::user, "nudge", T::POISON, 19, false},
    {74, "effects_hit_astonish", on::target, "nudge", T::GHOST, 21, true},
    {77, "effects_hit_twister", on::target, "nudge", T::DRAGON, 19, false},
    {84, "effects_hit_crunch", on::target, "nudge", T::DARK, 32, true},
    {85, "effects_hit_zerzokix", on::target, "nudge", T::NORMAL, 30, true},
    {89, "effects_do_trazav", on::user, "nudge", T::PHYSIC, 30, false},
    {114, "effects_hit_tackle", on::target, "nudge", T::NORMAL, 30, true},
    {119, "effects_hit_lick", on::target, "nudge", T::GHOST, 19, true},
    {122, "effects_hit_grelzend", on::target, "nudge", T::ICE, 35, true},
    {123, "", on::at_once, "do_gliril", T::PHYSIC, 28, true},
    {134, "effects_do_flordosk", on::user, "nudge", T::BUG, 28, false},
    {137, "effects_do_viskex", on::user, "nudge", T::POISON, 21, false},
    {148, "effects_hit_psychic", on::target, "nudge", T::PHYSIC, 32, false},
    {154, "effects_hit_ferduli", on::target, "nudge", T::FIGHT, 24, true},
    {156, "effects_hit_dirzer", on::target, "nudge", T::ICE, 30, true},
    {159, "effects_do_wembegiv", on::user, "nudge", T::GROUND, 30, false},
    {175, "effects_hit_molzirk", on::target, "nudge", T::NORMAL, 6, true},
    {178, "effects_do_fampem", on::user, "nudge", T::NORMAL, 19, true},
    {182, "effects_hit_donvos", on::target, "nudge", T::POISON, 32, true},
    {188, "effects_hit_zidosh", on::target, "nudge", T::POISON, 24, true},
    {199, "", on::at_once, "nudge", T::ROCK, 19, true},
    {10, "effects_hit_Ember", on::user, "nudge", T::FIRE, 19, false},
    {11, "effects_do_Bubble", on::user, "nudge", T::WATER, 19, false},
    {22, "", on::at_once, "gfx_shedavin", T::ELECTRIC, 19, false},
    {31, "effects_do_Spibas", on::user, "nudge", T::WATER, 24, false},
    {33, "effects_hit_pursuit", on::target, "nudge", T::DARK, 19, true},
    {35, "effects_hit_grirnel", on::target, "nudge", T::DARK, 37, true},
    {41, "effects_hit_Lerzosk", on::user, "gfx_shedavin", T::ELECTRIC, 28, false},
    {55, "effects_hit_gelkesav", on::target, "nudge", T::BUG, 15, true},
    {68, "effects_hit_rollout", on::target, "nudge", T::ROCK, 19, true},
    {86, "effects_hit_zivist", on::target, "nudge", T::FIGHT, 28, true},
    {88, "effects_hit_daverk", on::target, "nudge", T::NORMAL, -1, true},
    {92, "effects_hit_megern", on::target, "nudge", T::FIRE, 28, true},
    {93, "effects_do_reltak", on::user, "nudge", T::WATER, 28, false},
    {96, "effects_hit_assurance", on::target, "nudge", T::DARK, 19, true},
    {103, "effects_hit_dilmend", on::target, "nudge", T::FIRE, 28, true},
    {104, "effects_hit_reversal", on::target, "nudge", T::FIGHT, 10, true},
    {126, "effects_do_glortan", on::user, "nudge", T::NORMAL, 46, false},
    {127, "effects_hit_shombal", on::target, "nudge", T::NORMAL, 37, true},
    {131, "effects_hit_thelvor", on::target, "nudge", T::DARK, 10, true},
    {132, "effects_hit_pralmir", on::target, "nudge", T::GRASS, 30, false},
    {142, "", on::at_once, "gfx_shedavin", T::ELECTRIC, 32, false},
    {147, "", on::at_once, "effects_shake", T::NORMAL, 10, true},
    {150, "effects_hit_dinkarn", on::target, "nudge", T::NORMAL, 19, true},
    {160, "effects_hit_konteden", on::target, "nudge", T::STEEL, 19, true},
    {162, "effects_hit_selmis", on::target, "none", T::FLYING, 26, true},
    {167, "effects_hit_tackle", on::target, "none", T::NORMAL, 19, true},
    {168, "effects_hit_sputizov", on::target, "nudge", T::NORMAL, 19, true},
    {169, "effects_hit_payback", on::target, "nudge", T::DARK, 24, true},
    {184, "effects_hit_flamethrower", on::user, "nudge", T::FIRE, 28, false},
    {193, "effects_beam", on::user, "nudge", T::WATER, 28, false},
    {195, "", on::at_once, "nudge", T::ICE, 28, true},
};

// The carrier classes share no damage field, so each family is tried in turn and the first cast
// that fits decides which total is read. A carrier from a new family needs its own line here
// before its row can pass.
int damage_In(const effects& e) {
  if (auto* d = dynamic_cast<const effects_dash*>(&e)) return d->totalDamage;
  if (auto* s = dynamic_cast<const effects_shots*>(&e)) return s->damageDone;
  if (auto* t = dynamic_cast<const effects_trail*>(&e)) return t->damageDone;
  if (auto* b = dynamic_cast<const effects_beam*>(&e)) return b->damageDone;
  if (auto* g = dynamic_cast<const effects_glide*>(&e)) return g->totalDamage;
  if (auto* p = dynamic_cast<const effects_hit_psychic*>(&e)) return p->totalDamage;
  if (auto* h = dynamic_cast<const effects_hit_blarun*>(&e)) return h->totalDamage;
  // No row expects this value, so a carrier of an unlisted class fails the comparison. It differs
  // from the -2000 of use_On, which tells that no carrier was found at all.
  return -1000;
}

// Answers the first effect in list order whose class name equals cls in full, so a search for
// "effects" does not stop at "effects_do_swift". Empty slots are skipped. The shared pointer keeps
// the effect alive even if the creature drops it afterwards.
std::shared_ptr<effects> find_Class(const zorv& z, std::string_view cls) {
  for (const auto& e : z.effect_List)
    if (e && class_Of(*e) == cls) return e;
  return nullptr;
}

// Adds to the fixed pair a use that reports its damage in one form, whether a carrier holds it or
// the enemy has already lost it, and a search for the first hit sound.
class DamagingTable : public DamagingField {
 protected:
  // Sets up what the row's own rule waits for, then one use. Answers the damage it computed.
  int use_On(const damaging_Case& c, const std::shared_ptr<zorv_Tower>& t, const std::shared_ptr<zorv>& e) {
    // The first test uses the same tower up to three times with no frame between, so the leftovers
    // of the last use go first. Otherwise find_Class, which takes the first match, could answer
    // the old carrier with the old damage.
    t->end_All_Effects();
    t->reset_Attack();
    // SHOMBAL gets a fixed draw of 0.5, so that one expected damage can stand in its row; the
    // other moves get no draw of their own.
    no_Crits(c.id == F::SHOMBAL ? std::initializer_list<double>{0.5} : std::initializer_list<double>{});
    if (c.id == F::FEINT) e->add_Effect(make_effect<effects_protect>(e, 500));
    // This has to come after end_All_Effects, which would take the stockpile off again, and it is
    // laid anew for each use.
    if (c.id == F::GLORTAN) t->add_Effect(make_effect<effects_stockpile_1>(t, 0xFFFFFF, 0.5, 500));
    // Taken after the set-up, so the difference counts the use alone.
    const int before = e->life;
    use(t);
    // No frame has run since the use, so damage that is still in a carrier has to be read from the
    // carrier and not from the enemy's life.
    if (c.host == on::at_once) return before - e->life;
    auto carrier = find_Class(c.host == on::user ? static_cast<zorv&>(*t) : *e, c.carrier);
    // A missing carrier gives a number that no row expects, so the damage check fails too instead
    // of following a null pointer.
    return carrier ? damage_In(*carrier) : -2000;
  }

  // Searches only the sounds from index from onwards, which the caller takes as the count before
  // the use. The regular sound is among those searched, so a neutral hit ends the search and fails
  // the test rather than being passed over. An empty answer means no hit sound so far.
  std::string first_Hit_Sound(std::size_t from) const {
    auto all = sounds();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i] == "regularHitSound" || all[i] == "superEffectiveSound" || all[i] == "ineffectiveHitSound")
        return all[i];
    return "";
  }
};

// Each row meets up to three fresh enemies with one tower: a plain one for carrier, look and
// damage, then one with each defence raised. The look is checked before the later uses, since
// use_On ends the tower's effects.
TEST_F(DamagingTable, EveryMoveCarriesItsDamageShowsItsLookAndRollsItsOwnNumbers) {
  for (const auto& c : kCases) {
    SCOPED_TRACE("move " + std::to_string(c.id));
    auto t = fixed_Tower(c.id);
    auto e = fixed_Enemy(t);
    const int damage = use_On(c, t, e);

    if (c.host != on::at_once) {
      auto& host = c.host == on::user ? static_cast<zorv&>(*t) : static_cast<zorv&>(*e);
      EXPECT_TRUE(find_Class(host, c.carrier)) << c.carrier << " not on its host";
    }
    // The nudge is an effect of the plain class "effects" on the tower, so the full-name match of
    // find_Class is what tells it from every derived effect.
    if (c.userLook == "nudge") {
      EXPECT_TRUE(find_Class(*t, "effects"));
    } else if (c.userLook == "none") {
      // A row with no look must show neither the plain nudge nor a gfx_hit clip on the user.
      EXPECT_FALSE(find_Class(*t, "effects"));
      EXPECT_EQ(clips_named(*t, "gfx_hit"), 0);
    } else if (c.userLook.starts_with("effects_")) {
      // The prefix tells an effect class from a clip name: row 147 asks for the class
      // effects_shake, while row 50 asks for the clip do_Sing.
      EXPECT_TRUE(find_Class(*t, c.userLook)) << c.userLook;
    } else {
      // Exactly one clip is wanted, so a look that is laid twice fails as well.
      EXPECT_EQ(clips_named(*t, c.userLook), 1) << c.userLook;
    }
    if (c.damage >= 0) {
      EXPECT_EQ(damage, c.damage);
      // A raised defence of the move's own kind lowers it; the other kind does not.
      clear_Enemies();
      // The plain enemy is cleared first, so the tower can't pick it instead of the one with the
      // raise.
      auto def = fixed_Enemy(t);
      def->add_Effect(make_effect<effects_Increase_Defense>(def, 500));
      const int withDefense = use_On(c, t, def);
      clear_Enemies();
      auto spd = fixed_Enemy(t);
      spd->add_Effect(make_effect<effects_Increase_Sp_Defense>(spd, 500));
      const int withSpDefense = use_On(c, t, spd);
      // Both sides are booleans, so one line covers both kinds: a physical row needs less damage
      // here, a special row needs no less.
      EXPECT_EQ(withDefense < damage, c.physical) << "raised Defense";
      EXPECT_EQ(withSpDefense < damage, !c.physical) << "raised Sp. Defense";
      // Not being lower could still mean being higher. These two equalities close that gap: the
      // defence of the other kind must leave the damage exactly as it was.
      EXPECT_EQ(withDefense == damage, !c.physical);
      EXPECT_EQ(withSpDefense == damage, c.physical);
    }
    clear_Enemies();
    level_->return_Zorv(t);
  }
}

// Takes each row against a type that doubles it and one that halves it, and checks the factor on
// the carrier first and the sound after the hit lands.
TEST_F(DamagingTable, TheHitSoundFollowsTheMovesType) {
  for (const auto& c : kCases) {
    if (c.id == F::FREMBES || c.id == F::BLARUN) continue;  // their own rules
    // Both factors are exact in binary, so comparing them with == further down is sound.
    for (double factor : {2.0, 0.5}) {
      // Type numbers start at 1 here, so 0 can stand for not found, and the loop stops at the
      // first type with the wanted factor.
      int defending = 0;
      for (int d = 1; d <= 17 && !defending; ++d)
        if (attack_physical::check_Types(c.type, d) == factor) defending = d;
      if (!defending) continue;  // nothing takes NORMAL super-effectively
      SCOPED_TRACE("move " + std::to_string(c.id) + " on type " + std::to_string(defending));
      auto t = fixed_Tower(c.id);
      // A single defending type, so no second type can change the factor that was just looked up.
      auto e = fixed_Enemy(t, {defending});
      // Counted before the use, because an at_once move may already sound its hit inside the call.
      const std::size_t from = sounds().size();
      use_On(c, t, e);
      if (c.host != on::at_once) {
        // The carrier is read before any frame runs, since it may be gone from its host once it
        // has landed.
        auto carrier = find_Class(c.host == on::user ? static_cast<zorv&>(*t) : *e, c.carrier);
        // Must be an ASSERT: it leaves the test before the next line would follow a null pointer.
        ASSERT_TRUE(carrier);
        EXPECT_EQ(carrier->attackType, factor);
      }
      // The tower is disabled before the frames run, so the sound waited for belongs to the use
      // above and not to a further attack.
      t->disabled = true;
      if (c.id == F::KUMBIL) {  // its shots land silently
        // The continue skips the clean-up at the end of the loop, so it is done here as well.
        clear_Enemies();
        level_->return_Zorv(t);
        continue;
      }
      // Stops at the first hit sound or after 200 frames. When the hit has already sounded, the
      // loop runs no frame.
      for (int frame = 0; frame < 200 && first_Hit_Sound(from).empty(); ++frame) host_.tick();
      EXPECT_EQ(first_Hit_Sound(from), factor == 2 ? "superEffectiveSound" : "ineffectiveHitSound");
      clear_Enemies();
      level_->return_Zorv(t);
    }
  }
}

// Guards against a misspelt or unregistered name in the move tables themselves. No move is used:
// each carrier and user effect named there is only looked up, and a row that names none is passed
// over.
TEST_F(DamagingTable, EveryCarrierOfTheTablesIsKnownToTheMoves) {
  for (auto table : {moves::plain_Damaging_Table(), moves::side_Change_Table(), moves::special_Rule_Table()})
    for (const auto& r : table) {
      if (!r.carrier.empty()) {
        EXPECT_TRUE(moves::has_Carrier(r.carrier)) << r.carrier;
      }
      if (!r.userEffect.empty()) {
        EXPECT_TRUE(moves::has_Carrier(r.userEffect)) << r.userEffect;
      }
    }
}

}  // namespace
}  // namespace moves_test
