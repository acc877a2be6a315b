#pragma once
// Timed markers that moves leave on creatures for a number of frames. Each is a timer effect
// (host, frames) made with make_effect, added by its creator with add_Effect; other parts of
// the battle ask for it with check_Effects. Those that change their host undo it at every
// end. Whether a second one of a kind may be laid is the creator's decision.
// The damage-model markers are in effects_markers.h, roost, type copy and transformation in
// effects_transform.h.
#include <memory>

#include "battle/effects/effects_animations.h"

// A half-transparent after-image of the host (its own species sprite) swinging 15 px to
// either side on alternate steps.
class effects_grarkusk : public effects_simple_ani_wTimer {
 public:
  effects_grarkusk(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
  void run() override;
};

// Each step, before counting: ends every frozen, paralysis, poison, sleep and burn of its
// host, walking the host's current list live, so one standing right behind a removed one
// goes on the next step. Shows `do_safeguard`.
class effects_safeguard : public effects_simple_ani_wTimer {
 public:
  effects_safeguard(const std::shared_ptr<zorv>& host, int steps);

  void run() override;
};

// The decoy: the towers' target order puts a carrier first. The host's sprite stands 10 px
// higher and back at its height in turn, changing every third step; back at 0 at the end.
class effects_serzak : public effects_simple_ani_wTimer {
 public:
  effects_serzak(const std::shared_ptr<zorv>& host, int steps);

  int jumpStep = 0;

  void run() override;
  void remove_Me() override;

 protected:
  effects_serzak(const std::shared_ptr<zorv>& host, plat::ClipPtr clip, int steps);

 private:
  bool ended_ = false;
};

// The decoy with the `do_skimas` clip; counts as effects_serzak everywhere.
class effects_skimas : public effects_serzak {
 public:
  effects_skimas(const std::shared_ptr<zorv>& host, int steps);
};

// `gfx_alert` above the host. Growl's one-per-target kind.
class effects_alerted : public effects_simple_ani_wTimer {
 public:
  effects_alerted(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
};

// A sleep of its host ends on the sleep's next step. Shows `do_Teldiris`.
class effects_Teldiris : public effects_simple_ani_wTimer {
 public:
  effects_Teldiris(const std::shared_ptr<zorv>& host, int steps);
};

// Sets the host's `disabled` at the start and clears it at the end (also when something else
// had set it): a disabled tower or enemy does not use its move. Shows `do_Disable_Repeat`.
class effects_Disabled : public effects_simple_ani_wTimer {
 public:
  effects_Disabled(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
  void remove_Me() override;
};

// The towers' target order drops a carrier unless the move is "Feint". Shows `do_protect`.
class effects_protect : public effects_simple_ani_wTimer {
 public:
  effects_protect(const std::shared_ptr<zorv>& host, int steps);
};

// Read by the electric moves. Shows `do_nenosh`; also lays a brown tint for as long.
class effects_nenosh : public effects_simple_ani_wTimer {
 public:
  effects_nenosh(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
};

// Read by the fire moves. Shows `do_barvond`; also lays a light blue tint for as long.
class effects_barvond : public effects_simple_ani_wTimer {
 public:
  effects_barvond(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
};

// The host's sprite at half size, and at size 1 at the end whatever it was before.
class effects_minimize : public effects_simple_ani_wTimer {
 public:
  effects_minimize(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
  void remove_Me() override;
};

// The rain marker, read by the water and fire moves.
class effects_kanvux : public effects_simple_ani_wTimer {
 public:
  effects_kanvux(const std::shared_ptr<zorv>& host, int steps);
};

// The creature screens over the level keep a carrier's selected move. Shows `hit_encore`.
class effect_hit_encore : public effects_simple_ani_wTimer {
 public:
  effect_hit_encore(const std::shared_ptr<zorv>& host, int steps);
};

// The rock patch passes over a carrier.
class effects_vornonik_stamp : public effects_simple_ani_wTimer {
 public:
  effects_vornonik_stamp(const std::shared_ptr<zorv>& host, int steps);
};

// The three stockpile levels: tints (host, colour, alpha, frames), three classes so that
// each level can be found by its class.
class effects_stockpile_1 : public effects_color_Change {
 public:
  using effects_color_Change::effects_color_Change;
};

class effects_stockpile_2 : public effects_color_Change {
 public:
  using effects_color_Change::effects_color_Change;
};

class effects_stockpile_3 : public effects_color_Change {
 public:
  using effects_color_Change::effects_color_Change;
};
