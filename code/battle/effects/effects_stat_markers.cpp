/*
 * Puts timed stat changes on a creature's record and takes them off again when the marker ends.
 * The multiplying markers share one path: init shows the clip, sounds the cue and multiplies a
 * record field, and remove_Me divides by the same factor before the timer base drops the effect.
 * The critical chance can go to 0, which no division undoes, so its markers keep a saved chance up
 * to date among themselves through the host's effect_List. The evasion markers leave the record
 * alone and count by being present.
 */
#include "battle/effects/effects_stat_markers.h"

#include "battle/field/zorv.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "shell/sound_stat_change.h"

namespace {

using Cue = effects_stat_Change::Cue;

void cue(bool raise) { sound_stat_change(raise ? sound_stat_change::INCREASE_STAT : sound_stat_change::LOWER_STAT); }

// Calls f on every lowered-chance marker of the host but `except`.
template <class F>
void each_Lower_Crit(zorv& h, const effects* except, F f) {
  // f runs inside the walk over effect_List, so it may change a marker's fields but must not add
  // or remove effects.
  for (const auto& e : h.effect_List)
    if (e.get() != except)
      if (auto* low = dynamic_cast<effects_Lower_Crit*>(e.get())) f(*low);
}

}  // namespace

// --- effects_stat_Change

effects_stat_Change::effects_stat_Change(const std::shared_ptr<zorv>& host, plat::ClipPtr clip, int steps,
                                         double profile_zorv::*field, double factor, Cue cue)
    : effects_simple_ani_wTimer(host, std::move(clip), steps),
      field_(field),
      factor_(factor),
      cue_(cue),
      speedField_(field == &profile_zorv::mod_Speed) {}

void effects_stat_Change::play_Cue() const {
  if (cue_ != Cue::none) cue(cue_ == Cue::raise);
}

void effects_stat_Change::init() {
  effects_simple_ani_wTimer::init();
  // The cue sounds even when the host or its record is gone; only the arithmetic below needs them.
  play_Cue();
  auto h = host();
  if (!h || !h->myProfile) return;
  (*h->myProfile).*field_ *= factor_;
  if (speedField_) h->set_Speed();
}

// Dividing, rather than writing back a saved value, keeps the other markers' factors. Attack 1
// under a raise and a lower is 1 * 1.5 * 0.25 = 0.375; if the raise ends first, 0.25 is left, and
// the end of the lower restores 1.
void effects_stat_Change::remove_Me() {
  if (auto h = host(); h && h->myProfile) {
    (*h->myProfile).*field_ /= factor_;
    if (speedField_) h->set_Speed();
  }
  effects_simple_ani_wTimer::remove_Me();
}

// --- the multiplying markers

effects_Increase_Attack::effects_Increase_Attack(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("do_Increase_Attack"), steps, &profile_zorv::mod_Attack, 1.5,
                          Cue::raise) {}

// A quarter, where the other multiplying lowers halve their stat.
effects_Lower_Attack::effects_Lower_Attack(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("do_Decrease_Attack"), steps, &profile_zorv::mod_Attack, 0.25,
                          Cue::none) {}

effects_Increase_Defense::effects_Increase_Defense(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("do_Increase_Defense"), steps, &profile_zorv::mod_Defense, 4,
                          Cue::raise) {}

// Half against the raise's 4: with both on, defense stands at twice its normal value.
effects_Lower_Defense::effects_Lower_Defense(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("do_Decrease_Defense"), steps, &profile_zorv::mod_Defense,
                          0.5, Cue::lower) {}

effects_Increase_Sp_Attack::effects_Increase_Sp_Attack(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("do_Increase_Sp_Attack"), steps,
                          &profile_zorv::mod_Special_Attack, 1.5, Cue::raise) {}

// No clip and no factor: it only stands in the list for its steps, as a flag.
effects_Lower_Sp_Attack::effects_Lower_Sp_Attack(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, nullptr, steps) {}

effects_Increase_Sp_Defense::effects_Increase_Sp_Defense(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("do_Increase_Sp_Defense"), steps,
                          &profile_zorv::mod_Special_Defense, 4, Cue::raise) {}

effects_Lower_Sp_Defense::effects_Lower_Sp_Defense(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("do_Decrease_Sp_Defense"), steps,
                          &profile_zorv::mod_Special_Defense, 0.5, Cue::lower) {}

effects_Increase_Speed::effects_Increase_Speed(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("do_Increase_Speed"), steps, &profile_zorv::mod_Speed, 2,
                          Cue::raise) {}

effects_Lower_Speed::effects_Lower_Speed(const std::shared_ptr<zorv>& host, int steps)
    : effects_stat_Change(host, plat::assets().make_clip("hit_Decrease_Speed"), steps, &profile_zorv::mod_Speed, 0.5,
                          Cue::lower) {}

// --- the critical chance

effects_Increase_Crit::effects_Increase_Crit(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_Increase_Crit"), steps) {}

void effects_Increase_Crit::init() {
  effects_simple_ani_wTimer::init();
  cue(true);
  auto h = host();
  if (!h || !h->myProfile) return;
  // Under a lowered chance this multiplies 0 and changes nothing, so the raise must also go into
  // each saved chance. With 0.0625 saved, the saved value becomes 0.25; a lower that ends first
  // writes back 0.25, and this marker's own end then brings it to 0.0625.
  h->myProfile->crit_Chance *= 4;
  each_Lower_Crit(*h, this, [](effects_Lower_Crit& low) { low.oldCrit *= 4; });
}

void effects_Increase_Crit::remove_Me() {
  if (auto h = host(); h && h->myProfile) {
    h->myProfile->crit_Chance /= 4;
    each_Lower_Crit(*h, this, [](effects_Lower_Crit& low) { low.oldCrit /= 4; });
  }
  effects_simple_ani_wTimer::remove_Me();
}

effects_Lower_Crit::effects_Lower_Crit(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_Decrease_Crit"), steps) {}

void effects_Lower_Crit::init() {
  effects_simple_ani_wTimer::init();
  cue(false);
  auto h = host();
  if (!h || !h->myProfile) return;
  // Must be read before the 0 is written below. It stands only if no other lowered chance is on.
  oldCrit = h->myProfile->crit_Chance;
  // Under another lowered chance the record shows 0; the chance to come back is that one's.
  each_Lower_Crit(*h, this, [this](effects_Lower_Crit& low) { oldCrit = low.oldCrit; });
  h->myProfile->crit_Chance = 0;
}

void effects_Lower_Crit::remove_Me() {
  // The host is taken before the base ends the effect, because the record is still needed
  // afterwards.
  auto h = host();
  effects_simple_ani_wTimer::remove_Me();
  if (!h || !h->myProfile) return;
  bool othersOn = false;
  each_Lower_Crit(*h, this, [&](effects_Lower_Crit&) { othersOn = true; });
  // While another lower is on, the chance has to stay 0. That marker holds the same saved chance,
  // so this copy can be dropped.
  if (!othersOn) h->myProfile->crit_Chance = oldCrit;
}

// --- evasion

effects_Increase_Evasiveness::effects_Increase_Evasiveness(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_Increase_Evasiveness"), steps) {}

// There is no number to put back, so the timer base's end is enough and remove_Me is not
// overridden.
void effects_Increase_Evasiveness::init() {
  effects_simple_ani_wTimer::init();
  cue(true);
}

effects_Lower_Evasiveness::effects_Lower_Evasiveness(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_Decrease_Evasiveness"), steps) {}

void effects_Lower_Evasiveness::init() {
  effects_simple_ani_wTimer::init();
  cue(false);
}
