#include "battle/effects/effects_transform.h"

#include <algorithm>
#include <functional>

#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

template <class T>
std::vector<T*> all_Of(zorv& h) {
  std::vector<T*> found;
  for (const auto& e : h.effect_List)
    if (auto* m = dynamic_cast<T*>(e.get())) found.push_back(m);
  return found;
}

// Changes the record's type list under the roost layer: every roost's change comes out (the
// latest first), the change is made, and the roosts but `leaving` go back on in list order.
void under_Roosts(zorv& h, const effects* leaving, const std::function<void()>& change) {
  auto roosts = all_Of<effects_do_roost>(h);
  for (auto it = roosts.rbegin(); it != roosts.rend(); ++it) (*it)->lift();
  change();
  for (auto* r : roosts)
    if (r != leaving) r->apply();
}

// The last type copy on the host other than `except`.
effects_do_flontok* last_Copy(zorv& h, const effects* except) {
  effects_do_flontok* last = nullptr;
  for (auto* c : all_Of<effects_do_flontok>(h))
    if (c != except) last = c;
  return last;
}

}  // namespace

// --- effects_do_roost

effects_do_roost::effects_do_roost(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, nullptr, steps) {}

void effects_do_roost::init() {
  effects_simple_ani_wTimer::init();
  apply();
}

void effects_do_roost::apply() {
  typePos = -1;
  auto h = host();
  if (!h || !h->myProfile) return;
  auto& types = h->myProfile->types;
  auto it = std::find(types.begin(), types.end(), finder_Name_Cost::FLYING);
  if (it == types.end()) return;
  *it = finder_Name_Cost::NORMAL;
  typePos = static_cast<int>(it - types.begin());
  shown_ = types;
}

void effects_do_roost::lift() {
  auto h = host();
  if (typePos != -1 && h && h->myProfile && h->myProfile->types == shown_)
    h->myProfile->types[static_cast<size_t>(typePos)] = finder_Name_Cost::FLYING;
  typePos = -1;
}

void effects_do_roost::remove_Me() {
  if (auto h = host()) under_Roosts(*h, this, [] {});
  effects_simple_ani_wTimer::remove_Me();
}

// --- effects_do_flontok

effects_do_flontok::effects_do_flontok(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& user,
                                       int steps)
    : effects_simple_ani_wTimer(user, plat::assets().make_clip("do_Flontok_repeat"), steps), my_Target(target) {}

void effects_do_flontok::init() {
  effects_simple_ani_wTimer::init();
  auto h = host();
  if (!h || !h->myProfile) return;
  auto target = my_Target.lock();
  profile_zorv& record = *h->myProfile;
  under_Roosts(*h, nullptr, [&] {
    auto* earlier = last_Copy(*h, this);
    myType = earlier ? earlier->myType : record.types;
    if (target && target->myProfile) {
      copied = target->myProfile->types;
    } else {
      plat::log("effects_do_flontok: no target record to copy; the types stay");
      copied = record.types;
    }
    record.types = copied;
  });
}

void effects_do_flontok::remove_Me() {
  if (auto h = host(); h && h->myProfile) {
    profile_zorv& record = *h->myProfile;
    under_Roosts(*h, nullptr, [&] {
      auto* other = last_Copy(*h, this);
      record.types = other ? other->copied : myType;
    });
  }
  effects_simple_ani_wTimer::remove_Me();
}

// --- effects_transform

effects_transform::effects_transform(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& user,
                                     int steps)
    : effects_simple_ani_wTimer(user, nullptr, steps), my_Target(target) {}

void effects_transform::init() {
  effects_simple_ani_wTimer::init();
  auto h = host();
  if (!h || !h->myProfile) return;
  auto target = my_Target.lock();
  if (!target || !target->myProfile) {
    plat::log("effects_transform: no target record to copy; the user stays itself");
    return;
  }
  // Two copied forms must never mix: the old one gives everything back first.
  if (auto old = h->check_Effects<effects_transform>()) old->remove_Me();

  profile_zorv& record = *h->myProfile;
  const profile_zorv& model = *target->myProfile;
  record.transformed = true;
  record.tnum = model.num;
  record.tmove1 = model.move1;
  record.tmove2 = model.move2;
  record.tmove3 = model.move3;
  record.tmove4 = model.move4;
  record.tnumMoves = model.numMoves;
  record.tshiny = model.shiny;
  record.tmoveSelected = 1;
  finder_Name_Cost::getNameAndCost(record, true);
  h->set_Speed();
  // Ends every effect on the host; this marker is not listed yet and survives.
  h->init();
  h->reset_Attack();
  applied_ = true;
}

void effects_transform::remove_Me() {
  auto h = host();
  effects_simple_ani_wTimer::remove_Me();
  if (!applied_ || !h || !h->myProfile) return;
  applied_ = false;
  // What was laid during the transformation gives back the copied form's state (a type copy
  // its borrowed types) before the own species data comes back, so none of it survives.
  h->end_All_Effects();
  profile_zorv& record = *h->myProfile;
  record.transformed = false;
  finder_Name_Cost::getNameAndCost(record);
  h->set_Speed();
  h->init();
  h->reset_Attack();
}
