/*
 * Drives dashes that deal several blows once the attacker's copy reaches the target. Each member's
 * run waits for the arrival, creates its blow clip once, and from then on the clip's frame labels
 * decide when a blow lands and when the dash ends. Two members roll their number of blows in init
 * and share the base run; the third follows its own labels.
 */
#include "effects/blow_dashes.h"

#include <array>
#include <string>

#include "effects/effect_conventions.h"
#include "platform/assets.h"

namespace {

enum row_Id { TERVETH, HEDELK, SLENVOK, ROW_COUNT };

// Indexed by row_Id, so the rows must keep the order of that enum.
const std::array<fx::dash_Row, ROW_COUNT> kRows = {{
    {"effects_hit_terveth", 15, {}, "hit_terveth"},
    {"effects_hit_hedelk", 15, {}, "hit_hedelk"},
    {"effects_hit_slenvok", 15, {}, "hit_slenvok"},
}};

constexpr std::array<fx::count_Step, 3> kBlowCounts = {{{12.5, 5}, {25, 4}, {62.5, 3}}};

bool silent_Label(const std::string& label) {
  return label == "end_1" || label == "end_2" || label == "end_3" || label == "end_4";
}

}  // namespace

// A roll of 20 passes 12.5 but not 25, so it gives 4 blows.
int effects_blow_dash::roll_Blows() { return fx::count_For(fx::count_Roll(), kBlowCounts, 2); }

void effects_blow_dash::init() {
  make_Copy();
  place_Copy();
}

plat::ClipPtr effects_blow_dash::arrive() {
  gotThere = true;
  auto clip = plat::assets().make_clip(row().clip);
  if (auto target = host()) target->add_child(clip);
  return clip;
}

void effects_blow_dash::run() {
  plat::ClipPtr clip = blow_Clip();
  // Tested before the silent labels, because the final label is often one of them. With 3 blows,
  // "end_1" and "end_2" hit silently, while "end_3" ends the dash here and is not also dealt as a
  // silent blow.
  if (clip && clip->current_label() == "end_" + std::to_string(blows_)) {
    remove_Me();
    return;
  }
  chase();
  if (clip && silent_Label(clip->current_label())) hit(host(), false);
}

void effects_blow_dash::remove_Me() {
  plat::ClipPtr clip = blow_Clip();
  // Filled by leave, so the final blow still has its victim after the dash has been taken down.
  std::shared_ptr<zorv> victim;
  if (ended()) return;
  if (clip) clip->remove_from_parent();
  leave(victim);
  hit(victim);
  zorvParent.reset();
}

// --- the members

effects_hit_terveth::effects_hit_terveth(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                         int damage)
    : effects_blow_dash(target, attacker, damage, kRows[TERVETH]) {}

void effects_hit_terveth::init() {
  effects_blow_dash::init();
  howManySwipes = roll_Blows();
  set_Blows(howManySwipes);
}

void effects_hit_terveth::run() {
  // The arrival step only creates the clip; labels are first read on the next step.
  if (copy_Arrived() && !gotThere) {
    swipes_gfx = arrive();
    return;
  }
  effects_blow_dash::run();
}

effects_hit_hedelk::effects_hit_hedelk(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage)
    : effects_blow_dash(target, attacker, damage, kRows[HEDELK]) {}

void effects_hit_hedelk::init() {
  effects_blow_dash::init();
  howManyAttacks = roll_Blows();
  set_Blows(howManyAttacks);
}

void effects_hit_hedelk::run() {
  if (copy_Arrived() && !gotThere) {
    attack_gfx = arrive();
    return;
  }
  effects_blow_dash::run();
}

effects_hit_slenvok::effects_hit_slenvok(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                         int damage)
    : effects_blow_dash(target, attacker, damage, kRows[SLENVOK]) {}

void effects_hit_slenvok::init() { effects_blow_dash::init(); }

void effects_hit_slenvok::run() {
  if (copy_Arrived() && !gotThere) {
    kick_gfx = arrive();
    return;
  }
  const std::string label = kick_gfx ? kick_gfx->current_label() : "";
  if (label == "end") {
    remove_Me();
    return;
  }
  if (label == "second_kick") {
    hit(host(), false);
    // The kick may have felled the target and ended the dash, and then the copy must not be
    // turned.
    if (ended()) return;
    reverse_Me();
    return;
  }
  chase();
}

void effects_hit_slenvok::reverse_Me() {
  if (!gfx) return;
  std::string opposite = zorv::get_Opposite_Dir(gfx->current_label());
  if (!opposite.empty()) gfx->goto_and_stop(opposite);
}
