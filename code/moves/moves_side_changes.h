#pragma once
// Damaging moves with a second change beside their damage. The move itself lays it at the
// moment it attacks (the classes below with a do_Attack of their own), or the carrying effect
// lays it on arrival (the rows alone). A status that hurts later gets its tick value from a
// second damage roll, made before the status or its carrier exists.
#include <memory>

#include "battle/effects/attack.h"
#include "moves/moves_damaging.h"

namespace moves {
void register_side_change_moves();
}  // namespace moves

// --- changed by the effect on arrival
ZV_DAMAGING_MOVE(attack_bite, 19)
ZV_DAMAGING_MOVE(attack_wundas, 34)
ZV_DAMAGING_MOVE(attack_acid, 73)
ZV_DAMAGING_MOVE(attack_astonish, 74)
ZV_DAMAGING_MOVE(attack_twister, 77)
ZV_DAMAGING_MOVE(attack_crunch, 84)
ZV_DAMAGING_MOVE(attack_zerzokix, 85)
ZV_DAMAGING_MOVE(attack_lick, 119)
ZV_DAMAGING_MOVE(attack_grelzend, 122)
ZV_DAMAGING_MOVE(attack_viskex, 137)
ZV_DAMAGING_MOVE(attack_ferduli, 154)
ZV_DAMAGING_MOVE(attack_dirzer, 156)
ZV_DAMAGING_MOVE(attack_wembegiv, 159)
ZV_DAMAGING_MOVE(attack_molzirk, 175)
ZV_DAMAGING_MOVE(attack_donvos, 182)
ZV_DAMAGING_MOVE(attack_zidosh, 188)

// --- changed by the move
// 30% paralysis after the dash is on its way; a speed raise is cancelled instead.
class attack_thaduk : public attack_damaging {
 public:
    explicit attack_thaduk(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Confuses on 10% with a tick value that ignores a raised Sp. Defense.
class attack_trazav : public attack_damaging {
 public:
    explicit attack_trazav(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// The damage at once with the confusion clip and tint, then 10% confusion.
class attack_confusion : public attack_damaging {
 public:
    static constexpr uint32_t TINT = 0xFF3399;
    explicit attack_confusion(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// The damage at once, then 30% flinch on a target not yet flinching.
class attack_gliril : public attack_damaging {
 public:
    static constexpr int FLINCH_DURATION = 18;
    explicit attack_gliril(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// The damage at once with no hit clip, 10% flinch, then the speed drop with its harmless rock
// volley; a target already slowed is passed over by the tower.
class attack_stolor : public attack_damaging {
 public:
    static constexpr int ATTACK_DURATION = 180;
    static constexpr int FLINCH_DURATION = 18;
    explicit attack_stolor(const std::shared_ptr<zorv>& user);
    effect_Kind one_Per_Target() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// 10%: four raises of the user first, then the damage (a new Sp. Attack raise counts).
class attack_flordosk : public attack_damaging {
 public:
    static constexpr int ATTACK_DURATION = 360;
    explicit attack_flordosk(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Every use makes the target worth more when it faints.
class attack_fampem : public attack_damaging {
 public:
    explicit attack_fampem(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// 30% poison, laid by the move while its glide is on the way.
class attack_tospem : public attack_damaging {
 public:
    explicit attack_tospem(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// The hop carries the damage alone; the move tints the target, its user animation the user.
class attack_psychic : public attack_damaging {
 public:
    explicit attack_psychic(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
