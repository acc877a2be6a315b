/*
 * Ties effect names to functions that make the effects, so that a carrier can be chosen by a
 * string. Every function given to moves::add_Carrier has the same four parameters, two creatures
 * and two numbers, and the templates and lambdas adapt them to the constructor of each class,
 * dropping what it does not take. No effect is made here; that happens when a registered function
 * is called. register_carriers has to run before the first use of a name.
 */
#include "effects/register_carriers.h"

#include <memory>

#include "effects/dashes.h"
#include "effects/fang_dashes.h"
#include "effects/glides.h"
#include "effects/hops.h"
#include "effects/overlay_dashes.h"
#include "effects/trails_beam.h"
#include "effects/user_animations.h"
#include "effects/volleys_streams.h"
#include "moves/move_carriers.h"

namespace fx {
namespace {

// (first, second, damage): (target, attacker, damage) for a dash, (user, target, damage) for
// a volley, stream or trail.
template <class E>
void three(const char* name) {
  // The fourth parameter has no name because these classes take no second value; it is dropped.
  // The written return type turns each class's pointer into the common base pointer, so all the
  // registered functions look alike.
  moves::add_Carrier(name, [](const std::shared_ptr<zorv>& a, const std::shared_ptr<zorv>& b, int damage,
                              int) -> std::shared_ptr<effects> { return make_effect<E>(a, b, damage); });
}

// The same with the second value (a burn, poison or confusion tick) last.
template <class E>
void four(const char* name) {
  // The second value goes last, whatever it means to the class: a caller that passes 12 and 3 gets
  // a damage of 12 and a tick of 3.
  moves::add_Carrier(name, [](const std::shared_ptr<zorv>& a, const std::shared_ptr<zorv>& b, int damage,
                              int extra) -> std::shared_ptr<effects> { return make_effect<E>(a, b, damage, extra); });
}

}  // namespace

// The name is written twice in each line, as a type and as a string. The compiler checks the type
// alone, so a misspelt string would register the effect under a name nobody asks for. Capitals
// count, as in effects_hit_Tospem.
void register_carriers() {
  // dashes on the target
  three<effects_hit_tackle>("effects_hit_tackle");
  three<effects_hit_sputizov>("effects_hit_sputizov");
  three<effects_hit_daverk>("effects_hit_daverk");
  three<effects_hit_pursuit>("effects_hit_pursuit");
  three<effects_hit_shombal>("effects_hit_shombal");
  three<effects_hit_reversal>("effects_hit_reversal");
  three<effects_hit_dinkarn>("effects_hit_dinkarn");
  three<effects_hit_grirnel>("effects_hit_grirnel");
  three<effects_hit_spobas>("effects_hit_spobas");
  three<effects_hit_nelzasez>("effects_hit_nelzasez");
  three<effects_hit_gurdim>("effects_hit_gurdim");
  three<effects_hit_astonish>("effects_hit_astonish");
  // This one and the dilmend are the two dashes of this group that are given the second value.
  four<effects_hit_donvos>("effects_hit_donvos");
  three<effects_hit_thrash>("effects_hit_thrash");
  three<effects_hit_tisolk>("effects_hit_tisolk");
  four<effects_hit_dilmend>("effects_hit_dilmend");
  three<effects_hit_lelkur>("effects_hit_lelkur");
  three<effects_hit_selmis>("effects_hit_selmis");
  three<effects_hit_sonkere>("effects_hit_sonkere");
  // fang dashes
  three<effects_hit_wandivez>("effects_hit_wandivez");
  three<effects_hit_wundas>("effects_hit_wundas");
  three<effects_hit_dirzer>("effects_hit_dirzer");
  three<effects_hit_bite>("effects_hit_bite");
  three<effects_hit_molzirk>("effects_hit_molzirk");
  three<effects_hit_glostel>("effects_hit_glostel");
  // The second value becomes burnDamage.
  four<effects_hit_megern>("effects_hit_megern");
  // Needs no second value: the length of its Defense drop is a constant of the class.
  three<effects_hit_crunch>("effects_hit_crunch");
  // The second value becomes extraDamage, the poison's number.
  four<effects_hit_zidosh>("effects_hit_zidosh");
  // overlay dashes
  three<effects_hit_zivist>("effects_hit_zivist");
  three<effects_hit_assurance>("effects_hit_assurance");
  three<effects_hit_zerzokix>("effects_hit_zerzokix");
  three<effects_hit_thelvor>("effects_hit_thelvor");
  three<effects_hit_zolazus>("effects_hit_zolazus");
  three<effects_hit_grorumux>("effects_hit_grorumux");
  three<effects_hit_grelzend>("effects_hit_grelzend");
  three<effects_hit_lick>("effects_hit_lick");
  three<effects_hit_vezolev>("effects_hit_vezolev");
  three<effects_hit_sornel>("effects_hit_sornel");
  three<effects_hit_zistesar>("effects_hit_zistesar");
  three<effects_hit_gelkesav>("effects_hit_gelkesav");
  // The second value becomes confusionDamage, which the member's secondary change reads at the end
  // of the dash.
  four<effects_hit_ferduli>("effects_hit_ferduli");
  // The public constructor is the one used here; the scratch's other constructor takes a table
  // row, not a number, and is protected.
  three<effects_hit_scratch>("effects_hit_scratch");
  three<effects_hit_slash>("effects_hit_slash");
  // volleys and streams on the user
  three<effects_do_ploziz>("effects_do_ploziz");
  // In this group the user comes first and the target second, the reverse of the dashes. Both have
  // the same type, so the compiler would accept them swapped.
  three<effects_do_flordosk>("effects_do_flordosk");
  three<effects_do_dronkez>("effects_do_dronkez");
  three<effects_do_kleniri>("effects_do_kleniri");
  three<effects_do_mirzes>("effects_do_mirzes");
  three<effects_do_Buskasaz>("effects_do_Buskasaz");
  three<effects_do_fampem>("effects_do_fampem");
  three<effects_do_polvir>("effects_do_polvir");
  three<effects_do_kumbil>("effects_do_kumbil");
  // Named "hit" but registered with the user's effects, so the prefix does not tell which creature
  // comes first.
  three<effects_hit_Lerzosk>("effects_hit_Lerzosk");
  three<effects_do_swift>("effects_do_swift");
  three<effects_do_vespakur>("effects_do_vespakur");
  three<effects_do_revamosk>("effects_do_revamosk");
  three<effects_do_pezumul>("effects_do_pezumul");
  three<effects_do_brerkith>("effects_do_brerkith");
  three<effects_do_stolor>("effects_do_stolor");
  // The member of this group that is given the second value as well.
  four<effects_do_reltak>("effects_do_reltak");
  three<effects_do_Bubble>("effects_do_Bubble");
  three<effects_do_glortan>("effects_do_glortan");
  three<effects_do_trazav>("effects_do_trazav");
  three<effects_do_Spibas>("effects_do_Spibas");
  three<effects_do_wembegiv>("effects_do_wembegiv");
  three<effects_do_acid>("effects_do_acid");
  three<effects_do_viskex>("effects_do_viskex");
  // glides on the target
  three<effects_hit_rollout>("effects_hit_rollout");
  three<effects_hit_payback>("effects_hit_payback");
  three<effects_hit_konteden>("effects_hit_konteden");
  three<effects_hit_gust>("effects_hit_gust");
  three<effects_hit_pralmir>("effects_hit_pralmir");
  three<effects_hit_twister>("effects_hit_twister");
  // Made like the other glides; the turning toward the target is in the class and needs nothing
  // from the caller.
  three<effects_hit_Tospem>("effects_hit_Tospem");
  // hops: the psychic one takes (target, damage)
  three<effects_hit_blarun>("effects_hit_blarun");
  // The constructor has no attacker parameter, so the template would not compile for it. The
  // second creature and the second value are dropped, and the damage moves up to second place.
  moves::add_Carrier("effects_hit_psychic", [](const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>&,
                                               int damage, int) -> std::shared_ptr<effects> {
    return make_effect<effects_hit_psychic>(target, damage);
  });
  // user animations, made for the user alone
  moves::add_Carrier("effects_do_frives", [](const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>&, int,
                                             int) -> std::shared_ptr<effects> {
    // The target and both numbers are dropped, so nothing a caller passes for them has an effect.
    return make_effect<effects_do_frives>(user);
  });
  // trails and the flame beam on the user
  four<effects_hit_Ember>("effects_hit_Ember");
  // Takes no second value, unlike the two around it.
  three<effects_hit_Frembes>("effects_hit_Frembes");
  four<effects_hit_flamethrower>("effects_hit_flamethrower");
}

}  // namespace fx
