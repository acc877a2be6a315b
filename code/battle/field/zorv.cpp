/*
 * Builds a creature and keeps its facing, effect list, life and hitters. set_Up links it to its
 * field, then sets speed, look and move in that order. Facing and speed together give the
 * displacement of a frame. Damage goes through take_Damage, which either adds feedback effects to
 * the list or hands over to I_Fainted, where the hitters entered by new_Hit_Me are paid. Effects
 * and moves may drop themselves while running, so those taken out are parked with keep_alive.
 */
#include "battle/field/zorv.h"

#include <algorithm>

#include "battle/effects/attack.h"
#include "battle/effects/effects_animations.h"
#include "battle/effects/move_registry.h"
#include "battle/field/candy.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Graphic.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text_field.h"
#include "shell/audio_control.h"

zorv::zorv(std::shared_ptr<_obj> parent, std::shared_ptr<profile_zorv> record)
    : _obj(std::move(parent)), myProfile(std::move(record)) {}

zorv::~zorv() = default;

void zorv::set_Up() {
  auto host = std::dynamic_pointer_cast<field_Host>(parent_Obj());
  field_ = host;
  fieldNow_ = host.get();
  if (host) level_ = host->field_Level();
  // The answer is kept: its text lives in it.
  const Answer edition = send_Msg("sponsor");
  if (const std::string* s = edition.as_text()) sponsor = *s;
  set_Speed();
  init();
  reset_Attack();
}

void zorv::init() {
  // The sprite, the life bar, a carried candy and an effect clip: taking a candy in play
  // finds room for it.
  reserve_children(4);
  // Effects end before the sprite is swapped, so their remove_Me still finds the old gfx in place.
  end_All_Effects();
  if (gfx) gfx->remove_from_parent();
  if (myProfile) {
    bool t = myProfile->transformed;
    gfx = finder_Graphic::get_Graphic_By_Num(t ? myProfile->tnum : myProfile->num,
                                              t ? myProfile->tshiny : myProfile->shiny);
  } else {
    plat::log("zorv: a creature without a record; it shows no sprite");
    gfx = std::make_shared<plat::Clip>();
  }
  add_child(gfx);
  // Whatever an ending effect left behind is parked, not destroyed under a running walk.
  for (auto& e : effect_List) plat::keep_alive(std::move(e));
  effect_List.clear();
}

void zorv::reset_Attack() {
  build_Attack();
  // Adds to the cooldown that build_Attack left, so enemies made in the same frame need not act in
  // step.
  currentCoolDown = trunc_int(currentCoolDown + plat::random().next() * attack::ATTACK_TIME);
}

void zorv::build_Attack() {
  // Slots count from 1, so slot 2 reads index 1, move2. Without a record, or with a slot outside 1
  // to 4, the registry is asked for id 0.
  int id = 0;
  if (myProfile) {
    const profile_zorv& r = *myProfile;
    int slot = r.transformed ? r.tmoveSelected : r.moveSelected;
    const int own[4] = {r.move1, r.move2, r.move3, r.move4};
    const int copied[4] = {r.tmove1, r.tmove2, r.tmove3, r.tmove4};
    if (slot >= 1 && slot <= 4) id = r.transformed ? copied[slot - 1] : own[slot - 1];
  }
  set_Attack(move_registry::get_Attack(id, self_Zorv()));
}

void zorv::set_Attack(std::shared_ptr<attack> move) {
  // The old move may be the one whose do_Attack is replacing it.
  plat::keep_alive(std::move(myAttack));
  myAttack = std::move(move);
}

void zorv::set_Speed() {
  double mod = myProfile ? myProfile->mod_Speed : 1;
  if (mod < 0) {
    plat::log("zorv: a negative speed multiplier counts as 0");
    mod = 0;
  }
  // A record speed of 40 with a multiplier of 1.5 gives 40 * 1.5 / 10 = 6 pixels per frame; no
  // record gives 0.
  speed = (myProfile ? myProfile->speed : 0) * mod / 10;
  set_Steps(way_);
}

// y grows downwards, so "front" is positive. The steps are stored, so a changed speed or
// multiplier counts only once they are computed again; a facing of none stops both axes.
void zorv::set_Steps(walk_Way way) {
  xSpeed = way == walk_Way::right ? speed * multiplier : way == walk_Way::left ? -speed * multiplier : 0;
  ySpeed = way == walk_Way::front ? speed * multiplier : way == walk_Way::back ? -speed * multiplier : 0;
}

void zorv::face(std::string_view facing) {
  dir = facing;
  way_ = facing == "left"    ? walk_Way::left
         : facing == "right" ? walk_Way::right
         : facing == "front" ? walk_Way::front
         : facing == "back"  ? walk_Way::back
                             : walk_Way::none;
}

void zorv::set_Direction(std::string_view facing) {
  face(facing);
  // This call's facing, whatever the sprite's frame actions do meanwhile.
  const walk_Way way = way_;
  if (gfx) gfx->goto_and_play(facing);
  set_Steps(way);
}

void zorv::rotate_Me(std::string_view way) {
  bool cw = way == "cw";
  std::string_view next;
  if (dir == "left") next = cw ? "back" : "front";
  else if (dir == "back") next = cw ? "right" : "left";
  else if (dir == "right") next = cw ? "front" : "back";
  else if (dir == "front") next = cw ? "left" : "right";
  else {
    plat::log("zorv: cannot turn from the facing '" + dir + "'");
    return;
  }
  set_Direction(next);
}

bool zorv::run_Effects(bool stopWhenFainted) {
  // By index over the current list, its length read afresh: see the header.
  for (size_t i = 0; i < effect_List.size(); ++i) {
    // A plain pointer is enough because remove_Effect parks what it takes out. With A, B, C
    // listed, A leaving during its run moves B into slot 0 while i goes on to 1, so C runs next
    // and B waits a frame.
    effects* e = effect_List[i].get();
    e->run();
    if (stopWhenFainted && !alive) return false;
  }
  return true;
}

void zorv::add_Effect(std::shared_ptr<effects> effect) {
  if (effect) effect_List.push_back(std::move(effect));
}

void zorv::remove_Effect(const effects* effect) {
  auto it = std::find_if(effect_List.begin(), effect_List.end(), [&](const auto& e) { return e.get() == effect; });
  if (it == effect_List.end()) {
    plat::log("zorv: remove_Effect of an effect that is not in the list");
    return;
  }
  plat::keep_alive(std::move(*it));
  effect_List.erase(it);
}

// Points into effect_List, so the answer holds only until the list changes; check_Effects copies
// the share for callers that keep it.
const std::shared_ptr<effects>* zorv::find_Effect(effect_Kind kind) const {
  if (!kind) return nullptr;
  for (const auto& e : effect_List)
    if (kind.is(*e)) return &e;
  return nullptr;
}

std::shared_ptr<effects> zorv::check_Effects(effect_Kind kind) const {
  const std::shared_ptr<effects>* e = find_Effect(kind);
  return e ? *e : nullptr;
}

void zorv::end_All_Effects() {
  while (!effect_List.empty()) {
    // This share keeps the effect alive through its own remove_Me and lets the test below
    // recognise it by identity.
    std::shared_ptr<effects> first = effect_List.front();
    first->remove_Me();
    // An effect whose remove_Me kept it in the list would hold this loop for ever.
    if (!effect_List.empty() && effect_List.front() == first) {
      const effects& stuck = *first;
      plat::log(std::string("zorv: an effect (") + typeid(stuck).name() +
                ") stayed in the list after its remove_Me; taken out");
      plat::keep_alive(first);
      effect_List.erase(effect_List.begin());
    }
  }
}

namespace {

// The hit sound for an effectiveness; none strictly between the marks, and none before the
// move's first roll (NaN).
const char* hit_Sound(double effectiveness) {
  if (effectiveness == 1) return "regularHitSound";
  if (effectiveness >= 2) return "superEffectiveSound";
  if (effectiveness <= 0.5) return "ineffectiveHitSound";
  return nullptr;
}

// The same marks as hit_Sound, but whatever lies between them, 1.5 as well as 1, and NaN too, is
// drawn black.
uint32_t damage_Colour(double effectiveness) {
  if (effectiveness >= 2) return 0xFF3300;
  if (effectiveness <= 0.5) return 0x666666;
  return 0x000000;
}

}  // namespace

void zorv::take_Damage(int amount, std::shared_ptr<effects> hitEffect, double effectiveness, bool playSound) {
  if (!alive || offField) return;
  life -= amount;
  if (playSound) {
    if (const char* s = hit_Sound(effectiveness)) audio_control::play_Effect(s);
  }
  // A fatal hit returns here, so its hit effect, damage number and life bar change are skipped.
  if (life <= 0) {
    I_Fainted();
    return;
  }
  add_Effect(std::move(hitEffect));
  if (audio_control::DAMAGE_TEXT == 1) show_Number(std::to_string(amount), damage_Colour(effectiveness));
  double ratio = totalLife > 0 ? static_cast<double>(life) / totalLife : 0;
  if (lifeBar) lifeBar->scale_x = ratio;
  if (!myProfile || !myProfile->canCapture) return;
  // For "nax" any hit survived is enough to weaken. Otherwise the mark is inclusive: 10 life left
  // of 50 gives 0.2 and weakens, 11 does not.
  double threshold = sponsor == "nax" ? 1 : 0.2;
  if (ratio <= threshold) {
    if (lifeBar) lifeBar->goto_and_stop(3);
    weakened = true;
  }
}

void zorv::show_Number(const std::string& text, uint32_t colour, double size) {
  auto clip = effect_Clip(*this, "do_damageText");
  auto* outer = clip->child("actual");
  auto* field = outer ? dynamic_cast<plat::TextField*>(outer->child("actual")) : nullptr;
  if (field) {
    field->text = text;
    field->text_color = colour;
    if (size > 0) field->size = size;
  } else {
    plat::log("zorv: the damage number has no text field at actual.actual");
  }
  // Added even when the text field is missing, so the clip then plays with its own content.
  add_Effect(make_effect<effects_simple_ani>(self_Zorv(), std::move(clip)));
}

void zorv::I_Fainted() {
  return_Candy();
  give_Exp_To_Those_Who_Hit_Me();
  // Cleared before the effects end, so damage dealt from a remove_Me returns at once in
  // take_Damage instead of starting a second faint and paying the hitters again.
  alive = false;
  end_All_Effects();
  audio_control::play_Effect("faintSound");
  send_Msg(Msg("fainted", msg_Value(self_Zorv())));
}

void zorv::give_Exp_To_Those_Who_Hit_Me() {
  if (hit_Me_List.empty() || !myProfile) return;
  int share = trunc_int(static_cast<double>(myProfile->base_Experience) * myProfile->level);
  // Truncated before the sponsor's factor: base 64 at level 10 with two hitters is 640 / 14, so 45
  // each, and "nax" makes it 2250. The empty-list test above keeps the divisor from being 0.
  share = trunc_int(share / (7.0 * static_cast<double>(hit_Me_List.size())));
  if (sponsor == "nax") share = trunc_int(share * 50.0);
  else if (sponsor == "tib") share = trunc_int(share * 100.0);
  // A copy: a share may redraw the HUD, which must not disturb the walk.
  std::vector<std::shared_ptr<zorv>> hitters = hit_Me_List;
  for (const auto& h : hitters) {
    if (auto tower = std::dynamic_pointer_cast<zorv_Tower>(h)) tower->receive_Experience(share);
  }
}

bool zorv::new_Hit_Me(const std::shared_ptr<zorv>& tower) {
  if (!tower) return false;
  if (tower->myProfile && tower->myProfile->id == -1) return false;
  // One entry per tower matters, as the list's length divides the experience and each entry is
  // paid a share.
  if (std::find(hit_Me_List.begin(), hit_Me_List.end(), tower) != hit_Me_List.end()) return false;
  hit_Me_List.push_back(tower);
  return true;
}

std::string zorv::get_Opposite_Dir(std::string_view facing) {
  if (facing == "left") return "right";
  if (facing == "right") return "left";
  if (facing == "front") return "back";
  if (facing == "back") return "front";
  return "";
}
