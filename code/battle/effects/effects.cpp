#include "battle/effects/effects.h"

#include "battle/field/zorv.h"

effects::effects(const std::shared_ptr<zorv>& host) : zorvParent(host) {}

effects::~effects() = default;

void effects::init() {
  if (auto h = host(); h && h->gfx) h->gfx->x += speed;
}

void effects::run() {
  if (step != 0) remove_Me();
  step += next_Step();
}

void effects::remove_Me() {
  auto h = host();
  if (!h) return;
  // Back to 0, not to the former x: that is where every sprite rests.
  if (h->gfx) h->gfx->x = 0;
  h->remove_Effect(this);
}

void effects::do_Damage(zorv& victim, int amount, std::shared_ptr<effects> hitEffect, bool playSound) {
  victim.take_Damage(amount, std::move(hitEffect), attackType, playSound);
}
