#include "battle/field/zorv_Tower.h"

#include <algorithm>
#include <cmath>

#include "battle/effects/attack.h"
#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "data/finder_Exp.h"
#include "data/finder_Graphic.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "shell/audio_control.h"

zorv_Tower::zorv_Tower(std::shared_ptr<_obj> parent, std::shared_ptr<profile_zorv> record)
    : zorv(std::move(parent), std::move(record)) {}

zorv_Tower::~zorv_Tower() = default;

void zorv_Tower::reset_Attack() { build_Attack(); }

void zorv_Tower::set_Direction(std::string_view facing) {
  face(facing);
  if (gfx) gfx->goto_and_play(facing);
}

bool zorv_Tower::run() {
  run_Cooldown();
  run_Effects(false);
  return true;
}

void zorv_Tower::checkEnemy(const std::vector<std::shared_ptr<zorv>>& enemies) {
  std::shared_ptr<attack> move = myAttack;
  if (!move || currentCoolDown != 0 || disabled) return;
  const bool single = move->single_Target();

  if (move->onSelf) {
    add_Effect(move->get_My_Attack_Animation());
    move->do_Attack(nullptr);
    currentCoolDown = coolDown;
    return;
  }

  // Taken out of the member while in use, so a move that comes back here gets its own list.
  std::vector<std::shared_ptr<zorv>> candidates = std::move(candidates_);
  candidates.clear();
  auto done = [&] {
    candidates.clear();
    candidates_ = std::move(candidates);
  };

  const effect_Kind kind = move->one_Per_Target();
  add_Near_Targets(enemies, candidates);
  filter(candidates);

  std::shared_ptr<zorv> last, me;
  for (const auto& c : candidates) {
    if (c->has_Effect(kind)) continue;
    // The move may have replaced itself during the last do_Attack.
    std::shared_ptr<attack> now = myAttack;
    if (!now) break;
    if (!me) me = self_Zorv();
    currentTarget = c;
    last = c;
    enteredNow = c->new_Hit_Me(me);
    currentCoolDown = coolDown;
    now->do_Attack(c);
    if (single) break;
  }
  if (last) {
    get_Direction(*last);
    if (myAttack) add_Effect(myAttack->get_My_Attack_Animation());
  }
  done();
}

bool zorv_Tower::reach_Range(const plat::BoundsBatch& batch, plat::Rect& range) {
  if (!yourRange) {
    if (!warnedNoRange_) plat::log("zorv_Tower: a tower without a range clip reaches nobody");
    warnedNoRange_ = true;
    return false;
  }
  range = batch.stage_bounds(*yourRange);
  return true;
}

void zorv_Tower::get_Near_Targets(std::vector<std::shared_ptr<zorv>>& candidates) {
  const plat::BoundsBatch batch;
  plat::Rect range;
  if (!reach_Range(batch, range)) {
    candidates.clear();
    return;
  }
  std::erase_if(candidates, [&](const std::shared_ptr<zorv>& c) { return !in_Range(batch, range, c.get()); });
}

// The same choice as get_Near_Targets over a copy of the list, copying only those in range.
void zorv_Tower::add_Near_Targets(const std::vector<std::shared_ptr<zorv>>& enemies,
                                  std::vector<std::shared_ptr<zorv>>& candidates) {
  const plat::BoundsBatch batch;
  plat::Rect range;
  if (!reach_Range(batch, range)) return;
  for (const auto& c : enemies)
    if (in_Range(batch, range, c.get())) candidates.push_back(c);
}

namespace {

using List = std::vector<std::shared_ptr<zorv>>;

// Every member that carries the kind, visited from front to back, is moved to the front;
// so they end up first in the reverse of their order, the others after them in theirs.
// Built in one pass into `out`, which then becomes the list; the number of carriers.
size_t to_Front(List& list, effect_Kind kind, List& out) {
  out.clear();
  for (size_t i = list.size(); i-- > 0;)
    if (list[i]->has_Effect(kind)) out.push_back(std::move(list[i]));
  const size_t carriers = out.size();
  if (carriers == 0) return 0;
  for (auto& c : list)
    if (c) out.push_back(std::move(c));
  list.swap(out);
  return carriers;
}

// Visited from back to front, each carrier is moved to the end: the others keep their
// order, the carriers follow in the reverse of theirs.
void to_Back(List& list, effect_Kind kind, List& out) {
  const size_t carriers = to_Front(list, kind, out);
  std::rotate(list.begin(), list.begin() + static_cast<long>(carriers), list.end());
}

}  // namespace

void zorv_Tower::filter(std::vector<std::shared_ptr<zorv>>& candidates) {
  if (!myAttack || myAttack->myName != "Feint")
    std::erase_if(candidates, [](const std::shared_ptr<zorv>& c) { return c->has_Effect(kind_of<effects_protect>()); });
  // Taken out of the member while in use, as the candidate list is.
  List out = std::move(sorted_);
  to_Front(candidates, kind_of<effects_Lower_Evasiveness>(), out);
  to_Back(candidates, kind_of<effects_Increase_Evasiveness>(), out);
  to_Front(candidates, kind_of<effects_serzak>(), out);
  out.clear();
  sorted_ = std::move(out);
}

void zorv_Tower::get_Direction(const zorv& creature) {
  double dx = std::abs(x - creature.x);
  double dy = std::abs(y - creature.y);
  if (dx > dy) set_Direction(x < creature.x ? "right" : "left");
  else set_Direction(y < creature.y ? "front" : "back");
}

void zorv_Tower::receive_Experience(int amount) {
  if (!myProfile) return;
  profile_zorv& r = *myProfile;
  if (r.shiny) amount = trunc_int(amount + amount * 0.5);
  const int needed = finder_Exp::get_Exp_To_Level(r.level);
  if (needed > 0 ? r.experience >= needed : r.experience > 0) return;
  r.experience += amount;
  if (audio_control::DAMAGE_TEXT == 1) show_Number("+" + std::to_string(amount) + "xp", 0x0099FF, 30);
  if (auto host = field()) host->update_Block(*this);
}

void zorv_Tower::level_Up() {
  if (!myProfile) return;
  myProfile->level_Up();
  if (auto host = field()) host->update_Block(*this);
}

void zorv_Tower::evolve() {
  if (!myProfile) return;
  myProfile->evolve();
  const profile_zorv& r = *myProfile;
  auto fresh = finder_Graphic::get_Graphic_By_Num(r.transformed ? r.tnum : r.num, r.transformed ? r.tshiny : r.shiny);
  int at = gfx ? index_of(gfx.get()) : -1;
  if (gfx) {
    fresh->x = gfx->x;
    fresh->y = gfx->y;
    plat::keep_alive(gfx);
    gfx->remove_from_parent();
  }
  gfx = std::move(fresh);
  if (at >= 0) add_child_at(gfx, static_cast<size_t>(at));
  else add_child(gfx);
}

bool zorv_Tower::add_Attack(int moveId) { return myProfile && myProfile->add_Attack(moveId); }

void zorv_Tower::start_Drag() {
  if (yourRange) yourRange->remove_from_parent();
  yourRange = plat::assets().make_clip("gfx_range_normal");
  yourRange->goto_and_stop(2);
  add_child_at(yourRange, 0);
  plat::stage().start_drag(self(), true);
}

void zorv_Tower::stop_Drag() {
  if (yourRange) yourRange->visible = false;
  plat::stage().stop_drag();
}
