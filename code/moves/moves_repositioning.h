#pragma once
// Targeted moves that move the user tower to another spot of the map; the target plays no
// part. A spot's type limit is not consulted.
#include <memory>

#include "battle/effects/attack.h"

namespace moves {
void register_repositioning_moves();
}  // namespace moves

class attack_reposition : public attack {
 public:
    attack_reposition(const std::shared_ptr<zorv>& user, int id);
    int get_coolDown() override { return COOLDOWN_DURATION; }

    static constexpr int COOLDOWN_DURATION = 180;
};

// Swaps places with the player's tower on a random other occupied spot.
class attack_dospamel : public attack_reposition {
 public:
    explicit attack_dospamel(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Jumps to a random free spot.
class attack_teleport : public attack_reposition {
 public:
    explicit attack_teleport(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
