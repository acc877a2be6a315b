/*
 * Puts states on targets instead of plain hits: sleep, paralysis, poison, confusion, markers,
 * turning round. Depending on the move, do_Attack looks at what the target already carries, draws
 * a roll, or both, then adds an effect straight to the target or hangs a carrier from make_Carrier
 * on one of the two zorvs. Where a status needs a strength, get_Damage has to run first: it leaves
 * the effectiveness in attackType, which is then copied into the status or carrier before that is
 * added. The user comes from user() at the moment of use and may be null, so it is tested before
 * it is dereferenced.
 */
#include "moves/moves_status.h"

#include <string>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "moves/finder_Attacks.h"
#include "moves/move_carriers.h"
#include "moves/move_conventions.h"
#include "moves/move_looks.h"
#include "moves/move_names.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "shell/sound_stat_change.h"

namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;

// Strength behind the confusion of supersonic, swagger and flatter, handed to get_Damage
// explicitly. Their rows repeat the 20 as their move power, so a change here does not reach
// get_Move_Power. Delkox does not use it; its row has 40.
constexpr int CONFUSION_POWER = 20;

// Builds the clip effect but does not attach it: the caller must add it or return it. The caller
// also makes sure that c is not null.
std::shared_ptr<effects> clip_On(const std::shared_ptr<zorv>& c, const char* name, bool spin = false) {
    if (spin) return make_effect<effects_simple_ani_wSpin>(c, plat::assets().make_clip(name));
    return make_effect<effects_simple_ani>(c, plat::assets().make_clip(name));
}

// A bare effects object with no clip, for a move whose visible part is added separately.
std::shared_ptr<effects> nudge_On(const std::shared_ptr<zorv>& c) { return c ? make_effect<effects>(c) : nullptr; }

}  // namespace

namespace moves {

// Ties each id to the class built for it. The constructors get their id separately, some as plain
// numbers in the header, and use it to pick the name, so both places must agree when an id
// changes.
void register_status_moves() {
    move_registry::add<attack_sing>(F::SING);
    move_registry::add<attack_glitul>(F::GLITUL);
    move_registry::add<attack_hypnosis>(F::HYPNOSIS);
    move_registry::add<attack_shimbiv>(F::SHIMBIV);
    move_registry::add<attack_spore>(F::SPORE);
    move_registry::add<attack_glare>(F::GLARE);
    move_registry::add<attack_menvuzo>(F::MENVUZO);
    move_registry::add<attack_klandil>(F::KLANDIL);
    move_registry::add<attack_krabom>(F::KRABOM);
    move_registry::add<attack_skermo>(F::SKERMO);
    move_registry::add<attack_delkox>(F::DELKOX);
    move_registry::add<attack_supersonic>(F::SUPERSONIC);
    move_registry::add<attack_swagger>(F::SWAGGER);
    move_registry::add<attack_flatter>(F::FLATTER);
    move_registry::add<attack_telekinesis>(F::TELEKINESIS);
    move_registry::add<attack_encore>(F::ENCORE);
    move_registry::add<attack_nerzavon>(F::NERZAVON);
    move_registry::add<attack_roar>(F::ROAR);
    move_registry::add<attack_whirlwind>(F::WHIRLWIND);
    move_registry::add<attack_splash>(F::SPLASH);
}

}  // namespace moves

// The id indexes MOVE_NAMES directly, so it must be a valid, non-negative index into that table.
attack_status::attack_status(const std::shared_ptr<zorv>& user, int id, numbers n) : attack_physical(user), n_(n) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
}

// Call get_Damage for this same target just before: attackType belongs to the move, not to the
// target, and would otherwise still describe an earlier one. A null status is skipped, but the
// target must not be null.
void attack_status::lay_Hurting(const std::shared_ptr<zorv>& target, const std::shared_ptr<effects>& status) {
    if (!status) return;
    status->attackType = attackType;
    target->add_Effect(status);
}

// --- sleep

attack_sleep_move::attack_sleep_move(const std::shared_ptr<zorv>& user, int id, int percent, int cooldown,
                                     const char* userClip, bool spin, const char* targetClip)
    : attack_status(user, id, {.single = false, .cooldown = cooldown}),
      percent_(percent),
      userClip_(userClip),
      spin_(spin),
      targetClip_(targetClip) {}

std::shared_ptr<effects> attack_sleep_move::get_My_Attack_Animation() {
    auto me = user();
    return me ? clip_On(me, userClip_, spin_) : nullptr;
}

// Works through one target per call. The target clip comes before the roll, so it shows even when
// no sleep follows.
void attack_sleep_move::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    if (targetClip_) target->add_Effect(clip_On(target, targetClip_));
    // The roll is drawn for every target, asleep or not.
    const bool passed = percent_ >= 100 || moves::percent_Chance(percent_);
    // A sleep already running is left alone, so a second success neither extends nor restarts its
    // 72 frames.
    if (passed && !target->check_Effects<effects_Sleep>())
        target->add_Effect(make_effect<effects_Sleep>(target, SLEEP_FRAMES));
}

// --- paralysis

attack_glare::attack_glare(const std::shared_ptr<zorv>& user, int id) : attack_status(user, id, {}) {}

// Names the Speed drop, not the effects_Paralysis that do_Attack adds. Attack_menvuzo inherits
// this answer.
effect_Kind attack_glare::one_Per_Target() { return kind_of<effects_Lower_Speed>(); }

std::shared_ptr<effects> attack_glare::get_My_Attack_Animation() {
    auto me = user();
    return me ? clip_On(me, "do_Glare") : nullptr;
}

// A raised Speed absorbs the hit: the raise is removed and no paralysis is laid. A later hit that
// finds no raise then paralyses. There is no roll here, unlike klandil.
void attack_glare::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    if (auto raised = target->check_Effects<effects_Increase_Speed>()) {
        // The temporary is created just for what its constructor does; nothing keeps the object.
        sound_stat_change{sound_stat_change::LOWER_STAT};
        raised->remove_Me();
        return;
    }
    target->add_Effect(make_effect<effects_Paralysis>(target));
}

// Passes its own id up, so the name differs while do_Attack stays the one of attack_glare.
attack_menvuzo::attack_menvuzo(const std::shared_ptr<zorv>& user) : attack_glare(user, F::MENVUZO) {}

std::shared_ptr<effects> attack_menvuzo::get_My_Attack_Animation() {
    auto me = user();
    if (!me) return nullptr;
    // The tint is added here and the clip is returned, as one return value cannot carry both.
    // Taking the length from clip_Frames keeps the tint in step with the clip if the clip is
    // changed.
    me->add_Effect(make_effect<effects_color_Change>(me, 0xFFFF00, 0.7, moves::clip_Frames("do_Menvuzo")));
    return clip_On(me, "do_Menvuzo");
}

attack_klandil::attack_klandil(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::KLANDIL, {.single = false, .cooldown = 72}) {}

std::shared_ptr<effects> attack_klandil::get_My_Attack_Animation() {
    auto me = user();
    return me ? clip_On(me, "do_klandil", true) : nullptr;
}

void attack_klandil::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The roll stands first, so it is drawn even for a target already paralysed; swapping the two
    // tests would change how many rolls are used up.
    if (moves::percent_Chance(30) && !target->check_Effects<effects_Paralysis>())
        target->add_Effect(make_effect<effects_Paralysis>(target));
}

// --- poison and burn

attack_krabom::attack_krabom(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::KRABOM, {.power = 40, .type = T::POISON, .physical = false, .single = false}) {}

std::shared_ptr<effects> attack_krabom::get_My_Attack_Animation() {
    auto me = user();
    return me ? clip_On(me, "do_krabom", true) : nullptr;
}

void attack_krabom::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The 75% roll comes before the poison test, so it is drawn for a poisoned target too. The
    // value is computed after both have passed.
    if (!moves::percent_Chance(75) || target->check_Effects<effects_Poison>()) return;
    const int value = get_Damage(*target, 40, true);
    lay_Hurting(target, make_effect<effects_Poison>(target, value));
}

attack_skermo::attack_skermo(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::SKERMO, {.power = 20, .type = T::FIRE, .physical = false}) {}

effect_Kind attack_skermo::one_Per_Target() { return kind_of<effects_Burn>(); }

void attack_skermo::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // The weather adjustment works on the finished damage value, so it must follow get_Damage and
    // precede the carrier, which takes the value along.
    int value = get_Damage(*target, 20, true);
    value = moves::weather_Adjust(value, T::FIRE, *me, *target);
    auto trail = moves::make_Carrier("effects_hit_skermo", me, target, value);
    if (!trail) return;
    trail->attackType = attackType;
    // The trail is attached to the user, though it was built with the target as its goal. No burn
    // is added here directly.
    me->add_Effect(trail);
}

// --- confusion

attack_delkox::attack_delkox(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::DELKOX, {.power = 40, .type = T::GHOST}) {}

effect_Kind attack_delkox::one_Per_Target() { return kind_of<effects_Confusion>(); }

void attack_delkox::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // Computed at launch, so the volley carries a value fixed at this moment. No power is passed,
    // unlike in the confusion moves below.
    const int value = get_Damage(*target);
    auto volley = moves::make_Carrier("effects_do_delkox", me, target, value);
    if (!volley) return;
    volley->attackType = attackType;
    me->add_Effect(volley);
}

attack_supersonic::attack_supersonic(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::SUPERSONIC, {.power = 20, .type = T::NORMAL, .physical = false}) {}

effect_Kind attack_supersonic::one_Per_Target() { return kind_of<effects_Confusion>(); }

std::shared_ptr<effects> attack_supersonic::get_My_Attack_Animation() {
    auto me = user();
    return me ? clip_On(me, "do_Supersonic") : nullptr;
}

void attack_supersonic::do_Attack(const std::shared_ptr<zorv>& target) {
    // Tested again here although one_Per_Target names the same kind; a confused target gets
    // neither the clip nor a roll.
    if (!target || target->check_Effects<effects_Confusion>()) return;
    target->add_Effect(clip_On(target, "do_Supersonic"));
    const int value = get_Damage(*target, CONFUSION_POWER);
    // The clip and the value are already done by now, so a failed 50% roll still shows the clip on
    // the target.
    if (moves::percent_Chance(50)) lay_Hurting(target, make_effect<effects_Confusion>(target, value));
}

attack_swagger::attack_swagger(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::SWAGGER, {.power = 20, .type = T::NORMAL}) {}

// The red tint itself serves as the animation, so its length is given as ATTACK_TIME rather than
// taken from a clip.
std::shared_ptr<effects> attack_swagger::get_My_Attack_Animation() {
    auto me = user();
    return me ? make_effect<effects_color_Change>(me, 0xFF0000, 0.5, ATTACK_TIME) : nullptr;
}

// Confusion and Speed are handled independently. A target that is confused and slowed gets no
// second confusion but still loses the slowdown.
void attack_swagger::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    if (!target->check_Effects<effects_Confusion>()) {
        const int value = get_Damage(*target, CONFUSION_POWER, true);
        lay_Hurting(target, make_effect<effects_Confusion>(target, value));
    }
    // Three cases: a raised Speed stays as it is, a lowered one is merely cancelled, and an
    // unchanged one is raised for 54 frames. Going from lowered to raised therefore takes two
    // uses.
    if (!target->check_Effects<effects_Increase_Speed>()) {
        if (auto lowered = target->check_Effects<effects_Lower_Speed>())
            lowered->remove_Me();
        else
            target->add_Effect(make_effect<effects_Increase_Speed>(target, RAISE_FRAMES));
    }
    // Laid in all three Speed cases, so the tint does not prove that a raise is running.
    target->add_Effect(make_effect<effects_color_Change>(target, 0xFF0000, 0.5, RAISE_FRAMES));
}

attack_flatter::attack_flatter(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::FLATTER, {.power = 20, .type = T::DARK}) {}

effect_Kind attack_flatter::one_Per_Target() { return kind_of<effects_Confusion>(); }

void attack_flatter::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // A lowered Sp. Defense is cancelled instead of raised; the raise for 180 frames needs a
    // target with neither state. The confusion below follows in each case.
    if (auto lowered = target->check_Effects<effects_Lower_Sp_Defense>()) {
        sound_stat_change{sound_stat_change::INCREASE_STAT};
        lowered->remove_Me();
    } else if (!target->check_Effects<effects_Increase_Sp_Defense>()) {
        target->add_Effect(make_effect<effects_Increase_Sp_Defense>(target, ATTACK_DURATION));
    }
    const int value = get_Damage(*target, CONFUSION_POWER, true);
    lay_Hurting(target, make_effect<effects_Confusion>(target, value));
}

// --- markers

attack_telekinesis::attack_telekinesis(const std::shared_ptr<zorv>& user) : attack_status(user, F::TELEKINESIS, {}) {}

effect_Kind attack_telekinesis::one_Per_Target() { return kind_of<effects_hit_telekinesis>(); }

std::shared_ptr<effects> attack_telekinesis::get_My_Attack_Animation() {
    auto me = user();
    if (!me) return nullptr;
    me->add_Effect(make_effect<effects_color_Change>(me, 0x0000FF, 0.8, ATTACK_TIME));
    return nudge_On(me);
}

// Marker and tint get the same length, so the blue shows for as long as the marker was set to
// last. Change both together.
void attack_telekinesis::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    target->add_Effect(make_effect<effects_hit_telekinesis>(target, ATTACK_DURATION));
    target->add_Effect(make_effect<effects_color_Change>(target, 0x0000FF, 0.8, ATTACK_DURATION));
}

attack_encore::attack_encore(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::ENCORE, {.cooldown = COOLDOWN_DURATION, .initial = ATTACK_TIME}) {}

void attack_encore::do_Attack(const std::shared_ptr<zorv>& target) {
    // The marker is set for 792 frames and the cooldown is 54, so the move can come round about 14
    // times meanwhile. This test keeps those uses from stacking markers.
    if (!target || target->check_Effects<effect_hit_encore>()) return;
    target->add_Effect(make_effect<effect_hit_encore>(target, ATTACK_DURATION));
}

attack_nerzavon::attack_nerzavon(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::NERZAVON, {.power = 1, .type = T::POISON, .physical = false}) {}

void attack_nerzavon::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // Only for the effectiveness: the damage itself is never dealt.
    (void)get_Damage(*target);
    // The carrier gets 0 as its value; what it takes from the get_Damage call is the
    // effectiveness, copied below.
    auto stream = moves::make_Carrier("effects_do_nerzavon", me, target, 0);
    if (!stream) return;
    stream->attackType = attackType;
    me->add_Effect(stream);
}

// --- displacing

attack_roar::attack_roar(const std::shared_ptr<zorv>& user) : attack_status(user, F::ROAR, {.cooldown = 54}) {}

// Needs just the target: without a user the turn still happens and the user's clip is left out.
void attack_roar::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target) return;
    target->add_Effect(clip_On(target, "do_Roar"));
    target->turnAround();
    if (me) me->add_Effect(clip_On(me, "do_Roar"));
}

attack_whirlwind::attack_whirlwind(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::WHIRLWIND, {.cooldown = 54}) {}

void attack_whirlwind::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // The zorvs are swapped compared with the other carriers: the target comes first and also
    // holds the gust, with the user as the second party.
    if (auto gust = moves::make_Carrier("effects_hit_whirlwind", target, me, 0)) target->add_Effect(gust);
}

attack_splash::attack_splash(const std::shared_ptr<zorv>& user)
    : attack_status(user, F::SPLASH, {.cooldown = COOLDOWN_DURATION}) {}
