#pragma once
// The base of everything that happens to a creature over time on the field: the animations
// that carry a move's hit, statuses, stat and timed markers, tints, shakes, hit clips and
// damage numbers. An effect lives in the effect list of one creature, its host, which steps
// it once per frame of play; the effect takes itself out of that list when it is done.
//
// Making one: always through make_effect<T>(host, args...), never with a bare constructor.
// Its memory is recycled (a hit makes several), which changes nothing else about it.
// The constructors only store their own arguments; make_effect then runs `init` on the
// finished object, so the most derived `init` sees its own fields. The creator gets the
// object back after `init`, sets `attackType` where the effect deals damage, and hands it
// to the host's `add_Effect`.
//
// Ending one: `remove_Me`. Every override must undo what the effect changed on its host
// (clips, tint, position, multipliers, speed), take the effect out of its host's list with
// `remove_Effect(this)` exactly once, and only then start follow-up work. The list parks a
// removed effect until the running dispatch returns, so `this` stays valid for the rest of
// the `run` or `remove_Me` that removed it.
#include <cmath>
#include <concepts>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/recycled.h"

class zorv;
class effects;

// A kind of effect, as `check_Effects` and a move's `one_Per_Target` name it: the test
// answers true for that class and every class derived from it. An empty kind is "none".
struct effect_Kind {
  bool (*is)(const effects&) = nullptr;
  const char* name = "";

  explicit operator bool() const { return is != nullptr; }
  bool operator==(const effect_Kind& o) const { return is == o.is; }
};


class effects {
 public:
  explicit effects(const std::shared_ptr<zorv>& host);
  virtual ~effects();
  effects(const effects&) = delete;
  effects& operator=(const effects&) = delete;

  // The host; not owned. Some effects clear it in remove_Me, after which they are not used.
  std::weak_ptr<zorv> zorvParent;
  // Nudge and jitter amplitude in pixels.
  int speed = 6;
  int step = 0;
  // Effectiveness of the move that made the effect; NaN until its creator copies it in.
  double attackType = std::numeric_limits<double>::quiet_NaN();

  // --- in their slot order
  // Second phase of construction (make_effect). The base nudges the host's graphic right.
  virtual void init();
  // One frame of play. The base ends on its second step.
  virtual void run();
  // The end; see the contract above. The base puts the graphic back at x = 0.
  virtual void remove_Me();

  int next_Step() const { return 1; }
  // The amount and hit animation to the victim's take_Damage, with this effect's attackType.
  void do_Damage(zorv& victim, int amount, std::shared_ptr<effects> hitEffect, bool playSound = true);

  // The host while it exists and has not been cleared.
  std::shared_ptr<zorv> host() const { return zorvParent.lock(); }
};

// The answer is remembered per concrete class: a dynamic_cast compares class names letter by
// letter on this platform, and the field asks these questions many times a frame.
template <class T>
effect_Kind kind_of() {
  return {[](const effects& e) {
            static std::vector<std::pair<const std::type_info*, bool>> known;
            const std::type_info* type = &typeid(e);
            for (const auto& [t, is] : known)
              if (t == type) return is;
            bool is = dynamic_cast<const T*>(&e) != nullptr;
            known.emplace_back(type, is);
            return is;
          },
          typeid(T).name()};
}

template <class T, class... A>
  requires std::derived_from<T, effects>
std::shared_ptr<T> make_effect(A&&... args) {
  auto e = plat::make_recycled<T>(std::forward<A>(args)...);
  e->init();
  return e;
}
