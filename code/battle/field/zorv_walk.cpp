// An enemy's walk along its path, its candy and its frame.
#include <charconv>
#include <string_view>

#include "battle/effects/attack.h"
#include "battle/effects/path_effect.h"
#include "battle/field/candy.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

// "w<path>_<number>_<forward>_<backward>": the number and both facings, or false.
bool read_Walk_Name(std::string_view name, int& number, std::string& forward, std::string& backward) {
  // "w1_3_left_right" gives "w1", "3", "left" and "right", and the missing fourth underscore
  // empties name. Text left over after the fourth part makes the test below fail, as do fewer than
  // four parts.
  std::string_view parts[4];
  size_t n = 0;
  while (n < 4) {
    size_t cut = name.find('_');
    parts[n++] = name.substr(0, cut);
    if (cut == std::string_view::npos) {
      name = {};
      break;
    }
    name.remove_prefix(cut + 1);
  }
  // The path is a single character after the 'w', the one add_Enemy_Zorv compares when it picks
  // the clips of a path.
  if (n != 4 || !name.empty() || parts[0].size() != 2 || parts[0][0] != 'w') return false;
  auto [end, err] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), number);
  // The whole part must be a number: "3a" parses as 3 but stops short of the end and is refused. A
  // negative number passes here and is turned down by init_Location.
  if (err != std::errc() || end != parts[1].data() + parts[1].size()) return false;
  forward = std::string(parts[2]);
  backward = std::string(parts[3]);
  return true;
}

}  // namespace

// Fills the life, builds the life bar and then puts the creature on its path. walkPoints may come
// in any order, because the number in each clip's name decides its slot; start is such a number.
void zorv::init_Location(const std::vector<plat::ClipPtr>& walkPoints, int start) {
  if (myProfile) totalLife = finder_Name_Cost::calculate_HP(*myProfile);
  life = totalLife;

  if (lifeBar) lifeBar->remove_from_parent();
  lifeBar = plat::assets().make_clip("gfx_life_bar");
  lifeBar->goto_and_stop(1);
  if (myProfile && !myProfile->canCapture) lifeBar->goto_and_stop(4);
  // Tested after canCapture, so a shiny creature shows frame 3 even when it cannot be captured. It
  // also counts as weakened from the start.
  if (myProfile && myProfile->shiny) {
    lifeBar->goto_and_stop(3);
    weakened = true;
  }
  add_child(lifeBar);
  // Counted from the sprite's height: one 60 high moves the bar up by 40, one without a sprite by
  // 10.
  lifeBar->y -= (gfx ? gfx->height() / 2 : 0) + 10;
  lifeBar->x -= lifeBar->width() / 2;

  walkList = walkPoints;
  currentPoint = start;
  target = nullptr;
  points_.clear();

  // The path is read once; any fault leaves the creature standing where it is.
  std::vector<walk_Point> points(walkPoints.size());
  std::string fault;
  for (const auto& clip : walkPoints) {
    int number = -1;
    walk_Point p;
    if (!clip || !read_Walk_Name(clip->name, number, p.forward, p.backward)) {
      fault = "the walk point '" + (clip ? clip->name : std::string()) + "' breaks the naming contract";
      break;
    }
    // There are as many slots as clips, so numbers that are in range and not repeated must fill
    // every slot. With three clips, 0, 1 and 2 pass in any order, while a 3 or a second 1 is a
    // fault.
    if (number < 0 || static_cast<size_t>(number) >= points.size() || points[number].clip) {
      fault = "the numbering of the path has a gap or a repeat at '" + clip->name + "'";
      break;
    }
    p.clip = clip;
    points[number] = std::move(p);
  }
  if (fault.empty() && points.empty()) fault = "the path has no walk points";
  if (fault.empty() && (start < 0 || static_cast<size_t>(start) >= points.size()))
    fault = "the start " + std::to_string(start) + " is not on the path";
  if (!fault.empty()) {
    plat::log("zorv: " + fault + "; the creature stands still");
    xSpeed = ySpeed = 0;
    return;
  }
  // points_ was cleared above and is filled only once the whole path has passed, so a fault never
  // leaves half a path behind.
  points_ = std::move(points);
  x = points_[start].clip->x;
  y = points_[start].clip->y;
  set_Next_Location();
}

plat::ClipPtr zorv::get_Target_From_Id(int number) const {
  if (number < 0 || static_cast<size_t>(number) >= points_.size()) return nullptr;
  return points_[number].clip;
}

// Aims from currentPoint, the point last reached, at its neighbour in the walking direction, and
// faces the way that point's name gives. Of three points, standing at 1 aims at 2, or at 0 when
// turned around.
void zorv::set_Next_Location() {
  if (!on_Path()) return;
  if (currentPoint < 0 || static_cast<size_t>(currentPoint) >= points_.size()) {
    // One past the end is where a turn leaves a creature that takes a candy on the frame it
    // stands on the last point: it walks on to that point and turns there, as usual.
    if (static_cast<size_t>(currentPoint) != points_.size())
      plat::log("zorv: no walk point " + std::to_string(currentPoint) + "; the target is kept");
    return;
  }
  const walk_Point& here = points_[currentPoint];
  target = get_Target_From_Id(currentPoint);
  set_Direction(turnedAround ? here.backward : here.forward);
  // Without a neighbour the target stays the current point itself. At the end of the path the
  // creature so reaches its target again, and get_Next_Location can then turn it or let it go.
  if (auto next = get_Target_From_Id(turnedAround ? currentPoint - 1 : currentPoint + 1)) target = std::move(next);
}

// Called by run when the target is reached. On three points a plain creature counts 0, 1, 2, then
// 3, which is past the end: it is set back to 2, turned around and walks 1, 0. A free roamer
// leaves at the far end instead, taking its candy with it.
void zorv::get_Next_Location() {
  if (!on_Path()) return;
  const bool freeRoam = myProfile && myProfile->freeRoam;
  const bool runAway = !myProfile || myProfile->runAway;
  if (turnedAround) {
    currentPoint -= 1;
  } else {
    currentPoint += 1;
    if (static_cast<size_t>(currentPoint) == points_.size()) {
      if (freeRoam) {
        capture_Candy();
        escape();
        return;
      }
      currentPoint -= 1;
      turnedAround = true;
    }
  }
  // Back at the first point the candy is lost for the player, whether the creature then escapes or
  // starts another round without it.
  if (turnedAround && currentPoint == 0) {
    capture_Candy();
    if (runAway) {
      escape();
      return;
    }
    turnedAround = false;
  }
  set_Next_Location();
}

// Between two points currentPoint is the one behind, so turning has to move it to the one ahead.
// From 1 on the way to 2 it becomes 2 and the new target is 1; turning again gives 1 and target 2.
void zorv::turnAround(bool onlyIfNotTurned) {
  if (!on_Path()) return;
  if (turnedAround) {
    // check_Candy asks this way, so a creature that picks up a candy on its way back keeps going
    // back.
    if (onlyIfNotTurned) return;
    turnedAround = false;
    currentPoint -= 1;
  } else {
    turnedAround = true;
    currentPoint += 1;
  }
  set_Next_Location();
}

// Called each frame by run. A creature whose attack or special attack modifier is below 1 drops
// its candy and takes none; otherwise it takes the first free candy it touches, one at a time.
void zorv::check_Candy(const std::vector<std::shared_ptr<candy>>& candies) {
  if (myProfile && (myProfile->mod_Attack < 1 || myProfile->mod_Special_Attack < 1)) {
    return_Candy();
    return;
  }
  if (myCandy) return;
  std::shared_ptr<candy> c;
  {
    // Only asked until one is found: nothing moves meanwhile.
    const plat::BoundsBatch batch;
    bool measured = false;
    plat::Rect me;
    for (const auto& free : candies) {
      if (!free || free->taken || free->captured || !free->gfx) continue;
      // Its own bounds are measured once, and only when there is a free candy to compare with.
      if (!measured) {
        me = batch.stage_bounds(*this);
        measured = true;
      }
      if (!me.intersects(batch.stage_bounds(*free->gfx))) continue;
      c = free;
      break;
    }
  }
  if (!c) return;
  myCandy = c;
  c->taken = true;
  c->captured = false;
  // The clip becomes a child of the creature, so 0, 0 puts it on the creature's origin and it
  // travels along.
  c->gfx->x = 0;
  c->gfx->y = 0;
  add_child(c->gfx);
  // A free roamer leaves by the far end and so walks on; the others carry the candy back to the
  // start.
  if (!myProfile || !myProfile->freeRoam) turnAround(true);
}

void zorv::return_Candy() {
  if (!myCandy) return;
  std::shared_ptr<candy> c = std::move(myCandy);
  myCandy = nullptr;
  c->taken = false;
  c->captured = false;
  if (!c->gfx) return;
  // The map is where candies lie; a creature lifted off it still drops its candy there.
  auto host = field();
  plat::DisplayObject* ground =
      host && host->field_Map() ? static_cast<plat::DisplayObject*>(host->field_Map().get()) : parent();
  if (!ground) {
    c->gfx->remove_from_parent();
    plat::log("zorv: a candy was returned by a creature on no map; it is off the field");
    return;
  }
  // The creature's origin goes through stage coordinates into those of the ground, so the candy
  // stays where it was dropped although its parent changes.
  plat::Point here = ground->stage_to_local(local_to_stage({0, 0}));
  c->gfx->x = here.x;
  c->gfx->y = here.y;
  ground->add_child(c->gfx);
}

// The flag captured is what the level's candyCaptured counts. Both flags make check_Candy pass the
// candy over from now on.
void zorv::capture_Candy() {
  if (!myCandy) return;
  myCandy->captured = true;
  myCandy->taken = true;
  if (myCandy->gfx) myCandy->gfx->remove_from_parent();
  myCandy = nullptr;
}

void zorv::escape() {
  // Set before the message, so that run sees it afterwards and does nothing more with a creature
  // the level has removed.
  offField = true;
  end_All_Effects();
  send_Msg(Msg("escape", msg_Value(self_Zorv())));
}

void zorv::run_Cooldown() {
  // Stops at 0 exactly, because the attack tests compare with 0: a cooldown of 5 at rate 2 goes 3,
  // 1, 0.
  if (currentCoolDown != 0) currentCoolDown = std::max(0, currentCoolDown - coolDownRate);
}

void zorv::do_Attack_On_Self() {
  if (disabled || currentCoolDown != 0 || !myAttack || !myAttack->onSelf) return;
  use_Move_On_Self();
}

// Apart from the test above, which every enemy's frame makes and few pass.
[[gnu::noinline]] void zorv::use_Move_On_Self() {
  currentCoolDown = coolDown;
  // A reference of its own keeps the move alive should myAttack be replaced while it runs.
  std::shared_ptr<attack> move = myAttack;
  move->do_Attack(nullptr);
}

// One frame: effects, step, candy, path, cooldown, own move. The effects come first because they
// can end the creature or take it off the field, and then nothing else may run.
bool zorv::run() {
  if (!alive) return false;
  if (!run_Effects(true)) return false;
  if (offField) return false;
  if (on_Path()) {
    x += xSpeed;
    y += ySpeed;
  }
  // Tested after the step, at the new position. Taking a candy can turn the creature, so the
  // target test below already uses the new target.
  if (field_Host* host = field_Now()) check_Candy(host->field_Candies());
  if (on_Path() && check_If_Hit_Target()) {
    get_Next_Location();
    if (offField) return true;
  }
  run_Cooldown();
  do_Attack_On_Self();
  return true;
}

void zorv::check_Path_Effects(const std::vector<std::shared_ptr<path_effect>>& pathEffects, bool asTower) {
  if (!gfx) return;
  // By index and with a reference of its own, because a collision may change the level's list
  // while it is being walked.
  for (size_t i = 0; i < pathEffects.size(); ++i) {
    std::shared_ptr<path_effect> p = pathEffects[i];
    if (asTower && !p->affectTower) continue;
    if (p->isCollision(*gfx)) p->onCollision(self_Zorv());
  }
}
