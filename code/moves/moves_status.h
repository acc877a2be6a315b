/*
 * Declares the status moves as thin classes over one base that answers the game's questions about
 * power, type, reach and cooldown from a small row of numbers. A concrete class hands its id and
 * row to the constructor and overrides do_Attack, plus one_Per_Target or the user's animation
 * where it needs them. The sleep moves differ just in data, so a macro generates them from one
 * shared class. Lengths given as constants here are in the same frame count as the cooldowns.
 */
#pragma once
// Status and displacing moves: on the damaging base so that the few that need one can compute
// a status value and an effectiveness; the others never call the damage formula. The row holds
// the numbers, the rule is the class's do_Attack.
#include <memory>

#include "battle/effects/attack.h"

namespace moves {
void register_status_moves();
}  // namespace moves

class attack_status : public attack_physical {
 public:
    // Filled with designated initialisers, so the fields must be named in this order, and those
    // left out keep their defaults. An empty {} means power 50, type 5, physical, a single target
    // and a cooldown of ATTACK_TIME.
    struct numbers {
        int power = 50;
        int type = 5;  // NORMAL
        bool physical = true;
        bool single = true;
        int cooldown = ATTACK_TIME;
        int initial = -1;  // -1: the cooldown
    };

    attack_status(const std::shared_ptr<zorv>& user, int id, numbers n);

    bool is_Physical() override { return n_.physical; }
    int get_Move_Power() override { return n_.power; }
    int get_Move_Type() override { return n_.type; }
    bool single_Target() override { return n_.single; }
    int get_coolDown() override { return n_.cooldown; }
    // Any negative initial falls back to the cooldown, while 0 counts as a real value. Roar leaves
    // it out and first waits its 54; encore sets it, so its first wait is ATTACK_TIME and later
    // ones are 54.
    int get_Initial_CoolDown() override { return n_.initial < 0 ? n_.cooldown : n_.initial; }
    // No common hit clip: a move that shows something on its target adds it in its own do_Attack.
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>&) override { return nullptr; }

 protected:
    // The value's effectiveness goes into the status before it is added.
    void lay_Hurting(const std::shared_ptr<zorv>& target, const std::shared_ptr<effects>& status);

 private:
    numbers n_;
};

// --- sleep: every enemy in range, a roll each, never a second sleep
class attack_sleep_move : public attack_status {
 public:
    // Equal to the cooldown of four of the sleep moves and half that of spore, whose 144 frames
    // offset its certain success.
    static constexpr int SLEEP_FRAMES = 72;
    // percent 100: no roll; clip: laid on every target visited, whatever the roll.
    attack_sleep_move(const std::shared_ptr<zorv>& user, int id, int percent, int cooldown, const char* userClip,
                      bool spin, const char* targetClip = nullptr);
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;

 private:
    int percent_;
    // Stored as bare pointers without a copy, so the names must outlive the move. The string
    // literals passed through the macro do.
    const char* userClip_;
    bool spin_;
    // Null means no clip on the target.
    const char* targetClip_;
};

// Gives each sleep move its own type, constructible from the user alone like the other moves here,
// with the row fixed in the class.
#define ZV_SLEEP_MOVE(NAME, ID, PERCENT, COOLDOWN, CLIP, SPIN, TARGET_CLIP)                                    \
    class NAME : public attack_sleep_move {                                                                    \
     public:                                                                                                   \
        explicit NAME(const std::shared_ptr<zorv>& user)                                                       \
            : attack_sleep_move(user, ID, PERCENT, COOLDOWN, CLIP, SPIN, TARGET_CLIP) {}                       \
    };

// Percent and cooldown together set the pace. At the row's cooldown a target that stays in range
// meets a successful roll on average every 72 / 0.30 = 240 frames here, 120 with hypnosis, 96 with
// shimbiv and 144 with spore.
ZV_SLEEP_MOVE(attack_sing, 47, 30, 72, "do_Sing", false, nullptr)
ZV_SLEEP_MOVE(attack_glitul, 26, 30, 72, "do_glitul", true, nullptr)
ZV_SLEEP_MOVE(attack_hypnosis, 110, 60, 72, "do_Hypnosis", false, nullptr)
ZV_SLEEP_MOVE(attack_shimbiv, 120, 75, 72, "do_shimbiv", false, "do_shimbiv")
ZV_SLEEP_MOVE(attack_spore, 87, 100, 144, "do_spore", true, nullptr)

// --- paralysis, a Speed drop for the pass-over
class attack_glare : public attack_status {
 public:
    // The default id is this move's own; it is a parameter so that a derived move can supply
    // another and get its own name.
    explicit attack_glare(const std::shared_ptr<zorv>& user, int id = 71);
    effect_Kind one_Per_Target() override;
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_menvuzo : public attack_glare {
 public:
    explicit attack_menvuzo(const std::shared_ptr<zorv>& user);
    std::shared_ptr<effects> get_My_Attack_Animation() override;
};

// Reaches several targets and names no one_Per_Target kind, so do_Attack itself passes over the
// paralysed ones.
class attack_klandil : public attack_status {
 public:
    explicit attack_klandil(const std::shared_ptr<zorv>& user);
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Several targets per use, with the poison's value computed separately for each one that is
// poisoned.
class attack_krabom : public attack_status {
 public:
    explicit attack_krabom(const std::shared_ptr<zorv>& user);
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Adds a trail to the user instead of a status to the target, so the value is settled before the
// trail sets out.
class attack_skermo : public attack_status {
 public:
    explicit attack_skermo(const std::shared_ptr<zorv>& user);
    effect_Kind one_Per_Target() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// --- confusion
// The volley confuses on arrival with the value computed here.
class attack_delkox : public attack_status {
 public:
    explicit attack_delkox(const std::shared_ptr<zorv>& user);
    effect_Kind one_Per_Target() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_supersonic : public attack_status {
 public:
    explicit attack_supersonic(const std::shared_ptr<zorv>& user);
    effect_Kind one_Per_Target() override;
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Declares no one_Per_Target kind: a target already confused can still have its Speed changed.
class attack_swagger : public attack_status {
 public:
    // Used for the Speed raise and for the target's tint, not for the confusion.
    static constexpr int RAISE_FRAMES = 54;
    explicit attack_swagger(const std::shared_ptr<zorv>& user);
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_flatter : public attack_status {
 public:
    // Length of the Sp. Defense raise; the confusion is built without it.
    static constexpr int ATTACK_DURATION = 180;
    explicit attack_flatter(const std::shared_ptr<zorv>& user);
    effect_Kind one_Per_Target() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// --- markers
class attack_telekinesis : public attack_status {
 public:
    static constexpr int ATTACK_DURATION = 90;
    explicit attack_telekinesis(const std::shared_ptr<zorv>& user);
    effect_Kind one_Per_Target() override;
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_encore : public attack_status {
 public:
    // Far longer than the cooldown below, so one user can keep several targets marked at once.
    static constexpr int ATTACK_DURATION = 792;
    static constexpr int COOLDOWN_DURATION = 54;
    explicit attack_encore(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Its power of 1 serves the effectiveness calculation; the stream itself is given a value of 0.
class attack_nerzavon : public attack_status {
 public:
    explicit attack_nerzavon(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// --- displacing
class attack_roar : public attack_status {
 public:
    explicit attack_roar(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Leaves the displacement to a carrier, where roar turns the target at once.
class attack_whirlwind : public attack_status {
 public:
    explicit attack_whirlwind(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// --- nothing at all, yet the tower still takes its share of the experience
class attack_splash : public attack_status {
 public:
    static constexpr int COOLDOWN_DURATION = 234;
    explicit attack_splash(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>&) override {}
};
