#pragma once
// The four path effects that moves lay: rain and sandstorm over the whole map (shown above
// it with add_path_effect(effect, true)), and the rock and spike patches on the path (the
// creator places the patch on the map and sends ["add_path_effect", patch] through a
// creature of the level). Rain and sandstorm are one per level; their moves ask the level
// with check_Path_Effects<T>() before adding a new one. Patches add up.
//
// Made with std::make_shared<kind>(level, ...); the clip is built in the constructor.
#include <memory>

#include "battle/effects/attack.h"
#include "battle/effects/path_effect.h"

// Rain: every creature it touches, towers too, gets an effects_kanvux of its own length
// unless it carries one. Deals no damage.
class path_effect_kanvux : public path_effect {
 public:
  static constexpr int DURATION = 1800;

  path_effect_kanvux(const std::shared_ptr<field_Host>& level, std::shared_ptr<zorv> user);

  bool isCollision(const plat::DisplayObject& clip) override;
  void onCollision(const std::shared_ptr<zorv>& creature) override;
};

// Sandstorm: five pulses over its life; at each, every enemy not of a ROCK, GROUND or STEEL
// type takes the damage rolled once by the move, with that roll's effectiveness, silently.
// The first enemy touched at a pulse, spared or not, starts the clip's "storm" play when it
// stands idle, so a pulse over an empty field shows nothing.
class path_effect_sandstorm : public path_effect {
 public:
  static constexpr int DURATION = 270;
  static constexpr int PULSE_STEPS[] = {1, 54, 108, 162, 216};

  path_effect_sandstorm(const std::shared_ptr<field_Host>& level, std::shared_ptr<zorv> user, int damage,
                        double effectiveness);

  int totalDamage;
  double attackType;

  bool isCollision(const plat::DisplayObject& clip) override;
  void onCollision(const std::shared_ptr<zorv>& creature) override;
};

// Rock patch: an enemy over it without an effects_vornonik_stamp is credited to the user,
// stamped for ATTACK_TIME frames and takes the damage silently. The stamp is shared by
// every rock patch, so overlapping patches hit once per stamp.
class path_effect_vornonik : public path_effect {
 public:
  static constexpr int DURATION = 10 * attack::ATTACK_TIME;

  path_effect_vornonik(const std::shared_ptr<field_Host>& level, int damage, double effectiveness,
                       std::shared_ptr<zorv> user);

  int totalDamage;
  double attackType;

  void onCollision(const std::shared_ptr<zorv>& creature) override;
};

// Spike patch: an enemy over it that is not poisoned is credited to the user and poisoned
// with the patch's tick damage and effectiveness. It stays for its whole life.
class path_effect_wonvelk : public path_effect {
 public:
  static constexpr int DURATION = 10 * attack::ATTACK_TIME;

  path_effect_wonvelk(const std::shared_ptr<field_Host>& level, int damage, double effectiveness,
                      std::shared_ptr<zorv> user);

  int poisonDamage;
  double attackType;

  void onCollision(const std::shared_ptr<zorv>& creature) override;
};
