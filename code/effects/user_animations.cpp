/*
 * Plays what a tower shows on itself after acting: a turned-away shake, a whip clip turned to its
 * facing, and a self-destruction that also takes the tower out of play. The shake drives its own
 * steps and puts facing and position back in remove_Me. The other two let effects_simple_ani play
 * their clip. The self-destruction hooks into remove_Me, so the tower leaves however the effect
 * ends.
 */
#include "effects/user_animations.h"

#include <algorithm>

#include "battle/level/screen_Level.h"
#include "battle/field/zorv_Tower.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

// run compares with ==, so the steps must land on exactly this number for the shake to end.
constexpr int SHAKE_STEPS = 10;

}  // namespace

// --- the turn and shake

effects_do_bromposh::effects_do_bromposh(const std::shared_ptr<zorv>& user) : effects(user) {}

void effects_do_bromposh::init() {
  auto user = host();
  if (!user) return;
  // Kept before the turn, as remove_Me needs the facing from before it.
  oldDir = user->dir;
  get_Opposite_Dir();
  // The first push is made here and the sign flipped, so the first frame swings back. From 0 with
  // a speed of s, x goes to s here, then 0, s, 0 and so on in the frames.
  if (user->gfx) user->gfx->x += speed;
  speed = -speed;
}

void effects_do_bromposh::get_Opposite_Dir() {
  auto user = host();
  if (!user) return;
  std::string away = zorv::get_Opposite_Dir(user->dir);
  if (away.empty()) {
    plat::log("effects_do_bromposh: no opposite of the facing '" + user->dir + "'; it stays");
    return;
  }
  user->set_Direction(away);
}

void effects_do_bromposh::run() {
  if (ended_) return;
  if (step == SHAKE_STEPS) {
    remove_Me();
    return;
  }
  if (auto user = host(); user && user->gfx) user->gfx->x += speed;
  speed = -speed;
  step += next_Step();
}

void effects_do_bromposh::remove_Me() {
  if (ended_) return;
  ended_ = true;
  auto user = host();
  if (!user) return;
  // oldDir is still empty when init found no user; the facing is then left alone.
  if (!oldDir.empty()) user->set_Direction(oldDir);
  // Set to 0 outright, because an early end can catch the shake on either side of its swing.
  if (user->gfx) user->gfx->x = 0;
  user->remove_Effect(this);
}

// --- the whip

effects_do_frives::effects_do_frives(const std::shared_ptr<zorv>& user)
    : effects_simple_ani(user, plat::assets().make_clip("do_frives")) {}

void effects_do_frives::init() {
  effects_simple_ani::init();
  auto user = host();
  if (!user || !gfx) return;
  // The base set-up comes first and the turn is laid on top of it; an unknown facing leaves the
  // rotation as the base left it.
  const std::string& d = user->dir;
  if (d == "front") gfx->rotation = 0;
  else if (d == "left") gfx->rotation = 90;
  else if (d == "back") gfx->rotation = 180;
  else if (d == "right") gfx->rotation = 270;
  else plat::log("effects_do_frives: the facing '" + d + "' gives no turn; the whip plays unturned");
}

// --- the self-destruction

effects_vedomum::effects_vedomum(const std::shared_ptr<zorv>& user)
    : effects_simple_ani(user, plat::assets().make_clip("do_vedomum")) {}

void effects_vedomum::init() { effects_simple_ani::init(); }

void effects_vedomum::remove_Me() {
  if (ended_) return;
  // Its own mark keeps a second call from taking the tower off twice. zorvParent is let go last,
  // since eliminate_Fight_Zorv and remove_From_Party both start from host().
  ended_ = true;
  effects_simple_ani::remove_Me();
  eliminate_Fight_Zorv();
  zorvParent.reset();
}

void effects_vedomum::eliminate_Fight_Zorv() {
  auto user = host();
  if (!user) return;
  auto tower = std::dynamic_pointer_cast<zorv_Tower>(user);
  auto level = user->level();
  if (!tower || !level) {
    plat::log("effects_vedomum: the user is no tower on a level; only its mark is cleared");
    if (user->myProfile) user->myProfile->exploded = false;
    return;
  }
  const auto& towers = level->towerList;
  if (std::find(towers.begin(), towers.end(), tower) == towers.end()) {
    // Taken off already, by an earlier explosion or a pick-up: that one has done the rest.
    if (tower->offField) return;
    // A computer tower has no spot of the player's, no fight-list entry and no party slot;
    // taking it back would leave it running unseen.
    plat::log("effects_vedomum: a computer tower explodes; it stays on the field");
    if (tower->myProfile) tower->myProfile->exploded = false;
    return;
  }
  // Held in its own pointer, since the steps below still need the record once the tower is off the
  // field.
  std::shared_ptr<profile_zorv> record = tower->myProfile;
  level->return_Zorv(tower);
  tower->end_All_Effects();
  remove_From_Party(record);
  if (record) record->exploded = false;
  level->reset_Zorv();
}

void effects_vedomum::remove_From_Party(const std::shared_ptr<profile_zorv>& record) {
  auto user = host();
  auto level = user ? user->level() : nullptr;
  // The null test on the record matters: emptied slots are null too, so searching for a null
  // record would find one of them and report success.
  if (record && level && level->currentProfile) {
    auto& party = level->currentProfile->partyList;
    auto slot = std::find(party.begin(), party.end(), record);
    // The slot is set to null and not erased, so the other creatures keep their slot positions.
    if (slot != party.end()) {
      *slot = nullptr;
      return;
    }
  }
  plat::log("effects_vedomum: the creature is in no party slot; no slot is emptied");
}
