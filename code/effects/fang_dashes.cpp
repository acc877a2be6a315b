/*
 * Runs dashes whose copy carries a second clip and strikes only once that clip has played out.
 * init hangs the row's clip on the copy, run chases, starts the clip on arrival and waits for its
 * "end" label, and remove_Me makes the row's change and then the hit. Some change functions cast
 * the dash to the class that holds the tick damage, so a row and its class must stay paired.
 */
#include "effects/fang_dashes.h"

#include <array>

#include "battle/effects/effects_status.h"
#include "effects/effect_conventions.h"
#include "platform/assets.h"

namespace {

using fx::roll_Order;

void flinch(effects_dash& d, const std::shared_ptr<zorv>& v, int percent) {
  fx::status_Change<effects_Flinch>(d, v, percent, roll_Order::test_First, 18);
}

// Two separate rolls: a target with neither status gets both in 1 case of 100 (10% of 10%), and
// one that already flinches can still burn.
void megern(effects_dash& d, const std::shared_ptr<zorv>& v) {
  flinch(d, v, 10);
  fx::status_Change<effects_Burn>(d, v, 10, roll_Order::test_First, static_cast<effects_hit_megern&>(d).burnDamage);
}

void crunch(effects_dash&, const std::shared_ptr<zorv>& v) {
  fx::stat_Drop(v, moves::stat::defense, 20, effects_hit_crunch::ATTACK_DURATION);
}

void wundas(effects_dash& d, const std::shared_ptr<zorv>& v) { flinch(d, v, 10); }

void dirzer(effects_dash& d, const std::shared_ptr<zorv>& v) {
  flinch(d, v, 10);
  fx::status_Change<effects_Frozen>(d, v, 10, roll_Order::test_First, 90);
}

void zidosh(effects_dash& d, const std::shared_ptr<zorv>& v) {
  fx::status_Change<effects_Poison>(d, v, 30, roll_Order::test_First, static_cast<effects_hit_zidosh&>(d).extraDamage);
}

void bite(effects_dash& d, const std::shared_ptr<zorv>& v) { flinch(d, v, 30); }

// no_Roll makes no draw, so the 100 is not read.
void molzirk(effects_dash& d, const std::shared_ptr<zorv>& v) {
  fx::status_Change<effects_Flinch>(d, v, 100, roll_Order::no_Roll, 18);
}

enum row_Id { WANDIVEZ, MEGERN, CRUNCH, WUNDAS, DIRZER, ZIDOSH, BITE, MOLZIRK, GLOSTEL, ROW_COUNT };

// Indexed by row_Id, so the order must match. The empty look leaves the copy plain, and wandivez
// and glostel name no change, so they only hit.
const std::array<fx::dash_Row, ROW_COUNT> kRows = {{
    {"effects_hit_wandivez", 15, {}, "fangs_bug"},
    {"effects_hit_megern", 15, {}, "fangs_fire", false, &megern},
    {"effects_hit_crunch", 15, {}, "fangs_crunch", false, &crunch},
    {"effects_hit_wundas", 15, {}, "fangs_wundas", false, &wundas},
    {"effects_hit_dirzer", 15, {}, "fangs_ice", false, &dirzer},
    {"effects_hit_zidosh", 15, {}, "fangs_poison", false, &zidosh},
    {"effects_hit_bite", 15, {}, "fangs_bite", false, &bite},
    {"effects_hit_molzirk", 15, {}, "molzirk_hit", false, &molzirk},
    {"effects_hit_glostel", 15, {}, "fangs_glostel"},
}};

}  // namespace

void effects_fang_dash::init() {
  make_Copy();
  if (gfx) {
    attack_gfx = plat::assets().make_clip(row().clip);
    gfx->add_child(attack_gfx);
  }
  place_Copy();
}

void effects_fang_dash::run() {
  // gotThere lets this branch run once; otherwise each step would send the clip back to "bite" and
  // it could not reach "end". Without a copy the first run stops here and the second one strikes.
  if (copy_Arrived() && !gotThere) {
    gotThere = true;
    if (attack_gfx) attack_gfx->goto_and_play("bite");
    return;
  }
  // A dash without a copy (its attacker was gone) has no fangs to wait for.
  if (!attack_gfx || attack_gfx->current_label() == "end") {
    remove_Me();
    return;
  }
  // Goes on while the clip plays, but on the origin the move is 0 and the label empty, so the copy
  // stays as it is.
  chase();
}

void effects_fang_dash::remove_Me() {
  std::shared_ptr<zorv> victim;
  if (!leave(victim)) return;
  change(victim);
  hit(victim);
  zorvParent.reset();
}

// For members that need only a row; megern and zidosh also store a tick amount and are written out
// below.
#define ZV_FANG_DASH(NAME, ROW)                                                                      \
  NAME::NAME(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage) \
      : effects_fang_dash(target, attacker, damage, kRows[ROW]) {}

ZV_FANG_DASH(effects_hit_wandivez, WANDIVEZ)
ZV_FANG_DASH(effects_hit_wundas, WUNDAS)
ZV_FANG_DASH(effects_hit_dirzer, DIRZER)
ZV_FANG_DASH(effects_hit_bite, BITE)
ZV_FANG_DASH(effects_hit_molzirk, MOLZIRK)
ZV_FANG_DASH(effects_hit_glostel, GLOSTEL)
ZV_FANG_DASH(effects_hit_crunch, CRUNCH)
#undef ZV_FANG_DASH

effects_hit_megern::effects_hit_megern(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage, int burn)
    : effects_fang_dash(target, attacker, damage, kRows[MEGERN]), burnDamage(burn) {}

effects_hit_zidosh::effects_hit_zidosh(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage, int poison)
    : effects_fang_dash(target, attacker, damage, kRows[ZIDOSH]), extraDamage(poison) {}
