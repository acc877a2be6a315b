#pragma once
// Moves that borrow from elsewhere: a random move of the catalogue, the target's first move,
// the target's types, the target's whole form. None computes damage of its own; their power
// answers 0.
#include <memory>
#include <string_view>

#include "battle/effects/attack.h"

namespace moves {
void register_copying_moves();
}  // namespace moves

// Metronome and Zintiza: build a move for the user, run its do_Attack once on the same target
// and drop it. Building rewrites the user's cooldowns, so the tower then waits the built move's
// initial cooldown.
class attack_copying : public attack_physical {
 public:
    attack_copying(const std::shared_ptr<zorv>& user, int id);
    int get_Move_Power() override { return 0; }
    bool is_Physical() override { return false; }
    std::shared_ptr<effects> get_My_Attack_Animation() override { return nullptr; }
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>&) override { return nullptr; }

    // Moves built by copying moves inside one use nest no deeper than this: Metronome can
    // reach Zintiza, whose target holds Metronome, and so on without end.
    static constexpr int MAX_NESTING = 4;
    // How many built moves are running right now, outermost first.
    static int nesting();

 protected:
    // Builds the id's move for the user and runs it on the target; the built move is held
    // until its do_Attack has returned.
    void use_Copy(int moveId, const std::shared_ptr<zorv>& target);
};

class attack_metronome : public attack_copying {
 public:
    explicit attack_metronome(const std::shared_ptr<zorv>& user);
    int get_coolDown() override { return 2 * ATTACK_TIME; }
    // One draw picks the id; its own id does nothing.
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_zintiza : public attack_copying {
 public:
    explicit attack_zintiza(const std::shared_ptr<zorv>& user);
    int get_Move_Type() override;
    // The target record's first slot, not its selected move. An empty slot does nothing, and
    // so does a first move of Zintiza, which would copy itself for ever.
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

namespace moves {
// Played on the target of a type copy.
inline constexpr std::string_view FLONTOK_CLIP = "do_Flontok";
}  // namespace moves

// The user takes the target's types for FRAMES frames; a second one on top keeps the first.
class attack_flontok : public attack_physical {
 public:
    static constexpr int FRAMES = 40 * ATTACK_TIME;

    explicit attack_flontok(const std::shared_ptr<zorv>& user);
    int get_Move_Power() override { return 0; }
    bool is_Physical() override { return false; }
    int get_coolDown() override { return 42 * ATTACK_TIME; }
    int get_Initial_CoolDown() override { return ATTACK_TIME; }
    std::shared_ptr<effects> get_My_Attack_Animation() override { return nullptr; }
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>&) override { return nullptr; }
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// The user becomes the target's species with its moves for FRAMES frames. The marker rebuilds
// the user's move while this one runs; the tower holds its move through the call.
class attack_transform : public attack_physical {
 public:
    static constexpr int FRAMES = 40 * ATTACK_TIME;

    explicit attack_transform(const std::shared_ptr<zorv>& user);
    int get_Move_Power() override { return 0; }
    bool is_Physical() override { return false; }
    int get_coolDown() override { return 42 * ATTACK_TIME; }
    int get_Initial_CoolDown() override { return ATTACK_TIME; }
    std::shared_ptr<effects> get_My_Attack_Animation() override { return nullptr; }
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>&) override { return nullptr; }
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
