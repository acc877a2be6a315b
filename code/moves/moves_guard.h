#pragma once
// Moves that lay one guard or decoy marker on their user: the decoy draws every tower, the
// protect marker hides the user from them, the safeguard cleanses it.
#include <memory>

#include "battle/effects/attack.h"

namespace moves {
void register_guard_moves();
}  // namespace moves

class attack_guard : public attack {
 public:
    attack_guard(const std::shared_ptr<zorv>& user, int id, int cooldown);
    int get_Initial_CoolDown() override { return ATTACK_TIME; }
    int get_coolDown() override { return cooldown_; }

 private:
    int cooldown_;
};

// The decoys retry while one is on (an effects_skimas counts).
class attack_serzak : public attack_guard {
 public:
    static constexpr int ATTACK_DURATION = 180;
    static constexpr int COOLDOWN_DURATION = 540;
    explicit attack_serzak(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;

 protected:
    attack_serzak(const std::shared_ptr<zorv>& user, int id);
    virtual std::shared_ptr<effects> make_Decoy(const std::shared_ptr<zorv>& user);
};

class attack_taunt : public attack_serzak {
 public:
    explicit attack_taunt(const std::shared_ptr<zorv>& user);
};

class attack_skimas : public attack_serzak {
 public:
    explicit attack_skimas(const std::shared_ptr<zorv>& user);

 protected:
    std::shared_ptr<effects> make_Decoy(const std::shared_ptr<zorv>& user) override;
};

// A new marker on every use; two of them run side by side.
class attack_protect : public attack_guard {
 public:
    static constexpr int ATTACK_DURATION = 36;
    static constexpr int COOLDOWN_DURATION = 270;
    explicit attack_protect(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_safeguard : public attack_guard {
 public:
    static constexpr int ATTACK_DURATION = 90;
    static constexpr int COOLDOWN_DURATION = 180;
    explicit attack_safeguard(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
