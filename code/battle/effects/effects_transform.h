#pragma once
// The markers that change who their host is: the roost type change, the type copy and the
// transformation. All are timer effects made with make_effect.
//
// Types: roosts and type copies on one host work as layers over the record's own types.
// A copy that starts while another is on remembers the first one's own list, so when the
// last copy ends the record holds its own types again, and roost's change always sits on
// top of whatever list the copies show. A transformation loads the new species' types
// before its host's `init` ends these markers, so a host that carried them when it
// transformed shows the types they remembered until the transformation ends.
#include <memory>
#include <vector>

#include "battle/effects/effects_animations.h"

// The host record's first FLYING type reads NORMAL while it lasts; a host without FLYING is
// left unchanged.
class effects_do_roost : public effects_simple_ani_wTimer {
 public:
  effects_do_roost(const std::shared_ptr<zorv>& host, int steps);

  // The position in the record's type list that reads NORMAL for this marker; -1 for none.
  int typePos = -1;

  void init() override;
  void remove_Me() override;

  // Takes the change back out of the record's list, when the list is still the one this
  // marker left; a list replaced meanwhile is not written.
  void lift();
  // Makes the change in the record's current list.
  void apply();

 private:
  std::vector<int> shown_;
};

// The host (the user) takes the types of the target record while it lasts. Shows
// `do_Flontok_repeat`.
class effects_do_flontok : public effects_simple_ani_wTimer {
 public:
  effects_do_flontok(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& user, int steps);

  // Not owned.
  std::weak_ptr<zorv> my_Target;
  // The record's own types, as they were before the first copy on the host.
  std::vector<int> myType;
  // The target's types as taken.
  std::vector<int> copied;

  void init() override;
  void remove_Me() override;
};

// The host (the user) takes the target's species, look and moves while it lasts: the
// record's `t` fields and `transformed`, the species data of `tnum`, a new sprite and the
// move of `tmoveSelected`. Its host's `init` ends every other effect on the host at the
// start; at the end they are ended before the own species data is loaded again. A host
// already transformed ends that transformation first.
class effects_transform : public effects_simple_ani_wTimer {
 public:
  effects_transform(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& user, int steps);

  // Not owned.
  std::weak_ptr<zorv> my_Target;

  void init() override;
  void remove_Me() override;

 private:
  // False when there was no target record to copy: then the end gives nothing back.
  bool applied_ = false;
};
