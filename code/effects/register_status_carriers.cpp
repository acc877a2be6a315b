/*
 * Registers under each class name a factory that the moves later call to build the effect. Three
 * templates fix how the common argument list (two creatures, a damage, one more number) is cut
 * down to what a constructor takes: both creatures and the damage, the target and the damage, or
 * the user alone. Carriers that fit none of these are added with a lambda of their own. Binds also
 * record their kind under the same name.
 */
#include "effects/register_status_carriers.h"

#include <memory>

#include "effects/binds.h"
#include "effects/blow_dashes.h"
#include "effects/glides.h"
#include "effects/hops.h"
#include "effects/trails_beam.h"
#include "effects/user_animations.h"
#include "effects/volleys_streams.h"
#include "moves/carrier_kinds.h"
#include "moves/move_carriers.h"

namespace fx {
namespace {

using zp = std::shared_ptr<zorv>;
using ep = std::shared_ptr<effects>;

// (target, attacker, damage) on the target, or (user, target, damage) from the user.
template <class E>
void pair_Carrier(const char* name) {
  // The two creatures pass through in the order given, so the constructor of E decides which of
  // them hosts the effect.
  moves::add_Carrier(name, [](const zp& a, const zp& b, int damage, int) -> ep { return make_effect<E>(a, b, damage); });
}

// (target, damage): a bind.
template <class E>
void bind_Carrier(const char* name) {
  moves::add_Carrier(name, [](const zp& target, const zp&, int damage, int) -> ep {
    return make_effect<E>(target, damage);
  });
  // The kind goes under the very name of the factory, so the two entries must be spelled alike.
  moves::add_Carrier_Kind(name, kind_of<E>());
}

// (user): an animation of the user alone.
template <class E>
void user_Carrier(const char* name) {
  moves::add_Carrier(name, [](const zp& user, const zp&, int, int) -> ep { return make_effect<E>(user); });
}

}  // namespace

void register_status_carriers() {
  // volleys from the user, made as (user, target, damage)
  pair_Carrier<effects_do_Drokoz>("effects_do_Drokoz");
  pair_Carrier<effects_do_Bernure>("effects_do_Bernure");
  pair_Carrier<effects_do_mimper>("effects_do_mimper");
  pair_Carrier<effects_do_delkox>("effects_do_delkox");
  pair_Carrier<effects_do_trigulus>("effects_do_trigulus");
  pair_Carrier<effects_hit_slenvok>("effects_hit_slenvok");
  pair_Carrier<effects_hit_terveth>("effects_hit_terveth");
  pair_Carrier<effects_hit_hedelk>("effects_hit_hedelk");
  bind_Carrier<effects_hit_wrap>("effects_hit_wrap");
  bind_Carrier<effects_hit_bekamuth>("effects_hit_bekamuth");
  // The kind is added by hand here, since the graded factory, which also takes the effectiveness,
  // cannot go through bind_Carrier.
  moves::add_Carrier_Kind("effects_hit_brolkask", kind_of<effects_hit_brolkask>());
  moves::add_Graded_Carrier("effects_hit_brolkask", [](const zp& target, int damage, double effectiveness) -> ep {
    return make_effect<effects_hit_brolkask>(target, damage, effectiveness);
  });
  // For this trail the third argument is the burn damage; its constructor sets the hit damage to
  // 0.
  pair_Carrier<effects_hit_skermo>("effects_hit_skermo");
  // The constructor takes no damage, so pair_Carrier would not compile for it.
  moves::add_Carrier("effects_do_nerzavon", [](const zp& user, const zp& target, int, int) -> ep {
    return make_effect<effects_do_nerzavon>(user, target);
  });
  moves::add_Carrier("effects_hit_whirlwind", [](const zp& target, const zp& user, int, int) -> ep {
    return make_effect<effects_hit_whirlwind>(target, user);
  });
  user_Carrier<effects_hit_magnitude>("effects_hit_magnitude");
  user_Carrier<effects_vedomum>("effects_vedomum");
  user_Carrier<effects_do_bromposh>("effects_do_bromposh");
}

}  // namespace fx
