#pragma once
// Moves that lay a marker on every creature of a side at once: the user's own (a tower's side
// is the player's placed creatures) or, for Disable, the other. A pass that reaches nobody new
// makes the user try again.
#include <memory>
#include <string_view>

#include "battle/effects/attack.h"

namespace moves {
// On each creature that Tailwind raises.
inline constexpr std::string_view TAILWIND_CLIP = "do_tailwind";

void register_side_support_moves();
}  // namespace moves

class attack_side_Support : public attack {
 public:
    enum class side { own, own_Without_User, other };

    attack_side_Support(const std::shared_ptr<zorv>& user, int id, int frames, int cooldown, side which,
                        std::string_view clipWhenSomeone = {});

    void do_Attack(const std::shared_ptr<zorv>& target) override;
    int get_Initial_CoolDown() override { return ATTACK_TIME; }
    int get_coolDown() override { return cooldown_; }

    // The clip shown on the user after a pass that reached someone; none for most members.
    std::string_view clip_When_Someone() const { return clip_; }

 protected:
    // The creature's share of the pass; true when it counts as someone.
    virtual bool give(const std::shared_ptr<zorv>& creature) = 0;
    int frames() const { return frames_; }

 private:
    int frames_, cooldown_;
    side side_;
    std::string_view clip_;
};

class attack_reflect : public attack_side_Support {
 public:
    static constexpr int ATTACK_DURATION = 90;
    static constexpr int COOLDOWN_DURATION = 180;
    explicit attack_reflect(const std::shared_ptr<zorv>& user);

 protected:
    bool give(const std::shared_ptr<zorv>& creature) override;
};

class attack_nenosh : public attack_side_Support {
 public:
    static constexpr int ATTACK_DURATION = 720;
    static constexpr int COOLDOWN_DURATION = 792;
    explicit attack_nenosh(const std::shared_ptr<zorv>& user);

 protected:
    bool give(const std::shared_ptr<zorv>& creature) override;
};

class attack_barvond : public attack_side_Support {
 public:
    static constexpr int ATTACK_DURATION = 720;
    static constexpr int COOLDOWN_DURATION = 792;
    explicit attack_barvond(const std::shared_ptr<zorv>& user);

 protected:
    bool give(const std::shared_ptr<zorv>& creature) override;
};

class attack_teldiris : public attack_side_Support {
 public:
    static constexpr int ATTACK_DURATION = 180;
    static constexpr int COOLDOWN_DURATION = 360;
    explicit attack_teldiris(const std::shared_ptr<zorv>& user);

 protected:
    bool give(const std::shared_ptr<zorv>& creature) override;
};

// A Speed raise for each creature not already raised; a lowered one only loses its lowering.
class attack_tailwind : public attack_side_Support {
 public:
    static constexpr int ATTACK_DURATION = 72;
    static constexpr int COOLDOWN_DURATION = 144;
    explicit attack_tailwind(const std::shared_ptr<zorv>& user);

 protected:
    bool give(const std::shared_ptr<zorv>& creature) override;
};

// The Special Attack and Attack raise for the rest of the user's side.
class attack_terzago : public attack_side_Support {
 public:
    static constexpr int ATTACK_DURATION = 720;
    static constexpr int COOLDOWN_DURATION = 792;
    explicit attack_terzago(const std::shared_ptr<zorv>& user);

 protected:
    bool give(const std::shared_ptr<zorv>& creature) override;
};

// A targeted move: used while an enemy is in range, it disables the whole other side.
class attack_disable : public attack_side_Support {
 public:
    static constexpr int ATTACK_DURATION = 72;
    static constexpr int COOLDOWN_DURATION = 720;
    explicit attack_disable(const std::shared_ptr<zorv>& user);

 protected:
    bool give(const std::shared_ptr<zorv>& creature) override;
};
