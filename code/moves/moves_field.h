#pragma once
// Moves that lay path effects on the level: rain and sandstorm over the whole map (one of each
// kind at a time), rock and spike patches thrown under the target (one per use, adding up).
// None applies the weather adjustment.
#include <memory>
#include <string_view>

#include "battle/effects/attack.h"

namespace moves {
void register_field_moves();
// The spin Sandstorm plays on its user.
inline constexpr std::string_view SANDSTORM_SPIN_CLIP = "do_thonkan";
}  // namespace moves

// Self move: a rain unless one falls already; the cooldown is spent either way.
class attack_kanvux : public attack {
 public:
    explicit attack_kanvux(const std::shared_ptr<zorv>& user);
    int get_coolDown() override { return 101 * ATTACK_TIME; }
    int get_Initial_CoolDown() override { return ATTACK_TIME; }
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Rolls its damage once against the target, spins the user and lays a storm with that damage
// unless one blows already.
class attack_sandstorm : public attack_physical {
 public:
    static constexpr int USED_POWER = 20;

    explicit attack_sandstorm(const std::shared_ptr<zorv>& user);
    int get_Move_Type() override;
    int get_coolDown() override { return 17 * ATTACK_TIME; }
    int get_Initial_CoolDown() override { return ATTACK_TIME; }
    std::shared_ptr<effects> get_My_Attack_Animation() override { return nullptr; }
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>&) override { return nullptr; }
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// A throw that lays its patch where it lands; the user shows the one-frame nudge.
class attack_patch_throw : public attack_physical {
 public:
    attack_patch_throw(const std::shared_ptr<zorv>& user, int id, int type, int power, bool ignoreRaise,
                       const char* carrier);
    bool is_Physical() override { return false; }
    int get_Move_Type() override { return type_; }
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>&) override { return nullptr; }
    void do_Attack(const std::shared_ptr<zorv>& target) override;

 private:
    int type_;
    int power_;
    bool ignoreRaise_;
    const char* carrier_;
};

// A rock patch that strikes what walks over it.
class attack_vornonik : public attack_patch_throw {
 public:
    static constexpr int USED_POWER = 40;
    explicit attack_vornonik(const std::shared_ptr<zorv>& user);
    int get_Move_Power() override { return USED_POWER; }
    int get_coolDown() override { return 5 * ATTACK_TIME; }
};

// A spike patch that poisons what walks over it; a raised Special Defense does not count.
class attack_wonvelk : public attack_patch_throw {
 public:
    static constexpr int USED_POWER = 40;
    explicit attack_wonvelk(const std::shared_ptr<zorv>& user);
    int get_Move_Power() override { return 0; }
    int get_coolDown() override { return 10 * ATTACK_TIME; }
};
