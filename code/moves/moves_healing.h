#pragma once
// Moves that give their user back life. A tower has no life: the numbers stay 0 and it has no
// bar, but the clips, tints and markers still show.
#include <memory>
#include <string_view>

#include "battle/effects/attack.h"

namespace moves {

// Every heal shows it on its user; it also times the night and sun heals' tints.
inline constexpr std::string_view HEAL_CLIP = "do_frolkisk";

// Adds the amount, caps life at totalLife, updates the bar.
void heal(zorv& user, int amount);
// The candy-dependent amount of the night and sun heals: two thirds with every candy left, a
// quarter with exactly one, else half; truncated, at least 1.
int heal_By_Candies(const zorv& user);

void register_healing_moves();

}  // namespace moves

class attack_heal : public attack {
 public:
    attack_heal(const std::shared_ptr<zorv>& user, int id, int cooldown);
    int get_coolDown() override { return cooldown_; }

 private:
    int cooldown_;
};

class attack_recover : public attack_heal {
 public:
    static constexpr int COOLDOWN_DURATION = 180;
    explicit attack_recover(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_roost : public attack_heal {
 public:
    static constexpr int COOLDOWN_DURATION = 108;
    static constexpr int ATTACK_DURATION = 180;
    explicit attack_roost(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_moonlight : public attack_heal {
 public:
    static constexpr int COOLDOWN_DURATION = 180;
    explicit attack_moonlight(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_synthesis : public attack_heal {
 public:
    static constexpr int COOLDOWN_DURATION = 180;
    explicit attack_synthesis(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Spends the first stockpile level it finds; none (or an amount of 0) does nothing at all.
class attack_swallow : public attack_heal {
 public:
    static constexpr int COOLDOWN_DURATION = 18;
    explicit attack_swallow(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// The two heals that put their user to sleep. They sit on attack_physical with power 0, type
// PHYSIC and special, but never roll damage and show nothing on the user or a target.
class attack_sleep_Heal : public attack_physical {
 public:
    attack_sleep_Heal(const std::shared_ptr<zorv>& user, int id, int cooldown);

    int get_coolDown() override { return cooldown_; }
    bool is_Physical() override { return false; }
    int get_Move_Power() override { return 0; }
    int get_Move_Type() override;
    std::shared_ptr<effects> get_My_Attack_Animation() override { return nullptr; }
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>&) override { return nullptr; }

 private:
    int cooldown_;
};

class attack_vormuk : public attack_sleep_Heal {
 public:
    static constexpr int COOLDOWN_DURATION = 180;
    static constexpr int SLEEP_DURATION = 54;
    explicit attack_vormuk(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Sleeps, ends every freeze, paralysis, poison and burn, and heals fully.
class attack_rest : public attack_sleep_Heal {
 public:
    static constexpr int COOLDOWN_DURATION = 90;
    static constexpr int SLEEP_DURATION = 36;
    explicit attack_rest(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
